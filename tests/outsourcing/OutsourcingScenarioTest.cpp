// The outsourcing windows from the main window, played with mouse and keys:
// the issue and receipt notes with the processor list, the query on its two
// pages, the statistics and the processor window.

#include "../scenario/Scenario.h"

#include "master/CompanyData.h"
#include "master/MasterData.h"
#include "outsourcing/Processors.h"
#include "stock/NotePosting.h"
#include "store/Database.h"
#include "lists/QueryModel.h"
#include "values/StoredDate.h"
#include "support/Fixtures.h"
#include "ui/widgets/Editors.h"
#include "ui/widgets/FooterGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova::test {
namespace {

// The order of creation matters: 原料库 is row 0 and 成品库 row 1 in the warehouse list, and the tests
// pick by row.
const QString kRaw = u"原料库"_s;
const QString kDone = u"成品库"_s;
const QString kPlater = u"精工电镀"_s;
// Columns of the goods grid in the note windows, counted from zero.
constexpr int kQuantity = 4, kPrice = 5;

// Gives the tests two warehouses, one item and a stock of it, with short helpers for finding
// widgets and reading single values. Processors and notes are left to the tests, since some of
// them start from an empty processor list.
class OutsourcingScenario : public Scenario {
protected:
    void SetUp() override
    {
        // The base must be set up first, because the rows below go into its database and take
        // their time from its clock.
        Scenario::SetUp();
        const Actor who{u"管理员"_s, clock.now()};
        ASSERT_TRUE(AddWarehouse(db(), {u"01"_s, kRaw}, who));
        ASSERT_TRUE(AddWarehouse(db(), {u"02"_s, kDone}, who));
        ASSERT_TRUE(AddCategory(db(), u"001"_s, u"五金"_s, kRaw, who));
        // The reference price 12 differs on purpose from the average cost 10 of the stock below,
        // so a test can tell which of the two a note window proposes.
        AddItem(db(), {u"0010001"_s, u"钢板"_s, u"张"_s, 12, {}, u"五金"_s});
        // Ten pieces worth 100 in all, which is 10 each. The other warehouse holds none of the
        // item.
        AddStockRow(db(), kRaw, u"0010001"_s, 10, 100, 10);
        // AddStockRow is given no category here, so the statement writes the item's own category
        // on the stock row.
        ASSERT_TRUE(db().exec(u"UPDATE 物品库存表 SET 物品类别 = '五金'"_s));
    }

