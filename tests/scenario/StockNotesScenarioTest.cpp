// The stock-out, transfer and direct-issue notes, each from the main
// window's command to the rows in the database, by mouse and keys: their
// pick lists, messages, Enter chains and the rules of their own.

#include "Scenario.h"

#include "master/CompanyData.h"
#include "master/MasterData.h"
#include "stock/NotePosting.h"
#include "store/Database.h"
#include "support/Fixtures.h"
#include "ui/ModalForm.h"
#include "ui/widgets/Editors.h"
#include "ui/widgets/FooterGrid.h"
#include "ui/widgets/GridView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova::test {
namespace {

// The tests address the later columns by bare number: 5 is the unit price, 6 the amount, 7 the
// stock quantity and 8 the line's remark.
constexpr int kQuantity = 4;  // 物品编号, 物品名称, 规格, 单位, then the quantity

// play stores a script under a window's class name, and the script runs when that window opens. It
// stays until another play for the same name replaces it, so one pickRow can answer several
// double-clicks. choose opens the note window itself, so its script must be set before choose, and
// the database checks come after it, once the script has left the window.
class StockNotesScenario : public Scenario {
protected:
    void SetUp() override
    {
        // The base fixture goes first, since everything below writes through db().
        Scenario::SetUp();
        const Actor who{u"管理员"_s, clock.now()};
        // A fatal failure in SetUp skips the test body, so no test runs on half a set of master
        // data.
        ASSERT_TRUE(AddWarehouse(db(), {u"01"_s, u"原料库"_s}, who));
        ASSERT_TRUE(AddWarehouse(db(), {u"02"_s, u"成品库"_s}, who));
        ASSERT_TRUE(AddUnit(db(), {kDepartmentKind, u"001"_s, u"一车间"_s}, who));
        // The only category, so the pickers' first category row holds both items: the bolts in row
        // 0, the washers in row 1.
        ASSERT_TRUE(AddCategory(db(), u"001"_s, u"五金"_s, u"原料库"_s, who));
        ASSERT_TRUE(AddPhrase(db(), u"工程A"_s, who, false));
        AddItem(db(), {u"0010001"_s, u"螺栓 M8"_s, u"盒"_s, 12.5, u"华丰"_s, u"五金"_s, u"100个/盒"_s});
        AddItem(db(), {u"0010002"_s, u"垫片"_s, u"片"_s, 2.0, {}, u"五金"_s});
        // 10 boxes at 12.5 and 5 washers at 2 in 原料库, received by 张三.
        NoteHeader in;
        // This receipt is also the note IL110503001 that the supplier-return tests read back, so
        // its partner, summary and quantities are expected there again.
        in.date = clock.today();
        in.warehouse = u"原料库"_s;
        in.handler = u"张三"_s;
        in.partner = u"华丰五金"_s;
        in.summary = u"采购"_s;
        // Posting the receipt, rather than inserting stock rows, fills stock and journal together.
        // It leaves 10 bolts costing 125 (average 12.5) and 5 washers costing 10 (average 2), the
        // figures that the later totals start from.
        auto received = NotePoster(db(), clock).post(
            NoteKind::StockIn, in,
            {{u"0010001"_s, u"螺栓 M8"_s, u"100个/盒"_s, u"盒"_s, 12.5, 10, 125, {}, {}},
             {u"0010002"_s, u"垫片"_s, {}, u"片"_s, 2, 5, 10, {}, {}}},
            u"管理员"_s);
        ASSERT_TRUE(received) << received.message().toStdString();
        // The operator logged in here is the one a note window puts in 制单人, shown again after a
        // save.
        logIn(u"0000"_s, u"1"_s);
    }

    // Row `row` of a header pick list, double-clicked.
    void pickRow(const QString& picker, int row)
    {
        // row is captured by value because the script runs later, when the picker opens and
        // pickRow has long returned.
        play(picker, [row](QDialog& window) {
            auto* grid = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
            // Row 0 needs at least one row, row 1 at least two. Without this check a missing
            // master record would show up only as a confusing failure after the double-click.
            ASSERT_GT(grid->model()->rowCount(), row);
            // The double-click both chooses and ends the picker, so no button is clicked here,
            // unlike in pickItems.
            user::DoubleClickCell(grid->view(), row, 0);
        });
    }

    // The items of `rows` from the first category of an item picker.
    void pickItems(const QString& picker, QList<int> rows, const QString& closeButton)
    {
        // closeButton is a parameter because the pickers differ: the stock picker is closed by
        // BitBtn2, the material list of the direct issue by BitBtn1. Both captures are copies, as
        // the script outlives this call.
        play(picker, [rows, closeButton](QDialog& window) {
            // The category is clicked first, so that the item grid shows its items before any row
            // of it is used.
            user::ClickCell(user::Find<FooterGrid>(window, u"DBGrid1"_s)->view(), 0, 0);
            auto* items = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
            // Each double-click adds one line to the note and leaves the picker open, so several
            // rows can be taken before the button closes it.
            for (int row : rows)
                user::DoubleClickCell(items->view(), row, 0);
            user::Click(user::Find<QAbstractButton>(window, closeButton));
        });
    }

    // A name does not mean the same field in each window: cxTextEdit7 is 出料仓库 in the stock-out
    // note, 调入仓库 in the transfer and 直拨原因 in the direct issue.
    static TextEdit* edit(QDialog& window, const QString& name) { return user::Find<TextEdit>(window, name); }

    // Enter commits the text and moves the grid on to the next cell. The direct-issue test relies
    // on that move, typing the price straight after the quantity without another click.
    static void typeCell(FooterGrid* grid, int row, int column, const QString& text)
    {
        user::ClickCell(grid->view(), row, column);
        user::Type(text);
        user::Key(Qt::Key_Return);
    }

