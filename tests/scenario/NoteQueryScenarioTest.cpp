// The note query windows, opened from the main window and searched with
// mouse and keys: criteria, not-found messages, footers over the whole
// result, a double-click into the note's view, and 打印.

#include "Scenario.h"

#include "master/MasterData.h"
#include "print/NoteLayouts.h"
#include "stock/NotePosting.h"
#include "store/Database.h"
#include "lists/QueryModel.h"
#include "values/StoredDate.h"
#include "store/Transaction.h"
#include "support/Fixtures.h"
#include "ui/ModalForm.h"
#include "report_engine/ui/ReportPreview.h"
#include "ui/widgets/Editors.h"
#include "ui/widgets/FooterGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova::test {
namespace {

// Puts one item with stock in place, so that post() has goods to move, and then logs in. Every
// test hands its window scripts to play() before choose() opens the first window, and what a
// script captures by reference is checked in the script itself or after choose() returns.
class NoteQueryScenario : public Scenario {
protected:
    void SetUp() override
    {
        Scenario::SetUp();
        AddItem(db(), {u"0010001"_s, u"螺栓 M8"_s, u"盒"_s, 12.5});
        // 1000 pieces at 12.5 make the 12500. Each posted note moves only 2, so the stock outlasts
        // the notes of any one test.
        AddStockRow(db(), u"原料库"_s, u"0010001"_s, 1000, 12500, 12.5);
        logIn(u"0000"_s, u"1"_s);
    }

    // A note of `kind` dated `daysAgo` before today, with `partner` and 经办人 `handler`.
    QString post(NoteKind kind, int daysAgo, const QString& partner, const QString& handler = u"张三"_s,
                 const QString& warehouse = u"原料库"_s)
    {
        NoteHeader h;
        // Counts back from the same clock that NotePoster is given, so the age of a note and its
        // posting agree on what today is.
        h.date = clock.today().addDays(-daysAgo);
        h.warehouse = warehouse;
        h.destination = u"成品库"_s;
        h.partner = partner;
        h.summary = u"工程A"_s;
        h.handler = handler;
        // The totals have to agree with the single line posted below: 2 x 12.5 = 25. Several
        // footers further down are multiples of these two numbers.
        h.quantityTotal = 2;
        h.amountTotal = 25;
        if (kind == NoteKind::StockIn)
            h.others = {{u"入库类型"_s, u"材料入库"_s}};
        auto number = NotePoster(db(), clock).post(
            kind, h, {{u"0010001"_s, u"螺栓 M8"_s, {}, u"盒"_s, 12.5, 2, 25, {}, {}}}, u"管理员"_s);
        // A fatal ASSERT cannot be used in a function that returns a value, so a failed post is
        // recorded here and the caller gets an empty number to go on with.
        EXPECT_TRUE(number) << number.message().toStdString();
        return number ? *number : QString();
    }