    // Posts a note of one line straight through NotePoster, without a window, and returns the
    // note's number. The header totals are worked out from the same figures as the line, so they
    // agree: 3 pieces at 15 give 45. If posting fails, the test is marked as failed and an empty
    // string comes back.
    QString post(NoteKind kind, const QString& warehouse, double quantity, double price, const QString& handler)
    {
        NoteHeader h;
        h.date = clock.today();
        h.warehouse = warehouse;
        h.partner = kPlater;
        h.handler = handler;
        h.quantityTotal = quantity;
        h.amountTotal = quantity * price;
        // Columns that are not fields of the header are passed by name.
        h.others = {{u"应收日期"_s, StoredDate(clock.today())}};
        // A receipt also carries a quantity due and a quantity received. Both are set to the
        // line's quantity, as for a delivery in full.
        if (kind == NoteKind::OutsourcingReceipt)
            h.others.insert(h.others.end(), {{u"应收数量"_s, quantity}, {u"实收数量"_s, quantity}});
        auto saved = NotePoster(db(), clock).post(
            kind, h, {{u"0010001"_s, u"钢板"_s, {}, u"张"_s, price, quantity, quantity * price, {}, {}}}, u"管理员"_s);
        // EXPECT and not ASSERT, because GoogleTest's fatal checks can only be used in functions
        // returning void.
        EXPECT_TRUE(saved) << saved.message().toStdString();
        return saved ? *saved : QString();
    }
    // Finds a widget by its object name inside the given window, so equal names in other open
    // windows do not matter.
    static TextEdit* edit(QDialog& window, const char* name) { return user::Find<TextEdit>(window, QString::fromLatin1(name)); }
    static QAbstractButton* button(QDialog& window, const char* name)
    {
        return user::Find<QAbstractButton>(window, QString::fromLatin1(name));
    }
    // Reads one value from the database, for checks made after the windows are done.
    QVariant value(const QString& sql, const QVariantList& values = {}) { return Scalar(db(), sql, values); }
};

// The issue: a processor added in its list and chosen, the return date
// checked on leaving it, goods from the warehouse's stock, the stock check.
TEST_P(OutsourcingScenario, AnIssueNote)
{
    logIn(u"0000"_s, u"1"_s);
    // The scripts are laid out before the menu is chosen, because the windows they work on do not
    // exist yet. Each is tied to a window by name and plays when that window opens, so checks
    // inside it run during chooseMenu below.
    play(u"TListWWUnitToWWOutLibForm"_s, [this](QDialog& window) {
        auto* grid = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        EXPECT_EQ(grid->model()->rowCount(), 0);
        user::Click(button(window, "BitBtn1"));  // 新增
        ASSERT_EQ(grid->model()->rowCount(), 1);
        EXPECT_EQ(grid->model()->index(0, 0).data().toString(), u"001"_s);
        // Typed without clicking a cell: 新增 has already put the cursor in the name, and Return
        // ends the editing before 保存.
        user::Type(kPlater);
        user::Key(Qt::Key_Return);
        user::Click(button(window, "BitBtn2"));  // 保存
        EXPECT_EQ(messages().last(), u"委外加工公司信息保存成功!可以按新增继续增加信息"_s);
        // Choosing the row hands the processor to the note, where cxTextEdit2 is checked for it.
        user::DoubleClickCell(grid->view(), 0, 1);
    });
    pickRow(u"TListBoxToOutLibForm"_s, 0);
    // A category is clicked on the left before the item is double-clicked, then the button passes
    // the selection to the note.
    play(u"TEnterProduceToOutLibForm2"_s, [](QDialog& window) {
        user::ClickCell(user::Find<FooterGrid>(window, u"DBGrid1"_s)->view(), 0, 0);
        user::DoubleClickCell(user::Find<FooterGrid>(window, u"DBGridEh1"_s)->view(), 0, 1);
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn2"_s));
    });
    play(u"TEnterWWOutNoteForm"_s, [this](QDialog& window) {
        EXPECT_EQ(window.windowTitle(), u"委外加工出库单"_s);
        auto* grid = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        // The number is made of WO, the date 110503 for 3 May 2011 and a running number. The next
        // note of the day ends in 002, as seen after saving.
        EXPECT_EQ(edit(window, "cxTextEdit1")->text(), u"WO110503001"_s);
        user::DoubleClick(edit(window, "cxTextEdit2"));
        EXPECT_EQ(edit(window, "cxTextEdit2")->text(), kPlater);
        auto* back = user::Find<DateEdit>(window, u"cxDateEdit2"_s);
        EXPECT_EQ(QApplication::focusWidget(), back) << "the focus goes to 收货日期";

        // A return date before the note date is refused when leaving it.
        back->setDate(QDate(2011, 5, 1));
        user::Click(edit(window, "cxTextEdit6"));
        EXPECT_EQ(messages().last(), u"收料日期不正确,请重新输入!!"_s);
        EXPECT_EQ(messages().shown.last().caption, u"警告信息"_s);
        EXPECT_EQ(QApplication::focusWidget(), back);
        back->setDate(QDate(2011, 5, 20));

        // Row and column -1 mean no cell: the double click lands on the empty grid. Goods come out
        // of a warehouse, so one has to be chosen before the list of goods may open.
        user::DoubleClickCell(grid->view(), -1, -1);
        EXPECT_EQ(messages().last(), u"请先双击选择出料仓库,谢谢!"_s);
        user::DoubleClick(edit(window, "cxTextEdit7"));
        EXPECT_EQ(edit(window, "cxTextEdit7")->text(), kRaw);
        user::DoubleClickCell(grid->view(), -1, -1);
        ASSERT_EQ(grid->model()->rowCount(), 1);
        EXPECT_EQ(grid->model()->index(0, kPrice).data().toDouble(), 10) << "the average cost";
        // Eleven is one more than the 10 in stock, so saving is refused. The row stays in the grid
        // and is corrected to 4.
        user::TypeCell(grid, 0, kQuantity, u"11"_s);
        user::Click(button(window, "BitBtn1"));
        EXPECT_EQ(messages().last(), u"您的委外出库单中有一项物品出库数量大于库存数量, 不能保存!"_s);
        user::TypeCell(grid, 0, kQuantity, u"4"_s);
        // This edit is the remark, as the 备注 column shows after saving.
        user::Click(edit(window, "cxTextEdit6"));
        user::Type(u"电镀"_s);
        user::Click(button(window, "BitBtn1"));  // 保存: the window starts the next note
        EXPECT_EQ(edit(window, "cxTextEdit1")->text(), u"WO110503002"_s);
        EXPECT_EQ(grid->model()->rowCount(), 0);
        EXPECT_EQ(back->date(), QDate(2011, 5, 3));
        // The window already shows an empty next note at this point, yet printing has to work with
        // the one just stored. The print window is looked for among the opened windows below.
        user::Click(button(window, "BitBtn3"));  // 打印 the note saved
        user::Click(button(window, "BitBtn4"));
    });
    // Starts it all: the note window opens here, and the lists open from inside its script.
    chooseMenu(u"委外加工"_s, u"委外加工出库"_s);
    EXPECT_TRUE(opened().contains(u"TPrintWWOutLibNoteForm"_s)) << opened().join(u' ').toStdString();
    EXPECT_EQ(value(u"SELECT 委托公司 FROM 委托加工单主表"_s).toString(), kPlater);
    EXPECT_EQ(value(u"SELECT 备注 FROM 委托加工单主表"_s).toString(), u"电镀"_s);
    // The date accepted at the second attempt is the one stored, not the refused 1 May.
    EXPECT_EQ(FromStored(value(u"SELECT 应收日期 FROM 委托加工单主表"_s)).date(), QDate(2011, 5, 20));
    // 10 in stock less the 4 issued.
    EXPECT_DOUBLE_EQ(ReadStockRow(db(), kRaw, u"0010001"_s).quantity, 6);
    // The stock journal keeps the processor in its 部门 column.
    EXPECT_EQ(value(u"SELECT 部门 FROM 业务流水"_s).toString(), kPlater);
    EXPECT_EQ(CountRows(db(), u"操作流水表"_s, u"业务内容 = ?"_s, {u"保存委外出库单,编号是:WO110503001"_s}), 1);
}

// The receipt: the processor chosen, goods from the item master, a
// negative price refused, the three quantities of the header.
TEST_P(OutsourcingScenario, AReceiptNote)
{
    // Here the processor is stored beforehand, so its list can be answered with a plain choice of
    // row 0.
    ASSERT_TRUE(AddProcessor(db(), {{u"公司名称"_s, kPlater}}, {u"管理员"_s, clock.now()}, false));
    logIn(u"0000"_s, u"1"_s);
    pickRow(u"TListWWUnitToWWInLibForm"_s, 0);
    // Row 1 is 成品库, where the item has no stock yet. The figures checked at the end therefore come
    // from this receipt alone.
    pickRow(u"TListBoxToOutLibForm"_s, 1);
    play(u"TPub_ListMaterialForm"_s, [](QDialog& window) {
        user::ClickCell(user::Find<FooterGrid>(window, u"DBGrid1"_s)->view(), 0, 0);
        user::DoubleClickCell(user::Find<FooterGrid>(window, u"DBGridEh1"_s)->view(), 0, 1);
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn1"_s));
    });
    play(u"TEnterWWInLibNoteForm"_s, [this](QDialog& window) {
        auto* grid = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        EXPECT_TRUE(edit(window, "cxTextEdit3")->isReadOnly());
        // As with the issue, the goods list stays shut until a warehouse is chosen.
        user::DoubleClickCell(grid->view(), -1, -1);
        EXPECT_EQ(messages().last(), u"请先双击选择收料仓库,谢谢!"_s);
        user::DoubleClick(edit(window, "cxTextEdit2"));
        EXPECT_EQ(edit(window, "cxTextEdit2")->text(), kPlater);
        EXPECT_EQ(QApplication::focusWidget(), edit(window, "cxTextEdit6"));
        user::DoubleClick(edit(window, "cxTextEdit7"));
        EXPECT_EQ(edit(window, "cxTextEdit7")->text(), kDone);
        user::DoubleClickCell(grid->view(), -1, -1);
        ASSERT_EQ(grid->model()->rowCount(), 1);
        // The receipt proposes the item's reference price 12, where the issue proposed the average
        // cost 10.
        EXPECT_EQ(grid->model()->index(0, kPrice).data().toDouble(), 12) << "参考进货价";
        user::TypeCell(grid, 0, kQuantity, u"3"_s);
        // The quantity is valid, so the negative price is the sole reason for the refusal, and no
        // header may have been written.
        user::TypeCell(grid, 0, kPrice, u"-1"_s);
        user::Click(button(window, "BitBtn1"));
        EXPECT_EQ(messages().last(), u"您的委外入库单中有一项物品单价为负数, 请修改后再进行保存!"_s);
        EXPECT_EQ(CountRows(db(), u"委托加工入库单主表"_s), 0);
        // Overwrites the proposed 12 as well, so the average cost of 15 found later can only come
        // from the price typed.
        user::TypeCell(grid, 0, kPrice, u"15"_s);
        user::Click(button(window, "BitBtn1"));
        EXPECT_EQ(edit(window, "cxTextEdit1")->text(), u"WI110503002"_s);
        user::Click(button(window, "BitBtn4"));  // 退出, no question
    });
    chooseMenu(u"委外加工"_s, u"委外加工入库"_s);
    // The one quantity typed fills both the quantity due and the quantity received, and the amount
    // is 3 times 15, which is 45.
    EXPECT_DOUBLE_EQ(value(u"SELECT 应收数量 FROM 委托加工入库单主表"_s).toDouble(), 3);
    EXPECT_DOUBLE_EQ(value(u"SELECT 实收数量 FROM 委托加工入库单主表"_s).toDouble(), 3);
    EXPECT_DOUBLE_EQ(value(u"SELECT 金额合计 FROM 委托加工入库单主表"_s).toDouble(), 45);
    const StockRow row = ReadStockRow(db(), kDone, u"0010001"_s);
    EXPECT_DOUBLE_EQ(row.quantity, 3);
    // With nothing in the warehouse before, the average equals the price received: 45 divided by
    // 3.
    EXPECT_DOUBLE_EQ(row.averageCost, 15);
    EXPECT_EQ(value(u"SELECT 业务名称 FROM 业务流水"_s).toString(), u"委托物品入库"_s);
}

// The query's two pages and the statistics, each with a processor or a handler.
TEST_P(OutsourcingScenario, QueryAndStatistics)
{
    ASSERT_TRUE(AddProcessor(db(), {{u"公司名称"_s, kPlater}}, {u"管理员"_s, clock.now()}, false));
    // Both notes are posted before logging in, with different quantities, prices and warehouses,
    // so that no figure of one can pass for the other's. The issue of 4 is covered by the stock of
    // 10.
    const QString issue = post(NoteKind::OutsourcingIssue, kRaw, 4, 10, u"张三"_s);
    const QString receipt = post(NoteKind::OutsourcingReceipt, kDone, 3, 15, u"张三"_s);
    logIn(u"0000"_s, u"1"_s);
    // Answers laid out for the two pick lists: the processor list belongs to the query window and
    // the handler list to the statistics window further down.
    pickRow(u"TListWWUnitToFindWWNoteForm"_s, 0);
    pickRow(u"TListWorkToCountWWForm"_s, 0);
    // The two note numbers are captured by value, as the script runs later than the line that lays
    // it out.
    play(u"TFindWWNoteForm"_s, [this, issue, receipt](QDialog& window) {
        auto* issues = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        auto* receipts = user::Find<FooterGrid>(window, u"DBGridEh2"_s);
        EXPECT_EQ(issues->model()->rowCount(), 0) << "empty until the first 查询";
        user::Click(edit(window, "cxTextEdit2"));
        // 李四 has no notes. Processor and handler exclude each other here, so choosing a processor
        // must clear him.
        user::Type(u"李四"_s);
        user::Click(edit(window, "cxTextEdit1"));
        user::Key(Qt::Key_F1);  // the processor list; the handler goes
        EXPECT_TRUE(edit(window, "cxTextEdit2")->text().isEmpty());
        EXPECT_EQ(edit(window, "cxTextEdit1")->text(), kPlater);
        user::Click(button(window, "BitBtn1"));
        // The numbers in braces are the columns to read, joined with a bar. The quantity 4 is
        // shown with three decimals as 4.000.
        EXPECT_EQ(user::Rows(issues, {0, 1, 4}), QStringList{issue + u"|精工电镀|4.000"_s});
        EXPECT_EQ(user::Rows(receipts, {0, 4}), QStringList{receipt + u"|3.000"_s});
        // A double click on a row opens that note for viewing. The windows opened this way are
        // checked after the script has ended.
        user::DoubleClickCell(issues->view(), 0, 0);
        auto* pages = user::Find<QTabWidget>(window, u"PageControl1"_s);
        // The receipts lie on the second page, whose tab has index 1, and that page must be in
        // front before its grid can be clicked.
        QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(1).center());
        user::DoubleClickCell(receipts->view(), 0, 0);
        user::Click(button(window, "BitBtn3"));  // 打印入库单
        user::Click(button(window, "BitBtn4"));
    });
    chooseMenu(u"委外加工"_s, u"委外加工查询"_s);
    for (const char* w : {"TShowWWOutNoteForm", "TShowWWInLibNoteForm", "TPrintWWInLibNoteForm"})
        EXPECT_TRUE(opened().contains(QString::fromLatin1(w))) << w;