    // Counts the whole journal, the set-up's receipt included, so it is of use only as a before
    // and after comparison.
    qlonglong journalRows() { return CountRows(db(), u"业务流水"_s); }
};

// Issues all 10 bolts and 2 of the 5 washers. The script first provokes the refusals in turn, then
// saves once, and the rows written are checked after the window has closed.
TEST_P(StockNotesScenario, AStockOutNoteFromTheCommandToTheDatabase)
{
    play(u"TListDeptInfoForm"_s, [this](QDialog& window) {
        // The unit picker is shared by several notes and takes its heading from the caller: 领用单位清单
        // for a direct issue, 退回单位清单 for a return to stock.
        EXPECT_EQ(static_cast<ModalForm&>(window).heading(), u"出库领用单位"_s);
        user::DoubleClickCell(user::Find<FooterGrid>(window, u"DBGridEh1"_s)->view(), 0, 0);
    });
    // Row 0 of the warehouse list is 原料库 and row 1 is 成品库, the order in which the set-up added
    // them.
    pickRow(u"TListBoxToOutLibForm"_s, 0);
    // This list and the next supply the summary and the handler: the phrase 工程A, and the handler's
    // name given on the set-up's receipt.
    pickRow(u"TListBinessNoteForm"_s, 0);
    pickRow(u"TListWordToFindInLibForm"_s, 0);
    pickItems(u"TEnterProduceToOutLibForm2"_s, {0, 1}, u"BitBtn2"_s);  // 关闭
    play(u"TEnterOutLibNoteForm"_s, [this](QDialog& window) {
        auto* grid = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        // The number is shown as soon as the window opens. A refused save must not use it up: the
        // note saved below is still 001.
        EXPECT_EQ(edit(window, u"cxTextEdit1"_s)->text(), u"OL110503001"_s);
        // Row and column -1 name no cell. The double-click outside the lines is what asks for the
        // item picker, also while the grid is empty.
        user::DoubleClickCell(grid->view(), -1, -1);
        // The picker offers one warehouse's stock, so no lines can be picked until that warehouse
        // is known.
        EXPECT_EQ(messages().last(), u"请先双击选择出料仓库,谢谢!"_s);
        EXPECT_EQ(messages().shown.last().caption, u"提示信息"_s);
        EXPECT_EQ(messages().shown.last().icon, QMessageBox::Warning);
        // After the refusal the focus is put on the field that has to be filled, the warehouse.
        EXPECT_EQ(QApplication::focusWidget(), edit(window, u"cxTextEdit7"_s));

        // Each pick list fills its field and moves the focus as the window says.
        user::DoubleClick(edit(window, u"cxTextEdit2"_s));
        // The focus rule differs by field: the department and the summary keep the focus after a
        // pick, while the warehouse passes it on to the summary.
        EXPECT_EQ(edit(window, u"cxTextEdit2"_s)->text(), u"一车间"_s);
        EXPECT_EQ(QApplication::focusWidget(), edit(window, u"cxTextEdit2"_s));
        user::DoubleClick(edit(window, u"cxTextEdit7"_s));
        EXPECT_EQ(edit(window, u"cxTextEdit7"_s)->text(), u"原料库"_s);
        EXPECT_EQ(QApplication::focusWidget(), edit(window, u"cxTextEdit6"_s));
        user::DoubleClick(edit(window, u"cxTextEdit6"_s));
        EXPECT_EQ(edit(window, u"cxTextEdit6"_s)->text(), u"工程A"_s);
        EXPECT_EQ(QApplication::focusWidget(), edit(window, u"cxTextEdit6"_s));

        user::DoubleClickCell(grid->view(), -1, -1);
        ASSERT_EQ(grid->model()->rowCount(), 2);
        // Compared as text, because the format is under test here: 10.000 would be the same number
        // but a wrong display. The price below is compared as a number.
        EXPECT_EQ(grid->model()->index(0, 7).data().toString(), u"10"_s) << "库存数量 as ##0.###";
        EXPECT_EQ(grid->model()->index(0, 5).data().toDouble(), 12.5) << "the stock row's average cost";

        // More than the stock it was picked with: red at once, refused at saving.
        typeCell(grid, 0, kQuantity, u"12"_s);
        // 12 is more than the 10 in column 7, so the cell is marked on leaving it, before any
        // save.
        EXPECT_EQ(grid->model()->index(0, kQuantity).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn1"_s));
        // The second line is at fault too, its quantity still being zero, but the check stops at
        // the first faulty line and names only that one.
        EXPECT_EQ(messages().last(), u"您的出库单中有一项物品出库数量大于库存数量, 不能保存!"_s);
        // A refused save must leave nothing behind, so the note's main table is still empty.
        EXPECT_EQ(CountRows(db(), u"出库单主表"_s), 0);

        // Line by line: the first line's fault is told, the second line's next.
        typeCell(grid, 0, kQuantity, u"10"_s);
        // 10 of 10 is allowed: only a quantity above the stock is marked, and the mark goes away
        // when the value is corrected.
        EXPECT_FALSE(grid->model()->index(0, kQuantity).data(Qt::BackgroundRole).isValid());
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn1"_s));
        EXPECT_EQ(messages().last(), u"您的出库单中有一项物品出库数量为零, 请先修改或删除再进行保存!"_s);
        typeCell(grid, 1, kQuantity, u"2"_s);

        user::DoubleClick(edit(window, u"cxTextEdit4"_s));
        EXPECT_EQ(edit(window, u"cxTextEdit4"_s)->text(), u"张三"_s);
        user::Click(edit(window, u"cxTextEdit5"_s));
        user::Type(u"李四"_s);
        user::Key(Qt::Key_Return);
        // Enter can reach 保存 here because the note has lines and the button is enabled.
        EXPECT_EQ(QApplication::focusWidget(), user::Find<QAbstractButton>(window, u"BitBtn1"_s));

        user::Click(user::Find<QAbstractButton>(window, u"BitBtn3"_s));  // 打印, nothing saved yet
        // Printing works on a saved note, so the filled but unsaved form is refused.
        EXPECT_EQ(messages().last(), u"请先保存单据，再进行打印操作！"_s);
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn1"_s));  // 保存
        // The save resets the window for the next note: the next number, no lines, an empty
        // warehouse and the focus on the first field.
        EXPECT_EQ(edit(window, u"cxTextEdit1"_s)->text(), u"OL110503002"_s);
        EXPECT_EQ(grid->model()->rowCount(), 0);
        EXPECT_TRUE(edit(window, u"cxTextEdit7"_s)->text().isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), edit(window, u"cxTextEdit2"_s));
        // The same click as before the save, but now a note has been saved, so it opens the print
        // window looked for in opened() below.
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn3"_s));  // 打印
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn4"_s));  // 退出
    });

    choose(u"业务录入"_s, u"出库单"_s);

    EXPECT_TRUE(opened().contains(u"TPrintoutLibNoteForm"_s)) << opened().join(u' ').toStdString();
    Query head(db(), u"SELECT * FROM 出库单主表"_s);
    ASSERT_TRUE(head.exec() && head.next());
    EXPECT_EQ(head.text(u"出库单编号"_s), u"OL110503001"_s);
    EXPECT_EQ(head.text(u"领料部门"_s), u"一车间"_s);
    EXPECT_EQ(head.text(u"出料仓库"_s), u"原料库"_s);
    // The one summary field is stored in two columns, 摘要 and 出库用途.
    EXPECT_EQ(head.text(u"摘要"_s), u"工程A"_s);
    EXPECT_EQ(head.text(u"出库用途"_s), u"工程A"_s);
    // The script never touches the type, so this is the value the window starts with.
    EXPECT_EQ(head.text(u"出库类型"_s), u"生产领用"_s);
    EXPECT_EQ(head.text(u"经办人"_s), u"张三"_s);
    EXPECT_EQ(head.text(u"审核人"_s), u"李四"_s);
    // 10 bolts and 2 washers make 12, and 10 × 12.5 + 2 × 2 makes 129.
    EXPECT_DOUBLE_EQ(head.number(u"出库总数量"_s), 12);
    EXPECT_DOUBLE_EQ(head.number(u"总金额"_s), 129);

    const StockRow bolts = ReadStockRow(db(), u"原料库"_s, u"0010001"_s);
    // 10 − 10 leaves no quantity and 125 − 125 no cost, both exactly zero. The average cannot be
    // worked out from them and must survive from before the issue.
    EXPECT_EQ(bolts.quantity, 0);
    EXPECT_EQ(bolts.cost, 0);
    EXPECT_DOUBLE_EQ(bolts.averageCost, 12.5) << "the average is kept at 0";
    // 5 received less 2 issued.
    EXPECT_DOUBLE_EQ(ReadStockRow(db(), u"原料库"_s, u"0010002"_s).quantity, 3);
    // Sorting by the automatic number gives the rows in the order they were written, so the first
    // one belongs to the bolts.
    Query journal(db(), u"SELECT * FROM 业务流水 WHERE 单据编号 = 'OL110503001' ORDER BY 自动编号"_s);
    ASSERT_TRUE(journal.exec() && journal.next());
    EXPECT_EQ(journal.text(u"业务名称"_s), u"物品出库"_s);
    EXPECT_EQ(journal.text(u"部门"_s), u"一车间"_s);
    EXPECT_EQ(journal.text(u"单据来源"_s), u"出库单"_s);
    EXPECT_EQ(journal.number(u"出库数量"_s), 10);
    EXPECT_EQ(journal.number(u"出库金额"_s), 125);
    EXPECT_EQ(journal.number(u"入库数量"_s), 0);
    // Each note line has its own journal row. The second, for the washers, is checked only for
    // being there.
    EXPECT_TRUE(journal.next());
    // Exactly one log entry with this text: the refused saves before it have written none.
    EXPECT_EQ(CountRows(db(), u"操作流水表"_s, u"业务内容 = ?"_s, {u"保存出库单,编号是:OL110503001"_s}), 1);
    EXPECT_TRUE(LedgerProblems(db()).isEmpty()) << LedgerProblems(db()).join(u'\n').toStdString();
}

// Lines picked from one warehouse's stock carry its quantities and costs:
// choosing another warehouse asks before it empties them.
TEST_P(StockNotesScenario, ChangingTheWarehouseOfPickedLinesAsksFirst)
{
    // Set before the window opens, as it does not change during the test. The warehouse list is
    // set inside the script, because its row does.
    pickItems(u"TEnterProduceToOutLibForm2"_s, {0}, u"BitBtn2"_s);
    play(u"TEnterOutLibNoteForm"_s, [this](QDialog& window) {
        auto* grid = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        TextEdit* warehouse = edit(window, u"cxTextEdit7"_s);
        pickRow(u"TListBoxToOutLibForm"_s, 0);
        user::DoubleClick(warehouse);
        user::DoubleClickCell(grid->view(), -1, -1);
        ASSERT_EQ(grid->model()->rowCount(), 1);

        // From here on the list returns 成品库, for each of the three double-clicks that follow.
        pickRow(u"TListBoxToOutLibForm"_s, 1);
        // The answer has to be ready beforehand, because the question is put and answered while
        // the double-click is still being handled.
        messages().answers = {QMessageBox::No};
        // The messages are counted so that exactly one question is proved; looking only at the
        // last message could match an older one.
        const qsizetype before = messages().shown.size();
        user::DoubleClick(warehouse);
        ASSERT_EQ(messages().shown.size(), before + 1);
        EXPECT_EQ(messages().shown.last().icon, QMessageBox::Question);
        EXPECT_EQ(warehouse->text(), u"原料库"_s) << "No keeps the old warehouse";
        EXPECT_EQ(grid->model()->rowCount(), 1);

        messages().answers = {QMessageBox::Yes};
        // The pick list opens and returns 成品库 a second time. Only the answer differs, and now the
        // warehouse changes and the line goes.
        user::DoubleClick(warehouse);
        EXPECT_EQ(warehouse->text(), u"成品库"_s);
        EXPECT_EQ(grid->model()->rowCount(), 0);

        // The same warehouse again, or a warehouse while no lines are picked, asks nothing.
        const qsizetype asked = messages().shown.size();
        user::DoubleClick(warehouse);
        EXPECT_EQ(messages().shown.size(), asked);
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn4"_s));
    });
    choose(u"业务录入"_s, u"出库单"_s);
    // Choosing, refusing and emptying are all window state; nothing has been written when it
    // closes.
    EXPECT_EQ(CountRows(db(), u"出库单主表"_s), 0);
}

// Moves 4 of the 10 bolts from 原料库 to 成品库. The rule that the two warehouses must differ is then
// tried at each place where it is checked: on picking the destination, on leaving it and at
// saving.
TEST_P(StockNotesScenario, ATransferMovesStockBetweenTwoWarehouses)
{
    pickItems(u"TEnterProduceToOutLibForm2"_s, {0}, u"BitBtn2"_s);
    play(u"TEnterAttemperNoteForm"_s, [this](QDialog& window) {
        auto* grid = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        TextEdit* from = edit(window, u"cxTextEdit2"_s);
        TextEdit* to = edit(window, u"cxTextEdit7"_s);
        EXPECT_EQ(edit(window, u"cxTextEdit1"_s)->text(), u"PT110503001"_s);
        // Column 7 is the same column as in the stock-out note, but its title says whose stock it
        // shows: that of the source.
        EXPECT_EQ(static_cast<GridHeader*>(grid->view()->horizontalHeader())->title(7), u"调出仓库库存"_s);
        user::DoubleClickCell(grid->view(), -1, -1);
        EXPECT_EQ(messages().last(), u"请先双击选择调出仓库,谢谢!"_s);
        EXPECT_EQ(QApplication::focusWidget(), from);

        // Stays in force for two double-clicks: row 0 fills the source and is then offered for the
        // destination as well, which brings up the refusal.
        pickRow(u"TListBoxToOutLibForm"_s, 0);
        user::DoubleClick(from);
        EXPECT_EQ(from->text(), u"原料库"_s);
        EXPECT_EQ(QApplication::focusWidget(), to);

        // The source again as destination: refused, cleared, kept in focus.
        user::DoubleClick(to);
        EXPECT_EQ(messages().last(), u"调出仓库,调入仓库不能一样!"_s);
        EXPECT_EQ(messages().shown.last().caption, u"警告信息"_s);
        EXPECT_EQ(messages().shown.last().icon, QMessageBox::Critical);
        EXPECT_TRUE(to->text().isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), to);

        // Row 1 gives a different warehouse, so this time the pick is accepted and the focus goes
        // on to the summary.
        pickRow(u"TListBoxToOutLibForm"_s, 1);
        user::DoubleClick(to);
        EXPECT_EQ(to->text(), u"成品库"_s);
        EXPECT_EQ(QApplication::focusWidget(), edit(window, u"cxTextEdit6"_s));
        user::Key(Qt::Key_Return);  // 摘要 → 调拨原因
        EXPECT_EQ(QApplication::focusWidget(), edit(window, u"cxTextEdit8"_s));
        user::Type(u"补库"_s);
        user::Key(Qt::Key_Return);  // 调拨原因 → the grid
        // The focus is on the grid's inner view, not on the FooterGrid around it, so the view is
        // what gets compared.
        EXPECT_EQ(QApplication::focusWidget(), grid->view());

        user::DoubleClickCell(grid->view(), -1, -1);
        ASSERT_EQ(grid->model()->rowCount(), 1);
        typeCell(grid, 0, kQuantity, u"4"_s);
        user::Click(edit(window, u"cxTextEdit5"_s));
        user::Type(u"李四"_s);
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn1"_s));
        EXPECT_EQ(edit(window, u"cxTextEdit1"_s)->text(), u"PT110503002"_s);
        EXPECT_EQ(QApplication::focusWidget(), from);

        // A source chosen after the destination: leaving the destination compares them.
        pickRow(u"TListBoxToOutLibForm"_s, 1);
        // The source is empty after the save, so 成品库 is accepted as destination without a
        // comparison. The next pick then makes the two equal.
        user::DoubleClick(to);
        user::DoubleClick(from);
        // Picking the source does not refuse the match; it only puts the focus on the destination,
        // so that leaving that field brings the comparison.
        ASSERT_EQ(from->text(), to->text());
        EXPECT_EQ(QApplication::focusWidget(), to);
        pickItems(u"TEnterProduceToOutLibForm2"_s, {0}, u"BitBtn2"_s);
        // The double-click takes the focus out of the destination, which runs the comparison and
        // clears the field. The item picker still opens, and a line is there to be edited next.
        user::DoubleClickCell(grid->view(), -1, -1);
        EXPECT_TRUE(messages().texts().contains(u"调出仓库,调入仓库不能一样!"_s));
        EXPECT_TRUE(to->text().isEmpty());
        typeCell(grid, 0, kQuantity, u"1"_s);
        // Should the two ever be the same at saving, the save compares them too.
        to->setText(from->text());
        // setText fills the destination without the focus ever entering or leaving it, so only the
        // comparison made by the save is left to catch the match.
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn1"_s));
        EXPECT_EQ(messages().last(), u"调出仓库,调入仓库不能一样!"_s);
        // Only the first transfer is stored.
        EXPECT_EQ(CountRows(db(), u"调拨单主表"_s), 1);
        // The window still holds an unsaved line when it is left, so a Yes is made ready for the
        // question.
        messages().answers = {QMessageBox::Yes};
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn4"_s));
    });

