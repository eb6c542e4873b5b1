// The monthly closing window from the main window, played with mouse and
// keys: the opening summary, dates typed, a warehouse picked, 汇总数据,
// footers, 打印报表 in the preview, 导出, 退出 and Esc; and the journal,
// like every other table, as it was before.

#include "../scenario/Scenario.h"

#include "master/CompanyData.h"
#include "master/MasterData.h"
#include "sheet/Xlsx.h"
#include "stock/NotePosting.h"
#include "store/Database.h"
#include "support/Fixtures.h"
#include "ui/ModalForm.h"
#include "report_engine/ui/ReportPreview.h"
#include "ui/widgets/Editors.h"
#include "ui/widgets/FooterGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova::test {
namespace {

// Scripts for the windows are registered with play before choose opens the menu entry, because the
// closing window's own script opens the warehouse list and the print preview while it runs. SetUp
// fixes the stock and two notes, so each expected figure follows from them. The scripts copy the
// preview models and the export path out into locals, and these are checked after the window has
// closed. The journal is compared at several steps and the whole database at the end.
const QString kRaw = u"原料库"_s;
const QString kDone = u"成品库"_s;

// Fixture with two warehouses, two stocked items and two notes dated either side of 1 May, so that
// moving the start date shifts the receipt between the opening balance and the period's receipts.
class ClosingScenario : public Scenario {
protected:
    // The order matters: the base class comes first because db() and clock are used at once, and
    // the stock rows precede the notes that move them. Stock of 100 plus 50 less 30 leaves 120,
    // worth 240 at a price of 2.
    void SetUp() override
    {
        Scenario::SetUp();
        const Actor who{u"管理员"_s, clock.now()};
        ASSERT_TRUE(AddWarehouse(db(), {u"01"_s, kRaw}, who));
        ASSERT_TRUE(AddWarehouse(db(), {u"02"_s, kDone}, who));
        ASSERT_TRUE(SaveCompany(db(), {u"星河机械厂"_s}, who));
        AddItem(db(), {u"0010001"_s, u"螺栓"_s, u"盒"_s, 2});
        AddItem(db(), {u"0020001"_s, u"齿轮"_s, u"个"_s, 10});
        AddStockRow(db(), kRaw, u"0010001"_s, 100, 200, 2);
        AddStockRow(db(), kDone, u"0020001"_s, 8, 80, 10);
        AddStockRow(db(), kRaw, u"0010004"_s, 0, 0, 0);  // nothing held, nothing moved
        // Neither AddItem nor AddStockRow is given a model, so M8 and Z20, which the grid is
        // expected to show, are written straight into the stock rows.
        for (const auto& [item, name, model, unit] :
             {std::tuple{u"0010001"_s, u"螺栓"_s, u"M8"_s, u"盒"_s}, std::tuple{u"0020001"_s, u"齿轮"_s, u"Z20"_s, u"个"_s}})
            ASSERT_TRUE(db().exec(u"UPDATE 物品库存表 SET 物品名称 = ?, 物品型号 = ?, 物品单位 = ? WHERE 物品编号 = ?"_s,
                                  {name, model, unit, item}));
        post(NoteKind::StockIn, {2011, 4, 20}, 50);
        post(NoteKind::StockOut, {2011, 5, 2}, 30);
        logIn(u"0000"_s, u"1"_s);
    }
    // Posts one note of 螺栓 in 原料库 at a fixed price of 2, so a quantity of 50 carries an amount of
    // 100. A failed ASSERT returns only from this helper; SetUp goes on, but gtest then skips the
    // test body.
    void post(NoteKind kind, QDate date, double quantity)
    {
        NoteHeader h;
        h.date = date;
        h.warehouse = kRaw;
        h.partner = u"对方单位"_s;
        auto number = NotePoster(db(), clock).post(
            kind, h, {{u"0010001"_s, u"螺栓"_s, {}, u"盒"_s, 2, quantity, quantity * 2, {}, {}}}, u"管理员"_s);
        ASSERT_TRUE(number) << number.message().toStdString();
    }
    // Rows count and greatest 自动编号 of the journal.
    QString journal()
    {
        // COALESCE keeps an empty journal readable as 0/0, since joining text to NULL would give
        // NULL; an empty string therefore means the query failed. The greatest number is there
        // because a row deleted and another added would leave the count alone unchanged.
        auto count = db().column(u"SELECT COUNT(*) || '/' || COALESCE(MAX(自动编号), 0) FROM 业务流水"_s);
        EXPECT_TRUE(count);
        return count && !count->isEmpty() ? count->first() : QString();
    }
    // The grid as shown: each row's cells joined.
    static QStringList shown(FooterGrid* grid) { return user::Rows(grid); }
    // Samples the label column, one quantity column (4) and the four amount columns (5, 7, 9, 11).
    static QStringList footer(FooterGrid* grid)
    {
        return {grid->footerText(0), grid->footerText(4), grid->footerText(5), grid->footerText(7),
                grid->footerText(9), grid->footerText(11)};
    }
    // Replaces the whole content by keyboard. Keys go to the focused widget, which the click has
    // set; an empty date leaves the field blank, as the emptied-date step needs.
    static void typeDate(DateEdit* edit, const QString& date)
    {
        user::Click(edit);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        user::Key(Qt::Key_Backspace);
        if (!date.isEmpty())
            user::Type(date);
    }
};

TEST_P(ClosingScenario, SummarisesPrintsAndExportsWithoutWritingTheJournal)
{
    const QString journalBefore = journal();
    // Taken after SetUp has posted the notes and logged in, so their writes are not counted
    // against the window.
    const QStringList before = DumpDatabase(db());
    ASSERT_FALSE(journalBefore.isEmpty());

    play(u"TListBoxToOutLibForm"_s, [](QDialog& window) {
        user::DoubleClickCell(user::Find<FooterGrid>(window, u"DBGridEh1"_s)->view(), 0, 0);  // 原料库
    });
    QList<PageModel> printed;
    play(u"TPrintMonthReportForm"_s, [&](QDialog& window) {
        // The model is copied into the list, because the checks run after the dialog is gone.
        // Rejecting it lets the closing window's script continue past its click.
        printed << static_cast<ReportPreviewDialog&>(window).model();
        window.reject();
    });
    QString exported;
    play(u"TCountLibInfoForm"_s, [&](QDialog& window) {
        auto& form = static_cast<ModalForm&>(window);
        EXPECT_EQ(form.hint(), u"到了月结日期后，停止输入新单。选择月结时间段和仓库，然后进行数据汇总得出月结报表!"_s);
        auto* start = user::Find<DateEdit>(window, u"cxDateEdit1"_s);
        auto* end = user::Find<DateEdit>(window, u"cxDateEdit2"_s);
        auto* warehouse = user::Find<TextEdit>(window, u"cxTextEdit1"_s);
        auto* grid = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        const auto button = [&](const char* name) { return user::Find<QAbstractButton>(window, QString::fromLatin1(name)); };
        EXPECT_EQ((QStringList{button("BitBtn1")->text(), button("BitBtn2")->text(), button("BitBtn3")->text(),
                               button("BitBtn4")->text()}),
                  (QStringList{u"汇总数据"_s, u"打印报表"_s, u"导出"_s, u"退出"_s}));
        EXPECT_EQ(start->date(), QDate(2011, 4, 3)) << "today − 30 days";
        EXPECT_EQ(end->date(), QDate(2011, 5, 3));
        const QStringList titles{u"物品编号"_s,     u"物品名称"_s,     u"物品规格"_s,     u"单位"_s,
                                 u"期初库存数量"_s, u"期初库存金额"_s, u"入库数量合计"_s, u"入库金额合计"_s,
                                 u"出库数量合计"_s, u"出库金额合计"_s, u"当前库存数量"_s, u"当前总成本"_s,
                                 u"仓库"_s};
        QStringList gridTitles;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            gridTitles << grid->view()->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(gridTitles.size(), titles.size());
        EXPECT_EQ(grid->model()->index(0, 3).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter)) << "单位 centred";

        // Opening: every warehouse from 2011-04-03 to today. 螺栓 received
        // 50 (100) on 04-20 and issued 30 (60) on 05-02: now 120 (240),
        // so it opened with 100 (200); 齿轮 did not move.
        EXPECT_EQ(shown(grid),
                  (QStringList{u"0010001|螺栓|M8|盒|100.000|200.00|50.000|100.00|30.000|60.00|120.000|240.00|原料库"_s,
                               u"0020001|齿轮|Z20|个|8.000|80.00|0.000|0.00|0.000|0.00|8.000|80.00|成品库"_s}));
        // Opening 200 + 80 = 280.00, current 240 + 80 = 320.00.
        EXPECT_EQ(footer(grid), (QStringList{u"总计"_s, QString(), u"280.00"_s, u"100.00"_s, u"60.00"_s, u"320.00"_s}))
            << "values summed, quantities not";
        EXPECT_EQ(journal(), journalBefore);

        // 打印报表 before any 汇总数据: the opening summary, for every warehouse.
        user::Click(button("BitBtn2"));

        // May, 原料库 picked from the list.
        typeDate(start, u"2011-05-01"_s);
        // The end date lies after today, 2011-05-03; the summary must leave it as typed.
        typeDate(end, u"2011-05-31"_s);
        user::DoubleClick(warehouse);
        EXPECT_EQ(warehouse->text(), kRaw);
        EXPECT_EQ(QApplication::focusWidget(), warehouse);
        user::Click(button("BitBtn1"));
        EXPECT_EQ(end->date(), QDate(2011, 5, 31));
        // The opening is worked back from current stock: 120 − 0 + 30 = 150, and 240 − 0 + 60 =
        // 300. The receipt of 04-20 now falls before the period, so it is part of the opening. 齿轮
        // is kept in 成品库 and drops out.
        EXPECT_EQ(shown(grid),
                  QStringList{u"0010001|螺栓|M8|盒|150.000|300.00|0.000|0.00|30.000|60.00|120.000|240.00|原料库"_s});
        EXPECT_EQ(footer(grid), (QStringList{u"总计"_s, QString(), u"300.00"_s, u"0.00"_s, u"60.00"_s, u"240.00"_s}));
        EXPECT_EQ(journal(), journalBefore);

        // Dates changed without 汇总数据: the print is still May's summary, under May.
        typeDate(start, u"2011-04-01"_s);
        user::Click(button("BitBtn2"));

        // An emptied date goes back to today on 汇总数据, which does nothing else.
        typeDate(end, QString());
        ASSERT_TRUE(end->text().isEmpty());
        user::Click(button("BitBtn1"));
        EXPECT_EQ(end->date(), QDate(2011, 5, 3));
        EXPECT_EQ(shown(grid).size(), 1);
        // The start date already reads 2011-04-01, so a recalculation would have brought in the
        // April receipt and shown 100.00 here.
        EXPECT_EQ(grid->footerText(7), u"0.00"_s) << "still May's summary";
        // With both dates filled, the second click does summarise, from 04-01 to 05-03: the
        // receipt is inside the period again and the opening is back to 120 − 50 + 30 = 100.
        user::Click(button("BitBtn1"));
        EXPECT_EQ(shown(grid),
                  QStringList{u"0010001|螺栓|M8|盒|100.000|200.00|50.000|100.00|30.000|60.00|120.000|240.00|原料库"_s});

        // A warehouse nothing is kept in: an empty list with empty footers.
        user::Click(warehouse);
        warehouse->selectAll();
        // The typed name matches no warehouse of the fixture, with or without its surrounding
        // blanks.
        TypeText(QApplication::focusWidget(), u" 备件库 "_s);
        user::Click(button("BitBtn1"));
        EXPECT_TRUE(shown(grid).isEmpty());
        EXPECT_EQ(footer(grid), (QStringList{u"总计"_s, QString(), QString(), QString(), QString(), QString()}));
        user::Click(warehouse);
        warehouse->selectAll();
        user::Key(Qt::Key_Backspace);
        user::Click(button("BitBtn1"));
        EXPECT_EQ(shown(grid).size(), 2) << "every warehouse again";

        // 导出: every row as shown, titles first.
        user::Click(button("BitBtn3"));
        // last() must not be called on an empty list; if nothing was exported, the path stays
        // empty and the ASSERT after the window closes reports it.
        if (!documents().isEmpty())
            exported = documents().last();
        EXPECT_TRUE(messages().shown.isEmpty()) << messages().texts().join(u" | "_s).toStdString();
        EXPECT_EQ(journal(), journalBefore);
        user::Click(button("BitBtn4"));  // 退出
    });
    choose(u"盘点报表"_s, u"仓库月结"_s);
    // The checks inside a script run only if its window opens, so these counts guard against a
    // test that passes without having looked. The list count of 1 also shows that the single
    // clicks on the warehouse field did not open it.
    EXPECT_EQ(opened().count(u"TCountLibInfoForm"_s), 1);
    EXPECT_EQ(opened().count(u"TListBoxToOutLibForm"_s), 1);