    play(u"TCountWWNoteForm"_s, [this](QDialog& window) {
        auto* grid = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        // Pressed before any statistics were made, so there is nothing to print and the window has
        // to say so.
        user::Click(button(window, "BitBtn2"));
        EXPECT_EQ(messages().last(), u"请先进行统计然后再打印报表!"_s);
        user::Click(edit(window, "cxTextEdit1"));
        // Typing fills both conditions by hand, which the window lets through until 统计 is pressed
        // and then refuses. Choosing from the handler list, unlike typing, clears the other edit.
        user::Type(kPlater);
        user::Click(edit(window, "cxTextEdit2"));
        user::Type(u"张三"_s);
        user::Click(button(window, "BitBtn1"));
        EXPECT_EQ(messages().last(), u"委托公司和经办人只能选择其中一个作为统计条件, 请清除其中一个后再统计!"_s);
        user::DoubleClick(edit(window, "cxTextEdit2"));  // the handler list; the processor goes
        EXPECT_TRUE(edit(window, "cxTextEdit1")->text().isEmpty());
        user::Click(button(window, "BitBtn1"));
        // Issues and receipts have their own quantity columns, so each row shows 0.000 in the one
        // that does not apply. The same item gives two rows here, one for each warehouse.
        EXPECT_EQ(user::Rows(grid, {0, 1, 4, 6, 8}),
                  (QStringList{u"0010001|精工电镀|4.000|0.000|原料库"_s, u"0010001|精工电镀|0.000|3.000|成品库"_s}));
        // The footers add up the amounts: 4 at 10 for the issue and 3 at 15 for the receipt.
        EXPECT_EQ(grid->footerText(5), u"40.00"_s);
        EXPECT_EQ(grid->footerText(7), u"45.00"_s);
        user::Click(button(window, "BitBtn2"));
        user::Click(button(window, "BitBtn3"));
    });
    chooseMenu(u"委外加工"_s, u"委外加工统计"_s);
    EXPECT_TRUE(opened().contains(u"TPrintCountWWNoteForm"_s)) << opened().join(u' ').toStdString();
}