    choose(u"业务录入"_s, u"调拨单"_s);

    Query head(db(), u"SELECT * FROM 调拨单主表"_s);
    ASSERT_TRUE(head.exec() && head.next());
    EXPECT_EQ(head.text(u"调出仓库"_s), u"原料库"_s);
    EXPECT_EQ(head.text(u"调入仓库"_s), u"成品库"_s);
    EXPECT_EQ(head.text(u"调拨原因"_s), u"补库"_s);
    EXPECT_EQ(head.text(u"审批人"_s), u"李四"_s) << "the second signer is stored as 审批人";
    EXPECT_DOUBLE_EQ(head.number(u"调拨数量"_s), 4);
    // 4 × 12.5 = 50.
    EXPECT_DOUBLE_EQ(head.number(u"金额合计"_s), 50);

    Query journal(db(), u"SELECT * FROM 业务流水 WHERE 单据编号 = 'PT110503001' ORDER BY 自动编号"_s);
    ASSERT_TRUE(journal.exec());
    // The source row comes first, then the destination row. The balances are those after each
    // movement: 10 − 4 = 6 in 原料库 and 0 + 4 = 4 in 成品库.
    const struct {
        const char* warehouse;
        const char* business;
        double in, out, balance;
    } rows[] = {{"原料库", "物品出库", 0, 4, 6}, {"成品库", "物品入库", 4, 0, 4}};
    for (const auto& r : rows) {
        ASSERT_TRUE(journal.next());
        EXPECT_EQ(journal.text(u"仓库"_s), QString::fromUtf8(r.warehouse));
        EXPECT_EQ(journal.text(u"业务名称"_s), QString::fromUtf8(r.business));
        EXPECT_EQ(journal.text(u"部门"_s), u"原料库"_s) << "both rows name the source";
        EXPECT_EQ(journal.text(u"单据来源"_s), u"调拨单"_s);
        EXPECT_EQ(journal.number(u"入库数量"_s), r.in);
        EXPECT_EQ(journal.number(u"出库数量"_s), r.out);
        EXPECT_EQ(journal.number(u"当时库存"_s), r.balance);
    }
    // One transferred line makes two journal rows and no third.
    EXPECT_FALSE(journal.next());
    const StockRow destination = ReadStockRow(db(), u"成品库"_s, u"0010001"_s);
    // 成品库 had no bolts before, so its row comes from the transfer alone: 4 at a cost of 50, which
    // gives 12.5 again.
    EXPECT_EQ(destination.quantity, 4);
    EXPECT_EQ(destination.cost, 50);
    EXPECT_DOUBLE_EQ(destination.averageCost, 12.5) << "the source's average cost";
    EXPECT_EQ(ReadStockRow(db(), u"原料库"_s, u"0010001"_s).quantity, 6);
    EXPECT_EQ(CountRows(db(), u"操作流水表"_s, u"业务内容 = ?"_s, {u"保存调拨单,编号是:PT110503001"_s}), 1);
}

