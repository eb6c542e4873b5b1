// The sales windows from the main window, played with mouse and keys:
// a delivery note entered and issued at once, edited from its list, the
// shipment of selected notes, the delivered statistics, the delivery note
// query and the customers.

#include "../scenario/Scenario.h"

#include "master/CompanyData.h"
#include "master/MasterData.h"
#include "sales/Customers.h"
#include "sales/Delivery.h"
#include "store/Database.h"
#include "store/Operators.h"
#include "lists/QueryModel.h"
#include "support/Fixtures.h"
#include "ui/widgets/Editors.h"
#include "ui/widgets/FooterGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova::test {
namespace {

// Here the bolts lie in both warehouses and the washers only in this one, so picking goods from it
// offers two items.
const QString kRaw = u"原料库"_s;
const QString kDone = u"成品库"_s;
const QString kCustomer = u"东方机械厂"_s;
// The delivery grid: 物品编号, 物品名称, 规格, 单位, 数量, 单价, 金额合计, 库存数量, 备注 (hidden), 成本单价 (hidden), 条形码.
constexpr int kQuantity = 4, kPrice = 5, kAmount = 6, kStock = 7, kBarcode = 10;

// Fills the base data that the windows offer for picking, and gives the tests short ways to their
// fields and buttons. The tests play the windows and then check the database.
class SalesScenario : public Scenario {
protected:
    void SetUp() override
    {
        Scenario::SetUp();
        const Actor who{u"管理员"_s, clock.now()};
        ASSERT_TRUE(AddWarehouse(db(), {u"01"_s, kRaw}, who));
        ASSERT_TRUE(AddWarehouse(db(), {u"02"_s, kDone}, who));
        ASSERT_TRUE(AddCategory(db(), u"001"_s, u"五金"_s, kRaw, who));
        ASSERT_TRUE(AddPhrase(db(), u"合同A"_s, who, false));
        // The two customers take the numbers 0001 and 0002, so the first one added in a test
        // becomes 0003, and row 0 of the customer list is 东方机械厂.
        ASSERT_TRUE(AddCustomer(db(), {{u"客户名称"_s, kCustomer}, {u"联系人"_s, u"赵六"_s}}, who));
        ASSERT_TRUE(AddCustomer(db(), {{u"客户名称"_s, u"西城商行"_s}}, who));
        AddItem(db(), {u"0010001"_s, u"螺栓"_s, u"盒"_s, 10, {}, u"五金"_s});
        AddItem(db(), {u"0010002"_s, u"垫片"_s, u"片"_s, 2, {}, u"五金"_s});
        AddStockRow(db(), kRaw, u"0010001"_s, 10, 100, 10);
        AddStockRow(db(), kRaw, u"0010002"_s, 5, 10, 2);
        AddStockRow(db(), kDone, u"0010001"_s, 4, 40, 10);
        // The stock rows get the same category as the items, which is the one the goods window is
        // played with.
        ASSERT_TRUE(db().exec(u"UPDATE 物品库存表 SET 物品类别 = '五金'"_s));
        // The customer's prices and the barcodes the delivery lines take.
        ASSERT_TRUE(db().exec(u"UPDATE 物品库存表 SET 参考批发价 = 15, 代替品编号 = 'BC-1' WHERE 物品编号 = '0010001'"_s));
        ASSERT_TRUE(db().exec(u"UPDATE 物品库存表 SET 参考批发价 = 3, 代替品编号 = 'BC-2' WHERE 物品编号 = '0010002'"_s));
    }

