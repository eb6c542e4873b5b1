// The stock-in note window on the note entry frame, driven offscreen with
// its pick lists answered in the user's place.

#include "stock/NoteForms.h"
#include "stock/ui/NoteEntryForm.h"
#include "report_engine/ui/ReportPreview.h"
#include "stock/ui/WarehousePicker.h"
#include "stock/ui/SupplierPicker.h"
#include "stock/ui/ItemMasterPicker.h"
#include "store/Dialect.h"
#include "support/Fixtures.h"
#include "support/UiDoubles.h"
#include "support/UserInput.h"

#include "master/MasterData.h"
#include "values/StoredDate.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

// The stock-in window as the program opens it, with its own fields named.
struct TEnterInLibNoteForm : NoteEntryForm {
    // The header's StockInWindow is found here because the fixture class of the same name is
    // declared further down. Moved below that class, this line would find the fixture instead.
    explicit TEnterInLibNoteForm(AppContext& context) : NoteEntryForm(context, StockInWindow()) {}
    // Member initialisers run after the base constructor, so these lookups by name search a form
    // that is already built. The pointers are fetched once and reused by the tests.
    TextEdit* cxTextEdit2 = textField(u"cxTextEdit2"_s);   // 交货单位
    TextEdit* cxTextEdit6 = textField(u"cxTextEdit6"_s);   // 摘要
    TextEdit* cxTextEdit7 = textField(u"cxTextEdit7"_s);   // 收料仓库
    ComboEdit* cxComboBox1 = comboField(u"cxComboBox1"_s);  // 入库类型
};

// A print preview the window opened: its layout and what its pages show.
struct PrintCall {
    QString layout;
    QStringList texts;
    // A set, so several items printed from one note line count once and its size is the number of
    // lines shown.
    QSet<int> rows;
};

class StockInWindow : public ::testing::Test {
protected:
    // Stores what the pick lists will offer: one warehouse, one supplier and two items in a
    // category tied to that warehouse. The first item carries a reference price of 12.5, the
    // second 0.0, so a note needs a typed price only on its second line.
    void SetUp() override
    {
        f.context.setOperatorName(u"管理员"_s);
        const Actor who{u"管理员"_s, f.clock.now()};
        ASSERT_TRUE(AddWarehouse(f.db(), {u"01"_s, u"原料库"_s}, who));
        ASSERT_TRUE(AddUnit(f.db(), {kSupplierKind, u"001"_s, u"华丰五金"_s}, who));
        ASSERT_TRUE(AddCategory(f.db(), u"001"_s, u"五金"_s, u"原料库"_s, who));
        test::AddItem(f.db(), {u"0010001"_s, u"螺栓 M8"_s, u"盒"_s, 12.5, u"华丰"_s, u"五金"_s, u"100个/盒"_s});
        test::AddItem(f.db(), {u"0010002"_s, u"垫片"_s, u"片"_s, 0.0, {}, u"五金"_s});
    }

    // Plays the user in every pick list: the first row of each, both items.
    void answerPickLists()
    {
        // The opener calls this for a window it is asked to open, and the casts choose the clicks
        // by window type. A window of another type is left alone and just returns its current
        // result. Print previews are copied into printed here, because the dialog may be gone when
        // the test looks at them.
        f.opener.answer = [this](QDialog& window) {
            if (auto* preview = qobject_cast<ReportPreviewDialog*>(&window)) {
                PrintCall call{preview->model().name, {}, {}};
                for (const ReportPage& page : preview->model().pages)
                    for (const PageItem& item : page.items) {
                        call.texts << item.text;
                        // A negative row marks an item that belongs to no note line. Its text is
                        // kept above, but it must not raise the count of lines.
                        if (item.row >= 0)
                            call.rows.insert(item.row);
                    }
                printed.push_back(call);
            } else if (auto* units = qobject_cast<TListDeptInfoToInLibForm*>(&window)) {
                test::user::DoubleClickCell(units->grid()->view(), 0, 0);
            } else if (auto* boxes = qobject_cast<TListBoxToOutLibForm*>(&window)) {
                test::user::DoubleClickCell(boxes->grid()->view(), 0, 0);
            } else if (auto* items = qobject_cast<TPub_ListMaterialForm*>(&window)) {
                // The category is clicked before the item rows are counted, so the loop covers
                // what that click lists. With the items from SetUp it makes two passes and picks
                // both.
                test::user::ClickCell(items->DBGrid1->view(), 0, 0);
                for (int row = 0; row < items->items()->rowCount(); ++row)
                    test::user::DoubleClickCell(items->DBGridEh1->view(), row, 0);
            }
            return window.result();
        };
    }