    // One model for each click on 打印报表: before any summary was asked for, and after the start date
    // was retyped.
    ASSERT_EQ(printed.size(), 2);
    const auto texts = [](const ReportPage& page) {
        QStringList out;
        for (const PageItem& item : page.items)
            if (item.kind == ItemKind::Text)
                out << item.text;
        return out;
    };
    // The opening summary: April's figures, no warehouse label.
    const QStringList opening = texts(printed[0].pages.front());
    // Unlike the grid's footer, the printed page totals quantities too: 108.000 is the opening 100
    // + 8.
    for (const QString& t : {u"仓库月结表"_s, u"2011-04-03"_s, u"至"_s, u"2011-05-03"_s, u"0020001"_s, u"280.00"_s,
                             u"108.000"_s, u"【第1页】"_s, u"星河机械厂"_s, u"管理员"_s})
        EXPECT_TRUE(opening.contains(t)) << t.toStdString();
    EXPECT_FALSE(opening.contains(u"仓库:原料库"_s));
    // May's summary under May's dates, not the dates typed since.
    const QStringList may = texts(printed[1].pages.front());
    for (const QString& t : {u"2011-05-01"_s, u"2011-05-31"_s, u"仓库:原料库"_s, u"150.000"_s, u"300.00"_s,
                             u"制表人："_s, u"管理员"_s, u"星河机械厂"_s})
        EXPECT_TRUE(may.contains(t)) << t.toStdString();
    // 2011-04-01 was in the start field when this was printed, so its absence shows that the print
    // keeps the dates of the last summary.
    EXPECT_FALSE(may.contains(u"2011-04-01"_s));
    EXPECT_FALSE(may.contains(u"0020001"_s));