    static QStringList numbers(QDialog& window)
    {
        // Column 0 holds the note number. Rows are taken in the order shown, so comparing two
        // lists also checks the sorting, and an empty result gives an empty list.
        auto* grid = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        QStringList out;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            out << grid->model()->index(r, 0).data().toString();
        return out;
    }
};

// One table over the windows: what a criterion finds, what a criterion
// that finds nothing says, and which edit is then cleared and focused.
TEST_P(NoteQueryScenario, EachQueryWindowSearchesByItsCriterion)
{
    // 丰五 lies inside 华丰五金, so the stock-in search has to match part of a name. Where 华丰 is the
    // missing value, the name must match as a whole, since 华丰 begins a name that is there. For the
    // transfer the missing value is 成品库, which post() makes the destination of every note: a
    // search on the wrong warehouse column would find them.
    const struct {
        const char* panel;
        const char* window;
        NoteKind kind;
        const char* typed;      // into cxTextEdit1
        const char* missing;    // a value no note has
        const char* notFound;   // "" when the window shows no message
        bool byWarehouse;       // the criterion is the warehouse the goods leave
    } cases[] = {
        {"入库单查询", "TFindInLibNoteForm", NoteKind::StockIn, "丰五", "华北", "", false},
        {"出库单查询", "TFindOutLibNoteForm", NoteKind::StockOut, "华丰五金", "华丰",
         "没有找到你所输入的领用单位的出库单信息!", false},
        {"调拨单查询", "TFindAttemperNoteForm", NoteKind::Transfer, "华丰五金", "成品库",
         "没有找到你所输入调出仓库的调拨单信息!", true},
        {"直拨单查询", "TFindDirectnessNoteForm", NoteKind::DirectIssue, "华丰五金", "华丰", "", false},
        {"入库退出单查询", "TFindExitNoteForm", NoteKind::ReturnToSupplier, "华丰五金", "华丰",
         "没有找到你所输入的返还单位的入库退出单信息!", false},
        {"出库退回单查询", "TFindUntreadNoteForm", NoteKind::ReturnToStock, "华丰五金", "华丰",
         "没有找到你所输入的退回单位的出库退回单信息!", false},
    };
    // In the transfer case these names serve as the warehouse the goods leave, so each gets stock
    // of the item: 100 x 12.5 = 1250.
    for (const QString& w : {u"华丰五金"_s, u"O'Neil 100%"_s, u"宏达"_s})
        AddStockRow(db(), w, u"0010001"_s, 100, 1250, 12.5);
    // The notes of earlier cases stay in the database, so from the second case on the exact lists
    // also show that a window keeps to its own kind.
    for (const auto& c : cases) {
        // Puts the name where the criterion looks for it: in the warehouse for a transfer, whose
        // partner is then a fixed 一车间, and in the partner for the other kinds.
        const auto note = [&](int daysAgo, const QString& name) {
            return c.byWarehouse ? post(c.kind, daysAgo, u"一车间"_s, u"张三"_s, name) : post(c.kind, daysAgo, name);
        };
        // Posted 1, 0, 10 and 3 days back, deliberately out of date order: the opening list is
        // expected in the order of posting, without the note of 10 days ago. The one 3 days back
        // sits on the first day of the range.
        const QString inRange = note(1, u"华丰五金"_s);
        const QString today = note(0, u"O'Neil 100%"_s);
        const QString old = note(10, u"华丰五金"_s);
        const QString firstDay = note(3, u"宏达"_s);
        play(QString::fromUtf8(c.window), [&](QDialog& window) {
            // Opening: the last three days up to today, both ends included.
            EXPECT_EQ(numbers(window), (QStringList{inRange, today, firstDay})) << c.window;
            auto* criterion = user::Find<QLineEdit>(window, u"cxTextEdit1"_s);
            user::Click(criterion);
            user::Type(QString::fromUtf8(c.typed));
            user::Click(user::Find<QAbstractButton>(window, u"BitBtn1"_s));
            // Two notes bear the name 华丰五金, but one is 10 days old. A single hit shows that the
            // criterion narrows the date range and does not replace it.
            EXPECT_EQ(numbers(window), QStringList{inRange}) << c.window;

            // A quote and a % in a criterion are matched literally.
            criterion->clear();
            user::Click(criterion);
            user::Type(u"O'Neil 100%"_s);
            user::Click(user::Find<QAbstractButton>(window, u"BitBtn1"_s));
            EXPECT_EQ(numbers(window), QStringList{today}) << c.window;

            // Counted before the search, so that a window without a not-found text can be shown to
            // have stayed silent.
            const qsizetype shown = messages().shown.size();
            criterion->clear();
            user::Click(criterion);
            user::Type(QString::fromUtf8(c.missing));
            user::Click(user::Find<QAbstractButton>(window, u"BitBtn1"_s));
            EXPECT_TRUE(numbers(window).isEmpty()) << c.window;
            // Tests the first character, which is the terminating zero for "".
            if (*c.notFound) {
                // Exactly one message more; the test stops here otherwise, because the checks
                // below read the last one.
                ASSERT_EQ(messages().shown.size(), shown + 1) << c.window;
                EXPECT_EQ(messages().last(), QString::fromUtf8(c.notFound));
                EXPECT_EQ(messages().shown.last().caption, u"提示信息"_s);
                EXPECT_EQ(messages().shown.last().icon, QMessageBox::Warning);
                EXPECT_TRUE(criterion->text().isEmpty()) << c.window;
                EXPECT_EQ(QApplication::focusWidget(), criterion) << c.window;
            } else {
                EXPECT_EQ(messages().shown.size(), shown) << c.window;
            }

            // The whole range again; a double-click opens the note's view.
            criterion->clear();
            // With the criterion empty only the dates count, which brings back the three notes of
            // the opening list.
            user::Click(user::Find<QAbstractButton>(window, u"BitBtn1"_s));
            auto* grid = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
            ASSERT_EQ(grid->model()->rowCount(), 3) << c.window;
            EXPECT_EQ(grid->footerText(0), u"合 计"_s);
            // The view has to be opened before 打印 is clicked: after choose() the last window
            // opened is expected to be the report, with the view somewhere before it.
            user::DoubleClickCell(grid->view(), 0, 0);
            user::Click(user::Find<QAbstractButton>(window, u"BitBtn2"_s));  // 打印
            user::Click(user::Find<QAbstractButton>(window, u"BitBtn3"_s));  // 退出查询
        });
        choose(u"业务查询"_s, QString::fromUtf8(c.panel));
        // The expected window and report names come from the program's own note type and layout
        // tables, so they need no column in the cases above.
        const NoteType& type = NoteTypeOf(c.kind);
        EXPECT_TRUE(opened().contains(type.detailView)) << c.window;
        EXPECT_EQ(opened().last(), NoteLayoutOf(type.layout).report.name) << c.window << ": 打印 of the current note";
        // This note is posted only to be absent from the lists, so nothing reads its number.
        Q_UNUSED(old);
    }
}

// The stock-out window's two criteria exclude each other, and a handler
// that finds nothing clears both.
TEST_P(NoteQueryScenario, TheStockOutCriteriaExcludeEachOther)
{
    // The one note carries both values, so a search by either criterion could find it; what is
    // tested is how the two edits act on each other.
    const QString note = post(NoteKind::StockOut, 1, u"一车间"_s, u"李四"_s);
    play(u"TFindOutLibNoteForm"_s, [&](QDialog& window) {
        auto* department = user::Find<QLineEdit>(window, u"cxTextEdit1"_s);
        auto* handler = user::Find<QLineEdit>(window, u"cxTextEdit2"_s);
        user::Click(department);
        user::Type(u"一车间"_s);
        user::Click(handler);
        // Checked before a key is typed in the other edit: the click that enters it is enough to
        // clear this one.
        EXPECT_TRUE(department->text().isEmpty()) << "entering one clears the other";
        user::Type(u"李四"_s);
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn1"_s));
        EXPECT_EQ(numbers(window), QStringList{note});
        handler->clear();
        user::Click(handler);
        user::Type(u"王五"_s);
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn1"_s));
        EXPECT_EQ(messages().last(), u"没有找到你所输入的经办人的出库单信息!"_s);
        EXPECT_TRUE(handler->text().isEmpty());
        EXPECT_TRUE(department->text().isEmpty());
        // The focus goes to the first edit although the value that found nothing was typed in the
        // second.
        EXPECT_EQ(QApplication::focusWidget(), department);
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn3"_s));
    });
    choose(u"业务查询"_s, u"出库单查询"_s);
}

// More notes than one batch: the footer sums all of them at once, and
// scrolling to the end reads the rest.
TEST_P(NoteQueryScenario, FootersCoverTheWholeResultWhileRowsComeInBatches)
{
    // At 1.5 and 10.0 a note, the totals are 600 x 1.5 = 900 and 600 x 10 = 6000. A footer that
    // summed only the rows read so far would fall short of them.
    constexpr int kNotes = 600;
    // Every query window, with the footer columns of its quantity and amount.
    const struct {
        const char* panel;
        const char* window;
        NoteKind kind;
        // Only the quantity column is given; the amount footer is read from the column to its
        // right.
        int quantityColumn;
        // Footers are compared as text, and the windows format them differently: the transfer
        // shows 900 without decimals, and the stock-take also 6000 without a separator.
        const char* quantityFooter;
        const char* amountFooter;
    } cases[] = {
        {"入库单查询", "TFindInLibNoteForm", NoteKind::StockIn, 4, "900.000", "6,000.00"},
        {"出库单查询", "TFindOutLibNoteForm", NoteKind::StockOut, 4, "900.000", "6,000.00"},
        {"调拨单查询", "TFindAttemperNoteForm", NoteKind::Transfer, 5, "900", "6,000.00"},
        {"直拨单查询", "TFindDirectnessNoteForm", NoteKind::DirectIssue, 4, "900.000", "6,000.00"},
        {"入库退出单查询", "TFindExitNoteForm", NoteKind::ReturnToSupplier, 5, "900.000", "6,000.00"},
        {"出库退回单查询", "TFindUntreadNoteForm", NoteKind::ReturnToStock, 5, "900.000", "6,000.00"},
        {"盘盈损单查询", "TFindCheckInOutNoteForm", NoteKind::StockTakeProfit, 5, "900", "6000"},
    };
    for (const auto& c : cases) {
        const NoteType& type = NoteTypeOf(c.kind);
        {
            // The header rows are inserted directly, without NotePoster and without note lines, in
            // one transaction per kind. It is committed and its scope closed before the window
            // opens and reads.
            WriteTransaction t(db());
            ASSERT_TRUE(t.begin());
            // Numbers are the prefix and nine digits, so i = 7 ends in 000000007 and text order
            // equals number order. The dates run through 0, 1 and 2 days ago (i % 3), which keeps
            // all the notes inside the range a window opens with.
            for (int i = 1; i <= kNotes; ++i)
                ASSERT_TRUE(db().insert(type.headerTable,
                                        {{type.numberColumn, type.prefix + u"%1"_s.arg(i, 9, 10, QChar(u'0'))},
                                         {type.dateColumn, StoredDate(clock.today().addDays(-(i % 3)))},
                                         {type.quantityTotalColumn, 1.5},
                                         {type.totalColumn, 10.0}}));
            ASSERT_TRUE(t.commit());
        }
        play(QString::fromUtf8(c.window), [&](QDialog& window) {
            auto* grid = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
            // heldBatches() belongs to QueryModel, hence the cast. It is unchecked, so each window
            // in the table must have a QueryModel behind its grid.
            auto* model = static_cast<QueryModel*>(grid->model());
            // Counted along with the footer: every note is in the list, one batch read.
            EXPECT_EQ(model->rowCount(), kNotes) << c.window;
            // rowCount() gives all 600 while one batch is held: the count does not tell how many
            // rows have been read.
            EXPECT_EQ(model->heldBatches(), 1) << c.window << ": one batch at opening";
            EXPECT_EQ(grid->footerText(c.quantityColumn), QString::fromUtf8(c.quantityFooter)) << c.window;
            EXPECT_EQ(grid->footerText(c.quantityColumn + 1), QString::fromUtf8(c.amountFooter)) << c.window;
            // The click gives the grid the keyboard focus and a current row, which Ctrl+End then
            // moves.
            user::ClickCell(grid->view(), 0, 0);
            // One Ctrl+End reaches the last note; the batches between stay unread.
            user::Key(Qt::Key_End, Qt::ControlModifier);
            EXPECT_EQ(grid->view()->currentIndex().row(), kNotes - 1) << c.window;
            // An upper bound, so that the test does not depend on exactly which batches are held
            // around the last row.
            EXPECT_LE(model->heldBatches(), 3) << c.window;
            user::Click(user::Find<QAbstractButton>(window, u"BitBtn3"_s));
        });
        choose(u"业务查询"_s, QString::fromUtf8(c.panel));
    }
}

// The stock-take query opens with every stock-take note, whatever its
// date; a search narrows to the range.
TEST_P(NoteQueryScenario, TheStockTakeQueryOpensWithEveryNote)
{
    // One profit and one loss, the second 30 days old and so outside the range a search applies.
    // Both have to appear when the window opens.
    const QString recent = post(NoteKind::StockTakeProfit, 1, {});
    const QString old = post(NoteKind::StockTakeLoss, 30, {});
    // Plays the window that F1 opens from the query below. It lists lines, not notes, and each of
    // the two notes has one.
    play(u"TListPanDianSubNoteForm"_s, [](QDialog& window) {
        auto* grid = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        EXPECT_EQ(grid->model()->rowCount(), 2) << "every stock-take line";
        EXPECT_EQ(grid->footerText(0), u"总计"_s);
        // Two lines of 2 pieces and 25 in amount add up to 4 and 50. The loss counts with the same
        // sign as the profit.
        EXPECT_EQ(grid->footerText(7), u"4.000"_s);
        EXPECT_EQ(grid->footerText(8), u"50.00"_s);
        EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, 7)) & Qt::ItemIsEditable) << "read-only";
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn1"_s));
    });
    play(u"TFindCheckInOutNoteForm"_s, [&](QDialog& window) {
        EXPECT_EQ(numbers(window), (QStringList{recent, old}));
        // F1 goes to whatever has the focus, so the grid is clicked first.
        user::ClickCell(user::Find<FooterGrid>(window, u"DBGridEh1"_s)->view(), 0, 0);
        user::Key(Qt::Key_F1);
        // The label of the query has a space in it, 总 计, unlike the 总计 of the lines window, so
        // this also shows that the grid looked up here is the query's own.
        EXPECT_EQ(user::Find<FooterGrid>(window, u"DBGridEh1"_s)->footerText(0), u"总 计"_s);
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn1"_s));
        // The dates were not touched: the search button alone applies the range and drops the note
        // of 30 days ago.
        EXPECT_EQ(numbers(window), QStringList{recent});
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn3"_s));
    });
    choose(u"业务查询"_s, u"盘盈损单查询"_s);
    EXPECT_TRUE(opened().contains(u"TListPanDianSubNoteForm"_s));
}