// A direct issue is stored as a note and logged, but it must leave stock and journal as they were.
// Both are therefore read before the window opens and compared after it has closed.
TEST_P(StockNotesScenario, ADirectIssueWritesOnlyTheNote)
{
    const qlonglong journalBefore = journalRows();
    const StockRow stockBefore = ReadStockRow(db(), u"原料库"_s, u"0010001"_s);
    play(u"TListDeptInfoForm"_s, [](QDialog& window) {
        EXPECT_EQ(static_cast<ModalForm&>(window).heading(), u"领用单位清单"_s);
        user::DoubleClickCell(user::Find<FooterGrid>(window, u"DBGridEh1"_s)->view(), 0, 0);
    });
    pickItems(u"TPub_ListMaterialForm"_s, {0}, u"BitBtn1"_s);  // 退出
    play(u"TEnterDirectnessNoteForm"_s, [this](QDialog& window) {
        auto* grid = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        EXPECT_EQ(edit(window, u"cxTextEdit1"_s)->text(), u"PP110503001"_s);
        EXPECT_TRUE(grid->view()->isColumnHidden(7)) << "no stock column";
        user::DoubleClick(edit(window, u"cxTextEdit2"_s));
        EXPECT_EQ(edit(window, u"cxTextEdit2"_s)->text(), u"一车间"_s);
        EXPECT_EQ(QApplication::focusWidget(), edit(window, u"cxTextEdit2"_s));

        // No warehouse to choose first; the line comes without a price.
        user::DoubleClickCell(grid->view(), -1, -1);
        ASSERT_EQ(grid->model()->rowCount(), 1);
        EXPECT_TRUE(grid->model()->index(0, 5).data().toString().isEmpty());
        typeCell(grid, 0, kQuantity, u"3"_s);
        user::Type(u"4.5"_s);  // Enter moved on to the price
        user::Key(Qt::Key_Return);
        // 3 × 4.5, shown with two decimals. The total is right before any save, so it is worked
        // out from the cells as they are typed.
        EXPECT_EQ(grid->footerText(6), u"13.50"_s);

        user::Click(user::Find<QAbstractButton>(window, u"BitBtn1"_s));
        EXPECT_EQ(messages().last(), u"请输入直拨原因,再进行保存!"_s);
        // This refusal is captioned with the application's title, unlike the 提示信息 and 警告信息 of the
        // other checks.
        EXPECT_EQ(messages().shown.last().caption, kApplicationTitle);
        EXPECT_EQ(QApplication::focusWidget(), edit(window, u"cxTextEdit7"_s));
        EXPECT_EQ(CountRows(db(), u"直拨单主表"_s), 0);
        // Typed without a click, as the refusal has already put the focus on the reason.
        user::Type(u"急用"_s);
        user::Key(Qt::Key_Return);  // 直拨原因 → the grid
        EXPECT_EQ(QApplication::focusWidget(), grid->view());
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn1"_s));
        EXPECT_EQ(edit(window, u"cxTextEdit1"_s)->text(), u"PP110503002"_s);
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn3"_s));  // 打印
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn4"_s));
    });

    choose(u"业务录入"_s, u"直拨单"_s);

    EXPECT_TRUE(opened().contains(u"TPrintDirectNoteForm"_s)) << opened().join(u' ').toStdString();
    Query head(db(), u"SELECT * FROM 直拨单主表"_s);
    ASSERT_TRUE(head.exec() && head.next());
    EXPECT_EQ(head.text(u"直拨单编号"_s), u"PP110503001"_s);
    EXPECT_EQ(head.text(u"领用部门"_s), u"一车间"_s);
    EXPECT_EQ(head.text(u"直拨原因"_s), u"急用"_s);
    EXPECT_DOUBLE_EQ(head.number(u"直拨数量"_s), 3);
    EXPECT_DOUBLE_EQ(head.number(u"金额合计"_s), 13.5);
    // The price typed by hand is stored with the line; the item's own price of 12.5 is not put in
    // its place.
    EXPECT_EQ(CountRows(db(), u"直拨单明细表"_s, u"物品单价 = 4.5"_s), 1);
    EXPECT_EQ(journalRows(), journalBefore) << "no journal row";
    const StockRow stockAfter = ReadStockRow(db(), u"原料库"_s, u"0010001"_s);
    // The 3 issued are not taken off the 10 in 原料库, since the note names no warehouse.
    EXPECT_EQ(stockAfter.quantity, stockBefore.quantity);
    EXPECT_EQ(stockAfter.cost, stockBefore.cost);
    EXPECT_EQ(CountRows(db(), u"操作流水表"_s, u"业务内容 = ?"_s, {u"保存直拨单,编号是:PP110503001"_s}), 1);
}