    // A stored delivery note of `bolts` bolts at 15 from `warehouse`.
    QString deliver(const QString& warehouse, double bolts, const QString& customer = kCustomer,
                    const QString& handler = u"张三"_s)
    {
        // The note goes through the service and not through a window, so a test can start from
        // stored notes without playing their entry.
        DeliveryNote n;
        n.header.date = clock.today();
        n.header.warehouse = warehouse;
        n.header.partner = customer;
        n.header.handler = handler;
        n.header.quantityTotal = bolts;
        n.header.amountTotal = 15 * bolts;
        n.lines.push_back({u"0010001"_s, u"螺栓"_s, {}, u"盒"_s, 15, bolts, 15 * bolts, {}, {{u"条形码"_s, u"BC-1"_s}}});
        // One cost price for the one line; the two lists have to stay the same length.
        n.costPrices.push_back(10);
        n.costTotal = 10 * bolts;
        // Saved without issue: the note is open and no stock moves. Tests that need a shipped note
        // set the flag themselves, so the stock stays at its starting figures there too.
        auto saved = DeliveryService(db(), clock).saveNew(n, false, u"管理员"_s);
        EXPECT_TRUE(saved) << saved.message().toStdString();
        return saved ? *saved : QString();
    }

    // Fields and buttons are found by object name, so renaming a widget in a window breaks these
    // tests even if nothing visible changes.
    static TextEdit* edit(QDialog& window, const char* name) { return user::Find<TextEdit>(window, QString::fromLatin1(name)); }
    static QAbstractButton* button(QDialog& window, const char* name)
    {
        return user::Find<QAbstractButton>(window, QString::fromLatin1(name));
    }
    QVariant value(const QString& sql, const QVariantList& values = {}) { return Scalar(db(), sql, values); }
};

// Entry: customer, warehouse and summary picked, goods picked from the
// warehouse's stock with the customer's price and barcode, a line deleted
// with the Delete key, 同时出库 ticked; the saved note stays, read-only, and prints.
TEST_P(SalesScenario, ADeliveryNoteIssuedAtOnce)
{
    logIn(u"0000"_s, u"1"_s);
    // Answers to the windows are laid down before the menu is chosen, because the windows open out
    // of one another while that single call runs. Each answer is tied to a window by its name.
    pickRow(u"TPub_ListClientForm"_s, 0);
    pickRow(u"TListBoxToOutLibForm"_s, 0);
    pickRow(u"TListBinessNoteForm"_s, 0);
    play(u"TEnterProduceToOutLibForm2"_s, [this](QDialog& window) {
        // The category comes first; the goods beside it are then its two items in the warehouse
        // already chosen.
        user::ClickCell(user::Find<FooterGrid>(window, u"DBGrid1"_s)->view(), 0, 0);
        auto* items = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        ASSERT_EQ(items->model()->rowCount(), 2);
        user::DoubleClickCell(items->view(), 0, 1);
        // The same item a second time is answered with a message and adds nothing, so the note
        // later has two lines and not three.
        user::DoubleClickCell(items->view(), 0, 1);
        EXPECT_EQ(messages().last(), u"该物品已经选择过了, 不用重复选择。"_s);
        user::DoubleClickCell(items->view(), 1, 1);
        user::Click(button(window, "BitBtn2"));  // 关闭
    });
    play(u"TEnterFahuoNoteForm"_s, [this](QDialog& window) {
        EXPECT_EQ(window.windowTitle(), u"送货单"_s);
        auto* grid = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        // The number is shown as soon as the window opens, before anything is saved.
        EXPECT_EQ(edit(window, "cxTextEdit1")->text(), u"SE110503001"_s);
        // Saving and printing are both off on an empty note: saving comes on with the first goods,
        // printing only once the note is saved.
        EXPECT_FALSE(button(window, "BitBtn1")->isEnabled());
        EXPECT_FALSE(button(window, "BitBtn3")->isEnabled());
        // Cell −1, −1 is no cell at all, so this double-clicks the grid outside its rows, which
        // asks for goods. Without a warehouse the request is refused and the focus moves to the
        // warehouse field.
        user::DoubleClickCell(grid->view(), -1, -1);
        EXPECT_EQ(messages().last(), u"请先双击选择发货仓库,谢谢!"_s);
        EXPECT_EQ(QApplication::focusWidget(), edit(window, "cxTextEdit7"));

        // A double-click opens the customer list, and the row laid down at the start answers it.
        user::DoubleClick(edit(window, "cxTextEdit2"));
        EXPECT_EQ(edit(window, "cxTextEdit2")->text(), kCustomer);
        user::DoubleClick(edit(window, "cxTextEdit7"));
        EXPECT_EQ(edit(window, "cxTextEdit7")->text(), kRaw);
        // Picking the warehouse moves the focus on to the summary.
        EXPECT_EQ(QApplication::focusWidget(), edit(window, "cxTextEdit6"));
        user::DoubleClick(edit(window, "cxTextEdit6"));
        EXPECT_EQ(edit(window, "cxTextEdit6")->text(), u"合同A"_s);
        user::Click(edit(window, "cxTextEdit8"));
        user::Type(u"加急"_s);

        // The same gesture as before, now with a warehouse, opens the goods window and brings back
        // both items.
        user::DoubleClickCell(grid->view(), -1, -1);
        ASSERT_EQ(grid->model()->rowCount(), 2);
        EXPECT_TRUE(button(window, "BitBtn1")->isEnabled());
        EXPECT_EQ(grid->model()->index(0, kPrice).data().toDouble(), 15) << "参考批发价";
        EXPECT_EQ(grid->model()->index(0, kBarcode).data().toString(), u"BC-1"_s) << "代替品编号";
        EXPECT_EQ(grid->model()->index(0, kStock).data().toString(), u"10"_s);

        // Above the stock: red, and refused at saving.
        user::TypeCell(grid, 0, kQuantity, u"11"_s);
        // The colour warns while typing: 11 is more than the 10 in stock. The entry itself is
        // accepted, and only saving is refused.
        EXPECT_EQ(grid->model()->index(0, kQuantity).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
        user::Click(button(window, "BitBtn1"));
        EXPECT_EQ(messages().last(), u"您的送货单中有一项物品出库数量大于库存数量, 不能保存!"_s);
        // Three is within the stock again. With the price raised from 15 to 16 the amount is
        // worked out anew as 3 × 16 = 48.
        user::TypeCell(grid, 0, kQuantity, u"3"_s);
        user::TypeCell(grid, 0, kPrice, u"16"_s);
        EXPECT_EQ(grid->model()->index(0, kAmount).data().toDouble(), 48);
        // A barcode typed by hand replaces the BC-1 taken from the stock row and is what gets
        // stored.
        user::TypeCell(grid, 0, kBarcode, u"6901"_s);
        // The washers go again: Delete on their line.
        user::ClickCell(grid->view(), 1, 0);
        // The key acts on the line clicked just before, so the click has to come first.
        user::Key(Qt::Key_Delete);
        EXPECT_EQ(grid->model()->rowCount(), 1);

        // Ticking the box makes the following save also write the stock-out note and take the
        // goods from the stock.
        user::Click(user::Find<QCheckBox>(window, u"CheckBox1"_s));
        user::Click(button(window, "BitBtn1"));  // 保存
        EXPECT_EQ(messages().last(), u"送货单保存成功,现可以打印送货单或关闭本窗口!"_s);
        // After saving only printing and leaving remain, which keeps the note from being saved
        // twice.
        EXPECT_FALSE(button(window, "BitBtn1")->isEnabled());
        EXPECT_FALSE(button(window, "BitBtn2")->isEnabled());
        EXPECT_TRUE(button(window, "BitBtn3")->isEnabled());
        EXPECT_EQ(grid->model()->rowCount(), 1) << "the saved note stays in the window";
        EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, kQuantity)) & Qt::ItemIsEditable);
        user::Click(button(window, "BitBtn3"));  // 打印
        user::Click(button(window, "BitBtn4"));  // 退出
    });
    // This opens the window and runs all that was laid down above. It returns once the window is
    // closed, so the checks below see the final state of the database.
    chooseMenu(u"销售送货"_s, u"送货单录入"_s);

    EXPECT_TRUE(opened().contains(u"TPrintFahuoNoteForm"_s)) << opened().join(u' ').toStdString();
    EXPECT_EQ(value(u"SELECT 收货单位 FROM 销售单主表"_s).toString(), kCustomer);
    EXPECT_EQ(value(u"SELECT 备注 FROM 销售单主表"_s).toString(), u"加急"_s);
    EXPECT_DOUBLE_EQ(value(u"SELECT 总金额 FROM 销售单主表"_s).toDouble(), 48);
    EXPECT_EQ(value(u"SELECT 发货标志 FROM 销售单主表"_s).toInt(), 1);
    EXPECT_EQ(value(u"SELECT 条形码 FROM 销售单明细表"_s).toString(), u"6901"_s);
    // 3 × 10 = 30 at cost, although the customer is charged 48.
    EXPECT_DOUBLE_EQ(value(u"SELECT 总金额 FROM 出库单主表 WHERE 出库类型 = '发货出库'"_s).toDouble(), 30) << "at cost";
    EXPECT_DOUBLE_EQ(ReadStockRow(db(), kRaw, u"0010001"_s).quantity, 7);
    // Exactly one log row: the save refused earlier for the quantity of 11 left none behind.
    EXPECT_EQ(CountRows(db(), u"操作流水表"_s, u"业务内容 = ?"_s, {u"保存送货单,编号是:SE110503001"_s}), 1);
}

