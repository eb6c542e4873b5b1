// The stock alarm from the main menu, and the two stock lists from the
// 盘点报表 panel, played with mouse and keys.

#include "../scenario/Scenario.h"

#include "master/MasterData.h"
#include "sheet/Xlsx.h"
#include "store/Database.h"
#include "support/Fixtures.h"
#include "ui/ModalForm.h"
#include "ui/widgets/FooterGrid.h"
#include "ui/widgets/GridView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova::test {
namespace {

// Fills the stock table with rows inside and outside their limits, then opens three windows
// through the menus and reads what their grids, footers and buttons show. SetUp must write the
// data before it logs in, and each test hands play() a script for a window before choosing the
// menu entry that opens it. The scripts find widgets by object name, act through the user helpers
// and compare rows as text joined by bars. After the menu call each test checks that the window
// was opened once, since expectations inside a script that never ran could not fail.
class StockStatusScenario : public Scenario {
protected:
    void SetUp() override
    {
        Scenario::SetUp();
        const Actor who{u"管理员"_s, clock.now()};
        int code = 1;
        // The codes 01 to 04 follow this order, and the tests click warehouses by their row in it:
        // 原料库 is row 0 and 空库 is row 3. 空库 gets no stock on purpose.
        for (const char* w : {"原料库", "成品库", "备件库", "空库"})
            ASSERT_TRUE(AddWarehouse(db(), {u"0%1"_s.arg(code++), QString::fromUtf8(w)}, who));
        // Stock rows carry the category's name, not its code, so the names here must match those
        // given to stock() below. 办公用品 stays without stock for the empty case.
        for (const auto& [code, name] : {std::pair{"001", "五金"}, std::pair{"002", "电料"}, std::pair{"003", "办公用品"}})
            ASSERT_TRUE(db().insert(u"物品类别"_s, {{u"物品分类编号"_s, QString::fromUtf8(code)},
                                                    {u"物品类别"_s, QString::fromUtf8(name)}}));
        // 螺栓 in three warehouses, 开关 in 原料库.
        stock(u"原料库"_s, u"0010001"_s, u"螺栓"_s, u"五金"_s, 1234.5, 2469, 100, 10);
        stock(u"成品库"_s, u"0010001"_s, u"螺栓"_s, u"五金"_s, 5, 10, 100, 10);
        stock(u"备件库"_s, u"0010001"_s, u"螺栓"_s, u"五金"_s, 10, 20, 0, 0);
        stock(u"原料库"_s, u"0020001"_s, u"开关"_s, u"电料"_s, 3.5, 35, 0, 5);
        logIn(u"0000"_s, u"1"_s);
    }
    // Writes the stock row directly, without posting a note, so limits and costs can be set
    // freely. The average cost is derived, 2469 / 1234.5 = 2, so the quantity must not be zero.
    // The safety quantity is 8 in every row.
    void stock(const QString& warehouse, const QString& item, const QString& name, const QString& category,
               double quantity, double cost, double most, double least)
    {
        ASSERT_TRUE(db().insert(u"物品库存表"_s, {{u"仓库"_s, warehouse},
                                                  {u"物品编号"_s, item},
                                                  {u"物品名称"_s, name},
                                                  {u"物品类别"_s, category},
                                                  {u"物品型号"_s, u"M8"_s},
                                                  {u"物品单位"_s, u"个"_s},
                                                  {u"物品数量"_s, quantity},
                                                  {u"总成本"_s, cost},
                                                  {u"平均成本"_s, cost / quantity},
                                                  {u"代替品编号"_s, u"QY-"_s + item},
                                                  {u"最高库存限额"_s, most},
                                                  {u"最低库存限额"_s, least},
                                                  {u"安全库存数量"_s, 8.0}}));
    }
    static QStringList shown(FooterGrid* grid) { return user::Rows(grid); }
};

// Listed: 螺栓 above its 100 in 原料库, and 开关 below its 5 although its
// maximum is 0; 螺栓 in 成品库 lies below 10, in 备件库 it has no limits.
TEST_P(StockStatusScenario, TheAlarmListsTheRowsOutsideTheirLimits)
{
    // Filled inside the script and read after the menu call, so it must outlive the window. If the
    // export produces no document it stays empty, and the check after the menu call reports that.
    QString exported;
    play(u"TLibAlarmForm"_s, [&](QDialog& window) {
        // The cast is not checked at run time: the window name given to play() must belong to a
        // ModalForm.
        auto& form = static_cast<ModalForm&>(window);
        EXPECT_EQ(form.heading(), u"仓库告警"_s);
        EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint) << "no title-bar buttons";
        auto* grid = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        QStringList titles;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            titles << static_cast<GridHeader*>(grid->view()->horizontalHeader())->title(c);
        EXPECT_EQ(titles, (QStringList{u"物品类别"_s, u"物品编号"_s, u"物品名称"_s, u"物品规格"_s, u"单位"_s,
                                       u"物品数量"_s, u"最高库存限额"_s, u"最低库存限额"_s, u"安全库存数量"_s,
                                       u"仓库"_s}));
        // The quantity has three decimals and a thousands separator here, while the limits print
        // as plain numbers. The stock lists in the next test show the same quantity without a
        // separator, as 1234.500.
        EXPECT_EQ(shown(grid), (QStringList{u"五金|0010001|螺栓|M8|个|1,234.500|100|10|8|原料库"_s,
                                            u"五金|0010001|螺栓|M8|个|5.000|100|10|8|成品库"_s,
                                            u"电料|0020001|开关|M8|个|3.500|0|5|8|原料库"_s}));
        EXPECT_EQ(grid->columnTextColour(1), QColor(Qt::red));
        EXPECT_TRUE(grid->columnTextColour(2).isValid());
        EXPECT_EQ(grid->model()->index(0, 1).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
        auto* exportButton = user::Find<QAbstractButton>(window, u"BitBtn1"_s);
        EXPECT_EQ(exportButton->text(), u"导出Excel"_s);
        EXPECT_EQ(exportButton->toolTip(), u"需要OFFICE 2002 以上版本的EXCEL支持!!!"_s);
        user::Click(exportButton);
        // last() must not be called on an empty list, hence the test before it.
        if (!documents().isEmpty())
            exported = documents().last();
        auto* quit = user::Find<QAbstractButton>(window, u"BitBtn2"_s);
        EXPECT_EQ(quit->text(), u"退出"_s);
        user::Click(quit);
        EXPECT_FALSE(window.isVisible());
    });
    chooseMenu(u"业务录入"_s, u"仓库告警"_s);
    EXPECT_EQ(opened().count(u"TLibAlarmForm"_s), 1);
    ASSERT_FALSE(exported.isEmpty());
    auto sheet = ReadXlsx(exported);
    ASSERT_TRUE(sheet) << sheet.message().toStdString();
    // The three listed rows and one row more.
    EXPECT_EQ(sheet->size(), 4);
    QFile::remove(exported);
}

TEST_P(StockStatusScenario, TheListsOfAWarehouseAndOfACategory)
{
    play(u"TListLibForm"_s, [](QDialog& window) {
        auto& form = static_cast<ModalForm&>(window);
        EXPECT_EQ(form.heading(), u"仓库情况列表"_s);
        EXPECT_EQ(form.hint(), u"选择存放物品的不同仓库，列出该仓库中所有物品的信息!"_s);
        auto* warehouses = user::Find<FooterGrid>(window, u"DBGrid1"_s);
        auto* stock = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        // The clicks below address warehouses by row number, so a wrong count ends the script
        // here.
        ASSERT_EQ(warehouses->model()->rowCount(), 4);
        EXPECT_EQ(stock->model()->rowCount(), 0) << "empty until a warehouse is picked";
        user::ClickCell(warehouses->view(), 0, 0);  // 原料库
        EXPECT_EQ(shown(stock), (QStringList{u"五金|0010001|螺栓|个|1234.500|2.000|2,469.00|QY-0010001"_s,
                                             u"电料|0020001|开关|个|3.500|10.000|35.00|QY-0020001"_s}));
        // 1234.5 + 3.5 = 1238, printed without decimals, unlike the quantity cells above it. The
        // cost footer adds 2469 + 35 = 2504.
        EXPECT_EQ(stock->footerText(4), u"1238"_s);
        EXPECT_EQ(stock->footerText(6), u"2,504.00"_s);
        // The keys move to 成品库, then 备件库.
        user::Key(Qt::Key_Down);
        EXPECT_EQ(shown(stock), QStringList{u"五金|0010001|螺栓|个|5.000|2.000|10.00|QY-0010001"_s});
        // A warehouse holding nothing: an empty list, zero footers.
        user::ClickCell(warehouses->view(), 3, 0);  // 空库
        EXPECT_EQ(stock->model()->rowCount(), 0);
        EXPECT_EQ(stock->footerText(4), u"0"_s);
        EXPECT_EQ(stock->footerText(6), u"0.00"_s);
        auto* close = user::Find<QAbstractButton>(window, u"BitBtn1"_s);
        EXPECT_EQ(close->text(), u"关闭"_s);
        user::Click(close);
    });
    choose(u"盘点报表"_s, u"仓库情况表"_s);
    EXPECT_EQ(opened().count(u"TListLibForm"_s), 1);

    play(u"TListProducInfoForm"_s, [](QDialog& window) {
        auto& form = static_cast<ModalForm&>(window);
        EXPECT_EQ(form.heading(), u"仓库物品情况列表"_s);
        EXPECT_EQ(form.hint(), u"选择物品类别中的不同类别，列出仓库中各类别的物品的信息!"_s);
        QStringList groups;
        for (QGroupBox* g : window.findChildren<QGroupBox*>())
            groups << g->title();
        // Sorted so that the comparison does not depend on the order in which the group boxes were
        // created.
        groups.sort();
        EXPECT_EQ(groups, (QStringList{u"仓库物品信息"_s, u"物品类别"_s}));
        auto* categories = user::Find<FooterGrid>(window, u"DBGrid1"_s);
        auto* stock = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        ASSERT_EQ(categories->model()->rowCount(), 3);
        EXPECT_EQ(stock->model()->rowCount(), 0);
        user::ClickCell(categories->view(), 0, 0);  // 五金: 螺栓 in three warehouses
        // The warehouse is now the last column, as one category spans several. 备件库 comes before
        // 成品库 although its row was inserted later, so the order is the list's own and not that of
        // insertion.
        EXPECT_EQ(shown(stock), (QStringList{u"0010001|螺栓|个|1234.500|2.000|2,469.00|原料库"_s,
                                             u"0010001|螺栓|个|10.000|2.000|20.00|备件库"_s,
                                             u"0010001|螺栓|个|5.000|2.000|10.00|成品库"_s}));
        // 1234.5 + 10 + 5 = 1249.5, this time with three decimals. The cost footer adds 2469 + 20
        // + 10 = 2499.
        EXPECT_EQ(stock->footerText(3), u"1249.500"_s);
        EXPECT_EQ(stock->footerText(4), QString()) << "no sum of 平均成本";
        EXPECT_EQ(stock->footerText(5), u"2,499.00"_s);
        // Moving from a filled category to an empty one must clear the rows and bring the sums
        // back to zero, rather than leave those of 五金 standing.
        user::ClickCell(categories->view(), 2, 0);  // 办公用品: nothing in stock
        EXPECT_EQ(stock->model()->rowCount(), 0);
        EXPECT_EQ(stock->footerText(3), u"0.000"_s);
        EXPECT_EQ(stock->footerText(5), u"0.00"_s);
        auto* quit = user::Find<QAbstractButton>(window, u"BitBtn1"_s);
        EXPECT_EQ(quit->text(), u"退出"_s);
        user::Click(quit);
    });
    choose(u"盘点报表"_s, u"物品明细表"_s);
    EXPECT_EQ(opened().count(u"TListProducInfoForm"_s), 1);
}

// Registers the fixture's tests for the engines; without this line the TEST_P bodies would compile
// but not run.
KESTROVA_SCENARIO_ON_EVERY_ENGINE(StockStatusScenario);

}  // namespace
}  // namespace kestrova::test