    // Writes through the model and not through a cell editor. The assertion also demands that the
    // model accepts the value, but a failure leaves only this helper and the calling test goes on.
    void type(TEnterInLibNoteForm& form, int row, int column, const QVariant& value)
    {
        ASSERT_TRUE(form.lines()->setData(form.lines()->index(row, column), value));
    }

    // Enters a two-line note through the pick lists and the grid.
    void enterNote(TEnterInLibNoteForm& form)
    {
        // Setting the answer again does no harm, so a test may call this helper more than once,
        // provided the note has no lines at that moment.
        answerPickLists();
        test::user::DoubleClick(form.cxTextEdit2);
        // The warehouse has to be chosen before the grid is double-clicked, or the window warns
        // and opens no item list.
        test::user::DoubleClick(form.cxTextEdit7);
        form.cxTextEdit6->setText(u"工程A"_s);
        form.cxTextEdit4->setText(u"张三"_s);
        form.cxTextEdit5->setText(u"李四"_s);
        // The grid has no line to hit yet, so the double click names no cell.
        test::user::DoubleClickCell(form.DBGridEh1->view(), -1, -1);
        ASSERT_EQ(form.lines()->count(), 2);
        type(form, 0, NoteLinesModel::Quantity, u"4"_s);
        // 10.5 × 0.333333 does not come out even at four decimals, so this line shows whether
        // amounts are rounded. With 4 × 12.5 = 50 on the first line, the note totals 14.5 pieces
        // and 53.5 in money.
        type(form, 1, NoteLinesModel::Quantity, u"10.5"_s);
        type(form, 1, NoteLinesModel::Price, u"0.333333"_s);
    }

    test::WindowFixture f;
    // googletest builds a new fixture object for each test, so the list starts empty, but within a
    // test it outlives the windows that print.
    std::vector<PrintCall> printed;
};

TEST_F(StockInWindow, OpensReadyForANewNote)
{
    TEnterInLibNoteForm form(f.context);
    EXPECT_EQ(form.heading(), u"入库单"_s);
    // The number holds the day, 110503 for 2011-05-03, and a count that starts at 001. After a
    // save the window moves on to IL110503002.
    EXPECT_EQ(form.cxTextEdit1->text(), u"IL110503001"_s);
    EXPECT_EQ(form.cxTextEdit3->text(), u"管理员"_s);
    EXPECT_EQ(form.cxDateEdit1->date(), QDate(2011, 5, 3));
    EXPECT_EQ(form.cxComboBox1->currentText(), u"材料入库"_s);
    // Saving is not offered without lines, and the note counts as saved because nothing would be
    // lost by leaving.
    EXPECT_FALSE(form.BitBtn1->isEnabled());
    EXPECT_TRUE(form.savedFlag());
    EXPECT_EQ(form.hint(), u"双击选择交货单位及收料仓库，在表中双击选择要入库的物品。按F4也可打开清单。"_s);
}

TEST_F(StockInWindow, PickListsFillTheHeaderAndTheLines)
{
    TEnterInLibNoteForm form(f.context);
    // Tried while the header is still empty, to meet the rule that the warehouse comes first.
    test::user::DoubleClickCell(form.DBGridEh1->view(), -1, -1);
    EXPECT_EQ(f.messages.last(), u"请先双击选择收料仓库,谢谢!"_s);
    EXPECT_EQ(f.messages.shown.last().icon, QMessageBox::Warning);
    EXPECT_TRUE(f.opener.windows.isEmpty());

    enterNote(form);
    // The exact list shows the order of the windows, that each opened once, and that the refused
    // attempt above added none.
    EXPECT_EQ(f.opener.windows,
              (QStringList{u"TListDeptInfoToInLibForm"_s, u"TListBoxToOutLibForm"_s, u"TPub_ListMaterialForm"_s}));
    EXPECT_EQ(form.cxTextEdit2->text(), u"华丰五金"_s);
    EXPECT_EQ(form.cxTextEdit7->text(), u"原料库"_s);
    EXPECT_TRUE(form.BitBtn1->isEnabled());
    EXPECT_FALSE(form.savedFlag()) << "typed lines are not saved yet";
    const NoteLinesModel& lines = *form.lines();
    EXPECT_EQ(lines.line(0).unit, u"盒"_s);
    EXPECT_EQ(lines.line(0).price, 12.5) << "the reference purchase price";
    EXPECT_EQ(lines.amount(0), 50.0);
    EXPECT_EQ(lines.amount(1), 3.5);  // RoundTo(0.333333 × 10.5, −4) = 3.4999965 → 3.5000
    EXPECT_EQ(form.DBGridEh1->footerText(NoteLinesModel::Item), u"总 计"_s);
    // The quantity footer has three decimals and the amount footer two: 4 + 10.5 gives 14.500, and
    // 50 + 3.5 gives 53.50.
    EXPECT_EQ(form.DBGridEh1->footerText(NoteLinesModel::Quantity), u"14.500"_s);
    EXPECT_EQ(form.DBGridEh1->footerText(NoteLinesModel::Amount), u"53.50"_s);
}