// The edit list: a shipped note is shown, not edited; an unshipped one is
// edited and saved over itself; the list is searched again afterwards.
TEST_P(SalesScenario, EditingFromTheList)
{
    const QString shipped = deliver(kRaw, 1);
    const QString open = deliver(kRaw, 2, u"西城商行"_s);
    // Only the flags change, no goods are issued, so the edit window below still shows a stock of
    // 10.
    ASSERT_TRUE(db().exec(u"UPDATE 销售单主表 SET 发货标志 = 1, 选择标志 = 1 WHERE 销售单编号 = ?"_s, {shipped}));
    logIn(u"0000"_s, u"1"_s);
    play(u"TShowFahuoNoteForm"_s, [shipped](QDialog& window) {
        // The number is read through the text property, so the check does not depend on which kind
        // of widget shows it.
        EXPECT_EQ(user::Find<QWidget>(window, u"送货单编号:"_s)->property("text").toString(), shipped);
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn2"_s));
    });
    play(u"TEditFahuoNoteForm"_s, [this](QDialog& window) {
        auto* grid = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        EXPECT_EQ(edit(window, "cxTextEdit2")->text(), u"西城商行"_s);
        // The warehouse of a stored note cannot be changed when editing, unlike on entry, where it
        // is picked.
        EXPECT_TRUE(edit(window, "cxTextEdit7")->isReadOnly());
        // All four buttons are usable at once, since a stored note already has lines to save and a
        // number to print under.
        for (const char* b : {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4"})
            EXPECT_TRUE(button(window, b)->isEnabled()) << b;
        ASSERT_EQ(grid->model()->rowCount(), 1);
        EXPECT_EQ(grid->model()->index(0, kStock).data().toString(), u"10"_s);
        user::TypeCell(grid, 0, kQuantity, u"4"_s);
        user::Click(button(window, "BitBtn1"));
        EXPECT_EQ(messages().last(), u"送货单修改保存成功,现可以打印或关闭本窗口!"_s);
        user::Click(button(window, "BitBtn4"));
    });
    play(u"TListFahuoNoteEditForm"_s, [this, shipped, open](QDialog& window) {
        auto* grid = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        ASSERT_EQ(grid->model()->rowCount(), 2);
        // The columns read are number, customer and shipped; the last one decides which window a
        // row opens.
        EXPECT_EQ(user::Rows(grid, {0, 2, 7}), (QStringList{shipped + u"|东方机械厂|是"_s, open + u"|西城商行|否"_s}));
        user::ClickCell(grid->view(), 0, 0);
        // On the shipped note the button first gives the message and then opens the read-only
        // window played above.
        user::Click(button(window, "BitBtn1"));  // 修改
        EXPECT_EQ(messages().last(), u"该送货单已经发货不能再修改!"_s);
        // A double-click does the same as the 修改 button, here on the open note.
        user::DoubleClickCell(grid->view(), 1, 0);
        // The edit role gives the plain number instead of the formatted text. It has gone from 2
        // to 4 in the list without a new search by hand.
        EXPECT_EQ(grid->model()->index(1, 4).data(Qt::EditRole).toDouble(), 4) << "searched again";

        // A part of the customer's name.
        user::Click(edit(window, "cxTextEdit1"));
        user::Type(u"西城"_s);
        user::Click(button(window, "BitBtn3"));
        EXPECT_EQ(user::Rows(grid, {0}), QStringList{open});
        user::Click(button(window, "BitBtn2"));
    });
    chooseMenu(u"销售送货"_s, u"送货单修改"_s);
    EXPECT_TRUE(opened().contains(u"TShowFahuoNoteForm"_s));
    EXPECT_DOUBLE_EQ(value(u"SELECT 总数量 FROM 销售单主表 WHERE 销售单编号 = ?"_s, {open}).toDouble(), 4);
    // Editing leaves the note unshipped, so it can still be edited or shipped later.
    EXPECT_EQ(value(u"SELECT 发货标志 FROM 销售单主表 WHERE 销售单编号 = ?"_s, {open}).toInt(), 0);
}

// The shipment list: F1 selects notes of one warehouse, 出库处理 ships them once.
TEST_P(SalesScenario, ShippingSelectedNotes)
{
    // Two notes of one warehouse and one of another: the first two can go out together, and the
    // third tests the refusal.
    const QString a1 = deliver(kRaw, 2);
    const QString a2 = deliver(kRaw, 3);
    const QString b1 = deliver(kDone, 1);
    logIn(u"0000"_s, u"1"_s);
    // This window is opened from the shipment list while that list is still open, so its script is
    // laid down before the list's own.
    play(u"TEnterDoFanHuoNoteForm"_s, [this](QDialog& window) {
        EXPECT_EQ(window.windowTitle(), u"发货处理"_s);
        auto* grid = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        EXPECT_EQ(edit(window, "cxTextEdit7")->text(), kRaw);
        EXPECT_EQ(edit(window, "cxTextEdit9")->text(), u"发货出库"_s);
        EXPECT_FALSE(button(window, "BitBtn2")->isVisible());
        ASSERT_EQ(grid->model()->rowCount(), 1) << "two notes of one item: one line";
        EXPECT_EQ(grid->model()->index(0, kQuantity).data().toDouble(), 5);
        // The price is the average cost of the stock, 100 / 10 = 10, not the 15 on the delivery
        // notes.
        EXPECT_EQ(grid->model()->index(0, kPrice).data().toDouble(), 10) << "the average cost";
        // Printing needs a saved note and is refused before that, though the button can be
        // pressed.
        user::Click(button(window, "BitBtn3"));
        EXPECT_EQ(messages().last(), u"请先保存单据，再进行打印操作！"_s);
        EXPECT_EQ(edit(window, "cxTextEdit2")->text(), kCustomer) << "the one 收货单位 of the selected notes";
        // The proposed customer can be picked again from the list; row 0 happens to be the same
        // one.
        user::DoubleClick(edit(window, "cxTextEdit2"));
        EXPECT_EQ(edit(window, "cxTextEdit2")->text(), kCustomer);
        user::Click(button(window, "BitBtn1"));
        EXPECT_EQ(messages().last(), u"发货出库单保存成功,现在可以打印出库单!"_s);
        // The button stays usable after saving, but a second press only gives a message. The stock
        // of 5 checked at the end shows that nothing was issued twice.
        user::Click(button(window, "BitBtn1"));
        EXPECT_EQ(messages().last(), u"本单已保存过,不用重复保存!"_s);
        user::Click(button(window, "BitBtn3"));
        user::Click(button(window, "BitBtn4"));
    });
    pickRow(u"TPub_ListClientForm"_s, 0);
    play(u"TListFaHuoNoteToDOForm"_s, [this, b1](QDialog& window) {
        auto* grid = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        ASSERT_EQ(grid->model()->rowCount(), 3);
        user::ClickCell(grid->view(), 0, 0);
        // F1 toggles the current row, so each press needs a click on its note first.
        user::Key(Qt::Key_F1);
        user::ClickCell(grid->view(), 1, 0);
        user::Key(Qt::Key_F1);
        // Both selections show in the list straight away, and the third note is still unselected.
        EXPECT_EQ(user::Rows(grid, {7}), (QStringList{u"是"_s, u"是"_s, u"否"_s}));
        user::ClickCell(grid->view(), 2, 0);
        user::Key(Qt::Key_F1);
        EXPECT_EQ(messages().last(), u"您选择的发货单所对应的仓库不一样, 不能这样出库!"_s);
        // Read from the database as well, because the list alone would not show whether the
        // refused note had been flagged.
        EXPECT_EQ(value(u"SELECT 选择标志 FROM 销售单主表 WHERE 销售单编号 = ?"_s, {b1}).toInt(), 0);
        user::Click(button(window, "BitBtn1"));  // 出库处理
        // By the time the click returns the shipment window has been played and closed, and the
        // list has been read again.
        EXPECT_EQ(grid->model()->rowCount(), 1) << "the shipped notes leave the list";
        // The note of 成品库 is still listed but not selected, so there is nothing to ship and no
        // shipment window opens.
        user::Click(button(window, "BitBtn1"));  // nothing selected now
        EXPECT_EQ(messages().last(), u"没有选择要发货的送货单, 请先按F1键选择送货单再进行出库处理!"_s);
        user::Click(button(window, "BitBtn2"));
    });
    chooseMenu(u"销售送货"_s, u"发货处理"_s);
    EXPECT_TRUE(opened().contains(u"TPrintoutLibNoteForm"_s)) << opened().join(u' ').toStdString();
    EXPECT_EQ(*db().column(u"SELECT 销售单编号 FROM 销售单主表 WHERE 发货标志 = 1 ORDER BY 销售单编号"_s),
              (QStringList{a1, a2}));
    EXPECT_EQ(value(u"SELECT 领料部门 FROM 出库单主表"_s).toString(), kCustomer);
    // 10 − (2 + 3) = 5 in 原料库.
    EXPECT_DOUBLE_EQ(ReadStockRow(db(), kRaw, u"0010001"_s).quantity, 5);
}

// The delivered statistics: shipped notes only; 打印 and 导出 after a statistic.
TEST_P(SalesScenario, DeliveredStatistics)
{
    // Only these 2 bolts should be counted; the open note of 7 would turn the quantity into 9 if
    // it slipped in.
    const QString shipped = deliver(kRaw, 2);
    deliver(kRaw, 7);  // not shipped
    ASSERT_TRUE(db().exec(u"UPDATE 销售单主表 SET 发货标志 = 1 WHERE 销售单编号 = ?"_s, {shipped}));
    logIn(u"0000"_s, u"1"_s);
    play(u"TCountFaHuoNoteForm"_s, [this](QDialog& window) {
        auto* grid = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        // Printing and exporting both work on a finished statistic, so before the first one each
        // answers with its own message.
        user::Click(button(window, "BitBtn3"));
        EXPECT_EQ(messages().last(), u"请先进行数据统计,再打印送货单统计表!"_s);
        user::Click(button(window, "BitBtn4"));
        EXPECT_EQ(messages().last(), u"请先进行数据统计,再导出Excel电子表格!"_s);
        user::DoubleClick(edit(window, "cxTextEdit2"));
        EXPECT_EQ(edit(window, "cxTextEdit2")->text(), kCustomer);
        user::Click(button(window, "BitBtn1"));
        // 2 bolts at 15 give 30.00; quantities are shown with three decimals and amounts with two.
        EXPECT_EQ(user::Rows(grid, {0, 2, 5, 6, 7}), QStringList{u"东方机械厂|螺栓|2.000|30.00|原料库"_s});
        EXPECT_EQ(grid->footerText(6), u"30.00"_s);
        // The same button that was refused above now opens the print window, since a statistic is
        // there.
        user::Click(button(window, "BitBtn3"));
        user::Click(button(window, "BitBtn2"));
    });
    pickRow(u"TPub_ListClientForm"_s, 0);
    chooseMenu(u"销售送货"_s, u"已送货统计"_s);
    EXPECT_TRUE(opened().contains(u"TCountPrintForm"_s)) << opened().join(u' ').toStdString();
}

// The query: a customer's notes, nothing found told, a note opened and printed.
TEST_P(SalesScenario, QueryingDeliveryNotes)
{
    const QString note = deliver(kRaw, 2, kCustomer, u"张三"_s);
    logIn(u"0000"_s, u"1"_s);
    play(u"TFindFahuoNoteForm"_s, [this, note](QDialog& window) {
        auto* grid = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        // The list is filled on opening, before any search is made.
        EXPECT_EQ(user::Rows(grid, {0, 2, 5}), QStringList{note + u"|东方机械厂|30.00"_s});
        user::Click(edit(window, "cxTextEdit1"));
        user::Type(u"西城商行"_s);
        user::Click(button(window, "BitBtn1"));
        // The customer exists but has no delivery note, so the message comes and the list is
        // emptied; the earlier rows do not stay.
        EXPECT_EQ(messages().last(), u"没有找到你所输入的收货单位的送货单信息!"_s);
        EXPECT_EQ(grid->model()->rowCount(), 0);
        // Entering 经办人 clears the customer: the search runs with the handler only.
        user::Click(edit(window, "cxTextEdit2"));
        // Going into one search field empties the other. If 西城商行 had stayed, the handler's note,
        // which belongs to 东方机械厂, would not be found.
        EXPECT_TRUE(edit(window, "cxTextEdit1")->text().isEmpty());
        user::Type(u"张三"_s);
        user::Click(button(window, "BitBtn1"));
        ASSERT_EQ(grid->model()->rowCount(), 1);
        // Opens the note read-only; printing afterwards goes from the list and not from that
        // window.
        user::DoubleClickCell(grid->view(), 0, 0);
        user::Click(button(window, "BitBtn2"));  // 打印
        user::Click(button(window, "BitBtn3"));
    });
    chooseMenu(u"销售送货"_s, u"送货单查询"_s);
    EXPECT_TRUE(opened().contains(u"TShowFahuoNoteForm"_s));
    EXPECT_TRUE(opened().contains(u"TPrintFahuoNoteForm"_s));
}

// Customers: 新增 numbers after the last one, 保存 stores and logs; only an
// administrator deletes.
TEST_P(SalesScenario, KeepingCustomers)
{
    // A plain operator who may add customers but not delete them. The administrator's login would
    // not meet the refusal tested below.
    ASSERT_TRUE(AddOperator(db(), {u"0001"_s, u"张三"_s, u"1"_s, u"操作员"_s}, u"管理员"_s, clock.now()));
    logIn(u"0001"_s, u"1"_s);
    play(u"TEnterClientForm"_s, [this](QDialog& window) {
        auto* grid = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        ASSERT_EQ(grid->model()->rowCount(), 2);
        user::Click(button(window, "BitBtn1"));  // 新增
        // Adding is off until the new row is saved, so there is one unsaved row at a time.
        EXPECT_FALSE(button(window, "BitBtn1")->isEnabled());
        ASSERT_EQ(grid->model()->rowCount(), 3);
        EXPECT_EQ(grid->model()->index(2, 0).data().toString(), u"0003"_s);
        // Typed without a click: adding has already put the cursor into the name of the new row.
        // Return finishes the entry before saving.
        user::Type(u"南方电器"_s);
        user::Key(Qt::Key_Return);
        user::Click(button(window, "BitBtn2"));  // 保存
        EXPECT_EQ(messages().last(), u"客户信息保存成功!可以按新增继续增加信息"_s);
        EXPECT_TRUE(button(window, "BitBtn1")->isEnabled());
        // An existing customer is made current, so the refusal comes from the operator's rank and
        // not from an empty choice.
        user::ClickCell(grid->view(), 0, 1);
        user::Click(button(window, "BitBtn3"));  // 删除, not an administrator
        EXPECT_EQ(messages().last(), u"只有管理员才能进行数据删除操作!!"_s);
        EXPECT_EQ(grid->model()->rowCount(), 3);
        user::Click(button(window, "BitBtn4"));
    });
    chooseMenu(u"销售送货"_s, u"客户管理"_s);
    EXPECT_EQ(value(u"SELECT 客户名称 FROM 客户信息表 WHERE 客户编号 = '0003'"_s).toString(), u"南方电器"_s);
    // The two customers from the start and the new one: the refused deletion removed nothing.
    EXPECT_EQ(CountRows(db(), u"客户信息表"_s), 3);
    EXPECT_EQ(CountRows(db(), u"操作流水表"_s, u"业务内容 = ?"_s, {u"保存客户信息,编号是:0003"_s}), 1);
}

// The customer picker: searched by name; a customer added from it is listed
// in the search shown, not in what was typed since; 选择 answers the row.
TEST_P(SalesScenario, TheCustomerPickerSearchesAddsAndChooses)
{
    logIn(u"0000"_s, u"1"_s);
    play(u"TPub_ListClientForm"_s, [this](QDialog& window) {
        auto* grid = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        EXPECT_EQ(grid->model()->rowCount(), 2);
        user::Click(edit(window, "Edit1"));
        user::Type(u"东"_s);
        // Return runs the search; typing alone does not change the list.
        user::Key(Qt::Key_Return);
        EXPECT_EQ(user::Rows(grid, {1}), QStringList{kCustomer});
        // Typed but not searched. If the list were read again with this text, neither 东方机械厂 nor
        // 东海贸易 would fit.
        user::Type(u"西"_s);
        // Opens the customer window played below. When it closes, the list repeats its last search
        // for 东, which the new name also matches.
        user::Click(button(window, "BitBtn3"));  // 新增客户
        EXPECT_EQ(user::Rows(grid, {1}), (QStringList{kCustomer, u"东海贸易"_s}));
        user::ClickCell(grid->view(), 1, 1);
        user::Click(button(window, "BitBtn1"));  // 选择
        EXPECT_FALSE(window.isVisible()) << "the list closes with its answer";
    });
    // The customer is added directly instead of by typing, since only what the picker does
    // afterwards matters here. Leaving by reject shows that the picker reads its list again even
    // when the window closes without accepting.
    play(u"TEnterClientForm"_s, [this](QDialog& window) {
        ASSERT_TRUE(AddCustomer(db(), {{u"客户名称"_s, u"东海贸易"_s}}, {u"管理员"_s, clock.now()}));
        window.reject();
    });
    // The statistics window is only the caller here: its customer field opens the picker and
    // receives the name chosen there.
    play(u"TCountFaHuoNoteForm"_s, [this](QDialog& window) {
        user::DoubleClick(edit(window, "cxTextEdit2"));
        EXPECT_EQ(edit(window, "cxTextEdit2")->text(), u"东海贸易"_s);
        user::Click(button(window, "BitBtn2"));  // 退出
    });
    chooseMenu(u"销售送货"_s, u"已送货统计"_s);
    EXPECT_TRUE(opened().contains(u"TEnterClientForm"_s)) << opened().join(u' ').toStdString();
}

// Runs the whole suite once for each engine; parameterised tests are not executed without such an
// instantiation.
KESTROVA_SCENARIO_ON_EVERY_ENGINE(SalesScenario);

}  // namespace
}  // namespace kestrova::test