    ASSERT_FALSE(exported.isEmpty());
    auto sheet = ReadXlsx(exported);
    ASSERT_TRUE(sheet) << sheet.message().toStdString();
    // The title row and the two items left after the warehouse field was cleared.
    ASSERT_EQ(sheet->size(), 3);
    EXPECT_EQ(sheet->at(0), (QStringList{u"物品编号"_s, u"物品名称"_s, u"物品规格"_s, u"单位"_s, u"期初库存数量"_s,
                                         u"期初库存金额"_s, u"入库数量合计"_s, u"入库金额合计"_s, u"出库数量合计"_s,
                                         u"出库金额合计"_s, u"当前库存数量"_s, u"当前总成本"_s, u"仓库"_s}));
    // Figures are numbers, read back as their values.
    EXPECT_EQ(sheet->at(2), (QStringList{u"0020001"_s, u"齿轮"_s, u"Z20"_s, u"个"_s, u"8"_s, u"80"_s, u"0"_s, u"0"_s,
                                         u"0"_s, u"0"_s, u"8"_s, u"80"_s, u"成品库"_s}));
    QFile::remove(exported);

    // Esc closes the window; nothing to put back.
    play(u"TCountLibInfoForm"_s, [](QDialog& window) {
        user::Key(Qt::Key_Escape);
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(window.result(), QDialog::Rejected);
    });
    choose(u"盘点报表"_s, u"仓库月结"_s);
    EXPECT_EQ(opened().count(u"TCountLibInfoForm"_s), 2);

    EXPECT_EQ(journal(), journalBefore);
    // Compares all the dumped content, so a change outside the journal, which the count and
    // greatest number cannot see, fails here too.
    EXPECT_EQ(DumpDatabase(db()), before) << "the window writes nothing";
}

// TEST_P only defines the test; this supplies the engines it is run with.
KESTROVA_SCENARIO_ON_EVERY_ENGINE(ClosingScenario);

}  // namespace
}  // namespace kestrova::test