// After a save: header, lines, stock, journal and log as the ledger writes
// them, and the window ready for the next note.
TEST_F(StockInWindow, SavingWritesTheWholeNoteAndResets)
{
    TEnterInLibNoteForm form(f.context);
    enterNote(form);
    test::user::Click(form.BitBtn1);
    // A clean save shows no message at all. The text after << is evaluated only on failure, when
    // there is a message to read.
    ASSERT_TRUE(f.messages.shown.isEmpty()) << f.messages.last().toStdString();

    Query head(f.db(), u"SELECT * FROM 入库单主表"_s);
    ASSERT_TRUE(head.exec() && head.next());
    // Values are compared as text, so 14.5 matches whatever numeric type the column returns. The
    // summary 工程A is expected in 备注 as well as in 摘要.
    const struct {
        const char* column;
        QVariant value;
    } expectedHeader[] = {
        {"入库单编号", u"IL110503001"_s}, {"交货单位", u"华丰五金"_s}, {"摘要", u"工程A"_s},
        {"备注", u"工程A"_s},             {"收料仓库", u"原料库"_s},   {"入库类型", u"材料入库"_s},
        {"入库总数量", 14.5},             {"总金额", 53.5},            {"制单人", u"管理员"_s},
        {"经办人", u"张三"_s},            {"审批人", u"李四"_s},
    };
    for (const auto& e : expectedHeader)
        EXPECT_EQ(head.value(QString::fromUtf8(e.column)).toString(), e.value.toString()) << e.column;
    EXPECT_EQ(FromStored(head.value(u"入库日期"_s)).date(), QDate(2011, 5, 3));

    // The rows are compared in turn with the expected lines, so they must come back in the order
    // they were entered.
    Query lines(f.db(), u"SELECT 物品编号, 物品单位, 物品单价, 物品数量, 金额合计 FROM 入库单明细表 ORDER BY 入库单明细编号"_s);
    ASSERT_TRUE(lines.exec());
    const struct {
        const char* item;
        const char* unit;
        double price, quantity, amount;
    } expectedLines[] = {{"0010001", "盒", 12.5, 4, 50}, {"0010002", "片", 0.333333, 10.5, 3.5}};
    for (const auto& e : expectedLines) {
        ASSERT_TRUE(lines.next());
        EXPECT_EQ(lines.text(u"物品编号"_s), QString::fromUtf8(e.item));
        EXPECT_EQ(lines.text(u"物品单位"_s), QString::fromUtf8(e.unit));
        EXPECT_DOUBLE_EQ(lines.number(u"物品单价"_s), e.price);
        EXPECT_DOUBLE_EQ(lines.number(u"物品数量"_s), e.quantity);
        // The stored amount of the second line is the rounded 3.5, not the product 3.4999965.
        EXPECT_DOUBLE_EQ(lines.number(u"金额合计"_s), e.amount);
    }
    EXPECT_FALSE(lines.next());

    const test::StockRow stock = test::ReadStockRow(f.db(), u"原料库"_s, u"0010001"_s);
    // SetUp gives the item no opening stock, so the balance equals the first line alone: 4 pieces
    // costing 4 × 12.5 = 50.
    EXPECT_EQ(stock.quantity, 4.0);
    EXPECT_EQ(stock.cost, 50.0);
    // The journal gets one entry for each note line, hence 2, while the operation log below gets
    // one for the whole note.
    EXPECT_EQ(test::CountRows(f.db(), u"业务流水"_s, u"单据编号 = 'IL110503001' AND 部门 = '华丰五金' AND 经办人 = '张三' AND "
                                                  u"业务名称 = '物品入库' AND 单据来源 = '入库单'"_s),
              2);
    EXPECT_EQ(test::CountRows(f.db(), u"操作流水表"_s, u"业务内容 = ?"_s, {u"保存入库单,编号是:IL110503001"_s}), 1);

    // Reset for the next note; the type and the maker stay.
    EXPECT_EQ(form.cxTextEdit1->text(), u"IL110503002"_s);
    EXPECT_EQ(form.lines()->count(), 0);
    for (TextEdit* e : {form.cxTextEdit2, form.cxTextEdit6, form.cxTextEdit7, form.cxTextEdit4, form.cxTextEdit5})
        EXPECT_TRUE(e->text().isEmpty());
    EXPECT_EQ(form.cxTextEdit3->text(), u"管理员"_s);
    EXPECT_FALSE(form.BitBtn1->isEnabled());
    EXPECT_TRUE(form.savedFlag());
    // The window already shows the next number, yet it still knows the saved one, which is the
    // note that printing takes.
    EXPECT_EQ(form.lastSavedNumber(), u"IL110503001"_s);
    EXPECT_EQ(form.lastSavedAmount(), 53.5);
}