// Enter moves along each window's chain, Tab along its header's tab order.
TEST_P(StockNotesScenario, EnterAndTabMoveAlongEachWindowsFields)
{
    // The two orders are listed apart because they differ. In the stock-out note Tab stops at the
    // type box, which Enter skips; in the transfer Enter goes from source to destination, while
    // Tab visits the summary between them.
    const struct {
        const char* panel;
        const char* window;
        QStringList enter;  // Enter in each moves to the next
        QStringList tab;    // Tab in each moves to the next
    } windows[] = {
        {"出库单", "TEnterOutLibNoteForm",
         // (审核人 → 保存 once 保存 is enabled: shown with the note above)
         {u"cxTextEdit2"_s, u"cxTextEdit6"_s, u"cxTextEdit7"_s, u"cxTextEdit4"_s, u"cxTextEdit5"_s},
         {u"cxTextEdit2"_s, u"cxTextEdit6"_s, u"cxComboBox1"_s, u"cxTextEdit7"_s}},
        {"调拨单", "TEnterAttemperNoteForm",
         {u"cxTextEdit2"_s, u"cxTextEdit7"_s, u"cxTextEdit6"_s, u"cxTextEdit8"_s, u"DBGridEh1"_s},
         {u"cxTextEdit2"_s, u"cxTextEdit6"_s, u"cxTextEdit7"_s, u"cxTextEdit8"_s}},
        {"直拨单", "TEnterDirectnessNoteForm",
         {u"cxTextEdit2"_s, u"cxTextEdit6"_s, u"cxTextEdit7"_s, u"DBGridEh1"_s},
         {u"cxTextEdit2"_s, u"cxTextEdit6"_s, u"cxTextEdit7"_s}},
    };
    for (const auto& w : windows) {
        // w may be captured by reference because choose, later in the same pass of the loop, runs
        // the script before w moves to the next window.
        play(QString::fromUtf8(w.window), [&w](QDialog& window) {
            const auto control = [&window](const QString& name) -> QWidget* {
                // A grid never has the focus itself, its inner view does. findChild gives null
                // when the name belongs to another kind of control, and the general lookup then
                // takes over.
                if (auto* grid = window.findChild<FooterGrid*>(name))
                    return grid->view();
                return user::Find<QWidget>(window, name);
            };
            const auto walk = [&](const QStringList& chain, Qt::Key key) {
                // Only the first control is focused by code. Each key press starts from where the
                // last one ended, so one wrong step makes the following ones fail too, and the
                // first failure reported is the one to look at.
                control(chain.first())->setFocus();
                // Starts at 1, as a chain of five names takes four key presses.
                for (int i = 1; i < chain.size(); ++i) {
                    user::Key(key);
                    EXPECT_EQ(QApplication::focusWidget(), control(chain.at(i)))
                        << w.window << ": after " << chain.at(i - 1).toStdString();
                }
            };
            walk(w.enter, Qt::Key_Return);
            walk(w.tab, Qt::Key_Tab);
            // 制单人 → 经办人 → the second signer, in every note window.
            walk({u"cxTextEdit3"_s, u"cxTextEdit4"_s, u"cxTextEdit5"_s}, Qt::Key_Return);
            user::Click(user::Find<QAbstractButton>(window, u"BitBtn4"_s));
        });
        choose(u"业务录入"_s, QString::fromUtf8(w.panel));
        // Without this check a window that never opened would pass unnoticed, because the
        // expectations inside its script would not have run.
        EXPECT_TRUE(opened().contains(QString::fromUtf8(w.window))) << w.window;
    }
}