// In the stock-in query Enter moves along the tab order; the unit picker,
// opened by F1, first clears the entry type and answers the supplier edit.
TEST_P(NoteQueryScenario, TheStockInQueryMovesOnEnterAndPicksTheSupplier)
{
    const Actor who{u"管理员"_s, clock.now()};
    // The only supplier, so the first row of the picker can be no other.
    ASSERT_TRUE(AddUnit(db(), {kSupplierKind, u"001"_s, u"华丰五金"_s}, who));
    // Plays the picker that F1 opens further down; the double-click chooses its row and so answers
    // the supplier edit.
    play(u"TListDeptInfoForm"_s, [](QDialog& window) {
        EXPECT_EQ(static_cast<ModalForm&>(window).heading(), u"交货单位清单"_s);
        user::DoubleClickCell(user::Find<FooterGrid>(window, u"DBGridEh1"_s)->view(), 0, 0);
    });
    play(u"TFindInLibNoteForm"_s, [](QDialog& window) {
        // The order matters: each Enter must lead from one name to the next.
        const QStringList chain{u"cxDateEdit1"_s, u"cxDateEdit2"_s, u"cxTextEdit1"_s, u"cxComboBox1"_s};
        user::Click(user::Find<QWidget>(window, chain.first()));
        for (int i = 1; i < chain.size(); ++i) {
            user::Key(Qt::Key_Return);
            QWidget* focus = QApplication::focusWidget();
            // A date edit or combo box may pass the focus to an editor inside it, so a focused
            // child of the expected widget counts as well.
            EXPECT_TRUE(focus == user::Find<QWidget>(window, chain.at(i)) ||
                        (focus && focus->parentWidget() == user::Find<QWidget>(window, chain.at(i))))
                << "after " << chain.at(i - 1).toStdString();
        }
        user::Key(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), user::Find<FooterGrid>(window, u"DBGridEh1"_s)->view());
        user::Key(Qt::Key_Return);
        // From the grid Enter goes to BitBtn2 and not to the search button, BitBtn1.
        EXPECT_EQ(QApplication::focusWidget(), user::Find<QWidget>(window, u"BitBtn2"_s)) << "then 打印";

        auto* type = user::Find<QComboBox>(window, u"cxComboBox1"_s);
        // Filled in by code, without moving the focus, so that there is something for F1 to clear.
        type->setEditText(u"材料入库"_s);
        auto* supplier = user::Find<QLineEdit>(window, u"cxTextEdit1"_s);
        user::Click(supplier);
        user::Key(Qt::Key_F1);
        EXPECT_EQ(supplier->text(), u"华丰五金"_s);
        EXPECT_TRUE(type->currentText().isEmpty()) << "the entry type is cleared first";
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn3"_s));
    });
    choose(u"业务查询"_s, u"入库单查询"_s);
    EXPECT_TRUE(opened().contains(u"TListDeptInfoForm"_s));
}