TEST_F(StockInWindow, EveryRefusalLeavesTheDatabaseAndTheWindowAsTheyWere)
{
    TEnterInLibNoteForm form(f.context);
    // Taken once the window is open, so the comparison at the end covers only what the refused
    // saves might have written.
    const QStringList before = test::DumpDatabase(f.db());
    EXPECT_FALSE(form.BitBtn1->isEnabled()) << "nothing to save yet";

    // Lines picked (保存 offered), then every line deleted.
    enterNote(form);
    // Each click removes one line, so two clicks empty the note.
    test::user::Click(form.BitBtn2);
    test::user::Click(form.BitBtn2);
    ASSERT_EQ(form.lines()->count(), 0);
    test::user::Click(form.BitBtn1);
    EXPECT_EQ(f.messages.last(), u"请先正确选择物品后再进行保存!"_s);
    EXPECT_EQ(form.lines()->count(), 1) << "saving with no lines appends an empty one";
    // Removes that empty line again, since enterNote expects exactly two lines after picking.
    test::user::Click(form.BitBtn2);

    enterNote(form);
    // The line accepts an empty quantity; it is the save that refuses it, as zero.
    type(form, 1, NoteLinesModel::Quantity, QString());
    test::user::Click(form.BitBtn1);
    EXPECT_EQ(f.messages.last(), u"您的入库单中有一项物品入库数量为零, 请先修改或删除再进行保存!"_s);
    EXPECT_EQ(f.messages.shown.last().caption, kApplicationTitle);
    // Puts a valid quantity back, so that the missing warehouse is the only reason left for the
    // next refusal.
    type(form, 1, NoteLinesModel::Quantity, u"2"_s);

    form.cxTextEdit7->clear();
    test::user::Click(form.BitBtn1);
    EXPECT_EQ(f.messages.last(), u"请选择对应的收料仓库再进行保存!"_s);
    // The cursor goes to the field the user has to fill.
    EXPECT_EQ(form.focusWidget(), form.cxTextEdit7);

    EXPECT_EQ(test::DumpDatabase(f.db()), before);
    EXPECT_EQ(form.lines()->count(), 2);
    EXPECT_EQ(form.cxTextEdit2->text(), u"华丰五金"_s);
}

// A save the database refuses shows its message, writes nothing and keeps
// everything typed.
TEST_F(StockInWindow, AFailedSaveKeepsTheNoteOnTheScreen)
{
    TEnterInLibNoteForm form(f.context);
    enterNote(form);
    // Another workstation saved a note under the number this window showed:
    // the save is made under the next one, and that is what the window shows.
    ASSERT_TRUE(f.db().insert(u"入库单主表"_s, {{u"入库单编号"_s, u"IL110503001"_s}}));
    // Taken after the other workstation's row went in, so that row is not mistaken for something
    // the failed save wrote.
    const QStringList before = test::DumpDatabase(f.db());
    int writes = 0;
    // The first three writes succeed and the fourth fails. The save is then already under way, so
    // an unchanged database shows that the earlier writes were rolled back too.
    f.db().setWriteHook([&](const QString&) { return ++writes == 4 ? Status::failure(u"磁盘已满"_s) : Status::success(); });
    test::user::Click(form.BitBtn1);
    // Cleared so that the second save can go through, and because the hook refers to the local
    // counter.
    f.db().setWriteHook({});
    EXPECT_EQ(f.messages.last(), u"保存单据时数据库出错,单据没有保存,请稍后再试!"_s) << "the system's words, not the database's";
    EXPECT_EQ(f.messages.shown.last().icon, QMessageBox::Critical);
    EXPECT_EQ(test::DumpDatabase(f.db()), before);
    EXPECT_EQ(form.lines()->count(), 2);
    EXPECT_EQ(form.cxTextEdit7->text(), u"原料库"_s);
    EXPECT_EQ(form.cxTextEdit1->text(), u"IL110503002"_s) << "the number the save was tried under";
    EXPECT_FALSE(form.savedFlag());

    test::user::Click(form.BitBtn1);  // the same note, saved once the disk is back
    EXPECT_EQ(test::CountRows(f.db(), u"入库单明细表"_s, u"入库单编号 = ?"_s, {u"IL110503002"_s}), 2);
}