// A header field takes no more than its stored column holds (领料部门 and
// 调拨原因 keep 24 and 50 bytes: 12 and 25 Chinese characters).
TEST_P(StockNotesScenario, TypingStopsWhereTheStoredColumnEnds)
{
    // The limit is in bytes and characters is the count that fits, at two bytes for each Chinese
    // character: 24 / 2 = 12 and 50 / 2 = 25.
    const struct {
        const char* panel;
        const char* window;
        const char* field;
        int characters;
    } cases[] = {{"出库单", "TEnterOutLibNoteForm", "cxTextEdit2", 12}, {"调拨单", "TEnterAttemperNoteForm", "cxTextEdit8", 25}};
    for (const auto& c : cases) {
        play(QString::fromUtf8(c.window), [&c](QDialog& window) {
            TextEdit* field = user::Find<TextEdit>(window, QString::fromUtf8(c.field));
            user::Click(field);
            // 30 characters are past both limits: 18 of them are dropped in the first window and 5
            // in the second.
            user::Type(QString(30, u'车'));
            EXPECT_EQ(field->text(), QString(c.characters, u'车')) << c.window;
            user::Click(user::Find<QAbstractButton>(window, u"BitBtn4"_s));
        });
        choose(u"业务录入"_s, QString::fromUtf8(c.panel));
    }
}

// The return to the supplier: a stock-in note read in by its number,
// reduced, refused while a line has no stock, saved as a negative receipt.
TEST_P(StockNotesScenario, AReturnToTheSupplierReadsAStockInNote)
{
    // A second stock-in note into 成品库, whose stock row is gone since.
    NoteHeader second;
    // The handler and the summary stay empty; only the date, the warehouse and the partner are
    // given.
    second.date = clock.today();
    second.warehouse = u"成品库"_s;
    second.partner = u"宏达"_s;
    ASSERT_TRUE(NotePoster(db(), clock).post(NoteKind::StockIn, second,
                                             {{u"0010002"_s, u"垫片"_s, {}, u"片"_s, 2, 2, 4, u"急件"_s, {}}}, u"管理员"_s));
    // The note stays while its stock is gone, the one state in which a line read from a receipt
    // has nothing left to return.
    ASSERT_TRUE(db().exec(u"DELETE FROM 物品库存表 WHERE 仓库 = '成品库'"_s));

    play(u"TEnterExitNoteForm"_s, [this](QDialog& window) {
        auto* grid = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        TextEdit* number = edit(window, u"cxTextEdit8"_s);
        EXPECT_EQ(number->toolTip(), u"注意:若录入入库单号则是将整个入库单读入!"_s);
        user::DoubleClickCell(grid->view(), -1, -1);
        EXPECT_EQ(messages().last(), u"请先双击选择出料仓库,谢谢!"_s);

        // The number, with a blank after it; Enter leaves the field for 出料仓库.
        user::Click(number);
        user::Type(u"IL110503001 "_s);
        user::Key(Qt::Key_Return);
        // Leaving the number field is what reads the note, and Enter is one way to leave it.
        // Supplier, summary, warehouse and lines all arrive at once.
        EXPECT_EQ(QApplication::focusWidget(), edit(window, u"cxTextEdit7"_s));
        EXPECT_EQ(edit(window, u"cxTextEdit2"_s)->text(), u"华丰五金"_s);
        EXPECT_EQ(edit(window, u"cxTextEdit6"_s)->text(), u"采购"_s);
        EXPECT_EQ(edit(window, u"cxTextEdit7"_s)->text(), u"原料库"_s);
        ASSERT_EQ(grid->model()->rowCount(), 2);
        // Lines read from a receipt carry its quantities, whereas lines from the stock picker
        // start at zero.
        EXPECT_EQ(grid->model()->index(0, kQuantity).data().toDouble(), 10);
        EXPECT_EQ(grid->model()->index(0, 5).data().toDouble(), 12.5);
        EXPECT_EQ(grid->model()->index(1, 7).data().toString(), u"5"_s) << "the warehouse's stock";
        EXPECT_TRUE(user::Find<QAbstractButton>(window, u"BitBtn1"_s)->isEnabled());

        // Reduced, then the field left again: the edit stays.
        typeCell(grid, 0, kQuantity, u"4"_s);
        // Entering and leaving the field with the same number must not read the note again, or the
        // 4 would turn back into 10.
        user::Click(number);
        user::Click(edit(window, u"cxTextEdit6"_s));
        EXPECT_EQ(grid->model()->index(0, kQuantity).data().toDouble(), 4);

        // Another number over edited lines asks first; No keeps them.
        user::Click(number);
        // The old number is selected so that typing replaces it instead of adding to it.
        number->selectAll();
        user::Type(u"IL110503002"_s);
        messages().answers = {QMessageBox::No};
        user::Click(edit(window, u"cxTextEdit6"_s));
        EXPECT_EQ(messages().shown.last().icon, QMessageBox::Question);
        EXPECT_EQ(grid->model()->index(0, kQuantity).data().toDouble(), 4);
        messages().answers = {QMessageBox::Yes};
        // Nothing is typed this time. After the No the field still holds the new number, so
        // leaving it once more is enough to try the reading again, now with a Yes.
        user::Click(number);
        user::Click(edit(window, u"cxTextEdit6"_s));
        ASSERT_EQ(grid->model()->rowCount(), 1);
        EXPECT_EQ(edit(window, u"cxTextEdit7"_s)->text(), u"成品库"_s);
        EXPECT_EQ(grid->model()->index(0, 7).data().toString(), u"0"_s) << "no stock row";
        EXPECT_EQ(grid->model()->index(0, 8).data().toString(), u"急件"_s);
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn1"_s));
        // The note's own quantity of 2 is above the stock of 0, so it is refused without having
        // been edited.
        EXPECT_EQ(messages().last(), u"您的入库退出单中有一项物品退出数量大于库存数量, 不能保存!"_s);
        // The click makes the row current, and the delete button takes the current row.
        user::ClickCell(grid->view(), 0, 1);
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn2"_s));  // 删除一行
        EXPECT_EQ(grid->model()->rowCount(), 0);

        // The first note again, one line reduced, 制单人 typed over.
        user::Click(number);
        number->selectAll();
        user::Type(u"IL110503001"_s);
        user::Click(edit(window, u"cxTextEdit6"_s));
        ASSERT_EQ(grid->model()->rowCount(), 2);
        // The bolts go down to 4 and the washer line is deleted next, so the saved note has a
        // single line.
        typeCell(grid, 0, kQuantity, u"4"_s);
        user::ClickCell(grid->view(), 1, 1);
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn2"_s));
        user::Click(edit(window, u"cxTextEdit3"_s));
        edit(window, u"cxTextEdit3"_s)->selectAll();
        user::Type(u"王五"_s);
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn1"_s));
        EXPECT_EQ(edit(window, u"cxTextEdit1"_s)->text(), u"PO110503002"_s);
        EXPECT_EQ(edit(window, u"cxTextEdit3"_s)->text(), u"管理员"_s) << "the operator again after a save";
        EXPECT_TRUE(number->text().isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), edit(window, u"cxTextEdit2"_s));
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn3"_s));
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn4"_s));
    });

    choose(u"业务录入"_s, u"入库退出单"_s);

    EXPECT_TRUE(opened().contains(u"TPrintExitLibNoteForm"_s)) << opened().join(u' ').toStdString();
    Query head(db(), u"SELECT * FROM 入库退出单主表"_s);
    ASSERT_TRUE(head.exec() && head.next());
    EXPECT_EQ(head.text(u"退出单编号"_s), u"PO110503001"_s);
    EXPECT_EQ(head.text(u"目标单编号"_s), u"IL110503001"_s) << "stored trimmed";
    EXPECT_EQ(head.text(u"返还单位"_s), u"华丰五金"_s);
    EXPECT_EQ(head.text(u"出料仓库"_s), u"原料库"_s);
    EXPECT_EQ(head.text(u"制单人"_s), u"王五"_s);
    // The note itself keeps positive figures, 4 and 4 × 12.5 = 50; only the journal carries the
    // minus sign.
    EXPECT_DOUBLE_EQ(head.number(u"退出数量"_s), 4);
    EXPECT_DOUBLE_EQ(head.number(u"总金额"_s), 50);
    const StockRow bolts = ReadStockRow(db(), u"原料库"_s, u"0010001"_s);
    // 10 − 4 = 6, and the cost is 125 − 50 = 75, which leaves the average at 12.5.
    EXPECT_EQ(bolts.quantity, 6);
    EXPECT_EQ(bolts.cost, 75);
    Query journal(db(), u"SELECT * FROM 业务流水 WHERE 单据编号 = 'PO110503001'"_s);
    ASSERT_TRUE(journal.exec() && journal.next());
    // Although the goods leave the warehouse, the row counts as a receipt of −4, so it lowers the
    // received total and leaves the issued one alone.
    EXPECT_EQ(journal.text(u"业务名称"_s), u"物品入库"_s);
    EXPECT_EQ(journal.number(u"入库数量"_s), -4);
    EXPECT_EQ(journal.number(u"入库金额"_s), -50);
    EXPECT_EQ(journal.number(u"出库数量"_s), 0);
    EXPECT_EQ(journal.text(u"部门"_s), u"华丰五金"_s);
    EXPECT_EQ(journal.text(u"单据来源"_s), u"入库退出单"_s);
    EXPECT_FALSE(journal.next());
    // The log text for this note starts with 输入, where the other notes have 保存.
    EXPECT_EQ(CountRows(db(), u"操作流水表"_s, u"业务内容 = ?"_s, {u"输入入库退出单,编号是:PO110503001"_s}), 1);
}

