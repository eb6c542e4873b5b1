// The maintenance windows of 系统功能, opened by the administrator from the
// main window: the operation log viewer with its operator list, data
// initialization and the stock export.

#include "Scenario.h"

#include "sheet/Xlsx.h"
#include "store/Database.h"
#include "store/OperationLog.h"
#include "lists/QueryModel.h"
#include "store/Transaction.h"
#include "support/Fixtures.h"
#include "ui/ModalForm.h"
#include "ui/widgets/Editors.h"
#include "ui/widgets/FooterGrid.h"
#include "ui/widgets/GridView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QProgressBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova::test {
namespace {

// Each test registers a script per window with play, then issues the menu command with choose, and
// the script drives the window while the command runs. What follows choose checks what the window
// left in the database, the log or the exported file. An expectation inside a script proves
// nothing if its window never opens, which is why the tests also count opened().
class MaintenanceScenario : public Scenario {
protected:
    void SetUp() override
    {
        // The base fixture has to be ready before the login. Rows logged through the windows carry
        // this account's name, 管理员, as the check after data initialization shows.
        Scenario::SetUp();
        logIn(u"0000"_s, u"1"_s);
    }

    // Returns the displayed text of one column from top to bottom, so comparing it with a list
    // checks order and row count as well as content. A grid without rows gives an empty list. It
    // reads each row of the model, so it is no use where a test counts the batches held.
    static QStringList column(QDialog& window, int column)
    {
        auto* grid = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        QStringList out;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            out << grid->model()->index(r, column).data().toString();
        return out;
    }