// The notes of an item: one matching line per note type inside the range,
// none outside it; the item picker fills the name; a row opens its note.
TEST_P(NoteQueryScenario, TheNotesOfAnItemShowATabPerNoteType)
{
    // An item that no note mentions, for the search that finds nothing at the end.
    AddItem(db(), {u"0020001"_s, u"垫片"_s, u"片"_s, 1.0});
    // AddStockRow() takes no name, so the stock row is given the one that the posted lines carry.
    ASSERT_TRUE(db().exec(u"UPDATE 物品库存表 SET 物品名称 = '螺栓 M8'"_s));
    // In the order of the tabs: the note posted for kinds[t] is looked for in tab t, from 入库情况 at
    // 0 to 直拨情况 at 5.
    const NoteKind kinds[] = {NoteKind::StockIn,       NoteKind::StockOut, NoteKind::ReturnToSupplier,
                              NoteKind::ReturnToStock, NoteKind::Transfer, NoteKind::DirectIssue};
    QStringList inRange;
    for (NoteKind kind : kinds) {
        inRange << post(kind, 5, u"华丰五金"_s);
        post(kind, 200, u"华丰五金"_s);  // before the 90 days of the default range
    }
    play(u"TListProduceForm"_s, [](QDialog& window) {
        auto* items = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        ASSERT_GT(items->model()->rowCount(), 0);
        // The first row has to be 螺栓 M8, because the name edit is compared with it once the picker
        // has closed.
        user::DoubleClickCell(items->view(), 0, 2);
    });
    play(u"TDirNoteForm"_s, [&](QDialog& window) {
        auto* tabs = user::Find<QTabWidget>(window, u"PageControl1"_s);
        // Stops the test if a tab is lacking, since the loop below takes the widgets of tabs 0 to
        // 5 and casts each to a grid.
        ASSERT_EQ(tabs->count(), 6);
        EXPECT_EQ(tabs->tabText(0), u"入库情况"_s);
        EXPECT_EQ(tabs->tabText(5), u"直拨情况"_s);
        auto* first = static_cast<FooterGrid*>(tabs->widget(0));
        // Row and column -1 stand for no cell, as the grid has no rows to click yet.
        user::DoubleClickCell(first->view(), -1, -1);
        EXPECT_EQ(messages().last(), u"请先输入物品名称进行查询!"_s) << "nothing searched yet";
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn1"_s));
        EXPECT_EQ(messages().last(), u"请先输入物品名称进行查询!"_s);
        EXPECT_EQ(QApplication::focusWidget(), user::Find<QWidget>(window, u"cxTextEdit1"_s));

        user::DoubleClick(user::Find<QWidget>(window, u"cxTextEdit1"_s));
        EXPECT_EQ(user::Find<QLineEdit>(window, u"cxTextEdit1"_s)->text(), u"螺栓 M8"_s);
        // Replaces the name just picked by its first character, so the searches that follow also
        // show that part of a name is enough.
        user::Find<QLineEdit>(window, u"cxTextEdit1"_s)->setText(u"螺"_s);
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn1"_s));
        for (int t = 0; t < 6; ++t) {
            auto* grid = static_cast<FooterGrid*>(tabs->widget(t));
            ASSERT_EQ(grid->model()->rowCount(), 1) << tabs->tabText(t).toStdString();
            EXPECT_EQ(grid->model()->index(0, 0).data().toString(), inRange.at(t)) << tabs->tabText(t).toStdString();
            EXPECT_EQ(grid->footerText(0), u"合计"_s);
            // The totals of a single note. If the one of 200 days ago were counted too, they would
            // be 4.000 and 50.00.
            EXPECT_EQ(grid->footerText(4), u"2.000"_s);
            EXPECT_EQ(grid->footerText(6), u"25.00"_s);
        }
        user::DoubleClickCell(first->view(), 0, 0);

        // Another name: nothing found, and a double-click on the empty tab does nothing.
        user::Find<QLineEdit>(window, u"cxTextEdit1"_s)->setText(u"垫片"_s);
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn1"_s));
        EXPECT_EQ(first->model()->rowCount(), 0);
        // Before any search the same double-click asked for a name. After a search without a
        // result it has to stay silent, so the messages are counted around it.
        const qsizetype shown = messages().shown.size();
        user::DoubleClickCell(first->view(), -1, -1);
        EXPECT_EQ(messages().shown.size(), shown);
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn2"_s));
    });
    choose(u"业务查询"_s, u"按物品查单"_s);
    EXPECT_TRUE(opened().contains(u"TListProduceForm"_s));
    // Exactly one view: the double-click on a row opened it, and the two on an empty grid opened
    // none.
    EXPECT_EQ(opened().count(u"TShowInLibNoteForm"_s), 1);
}