// A number typed with blanks around it is read as the number: the field
// keeps what was typed, trimmed when it is read.
TEST_P(StockNotesScenario, AReturnToTheSupplierTakesANumberTypedWithBlanks)
{
    play(u"TEnterExitNoteForm"_s, [this](QDialog& window) {
        auto* grid = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        TextEdit* number = edit(window, u"cxTextEdit8"_s);
        user::Click(number);
        user::Type(u"  IL110503001  "_s);
        EXPECT_EQ(number->text(), u"  IL110503001  "_s) << "nothing cut while typing";
        user::Key(Qt::Key_Return);
        EXPECT_EQ(edit(window, u"cxTextEdit7"_s)->text(), u"原料库"_s);
        ASSERT_EQ(grid->model()->rowCount(), 2);
        EXPECT_EQ(grid->model()->index(0, kQuantity).data().toDouble(), 10);

        // A number longer than its column is refused at saving, not cut.
        user::Click(number);
        number->selectAll();
        // The 11 characters of the real number and -X make 13, one more than the column's 12. The
        // field takes them all, so it is the save that has to refuse.
        user::Type(u"IL110503001-X"_s);
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn1"_s));
        EXPECT_EQ(messages().last(), u"入库单号太长,最多12个字节,请修改后再保存!"_s);
        EXPECT_EQ(CountRows(db(), u"入库退出单主表"_s), 0);
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn4"_s));
    });
    choose(u"业务录入"_s, u"入库退出单"_s);
    EXPECT_TRUE(opened().contains(u"TEnterExitNoteForm"_s));
}

// Takes 3 bolts back into 原料库. The note keeps positive figures, while the journal records an issue
// of −3, the mirror image of the return to the supplier.
TEST_P(StockNotesScenario, AReturnToStockComesBackAsANegativeIssue)
{
    play(u"TListDeptInfoForm"_s, [](QDialog& window) {
        EXPECT_EQ(static_cast<ModalForm&>(window).heading(), u"退回单位清单"_s);
        user::DoubleClickCell(user::Find<FooterGrid>(window, u"DBGridEh1"_s)->view(), 0, 0);
    });
    pickRow(u"TListBoxToOutLibForm"_s, 0);
    pickItems(u"TEnterProduceToOutLibForm2"_s, {0}, u"BitBtn2"_s);
    play(u"TEnterUntreadNoteForm"_s, [this](QDialog& window) {
        auto* grid = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        user::DoubleClickCell(grid->view(), -1, -1);
        // The same rule as in the stock-out note, but the text speaks of the receiving warehouse,
        // as the goods come in.
        EXPECT_EQ(messages().last(), u"请先双击选择收料仓库,谢谢!"_s);
        user::DoubleClick(edit(window, u"cxTextEdit2"_s));
        EXPECT_EQ(edit(window, u"cxTextEdit2"_s)->text(), u"一车间"_s);
        EXPECT_EQ(QApplication::focusWidget(), edit(window, u"cxTextEdit2"_s));
        user::DoubleClick(edit(window, u"cxTextEdit7"_s));
        EXPECT_EQ(QApplication::focusWidget(), edit(window, u"cxTextEdit6"_s));
        user::Key(Qt::Key_Return);  // 摘要 → 退回原因
        EXPECT_EQ(QApplication::focusWidget(), edit(window, u"cxTextEdit8"_s));
        user::Type(u"多领"_s);
        user::Key(Qt::Key_Return);  // 退回原因 → 经办人
        EXPECT_EQ(QApplication::focusWidget(), edit(window, u"cxTextEdit4"_s));
        user::DoubleClickCell(grid->view(), -1, -1);
        ASSERT_EQ(grid->model()->rowCount(), 1);
        EXPECT_TRUE(grid->view()->isColumnHidden(7));
        typeCell(grid, 0, kQuantity, u"3"_s);
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn1"_s));
        EXPECT_EQ(edit(window, u"cxTextEdit1"_s)->text(), u"PI110503002"_s);
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn3"_s));
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn4"_s));
    });

    choose(u"业务录入"_s, u"出库退回单"_s);

    EXPECT_TRUE(opened().contains(u"TPrintUntreadNoteForm"_s)) << opened().join(u' ').toStdString();
    Query head(db(), u"SELECT * FROM 出库退回单主表"_s);
    ASSERT_TRUE(head.exec() && head.next());
    // The column names differ from the window's wording: the returning department is stored as
    // 客户名称 and 退回原因 as 退货原因.
    EXPECT_EQ(head.text(u"客户名称"_s), u"一车间"_s);
    EXPECT_EQ(head.text(u"退货原因"_s), u"多领"_s);
    EXPECT_EQ(head.text(u"退货仓库"_s), u"原料库"_s);
    EXPECT_DOUBLE_EQ(head.number(u"退货数量"_s), 3);
    // 3 × 12.5 = 37.5.
    EXPECT_DOUBLE_EQ(head.number(u"退货金额"_s), 37.5);
    const StockRow bolts = ReadStockRow(db(), u"原料库"_s, u"0010001"_s);
    // 10 + 3 = 13. The cost becomes 125 + 37.5 = 162.5, and 162.5 / 13 is 12.5 again.
    EXPECT_EQ(bolts.quantity, 13);
    EXPECT_DOUBLE_EQ(bolts.averageCost, 12.5) << "back at the average cost";
    Query journal(db(), u"SELECT * FROM 业务流水 WHERE 单据编号 = 'PI110503001'"_s);
    ASSERT_TRUE(journal.exec() && journal.next());
    EXPECT_EQ(journal.text(u"业务名称"_s), u"物品出库"_s);
    EXPECT_EQ(journal.number(u"出库数量"_s), -3);
    EXPECT_EQ(journal.number(u"出库金额"_s), -37.5);
    EXPECT_EQ(journal.number(u"入库数量"_s), 0);
    EXPECT_EQ(journal.text(u"部门"_s), u"一车间"_s);
    EXPECT_EQ(CountRows(db(), u"操作流水表"_s, u"业务内容 = ?"_s, {u"保存出库退回单,编号是:PI110503001"_s}), 1);
}