// A save the database refuses keeps the system's words and adds what the
// user can do, worked out from the engine's error code; the driver's text
// goes to the log only.
TEST_F(StockInWindow, AFailedSaveSaysWhatTheUserCanDo)
{
    // The advice follows on a line of its own. A failure without a known cause, as in the test
    // before, shows only the first sentence.
    const QString words = u"保存单据时数据库出错,单据没有保存,请稍后再试!\n"_s;
    // The path is needed for a second connection and for reopening the file, so the database must
    // be a real file.
    const QString file = f.db().filePath();
    ASSERT_FALSE(file.isEmpty());
    // Declared outside the table because one step opens this connection and a later one closes it;
    // the lock must hold while the save is tried.
    std::unique_ptr<Database> other;
    const struct {
        const char* what;
        std::function<void()> arrange;
        std::function<void()> undo;
        QString cause;
    } cases[] = {
        {"read-only file", [&] { ASSERT_TRUE(f.db().execDirect(u"PRAGMA query_only = ON"_s)); },
         [&] { ASSERT_TRUE(f.db().execDirect(u"PRAGMA query_only = OFF"_s)); }, u"数据库文件是只读的"_s},
        {"another workstation saving",
         [&] {
             auto opened = Database::openSqlite(file);
             ASSERT_TRUE(opened);
             other = std::move(*opened);
             // BEGIN IMMEDIATE takes SQLite's write lock at once, so the window's own save finds
             // the database busy.
             ASSERT_TRUE(other->execDirect(u"BEGIN IMMEDIATE"_s));
             // Without a waiting time the save fails at once instead of retrying until a timeout.
             ASSERT_TRUE(f.db().execDirect(u"PRAGMA busy_timeout = 0"_s));
         },
         [&] {
             ASSERT_TRUE(other->execDirect(u"ROLLBACK"_s));
             other.reset();
         },
         u"其他工作站正在保存,请稍后再试"_s},
        {"full disk",
         [&] {
             // Stands in for a full disk: the status carries the driver's text and a cause made
             // from the engine's code. Only the cause may reach the user.
             f.db().setWriteHook([](const QString&) {
                 return Status::technical(u"database or disk is full"_s, SqliteCause(13));
             });
         },
         [&] { f.db().setWriteHook({}); }, u"磁盘空间已满"_s},
        {"damaged file",
         [&] {
             // The connection is closed before the file is damaged, and a fresh one then takes its
             // place inside the same Database object. This case has to stay last, because its undo
             // repairs nothing and a later case would meet the damaged file.
             f.db().close();
             test::DamageTable(file, u"入库单明细表"_s);
             auto opened = Database::openSqlite(file);
             ASSERT_TRUE(opened);
             f.db().replaceWith(std::move(*opened));
         },
         [] {}, u"数据库文件已损坏"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TEnterInLibNoteForm form(f.context);
        form.show();
        enterNote(form);
        // The fault is set up only after the note is entered, because the pick lists need a
        // working database. For the same reason it is undone before the next case begins.
        c.arrange();
        QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
        c.undo();
        EXPECT_EQ(f.messages.last(), words + c.cause);
        EXPECT_EQ(f.messages.shown.last().icon, QMessageBox::Critical);
        EXPECT_EQ(form.lines()->count(), 2) << "the note stays on the screen";
    }
}

TEST_F(StockInWindow, PrintingTakesTheNoteSavedLast)
{
    {
        // The inner scope destroys the first window, so the second print below cannot rely on
        // anything kept in that window object.
        TEnterInLibNoteForm form(f.context);
        enterNote(form);
        test::user::Click(form.BitBtn3);
        EXPECT_EQ(f.messages.last(), u"请先保存单据，再进行打印操作！"_s);
        EXPECT_TRUE(printed.empty());
        test::user::Click(form.BitBtn1);
        test::user::Click(form.BitBtn3);
        ASSERT_EQ(printed.size(), 1u);
        EXPECT_EQ(printed[0].layout, u"TPrintInLibNoteForm"_s);
        EXPECT_TRUE(printed[0].texts.contains(u"IL110503001"_s));
        // The total of 53.5 is looked for in the joined text, because contains on a string list
        // matches whole entries only and the words may be part of a longer one.
        EXPECT_TRUE(printed[0].texts.join(u'|').contains(u"伍拾叁元伍角整"_s));
    }
    // Also after the window was closed and opened again.
    TEnterInLibNoteForm again(f.context);
    // Nothing is entered in this window, so the number has to come from outside it.
    test::user::Click(again.BitBtn3);
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_TRUE(printed[1].texts.contains(u"IL110503001"_s));
}

// What 打印 hands over lays out as the saved note: its lines, its total in words.
TEST_F(StockInWindow, TheNoteSavedLastIsWhatThePageShows)
{
    TEnterInLibNoteForm form(f.context);
    enterNote(form);
    test::user::Click(form.BitBtn1);
    test::user::Click(form.BitBtn3);
    ASSERT_EQ(printed.size(), 1u);
    const QStringList& texts = printed[0].texts;
    const QSet<int>& rows = printed[0].rows;
    EXPECT_TRUE(texts.contains(u"IL110503001"_s));
    EXPECT_TRUE(texts.contains(u"螺栓 M8"_s));
    EXPECT_TRUE(texts.contains(u"垫片"_s));
    // Both lines reach the page, counted by distinct row and not by printed item.
    EXPECT_EQ(rows.size(), 2);
    EXPECT_TRUE(texts.join(u'|').contains(u"伍拾叁元伍角整"_s)) << texts.join(u'|').toStdString();
}

TEST_F(StockInWindow, LeavingAsksOnlyWhenTypedLinesWouldBeLost)
{
    {
        TEnterInLibNoteForm form(f.context);
        // An untouched window closes without a question.
        test::user::Click(form.BitBtn4);
        EXPECT_TRUE(f.messages.shown.isEmpty());
        EXPECT_EQ(form.result(), QDialog::Rejected);
    }
    TEnterInLibNoteForm form(f.context);
    form.show();
    enterNote(form);
    // The answer is laid ready before the click, as the question is asked and answered during it.
    // No keeps the window open, Yes closes it.
    f.messages.answers = {QMessageBox::No};
    test::user::Click(form.BitBtn4);
    EXPECT_EQ(f.messages.last(), u"数据还没有保存,真的要退出吗？"_s);
    EXPECT_EQ(f.messages.shown.last().icon, QMessageBox::Question);
    EXPECT_TRUE(form.isVisible());
    f.messages.answers = {QMessageBox::Yes};
    test::user::Click(form.BitBtn4);
    EXPECT_FALSE(form.isVisible());

    // Deleting every line leaves nothing to lose.
    TEnterInLibNoteForm other(f.context);
    enterNote(other);
    test::user::Click(other.BitBtn2);
    test::user::Click(other.BitBtn2);
    // enterNote filled the header as well, so the flag follows the lines and not the header
    // fields.
    EXPECT_TRUE(other.savedFlag());
}

TEST_F(StockInWindow, EnterMovesAlongTheHeader)
{
    TEnterInLibNoteForm form(f.context);
    form.show();
    // Keyboard focus belongs to the active window, so the test activates the form itself.
    QApplication::setActiveWindow(&form);
    // Both the warehouse and the maker field lead to cxTextEdit4. The maker is no target in this
    // chain, so Enter passes it by.
    const std::pair<QWidget*, QWidget*> chain[] = {{form.cxTextEdit2, form.cxTextEdit6},
                                                   {form.cxTextEdit6, form.cxTextEdit7},
                                                   {form.cxTextEdit7, form.cxTextEdit4},
                                                   {form.cxTextEdit3, form.cxTextEdit4},
                                                   {form.cxTextEdit4, form.cxTextEdit5}};
    for (const auto& [from, to] : chain) {
        // Each step sets its own starting point, so one broken step does not make the following
        // ones fail.
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Return);
        EXPECT_EQ(form.focusWidget(), to) << from->objectName().toStdString();
    }
}

}  // namespace
}  // namespace kestrova