    // Empties the edit with the keyboard, as a user does.
    static void clearWithKeys(QWidget* edit)
    {
        // The click moves the focus first, because the keys below go to whichever widget then has
        // it. That still works where an edit hands its focus to an inner widget.
        user::Click(edit);
        // With the whole text selected, a single Backspace removes it, whatever its length or the
        // cursor's position.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        user::Key(Qt::Key_Backspace);
    }
};

// The viewer opens on the whole log, newest first; 查找 takes whole days
// and an exact operator, who can be picked from the list of the log's
// operators; an emptied date goes back to its default.
TEST_P(MaintenanceScenario, TheLogViewerSearchesByDaysAndOperator)
{
    // Dates are counted from the fixture's clock, so the day limits hold on whatever date the test
    // is run.
    const QDate today = clock.today();
    // The times sit on the edges of the days: 前天 at 23:59:59 is one second before yesterday
    // begins, 昨天 is its first instant, and 明天零点 is the first instant after today. A search that is
    // off by one at either end would gain or lose a row.
    const struct {
        QDate day;
        QTime time;
        const char* sentence;
        const char* who;
    } entries[] = {
        {today.addDays(-3), QTime(10, 0), "三天前", "张三"},     {today.addDays(-2), QTime(23, 59, 59), "前天", "张三"},
        {today.addDays(-1), QTime(0, 0), "昨天", "李四"},        {today, QTime(8, 0), "今天", "张三"},
        {today, QTime(23, 59), "今天23:59", "李四"},             {today.addDays(1), QTime(0, 0), "明天零点", "张三"},
    };
    for (const auto& e : entries)
        ASSERT_TRUE(AppendOperationLog(db(), QString::fromUtf8(e.sentence), QString::fromUtf8(e.who),
                                       QDateTime(e.day, e.time)));
    // The one picker script serves both openings: the first picks a name, the second leaves with
    // 退出. The count tells them apart and is checked at the end.
    int pickerOpened = 0;
    // Registered ahead of the viewer's script because the picker opens from inside that script, on
    // the double click and on F1.
    play(u"TListWorkerToFindWastbookForm"_s, [&](QDialog& window) {
        EXPECT_EQ(static_cast<ModalForm&>(window).heading(), u"操作员列表"_s);
        EXPECT_EQ(window.size(), QSize(174, 453));
        // The six entries come from two operators, 张三 with four and 李四 with two, so a list that
        // repeats names would show six rows.
        EXPECT_EQ(column(window, 0), (QStringList{u"张三"_s, u"李四"_s})) << "each name once";
        auto* grid = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        if (++pickerOpened == 1) {
            // Read-only: typing on a row changes nothing.
            user::ClickCell(grid->view(), 0, 0);
            user::Type(u"王"_s);
            EXPECT_EQ(column(window, 0), (QStringList{u"张三"_s, u"李四"_s}));
            // Row 1 is 李四. The double click both chooses the name and ends the picker, and the
            // viewer's script then finds the name in its edit.
            user::DoubleClickCell(grid->view(), 1, 0);
        } else {
            user::Click(user::Find<QAbstractButton>(window, u"BitBtn1"_s));  // 退出
        }
    });
    play(u"TListWasterBookForm"_s, [&](QDialog& window) {
        EXPECT_EQ(static_cast<ModalForm&>(window).heading(), u"操作流水查看"_s);
        EXPECT_EQ(window.size(), QSize(631, 409));
        auto* grid = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        EXPECT_EQ(column(window, 2), (QStringList{u"三天前"_s, u"前天"_s, u"昨天"_s, u"今天"_s, u"今天23:59"_s,
                                                  u"明天零点"_s}))
            << "the whole log, in the order written";
        EXPECT_EQ(grid->view()->currentIndex().row(), 5) << "on the last row";
        auto* find = user::Find<QAbstractButton>(window, u"BitBtn1"_s);
        auto* who = user::Find<QLineEdit>(window, u"cxTextEdit1"_s);
        auto* first = user::Find<DateEdit>(window, u"cxDateEdit1"_s);
        auto* last = user::Find<DateEdit>(window, u"cxDateEdit2"_s);
        EXPECT_EQ(find->text(), u"查找"_s);

        // Yesterday and today, each whole.
        user::Click(find);
        // Searching with the dates the window opened with keeps three of six rows. 昨天 at 0:00 and
        // 今天23:59 are in, while 前天 at 23:59:59 and 明天零点 are out.
        EXPECT_EQ(column(window, 2), (QStringList{u"昨天"_s, u"今天"_s, u"今天23:59"_s}));
        EXPECT_EQ(grid->view()->currentIndex().row(), 2) << "on the last row after 查找";

        // The operator, trimmed, matched exactly.
        user::Click(who);
        user::Type(u" 张三 "_s);
        user::Click(find);
        // 张三 has four entries, but 三天前, 前天 and 明天零点 lie outside the two days, which leaves 今天. The
        // blanks typed around the name must not spoil the match.
        EXPECT_EQ(column(window, 2), QStringList{u"今天"_s});
        // The edit still holds the last name, so it is emptied before the next one is typed.
        clearWithKeys(who);
        user::Type(u"张"_s);
        user::Click(find);
        // 张 is the beginning of 张三, so a search by prefix or by part of the name would find 今天
        // here.
        EXPECT_TRUE(column(window, 2).isEmpty());
        clearWithKeys(who);
        user::Type(u"王五"_s);
        user::Click(find);
        EXPECT_TRUE(column(window, 2).isEmpty()) << "nobody of that name logged anything";
        // A search without a result just shows an empty grid; no message box has come up so far.
        EXPECT_TRUE(messages().shown.isEmpty());

        // The operator list: the chosen name, then Enter on 查找.
        user::DoubleClick(who);
        // The picker has opened, run its script and closed within the double click, so the name
        // can be checked at once.
        EXPECT_EQ(who->text(), u"李四"_s);
        // The focus must land on 查找 after the choice, as the Return below is sent to the focused
        // widget and has to start the search.
        EXPECT_EQ(QApplication::focusWidget(), find);
        user::Key(Qt::Key_Return);
        EXPECT_EQ(column(window, 2), (QStringList{u"昨天"_s, u"今天23:59"_s}));
        // F1 opens it too; 退出 leaves the name as it was.
        user::Click(who);
        user::Key(Qt::Key_F1);
        // 李四 is still there from the first opening, so leaving the picker without a choice must
        // neither empty nor replace it.
        EXPECT_EQ(who->text(), u"李四"_s);

        // Emptied dates go back to three days ago and today when left.
        clearWithKeys(first);
        // Confirms that the field really was emptied; otherwise the check after leaving it would
        // say nothing about the default.
        ASSERT_TRUE(first->text().isEmpty());
        user::Click(last);
        // The default filled in for an emptied first date is three days ago, not yesterday, where
        // the search began when the window opened.
        EXPECT_EQ(first->date(), today.addDays(-3));
        clearWithKeys(last);
        user::Type(u"2011-05-10"_s);
        user::Click(who);
        // A typed date survives leaving the field. This separates it from the emptied field just
        // below, which is replaced by today.
        EXPECT_EQ(last->date(), QDate(2011, 5, 10));
        clearWithKeys(last);
        user::Click(who);
        EXPECT_EQ(last->date(), today);
        clearWithKeys(who);
        user::Click(find);
        // With no name given the operator does not limit the search. From three days ago through
        // today five of the six entries match, and 明天零点 still falls outside.
        EXPECT_EQ(column(window, 2), (QStringList{u"三天前"_s, u"前天"_s, u"昨天"_s, u"今天"_s, u"今天23:59"_s}));
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn2"_s));  // 退出
    });
    choose(u"系统功能"_s, u"操作流水"_s);
    EXPECT_EQ(opened().count(u"TListWasterBookForm"_s), 1);
    // One opening by double click and one by F1. A smaller count would mean that one branch of the
    // picker's script was never run.
    EXPECT_EQ(pickerOpened, 2);
}

// A long log opens on its newest entry at once: the viewer reads the first
// and the last batch, not the ones between; scrolling up from the end shows
// the entries before it in the order written.
TEST_P(MaintenanceScenario, TheLogViewerOpensOnTheNewestOfALongLog)
{
    constexpr int kEntries = 3000;
    {
        // All the entries go into one transaction, committed at the end of the block, so the log
        // is complete before the viewer opens.
        WriteTransaction t(db());
        ASSERT_TRUE(t.begin());
        // One minute apart, 3000 entries span 50 hours: they start 30 days ago and end 28 days ago
        // at 10:00. Number and time rise together, so the highest number is also the newest.
        const QDateTime first(clock.today().addDays(-30), QTime(8, 0));
        for (int i = 1; i <= kEntries; ++i)
            ASSERT_TRUE(AppendOperationLog(db(), u"第%1条"_s.arg(i), u"张三"_s, first.addSecs(i * 60)));
        ASSERT_TRUE(t.commit());
    }
    play(u"TListWasterBookForm"_s, [&](QDialog& window) {
        auto* grid = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        // The cast is unchecked and relies on the grid being filled by a QueryModel; it is needed
        // to ask for heldBatches.
        auto* model = static_cast<QueryModel*>(grid->model());
        const int entries = model->rowCount();
        // A lower bound rather than an exact count, so other rows in the log do no harm. The row
        // positions below are taken from entries, not from kEntries.
        ASSERT_GE(entries, kEntries);
        const QModelIndex current = grid->view()->currentIndex();
        EXPECT_EQ(current.row(), entries - 1) << "on the last row";
        EXPECT_EQ(grid->model()->index(entries - 1, 2).data().toString(),
                  grid->model()->index(current.row(), 2).data().toString());
        // With batches of 256 rows, as the message reckons, 3000 entries make 12 batches, 11 full
        // ones and one of 184 rows. This has to be checked before the loop below, which reads
        // through all the rows.
        EXPECT_LE(model->heldBatches(), 3) << "the first batch and the last, not the " << kEntries / 256 << " between";
        // The newest of the entries written here is on the screen, with those before it above.
        QStringList shown;
        // Goes through the whole log for 第3000条 and expects it once, so a log read from both ends
        // must not repeat its newest entry.
        for (int r = 0; r < entries; ++r)
            if (grid->model()->index(r, 2).data().toString() == u"第%1条"_s.arg(kEntries))
                shown << u"第%1条"_s.arg(kEntries);
        EXPECT_EQ(shown.size(), 1);
        // Puts the focus and the current cell on the last row, from where 300 steps up go further
        // than a batch of 256 rows.
        user::ClickCell(grid->view(), entries - 1, 2);
        for (int i = 0; i < 300; ++i)
            user::Key(Qt::Key_Up);
        const int at = grid->view()->currentIndex().row();
        const QString above = grid->model()->index(at, 2).data().toString();
        const QString below = grid->model()->index(at + 1, 2).data().toString();
        ASSERT_TRUE(above.startsWith(u"第"_s) && below.startsWith(u"第"_s)) << above.toStdString();
        // mid(1) and chopped(1) strip 第 and 条, so 第2700条 becomes 2700. If the log holds just these
        // entries, the 300 steps end on row 2699, which shows 2700, with 2701 below it.
        EXPECT_EQ(below.mid(1).chopped(1).toInt(), above.mid(1).chopped(1).toInt() + 1) << "in the order written";
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn2"_s));  // 退出
    });
    choose(u"系统功能"_s, u"操作流水"_s);
    EXPECT_EQ(opened().count(u"TListWasterBookForm"_s), 1);
}

// Initialization asks first, refuses without a choice, empties the stock
// rows with the items, rolls back on a failure and logs "清除数据!".
TEST_P(MaintenanceScenario, DataInitializationEmptiesTheChosenGroups)
{
    // Gives each table checked at the end something to lose or to keep: an item with stock, a
    // warehouse, a receipt and an older log row.
    AddItem(db(), {u"0010001"_s, u"螺栓 M8"_s, u"盒"_s, 12.5});
    AddStockRow(db(), u"原料库"_s, u"0010001"_s, 10, 125, 12.5);
    ASSERT_TRUE(db().insert(u"仓库信息表"_s, {{u"仓库编号"_s, u"01"_s}, {u"仓库名称"_s, u"原料库"_s}}));
    ASSERT_TRUE(db().insert(u"入库单主表"_s, {{u"入库单编号"_s, u"IL110502001"_s}, {u"收料仓库"_s, u"原料库"_s}}));
    ASSERT_TRUE(AppendOperationLog(db(), u"保存入库单,编号是:IL110502001"_s, u"管理员"_s, clock.now().addDays(-1)));
    // Counted before the run, because the operators must survive it, however many the fixture has
    // created.
    const qlonglong operators = CountRows(db(), u"操作员信息表"_s);

    play(u"TInitDataForm"_s, [&](QDialog& window) {
        EXPECT_EQ(static_cast<ModalForm&>(window).heading(), u"数据初始化"_s);
        EXPECT_EQ(window.size(), QSize(338, 209));
        EXPECT_EQ(user::Find<QGroupBox>(window, u"GroupBox1"_s)->title(), u"清除选项"_s);
        QStringList captions;
        QList<QCheckBox*> boxes;
        // The boxes are kept in order, so boxes[n] is CheckBox n+1: boxes[0] is 库存物品, boxes[1]
        // 物品资料 and boxes[2] 所有账单资料.
        for (int n = 1; n <= 5; ++n) {
            boxes << user::Find<QCheckBox>(window, u"CheckBox%1"_s.arg(n));
            captions << boxes.last()->text();
            EXPECT_FALSE(boxes.last()->isChecked());
        }
        EXPECT_EQ(captions, (QStringList{u"库存物品"_s, u"物品资料"_s, u"所有账单资料"_s, u"仓库仓位资料"_s, u"其他资料"_s}));
        auto* start = user::Find<QAbstractButton>(window, u"BitBtn1"_s);
        auto* animation = user::Find<QProgressBar>(window, u"Animate1"_s);
        EXPECT_EQ(start->text(), u"开始初始化"_s);
        EXPECT_FALSE(animation->isVisible());
        // The state to which the refused, the cancelled and the failed run are each compared; it
        // covers the log as well as the data.
        const QStringList untouched = DumpDatabase(db());

        // Nothing chosen: refused, nothing asked, nothing written.
        user::Click(start);
        ASSERT_EQ(messages().shown.size(), 1);
        EXPECT_EQ(messages().last(), u"请选择要清除的数据!"_s);
        EXPECT_EQ(DumpDatabase(db()), untouched);

        // 物品资料 takes the stock rows along.
        user::Click(boxes[1]);
        // Choosing the items ticks 库存物品 and locks it, so the user cannot keep stock rows whose
        // items are gone.
        EXPECT_TRUE(boxes[0]->isChecked());
        EXPECT_FALSE(boxes[0]->isEnabled());

        // Cancel at the question.
        messages().answers << QMessageBox::Cancel;
        user::Click(start);
        ASSERT_EQ(messages().shown.size(), 2);
        EXPECT_EQ(messages().last(), u"确认要初始化数据吗？"_s);
        EXPECT_EQ(messages().shown.last().caption, u"警告信息"_s);
        EXPECT_EQ(messages().shown.last().icon, QMessageBox::Question);
        EXPECT_EQ(messages().shown.last().buttons, QMessageBox::Ok | QMessageBox::Cancel);
        EXPECT_EQ(DumpDatabase(db()), untouched);

        // A delete that fails half way: nothing is emptied.
        user::Click(boxes[2]);
        // Fails just the statements that name 入库单主表 and lets the others through. Emptying done
        // before that point must therefore be rolled back for the dump to match. The choice of
        // items made above still stands.
        db().setWriteHook([](const QString& sql) {
            return sql.contains(u"入库单主表"_s) ? Status::failure(u"disk I/O error"_s) : Status::success();
        });
        user::Click(start);
        // Removed at once, so that the failure does not carry over into the next run.
        db().setWriteHook({});
        EXPECT_EQ(messages().last(), u"数据初始化没有完成,没有清除任何数据!"_s);
        EXPECT_EQ(messages().shown.last().icon, QMessageBox::Critical);
        EXPECT_EQ(DumpDatabase(db()), untouched);

        // Done: the animation runs while the tables are emptied.
        bool animated = false;
        // Here the hook is an observer: it is called during the writes, the one moment when the
        // animation can be seen running, and lets each of them succeed. Once true, animated stays
        // true.
        db().setWriteHook([&](const QString&) {
            animated = animated || animation->isVisible();
            return Status::success();
        });
        user::Click(start);
        // The hook refers to locals of this script, so it must be gone before the script returns.
        db().setWriteHook({});
        EXPECT_TRUE(animated);
        EXPECT_FALSE(animation->isVisible());
        EXPECT_EQ(messages().last(), u"数据清空成功!"_s);
        EXPECT_EQ(messages().shown.last().caption, u"提示信息"_s);
        EXPECT_EQ(messages().shown.last().icon, QMessageBox::Information);
        EXPECT_TRUE(window.isVisible()) << "the window stays open";
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn2"_s));  // 退出
    });
    choose(u"系统功能"_s, u"数据初始化"_s);
    ASSERT_EQ(opened().count(u"TInitDataForm"_s), 1);
    EXPECT_EQ(CountRows(db(), u"物品资料表"_s), 0);
    EXPECT_EQ(CountRows(db(), u"物品库存表"_s), 0);
    EXPECT_EQ(CountRows(db(), u"入库单主表"_s), 0);
    EXPECT_EQ(CountRows(db(), u"仓库信息表"_s), 1) << "not chosen";
    EXPECT_EQ(CountRows(db(), u"操作员信息表"_s), operators);
    auto log = db().column(u"SELECT 业务内容 || '/' || 操作员 FROM 操作流水表 ORDER BY 流水编号"_s);
    ASSERT_TRUE(log);
    // A single row: the entry added above went with the chosen groups, and the attempts that came
    // to nothing left no row of their own.
    EXPECT_EQ(*log, QStringList{u"清除数据!/管理员"_s});
}

// The export lists every stock row with the totals over all of them and
// writes all of them, read in batches or not; an empty list writes the
// titles only.
TEST_P(MaintenanceScenario, TheStockExportWritesEveryRow)
{
    // The totals below are exact, so stock rows from elsewhere must not count.
    ASSERT_TRUE(db().exec(u"DELETE FROM 物品库存表"_s));
    // With the full row below this makes 301, more than a batch of 256, so the export has to read
    // on past what the grid holds.
    constexpr int kRows = 300;
    {
        WriteTransaction t(db());
        ASSERT_TRUE(t.begin());
        // The one row with all columns filled. Its cost and total have more decimals than the grid
        // shows, which makes the rounding visible.
        ASSERT_TRUE(db().insert(u"物品库存表"_s, {{u"物品编号"_s, u"0000001"_s},
                                                 {u"物品类别"_s, u"五金"_s},
                                                 {u"物品名称"_s, u"螺栓"_s},
                                                 {u"物品型号"_s, u"M8"_s},
                                                 {u"物品单位"_s, u"盒"_s},
                                                 {u"物品数量"_s, 1234.5},
                                                 {u"平均成本"_s, 80.00004},
                                                 {u"总成本"_s, 98765.4321},
                                                 {u"仓库"_s, u"原料库"_s}}));
        // The numbers run from 1000001 to 1000300 and sort after 0000001, so the full row comes
        // first and the last of these ends the sheet. The text columns left out here must come out
        // as empty cells.
        for (int i = 1; i <= kRows; ++i)
            ASSERT_TRUE(db().insert(u"物品库存表"_s, {{u"物品编号"_s, u"1%1"_s.arg(i, 6, 10, QChar(u'0'))},
                                                     {u"物品数量"_s, 1.5},
                                                     {u"平均成本"_s, 6.8333},
                                                     {u"总成本"_s, 10.25},
                                                     {u"仓库"_s, u"成品库"_s}}));
        ASSERT_TRUE(t.commit());
    }
    const QStringList titles{u"物品编号"_s, u"物品类别"_s, u"物品名称"_s, u"物品规格"_s, u"单位"_s,
                             u"物品数量"_s, u"平均成本"_s, u"总成本"_s,   u"仓库"_s};
    play(u"TOutDataForm"_s, [&](QDialog& window) {
        EXPECT_EQ(static_cast<ModalForm&>(window).heading(), u"仓库库存数据导出"_s);
        EXPECT_EQ(window.size(), QSize(784, 453));
        auto* grid = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        auto* model = static_cast<QueryModel*>(grid->model());
        EXPECT_EQ(model->rowCount(), kRows + 1) << "counted along with the footer";
        // The count of 301 is known although one batch has been read, so it cannot come from the
        // rows held.
        EXPECT_EQ(model->heldBatches(), 1) << "rows are read as the grid scrolls";
        EXPECT_EQ(static_cast<GridView*>(grid->view())->frozenColumns(), 2);
        EXPECT_EQ(grid->footerText(0), u"总计"_s);
        // 1234.5 + 300 × 1.5 = 1684.5, shown with three decimals. Adding up just the batch held
        // would give less.
        EXPECT_EQ(grid->footerText(5), u"1,684.500"_s);
        // 98765.4321 + 300 × 10.25 = 101840.4321, shown with two decimals.
        EXPECT_EQ(grid->footerText(7), u"101,840.43"_s);
        EXPECT_EQ(grid->cellText(grid->model()->index(0, 6)), u"80.0000"_s);

        // Read-only: typing on a cell changes nothing.
        user::ClickCell(grid->view(), 0, 5);
        user::Type(u"9"_s);
        user::Key(Qt::Key_Return);
        EXPECT_EQ(grid->model()->index(0, 5).data().toDouble(), 1234.5);

        auto* exportButton = user::Find<QAbstractButton>(window, u"BitBtn1"_s);
        EXPECT_EQ(exportButton->text(), u"导出Excel"_s);
        EXPECT_EQ(exportButton->toolTip(), u"需要OFFICE 2002 以上版本的EXCEL支持!!!"_s);
        user::Click(exportButton);
        ASSERT_EQ(documents().size(), 1);
        auto sheet = ReadXlsx(documents().last());
        ASSERT_TRUE(sheet) << sheet.message().toStdString();
        // 301 stock rows and the title row. The check stops the script on a short sheet, since
        // at(kRows + 1) below would otherwise reach past its end.
        ASSERT_EQ(sheet->size(), kRows + 2);
        EXPECT_EQ(sheet->at(0), titles);
        // Figures are numbers, read back as their values rounded as the grid shows them.
        EXPECT_EQ(sheet->at(1), (QStringList{u"0000001"_s, u"五金"_s, u"螺栓"_s, u"M8"_s, u"盒"_s, u"1234.5"_s,
                                             u"80"_s, u"98765.43"_s, u"原料库"_s}));
        EXPECT_EQ(sheet->at(kRows + 1), (QStringList{u"1000300"_s, {}, {}, {}, {}, u"1.5"_s, u"6.8333"_s,
                                                     u"10.25"_s, u"成品库"_s}));
        QFile::remove(documents().last());
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn2"_s));  // 退出
    });
    choose(u"系统功能"_s, u"数据导出"_s);

    ASSERT_TRUE(db().exec(u"DELETE FROM 物品库存表"_s));
    play(u"TOutDataForm"_s, [&](QDialog& window) {
        auto* grid = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        // Without rows the totals read as zeros in the column's format instead of staying blank.
        EXPECT_EQ(grid->footerText(5), u"0.000"_s);
        EXPECT_EQ(grid->footerText(7), u"0.00"_s);
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn1"_s));
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn2"_s));
    });
    choose(u"系统功能"_s, u"数据导出"_s);
    // The list keeps the path of the first export although its file has been removed, so the
    // second one makes two.
    ASSERT_EQ(documents().size(), 2);
    auto sheet = ReadXlsx(documents().last());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(*sheet, QList<QStringList>{titles}) << "the title row only";
    QFile::remove(documents().last());
}

// The TEST_P bodies above run only through an instantiation of their suite, which has to follow
// the class.
KESTROVA_SCENARIO_ON_EVERY_ENGINE(MaintenanceScenario);

}  // namespace
}  // namespace kestrova::test