// The processor window: 新增 after the last code, 保存 with its log row, 删除 asked first.
TEST_P(OutsourcingScenario, KeepingProcessors)
{
    // Eleven processors take the codes 001 to 011, which takes the numbering past ten and makes
    // 012 the next one.
    for (int i = 1; i <= 11; ++i)
        ASSERT_TRUE(AddProcessor(db(), {{u"公司名称"_s, u"公司%1"_s.arg(i)}}, {u"管理员"_s, clock.now()}, false));
    logIn(u"0000"_s, u"1"_s);
    play(u"TEnterWWUnitForm"_s, [this](QDialog& window) {
        auto* grid = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        user::Click(button(window, "BitBtn1"));
        ASSERT_EQ(grid->model()->rowCount(), 12);
        EXPECT_EQ(grid->model()->index(11, 0).data().toString(), u"012"_s);
        user::Key(Qt::Key_Escape);  // leaves the cell
        user::Key(Qt::Key_Escape);  // gives the new row up
        EXPECT_TRUE(button(window, "BitBtn1")->isEnabled());
        // The row given up has not used its code: the processor saved now gets 012 again, as the
        // database shows at the end.
        user::Click(button(window, "BitBtn1"));
        user::Type(kPlater);
        user::Key(Qt::Key_Return);
        user::Click(button(window, "BitBtn2"));
        EXPECT_EQ(messages().last(), u"委外加工公司信息保存成功!可以按新增继续增加信息"_s);
        // Moves to the first row, code 001, so that the deletion does not hit the processor just
        // added.
        user::ClickCell(grid->view(), 0, 1);
        // Answers the first question alone. The count of 12 after it is the eleven stored
        // processors and the new one.
        messages().answers = {QMessageBox::No};
        user::Click(button(window, "BitBtn3"));
        EXPECT_EQ(messages().last(), u"真的经删除该公司的资料吗?"_s);
        EXPECT_EQ(grid->model()->rowCount(), 12);
        user::Click(button(window, "BitBtn3"));  // Yes
        EXPECT_EQ(grid->model()->rowCount(), 11);
        user::Click(button(window, "BitBtn4"));
    });
    chooseMenu(u"委外加工"_s, u"委外公司管理"_s);
    // Each part of the script leaves its trace here: the new processor under 012, the deleted 001
    // gone, and one log row for the saving, although 新增 was pressed twice.
    EXPECT_EQ(value(u"SELECT 公司名称 FROM 委托加工公司 WHERE 公司编号 = '012'"_s).toString(), kPlater);
    EXPECT_EQ(CountRows(db(), u"委托加工公司"_s, u"公司编号 = '001'"_s), 0);
    EXPECT_EQ(CountRows(db(), u"操作流水表"_s, u"业务内容 = ?"_s, {u"输入委外加公司,编号是:012"_s}), 1);
}

// Gives the TEST_P cases above the parameter they need to run, so it belongs after the fixture and
// names it.
KESTROVA_SCENARIO_ON_EVERY_ENGINE(OutsourcingScenario);

}  // namespace
}  // namespace kestrova::test