// The stock item query: each criterion alone and combined, the company
// code searched alone, sorting by a click on a title, print and export.
TEST_P(NoteQueryScenario, TheStockItemQuerySearchesSortsPrintsAndExports)
{
    // Removes the stock row from SetUp(), so that the four rows below are the whole table and the
    // footer can be known in advance.
    ASSERT_TRUE(db().exec(u"DELETE FROM 物品库存表"_s));
    // One item lies in two warehouses, and one row differs from the rest in both category and
    // code. The quantities are all different, so sorting by them has a single right order.
    const struct {
        const char* warehouse;
        const char* item;
        const char* name;
        const char* category;
        const char* code;
        double quantity;
    } rows[] = {{"原料库", "0010001", "螺栓 M8", "五金", "C-1", 10}, {"原料库", "0010002", "垫片", "五金", "C-2", 5},
                {"成品库", "0010001", "螺栓 M8", "五金", "C-1", 3},  {"成品库", "0020001", "电线", "电料", "X-9", 7}};
    for (const auto& r : rows) {
        AddStockRow(db(), QString::fromUtf8(r.warehouse), QString::fromUtf8(r.item), r.quantity, r.quantity * 2, 2);
        // AddStockRow() does not take these three columns. The condition needs the warehouse as
        // well as the item number, because 0010001 occurs twice.
        ASSERT_TRUE(db().exec(u"UPDATE 物品库存表 SET 物品名称 = '%1', 物品类别 = '%2', 代替品编号 = '%3' "
                              u"WHERE 仓库 = '%4' AND 物品编号 = '%5'"_s.arg(QString::fromUtf8(r.name),
                                                                          QString::fromUtf8(r.category),
                                                                          QString::fromUtf8(r.code),
                                                                          QString::fromUtf8(r.warehouse),
                                                                          QString::fromUtf8(r.item))));
    }
    const Actor who{u"管理员"_s, clock.now()};
    // 五金 has the lower number and is expected in the first row of the picker, the row
    // double-clicked below.
    ASSERT_TRUE(AddCategory(db(), u"001"_s, u"五金"_s, u"原料库"_s, who));
    ASSERT_TRUE(AddCategory(db(), u"002"_s, u"电料"_s, u"成品库"_s, who));
    play(u"TListProduceObjectToFindProuceForm"_s, [](QDialog& window) {
        user::DoubleClickCell(user::Find<FooterGrid>(window, u"DBGridEh1"_s)->view(), 0, 1);
    });
    // Filled by the script of the print preview further down, which runs during the click on 打印.
    // The window script therefore finds the texts here right after that click.
    QStringList printed;
    play(u"TFindProducInfoForm"_s, [&](QDialog& window) {
        auto* grid = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        // Writes a row as warehouse/item number, from columns 7 and 0, because the number alone
        // does not identify a stock row.
        const auto shown = [grid] {
            QStringList out;
            for (int r = 0; r < grid->model()->rowCount(); ++r)
                out << grid->model()->index(r, 7).data().toString() + u'/' + grid->model()->index(r, 0).data().toString();
            return out;
        };
        // The item number decides first, then the warehouse, with 原料库 before 成品库. That is their
        // order by code point; by pinyin it would be the reverse.
        EXPECT_EQ(shown(), (QStringList{u"原料库/0010001"_s, u"成品库/0010001"_s, u"原料库/0010002"_s,
                                        u"成品库/0020001"_s}))
            << "every stock row, by item number and warehouse";
        EXPECT_EQ(grid->footerText(0), u"合计"_s);
        // 10 + 5 + 3 + 7 = 25.
        EXPECT_EQ(grid->footerText(4), u"25.000"_s);

        auto* name = user::Find<QLineEdit>(window, u"cxTextEdit1"_s);
        auto* code = user::Find<QLineEdit>(window, u"cxTextEdit2"_s);
        auto* category = user::Find<QLineEdit>(window, u"cxTextEdit3"_s);
        auto* warehouse = user::Find<QLineEdit>(window, u"cxTextEdit4"_s);
        // The click comes first, since entering an edit can clear others. Selecting all makes the
        // typed text replace what was there and not add to it.
        const auto search = [&](QLineEdit* edit, const QString& text) {
            user::Click(edit);
            edit->selectAll();
            user::Type(text);
            user::Key(Qt::Key_Return);  // Enter runs the search
        };
        search(name, u"螺栓"_s);
        EXPECT_EQ(shown(), (QStringList{u"原料库/0010001"_s, u"成品库/0010001"_s}));
        search(warehouse, u"原料库"_s);
        EXPECT_TRUE(name->text().isEmpty()) << "a click in 仓库 clears 物品名称";
        EXPECT_EQ(shown(), (QStringList{u"原料库/0010001"_s, u"原料库/0010002"_s}));
        user::DoubleClick(category);  // the category picker: its first row
        EXPECT_EQ(category->text(), u"五金"_s);
        search(name, u"垫"_s);
        EXPECT_EQ(shown(), QStringList{u"原料库/0010002"_s}) << "warehouse, category and name together";
        search(code, u"X-"_s);
        EXPECT_TRUE(name->text().isEmpty() && category->text().isEmpty() && warehouse->text().isEmpty());
        // This row is in 成品库 and of category 电料, while the edits held 原料库 and 五金 until now. It can
        // be found only if those criteria were really dropped.
        EXPECT_EQ(shown(), QStringList{u"成品库/0020001"_s}) << "the company code alone";
        code->clear();
        // All edits are empty now, so the search brings back the four rows that the sorting below
        // needs.
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn1"_s));

        // 物品数量 ascending, descending, ascending again; 仓库 back to the default order.
        QHeaderView* header = grid->view()->horizontalHeader();
        // Clicks the middle of a title, away from the borders where a drag would resize the
        // column. The position is relative to the viewport and so allows for scrolling.
        const auto clickTitle = [header](int column) {
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                                     header->height() / 2));
        };
        const auto quantities = [grid] {
            QStringList out;
            for (int r = 0; r < grid->model()->rowCount(); ++r)
                out << grid->model()->index(r, 4).data().toString();
            return out;
        };
        clickTitle(4);
        // Sorted as numbers: as text, 10 would come before 3.
        EXPECT_EQ(quantities(), (QStringList{u"3"_s, u"5"_s, u"7"_s, u"10"_s}));
        clickTitle(4);
        EXPECT_EQ(quantities(), (QStringList{u"10"_s, u"7"_s, u"5"_s, u"3"_s}));
        clickTitle(4);
        EXPECT_EQ(quantities(), (QStringList{u"3"_s, u"5"_s, u"7"_s, u"10"_s}));
        clickTitle(7);
        // Under the ascending quantities the first row was 成品库/0010001 with 3 pieces, so this one
        // shows that the order has changed.
        EXPECT_EQ(shown().first(), u"原料库/0010001"_s);

        // 打印: the rows of the last search, as the grid shows them, not a
        // search made of what was typed since.
        search(name, u"螺栓"_s);
        // Typed here and not through search(), whose Enter would run the query and make 电线 the
        // last search.
        user::Click(name);
        name->selectAll();
        user::Type(u"电线"_s);
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn2"_s));  // 打印
        EXPECT_TRUE(printed.contains(u"螺栓 M8"_s)) << printed.join(u' ').toStdString();
        EXPECT_FALSE(printed.contains(u"电线"_s)) << printed.join(u' ').toStdString();
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn3"_s));  // 导出
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn4"_s));
    });
    play(u"TPrintProduceInfoForm"_s, [&](QDialog& window) {
        // The texts to be printed are read from the report's model, which only the preview dialog
        // offers; the cast is checked before it is used.
        auto* report = dynamic_cast<ReportPreviewDialog*>(&window);
        ASSERT_NE(report, nullptr);
        // Gathers the text of each item on all pages. QStringList::contains() compares whole
        // entries, so the item name has to be printed as a text of its own to be found.
        for (const ReportPage& page : report->model().pages)
            for (const PageItem& item : page.items)
                printed << item.text;
    });
    choose(u"业务查询"_s, u"物品查询"_s);
    EXPECT_TRUE(opened().contains(u"TPrintProduceInfoForm"_s)) << opened().join(u' ').toStdString();
    // One document in all, which must come from 导出; the check also makes sure there is a first
    // entry to read.
    ASSERT_EQ(documents().size(), 1);
    EXPECT_TRUE(documents().first().endsWith(u".xlsx"_s)) << documents().first().toStdString();
}

// TEST_P only registers a pattern: unless the suite is instantiated, none of the tests above would
// run.
KESTROVA_SCENARIO_ON_EVERY_ENGINE(NoteQueryScenario);

}  // namespace
}  // namespace kestrova::test
