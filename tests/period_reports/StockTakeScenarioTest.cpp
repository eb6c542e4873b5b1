// The stock-take from the main window, played with mouse and keys: a
// warehouse picked by double-click, 查询, the sheet in the print preview,
// and 导出 — the sheet and the file hold the rows on the screen.

#include "../scenario/Scenario.h"

#include "master/MasterData.h"
#include "report_engine/PageModel.h"
#include "sheet/Xlsx.h"
#include "support/Fixtures.h"
#include "report_engine/ui/ReportPreview.h"
#include "ui/widgets/Editors.h"
#include "ui/widgets/FooterGrid.h"

#include <QAbstractButton>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova::test {
namespace {

// Seeds two warehouses and three stock rows, logs in and plays the stock-take from its menu entry
// to the written spreadsheet. Each play call registers the steps for one window by name, so they
// all have to stand before choose opens the first one. The picker and the preview open while the
// stock-take window's own steps are still running. Printed pages and the export path leave those
// steps through captured locals and are checked once choose has returned.
class StockTakeScenario : public Scenario {
protected:
    void SetUp() override
    {
        Scenario::SetUp();
        const Actor who{u"管理员"_s, clock.now()};
        ASSERT_TRUE(AddWarehouse(db(), {u"01"_s, u"原料库"_s}, who));
        ASSERT_TRUE(AddWarehouse(db(), {u"02"_s, u"成品库"_s}, who));
        // The three figures of a row agree with each other, first times third giving the second:
        // 1234.5 × 10 = 12345 and 3 × 2 = 6.
        AddStockRow(db(), u"原料库"_s, u"0010001"_s, 100, 200, 2);
        AddStockRow(db(), u"成品库"_s, u"0020001"_s, 1234.5, 12345, 10);
        AddStockRow(db(), u"成品库"_s, u"0010001"_s, 3, 6, 2);
        // Matches by item number alone, so the rows of 0010001 in both warehouses become 五金.
        ASSERT_TRUE(db().exec(u"UPDATE 物品库存表 SET 物品类别 = ?, 物品名称 = ? WHERE 物品编号 = ?"_s,
                              {u"五金"_s, u"螺栓"_s, u"0010001"_s}));
        ASSERT_TRUE(db().exec(u"UPDATE 物品库存表 SET 物品类别 = ?, 物品名称 = ? WHERE 物品编号 = ?"_s,
                              {u"机加件"_s, u"齿轮"_s, u"0020001"_s}));
        logIn(u"0000"_s, u"1"_s);
    }
    static QStringList column(FooterGrid* grid, int c)
    {
        QStringList out;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            out << grid->cellText(grid->model()->index(r, c));
        return out;
    }
};

TEST_P(StockTakeScenario, AWarehousePickedListsPrintsAndExportsItsRows)
{
    play(u"TListLibBoxToCheeckLibForm"_s, [](QDialog& window) {
        auto* grid = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        ASSERT_EQ(grid->model()->rowCount(), 2);
        user::DoubleClickCell(grid->view(), 1, 1);  // 成品库
    });
    QList<PageModel> printed;
    play(u"TPrintCheckLibNoteForm"_s, [&](QDialog& window) {
        // Kept by value, so the pages can still be read after the preview is rejected.
        printed << static_cast<ReportPreviewDialog&>(window).model();
        window.reject();
    });
    QString exported;
    play(u"TCheckLibValueForm"_s, [&](QDialog& window) {
        auto* warehouse = user::Find<TextEdit>(window, u"cxTextEdit1"_s);
        auto* category = user::Find<TextEdit>(window, u"cxTextEdit2"_s);
        auto* grid = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        EXPECT_EQ(column(grid, 1), (QStringList{u"0010001"_s, u"0010001"_s, u"0020001"_s}))
            << "every stock row, by warehouse and item";

        // The category is filled first so that its clearing shows: had 五金 stayed, 查询 would list
        // 0010001 alone and not 0020001.
        user::Click(category);
        user::Type(u"五金"_s);
        user::DoubleClick(warehouse);  // clears the category, opens the picker
        EXPECT_EQ(warehouse->text(), u"成品库"_s);
        EXPECT_TRUE(category->text().isEmpty());
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn1"_s));  // 查询
        EXPECT_EQ(column(grid, 1), (QStringList{u"0010001"_s, u"0020001"_s}));
        EXPECT_EQ(column(grid, 5), (QStringList{u"3.000"_s, u"1,234.500"_s}));

        user::Click(user::Find<QAbstractButton>(window, u"BitBtn2"_s));  // 打印
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn3"_s));  // 导出
        // last() needs a non-empty list; without a document the path stays empty and the check
        // after choose fails instead.
        if (!documents().isEmpty())
            exported = documents().last();
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn4"_s));  // 退出
    });
    choose(u"盘点报表"_s, u"仓库盘点"_s);

    // Exactly one preview must have opened before printed[0] is read.
    ASSERT_EQ(printed.size(), 1);
    QStringList texts;
    for (const PageItem& item : printed[0].pages.front().items)
        texts << item.text;
    EXPECT_TRUE(texts.contains(u"盘点表"_s));
    EXPECT_TRUE(texts.contains(u"1,234.500"_s));
    EXPECT_TRUE(texts.contains(u"3.000"_s));
    EXPECT_FALSE(texts.contains(u"100.000"_s)) << "原料库 is not on the sheet";
    EXPECT_TRUE(texts.contains(u"管理员"_s));

    ASSERT_FALSE(exported.isEmpty());
    auto sheet = ReadXlsx(exported);
    ASSERT_TRUE(sheet) << sheet.message().toStdString();
    // Row 0 holds the titles, so at(2) below is the second stock row.
    ASSERT_EQ(sheet->size(), 3) << "titles and the two rows shown";
    EXPECT_EQ(sheet->at(0).value(6), u"平均成本"_s);
    EXPECT_EQ(sheet->at(2).value(1), u"0020001"_s);
    QFile::remove(exported);
}

KESTROVA_SCENARIO_ON_EVERY_ENGINE(StockTakeScenario);

}  // namespace
}  // namespace kestrova::test