// The stock-take: the type buttons lock each other until Esc; a loss above
// the book quantity is saved and leaves negative stock.
TEST_P(StockNotesScenario, AStockTakeLossAboveTheBookGoesNegative)
{
    pickRow(u"TListBoxToOutLibForm"_s, 0);
    pickItems(u"TEnterProduceToOutLibForm2"_s, {0}, u"BitBtn2"_s);
    play(u"TEnterPanDianNoteForm"_s, [this](QDialog& window) {
        auto* grid = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        // RadioButton1 is 盘盈, a surplus, and RadioButton2 is 盘损, a loss.
        auto* profit = user::Find<QAbstractButton>(window, u"RadioButton1"_s);
        auto* loss = user::Find<QAbstractButton>(window, u"RadioButton2"_s);
        EXPECT_EQ(static_cast<ModalForm&>(window).heading(), u"盘盈盘损单"_s);
        EXPECT_TRUE(loss->isChecked()) << "盘损 at opening";
        // The click also gives the button the focus, which the Esc below needs in order to reach
        // it.
        user::Click(profit);
        EXPECT_TRUE(profit->isChecked());
        EXPECT_FALSE(loss->isEnabled()) << "locked once clicked";
        // Esc releases the lock so that the other type can be chosen; without it a wrong first
        // click could not be corrected.
        user::Key(Qt::Key_Escape);  // on 盘盈
        EXPECT_TRUE(loss->isEnabled());
        EXPECT_TRUE(window.isVisible()) << "Esc on a type button does not close the window";
        user::Click(loss);
        EXPECT_TRUE(loss->isChecked());
        EXPECT_FALSE(profit->isEnabled());

        user::DoubleClickCell(grid->view(), -1, -1);
        EXPECT_EQ(messages().last(), u"请先双击选择盘点仓库,谢谢!"_s);
        user::DoubleClick(edit(window, u"cxTextEdit7"_s));
        EXPECT_EQ(QApplication::focusWidget(), edit(window, u"cxTextEdit6"_s));
        user::Type(u"月末盘点"_s);
        user::Key(Qt::Key_Return);  // 摘要 → 盘点仓库
        user::Key(Qt::Key_Return);  // 盘点仓库 → the grid
        EXPECT_EQ(QApplication::focusWidget(), grid->view());
        user::DoubleClickCell(grid->view(), -1, -1);
        ASSERT_EQ(grid->model()->rowCount(), 1);
        EXPECT_EQ(static_cast<GridHeader*>(grid->view()->horizontalHeader())->title(7), u"帐面数量"_s);
        EXPECT_EQ(grid->model()->index(0, 7).data().toString(), u"10"_s);
        // 13 against a book quantity of 10. A stock-out note would refuse this, a stock-take loss
        // must not.
        typeCell(grid, 0, kQuantity, u"13"_s);
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn1"_s));
        EXPECT_EQ(edit(window, u"cxTextEdit1"_s)->text(), u"PD110503002"_s);
        // The type and its lock outlive the save, unlike the lines and the number, so a series of
        // notes of one type needs no further click.
        EXPECT_TRUE(loss->isChecked()) << "the type stays after a save";
        EXPECT_FALSE(profit->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), edit(window, u"cxTextEdit6"_s));
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn4"_s));
    });

    choose(u"盘点报表"_s, u"盘盈损单"_s);

    Query head(db(), u"SELECT * FROM 盘损盈单主表"_s);
    ASSERT_TRUE(head.exec() && head.next());
    EXPECT_EQ(head.text(u"盘点盈状态"_s), u"盘损"_s);
    EXPECT_EQ(head.text(u"盘盈损仓库"_s), u"原料库"_s);
    EXPECT_EQ(head.text(u"备注"_s), u"月末盘点"_s);
    // The quantity is the loss itself, not the number counted: 13 are taken off.
    EXPECT_DOUBLE_EQ(head.number(u"总数量"_s), 13);
    // 10 − 13 = −3.
    EXPECT_EQ(ReadStockRow(db(), u"原料库"_s, u"0010001"_s).quantity, -3);
    Query journal(db(), u"SELECT * FROM 业务流水 WHERE 单据编号 = 'PD110503001'"_s);
    ASSERT_TRUE(journal.exec() && journal.next());
    // A stock-take has no department, so the journal holds the fixed word 盘点 in its place.
    EXPECT_EQ(journal.text(u"部门"_s), u"盘点"_s);
    // A loss is recorded as an ordinary issue with a positive quantity.
    EXPECT_EQ(journal.text(u"业务名称"_s), u"物品出库"_s);
    EXPECT_EQ(journal.number(u"出库数量"_s), 13);
    // The wording is not uniform and has to be matched exactly: 盘盈盘损单 in the journal, 盘盈损单 in the
    // menu and the log, 盘损盈单 in the table's name.
    EXPECT_EQ(journal.text(u"单据来源"_s), u"盘盈盘损单"_s);
    EXPECT_EQ(CountRows(db(), u"操作流水表"_s, u"业务内容 = ?"_s, {u"保存盘盈损单,编号是:PD110503001"_s}), 1);
}

// TEST_P only defines the tests; they run once the fixture is instantiated with parameters, so
// this has to stay for any of them to be executed.
KESTROVA_SCENARIO_ON_EVERY_ENGINE(StockNotesScenario);

}  // namespace
}  // namespace kestrova::test
