// The flow ledger from the main window, played with mouse and keys: the
// three refusals before any 汇总, the item and warehouse pickers, the four
// searches, a row opening its note, the printout a page per item and
// warehouse, the export, an emptied date.

#include "../scenario/Scenario.h"

#include "master/MasterData.h"
#include "preview/NoteDetailForm.h"
#include "period_reports/ui/FlowLedgerWindow.h"
#include "sheet/Xlsx.h"
#include "stock/NotePosting.h"
#include "store/Database.h"
#include "lists/QueryModel.h"
#include "support/Fixtures.h"
#include "report_engine/ui/ReportPreview.h"
#include "ui/widgets/Editors.h"
#include "ui/widgets/FooterGrid.h"
#include "ui/widgets/GridView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova::test {
namespace {

// Plays one session of the flow ledger over a small stock history and checks what each window
// displays. SetUp posts five notes and logs in; the test then hands play() a script for each
// window it expects, and only afterwards does choose() open the ledger from the menu. The scripts
// of the pickers, the note and the preview run while the ledger's own script is clicking, and
// leave what they saw in locals declared outside them. Those locals (note number, printed pages,
// exported file) are checked once choose() has returned.
const QString kRaw = u"原料库"_s;
const QString kDone = u"成品库"_s;

class FlowScenario : public Scenario {
protected:
    // The base SetUp comes first because everything below needs its database and clock. The order
    // of the posts matters too: the running balances expected later follow from it.
    void SetUp() override
    {
        Scenario::SetUp();
        const Actor who{u"管理员"_s, clock.now()};
        ASSERT_TRUE(AddWarehouse(db(), {u"01"_s, kRaw}, who));
        ASSERT_TRUE(AddWarehouse(db(), {u"02"_s, kDone}, who));
        // The names entered here must match the last field of the items below, since the item
        // picker narrows its stock rows by the chosen 物品类别.
        ASSERT_TRUE(db().insert(u"物品类别"_s, {{u"物品分类编号"_s, u"001"_s}, {u"物品类别"_s, u"五金"_s}}));
        ASSERT_TRUE(db().insert(u"物品类别"_s, {{u"物品分类编号"_s, u"002"_s}, {u"物品类别"_s, u"齿轮类"_s}}));
        AddItem(db(), {u"0010001"_s, u"螺栓"_s, u"盒"_s, 2, {}, u"五金"_s});
        AddItem(db(), {u"0020001"_s, u"齿轮"_s, u"个"_s, 10, {}, u"齿轮类"_s});
        post(NoteKind::StockIn, {2011, 3, 1}, u"0010001"_s, 1, 2, kRaw);  // before the default days
        out = post(NoteKind::StockIn, {2011, 4, 10}, u"0010001"_s, 10, 2, kRaw);
        out = post(NoteKind::StockOut, {2011, 4, 12}, u"0010001"_s, 4, 2, kRaw);
        post(NoteKind::Transfer, {2011, 4, 15}, u"0010001"_s, 2, 2, kRaw);
        post(NoteKind::StockIn, {2011, 4, 20}, u"0020001"_s, 5, 10, kDone);
        logIn(u"0000"_s, u"1"_s);
    }
    // Posts a note of one line and returns its number, or an empty string after a recorded
    // failure, so SetUp carries on. The destination is set for every kind; the transfer's receipt
    // in 成品库 comes from it.
    QString post(NoteKind kind, QDate date, const QString& item, double quantity, double price, const QString& warehouse)
    {
        NoteHeader h;
        h.date = date;
        h.warehouse = warehouse;
        h.destination = kDone;
        h.partner = u"华丰五金"_s;
        auto number = NotePoster(db(), clock).post(
            kind, h, {{item, {}, {}, u"个"_s, price, quantity, quantity * price, {}, {}}}, u"管理员"_s);
        EXPECT_TRUE(number) << number.message().toStdString();
        return number ? *number : QString();
    }
    // 日期, 单据来源, 物品编号, 入库数量, 出库数量, 结存数量, 结存金额, 仓库, 单位名称 of each row shown.
    static QStringList shown(FooterGrid* grid) { return user::Rows(grid, {0, 2, 3, 7, 9, 12, 13, 14, 16}); }
    // The footers of columns 7 to 10: quantity and amount received, then quantity and amount
    // issued.
    static QStringList footer(FooterGrid* grid)
    {
        return {grid->footerText(7), grid->footerText(8), grid->footerText(9), grid->footerText(10)};
    }
    // Replaces the whole text of a field, or just empties it when the text is empty. The keys go
    // to whatever widget has the focus after the click, not to edit itself, so it also works where
    // an editor passes the focus to an inner field.
    static void clearAndType(QWidget* edit, const QString& text)
    {
        user::Click(edit);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        user::Key(Qt::Key_Backspace);
        if (!text.isEmpty())
            TypeText(QApplication::focusWidget(), text);
    }
    // Number of the stock-out note once SetUp is done; the test compares it with the number the
    // note window displayed.
    QString out;
};

// The scripts come before choose() because the windows open from inside it. Each captured local is
// declared before the play() call that fills it and read only at the end.
TEST_P(FlowScenario, SearchesOpensPrintsAndExports)
{
    play(u"TListProduceForm"_s, [](QDialog& window) {
        auto* categories = user::Find<FooterGrid>(window, u"DBGrid1"_s);
        auto* items = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        // 螺栓 in 原料库, 螺栓 in 成品库 (brought there by the transfer) and 齿轮 in 成品库.
        EXPECT_EQ(items->model()->rowCount(), 3) << "every stock row at first";
        // The category grid takes no typing: keys and a double-click leave 五金 as it is.
        user::ClickCell(categories->view(), 0, 0);
        TypeText(QApplication::focusWidget(), u"改"_s);
        user::DoubleClickCell(categories->view(), 0, 0);
        TypeText(QApplication::focusWidget(), u"改"_s);
        user::Key(Qt::Key_F2);
        EXPECT_EQ(QApplication::focusWidget(), categories->view()) << "no editor opened";
        EXPECT_EQ(categories->model()->index(0, 0).data().toString(), u"五金"_s);
        EXPECT_EQ(items->model()->rowCount(), 2) << "the stock rows of 五金: 螺栓 in two warehouses";
        user::DoubleClickCell(items->view(), 0, 2);
    });
    play(u"TListLibBoxForm"_s, [](QDialog& window) {
        user::DoubleClickCell(user::Find<FooterGrid>(window, u"DBGridEh1"_s)->view(), 1, 1);  // 成品库
    });
    QString detailNumber;
    play(u"TShowOutLibNoteForm"_s, [&](QDialog& window) {
        detailNumber = static_cast<NoteDetailForm&>(window).shown(u"出库单编号:"_s);
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn2"_s));
    });
    QList<PageModel> printed;
    play(u"TPrintFlowNoteForm"_s, [&](QDialog& window) {
        // The pages are copied into the list before the dialog is dismissed, so they can be
        // examined after it has gone.
        printed << static_cast<ReportPreviewDialog&>(window).model();
        window.reject();
    });
    QString exported;
    play(u"TFlowNoteForm"_s, [&](QDialog& window) {
        auto& form = static_cast<TFlowNoteForm&>(window);
        EXPECT_EQ(form.heading(), u"出入库流水帐"_s);
        EXPECT_EQ(form.hint(), u"双击表中记录可显示相应原始凭证单据."_s);
        auto* start = user::Find<DateEdit>(window, u"cxDateEdit1"_s);
        auto* end = user::Find<DateEdit>(window, u"cxDateEdit2"_s);
        auto* item = user::Find<TextEdit>(window, u"cxTextEdit1"_s);
        auto* warehouse = user::Find<TextEdit>(window, u"cxTextEdit2"_s);
        auto* grid = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        const auto button = [&](const char* name) { return user::Find<QAbstractButton>(window, QString::fromLatin1(name)); };
        EXPECT_EQ((QStringList{button("BitBtn1")->text(), button("BitBtn2")->text(), button("BitBtn3")->text(),
                               button("BitBtn4")->text()}),
                  (QStringList{u"汇总"_s, u"打印"_s, u"导出"_s, u"退出"_s}));
        EXPECT_EQ(start->date(), QDate(2011, 4, 3)) << "today − 30 days";
        EXPECT_EQ(end->date(), QDate(2011, 5, 3));
        QStringList titles;
        // The titles are taken from the grid's own header, so this checks both the wording and the
        // column order on which the numbers in shown() and footer() depend.
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            titles << static_cast<GridHeader*>(grid->view()->horizontalHeader())->title(c);
        EXPECT_EQ(titles, (QStringList{u"日期"_s, u"单据编号"_s, u"单据来源"_s, u"物品编号"_s, u"物品名称"_s,
                                       u"物品规格"_s, u"单位"_s, u"入库数量"_s, u"入库金额"_s, u"出库数量"_s,
                                       u"出库金额"_s, u"物品单价"_s, u"结存数量"_s, u"结存金额"_s, u"仓库"_s,
                                       u"业务名称"_s, u"单位名称"_s, u"摘要"_s, u"经办人"_s}));

        // Before any 汇总: three plain refusals.
        const struct {
            std::function<void()> act;
            const char* text;
        } refusals[] = {{[&] { user::DoubleClickCell(grid->view(), -1, -1); }, "请先按汇总按钮，然后再查看单据!"},
                        {[&] { user::Click(button("BitBtn2")); }, "请先按汇总按钮，然后再执行打印!"},
                        {[&] { user::Click(button("BitBtn3")); }, "请先按汇总按钮，然后再导出Excel!"}};
        for (const auto& r : refusals) {
            // Counting first proves that this very action brought up one message; last() alone
            // could still return the one from the entry before.
            const qsizetype before = messages().shown.size();
            r.act();
            ASSERT_EQ(messages().shown.size(), before + 1) << r.text;
            EXPECT_EQ(messages().last(), QString::fromUtf8(r.text));
            EXPECT_EQ(messages().shown.last().icon, QMessageBox::NoIcon) << "a plain message";
        }

        // Every item and warehouse, read two rows a batch: counted, the list
        // has them all, and one Ctrl+End goes to the last.
        form.model()->setBatchSize(2);
        user::Click(button("BitBtn1"));
        // The click puts the focus in the grid, so that Ctrl+End reaches it.
        user::ClickCell(grid->view(), 0, 0);
        user::Key(Qt::Key_End, Qt::ControlModifier);
        // Five rows come in batches of 2, 2 and 1, so row 4 is in the third batch and can be
        // current only if the grid has read to the end.
        EXPECT_EQ(grid->view()->currentIndex().row(), 4);
        // The March receipt of 1 is not listed but is in the balance: 1 + 10 = 11, 11 − 4 = 7, 7 −
        // 2 = 5. The transfer gives two rows, and 成品库 keeps its own balance, starting at 2.
        EXPECT_EQ(shown(grid), (QStringList{u"2011-04-10|入库单|0010001|10.000|0.000|11.000|22.00|原料库|华丰五金"_s,
                                            u"2011-04-12|出库单|0010001|0.000|4.000|7.000|14.00|原料库|华丰五金"_s,
                                            u"2011-04-15|调拨单|0010001|0.000|2.000|5.000|10.00|原料库|原料库"_s,
                                            u"2011-04-15|调拨单|0010001|2.000|0.000|2.000|4.00|成品库|原料库"_s,
                                            u"2011-04-20|入库单|0020001|5.000|0.000|5.000|50.00|成品库|华丰五金"_s}));
        // Only listed rows are summed: received 10 + 2 + 5 = 17 for 20 + 4 + 50 = 74, issued 4 + 2
        // = 6 for 8 + 4 = 12. March's 1 is left out here.
        EXPECT_EQ(footer(grid), (QStringList{u"17.000"_s, u"74.00"_s, u"6.000"_s, u"12.00"_s}));
        EXPECT_EQ(grid->model()->index(0, 6).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter)) << "单位 centred";

        // A few rows: with its first column in sight (the double-click
        // scrolled it aside), the grid reads on until its screen is filled.
        const auto summarise = [&] {
            // The click on the first cell is skipped for an empty result, which has no such cell.
            // The wait ends when no batch is left, so the row counts and texts compared afterwards
            // cover the whole result.
            user::Click(button("BitBtn1"));
            if (form.model()->rowCount() > 0)
                user::ClickCell(grid->view(), 0, 0);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !form.model()->canFetchMore({}); }, 5000));
        };

        // The stock-out's row opens its note.
        user::DoubleClickCell(grid->view(), 1, 4);

        // One item, from the picker: by warehouse.
        user::DoubleClick(item);
        EXPECT_EQ(item->text(), u"0010001"_s);
        summarise();
        // The three 原料库 rows come first and the transfer's receipt in 成品库 last, which the next
        // check relies on.
        EXPECT_EQ(shown(grid).size(), 4);
        EXPECT_TRUE(shown(grid).last().contains(u"|成品库|"_s));
        // And one warehouse, from the list: by entry.
        user::DoubleClick(warehouse);
        EXPECT_EQ(warehouse->text(), kDone);
        summarise();
        EXPECT_EQ(shown(grid), QStringList{u"2011-04-15|调拨单|0010001|2.000|0.000|2.000|4.00|成品库|原料库"_s});
        // The warehouse alone: by item.
        clearAndType(item, {});
        summarise();
        EXPECT_EQ(shown(grid), (QStringList{u"2011-04-15|调拨单|0010001|2.000|0.000|2.000|4.00|成品库|原料库"_s,
                                            u"2011-04-20|入库单|0020001|5.000|0.000|5.000|50.00|成品库|华丰五金"_s}));
        // Received 2 + 5 = 7 for 4 + 50 = 54; nothing was issued from 成品库.
        EXPECT_EQ(footer(grid), (QStringList{u"7.000"_s, u"54.00"_s, u"0.000"_s, u"0.00"_s}));

        // 打印 and 导出: the rows of that search.
        user::Click(button("BitBtn2"));
        // exported stays empty if no document was produced, and the assertion after choose() then
        // reports it.
        user::Click(button("BitBtn3"));
        if (!documents().isEmpty())
            exported = documents().last();

        // Days holding nothing: an empty grid with zero footers.
        clearAndType(start, u"2012-01-01"_s);
        clearAndType(end, u"2012-01-31"_s);
        summarise();
        EXPECT_EQ(grid->model()->rowCount(), 0);
        EXPECT_EQ(footer(grid), (QStringList{u"0.000"_s, u"0.00"_s, u"0.000"_s, u"0.00"_s}));
        // Emptied dates go back to their defaults when left: 汇总 runs over them.
        clearAndType(start, {});
        clearAndType(end, {});
        summarise();
        EXPECT_EQ(start->date(), QDate(2011, 4, 3));
        EXPECT_EQ(end->date(), QDate(2011, 5, 3));
        // The warehouse field still holds 成品库, so its two rows return and not all five.
        EXPECT_EQ(shown(grid).size(), 2);
        user::Click(button("BitBtn4"));
    });
    // Opens the ledger and so sets off the scripts above; the checks below rely on their having
    // finished.
    choose(u"盘点报表"_s, u"出入库流水帐"_s);
    // Exactly one of each: the refused double-click before 汇总 must not have opened a note, nor any
    // picker have opened twice.
    EXPECT_EQ(opened().count(u"TFlowNoteForm"_s), 1);
    EXPECT_EQ(opened().count(u"TListProduceForm"_s), 1);
    EXPECT_EQ(opened().count(u"TListLibBoxForm"_s), 1);
    EXPECT_EQ(opened().count(u"TShowOutLibNoteForm"_s), 1);
    EXPECT_EQ(detailNumber, out);

    // The printout: a page per item, each headed by its own item.
    ASSERT_EQ(printed.size(), 1);
    ASSERT_EQ(printed[0].pages.size(), 2u);
    // Joins the item and warehouse texts of a page's header in the order they were laid out, item
    // first. The local out hides the fixture's member of that name.
    const auto headed = [](const ReportPage& page) {
        QStringList out;
        for (const PageItem& i : page.items)
            if (i.band == BandKind::PageHeader && (i.name == u"物品编号"_s || i.name == u"仓库"_s))
                out << i.text;
        return out.join(u'/');
    };
    EXPECT_EQ(headed(printed[0].pages[0]), u"0010001/成品库"_s);
    EXPECT_EQ(headed(printed[0].pages[1]), u"0020001/成品库"_s);

    ASSERT_FALSE(exported.isEmpty());
    auto sheet = ReadXlsx(exported);
    ASSERT_TRUE(sheet) << sheet.message().toStdString();
    // One row of titles and the two rows of the last search before the export. Columns are
    // numbered as in the grid, so 12 is 结存数量 in both.
    ASSERT_EQ(sheet->size(), 3);
    EXPECT_EQ(sheet->at(0).value(12), u"结存数量"_s);
    EXPECT_EQ(sheet->at(2).value(3), u"0020001"_s);
    EXPECT_EQ(sheet->at(2).value(0), u"2011-04-20"_s);
    QFile::remove(exported);
}

KESTROVA_SCENARIO_ON_EVERY_ENGINE(FlowScenario);

}  // namespace
}  // namespace kestrova::test
