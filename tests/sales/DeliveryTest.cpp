// Delivery notes saved, edited and shipped on both engines; the delivered
// statistics; customer numbering.

#include "sales/Customers.h"
#include "sales/Delivery.h"
#include "sales/SalesLists.h"
#include "support/EngineTest.h"
#include "support/Fixtures.h"
#include "support/TempDir.h"

#include "values/Clock.h"
#include "store/Database.h"

#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

const QString kMain = u"主仓库"_s;
const QString kBranch = u"分仓库"_s;
const QString kBolt = u"0010001"_s;
const QString kWasher = u"0010002"_s;
const QString kCustomer = u"东方机械厂"_s;

// Stock: 主仓库 10 bolts costing 100, 5 washers costing 10; 分仓库 4 bolts costing 40.
class Sales : public test::EngineTest {
protected:
    void SetUp() override
    {
        // The base is set up first because the rows below are written through db().
        EngineTest::SetUp();
        test::AddItem(db(), {kBolt, u"螺栓"_s, u"盒"_s, 10});
        test::AddItem(db(), {kWasher, u"垫片"_s, u"片"_s, 2});
        test::AddStockRow(db(), kMain, kBolt, 10, 100, 10);
        test::AddStockRow(db(), kMain, kWasher, 5, 10, 2);
        test::AddStockRow(db(), kBranch, kBolt, 4, 40, 10);
    }

    // A note of bolts at 15 (cost 10) and washers at 3 (cost 2).
    DeliveryNote note(const QString& warehouse, double bolts, double washers = 0) const
    {
        // Worked example: note(kMain, 3, 2) has quantity 5, sale amount 3 × 15 + 2 × 3 = 51 and
        // cost 3 × 10 + 2 × 2 = 34. The tests below rely on these three numbers.
        DeliveryNote n;
        n.header.date = QDate(2011, 5, 2);
        n.header.warehouse = warehouse;
        n.header.partner = kCustomer;
        n.header.summary = u"合同A"_s;
        n.header.handler = u"张三"_s;
        n.header.maker = u"管理员"_s;
        n.header.secondSigner = u"王五"_s;
        n.header.others = {{u"备注"_s, u"加急"_s}};
        // The lambda adds to these by reference while it appends lines, so the header totals agree
        // with the lines by construction.
        double q = 0, a = 0, c = 0;
        const auto add = [&](const QString& item, const QString& name, double quantity, double price, double cost) {
            // A quantity of zero adds neither a line nor a cost price. That is how the default of
            // no washers gives a note with the bolt line alone.
            if (quantity == 0)
                return;
            n.lines.push_back({item, name, {}, name == u"螺栓"_s ? u"盒"_s : u"片"_s, price, quantity, price * quantity,
                               {}, {{u"条形码"_s, u"BC-"_s + item}}});
            // Cost prices run parallel to the lines, one per line at the same index, so both lists
            // must be appended to together.
            n.costPrices.push_back(cost);
            q += quantity;
            a += price * quantity;
            c += cost * quantity;
        };
        add(kBolt, u"螺栓"_s, bolts, 15, 10);
        add(kWasher, u"垫片"_s, washers, 3, 2);
        n.header.quantityTotal = q;
        n.header.amountTotal = a;
        n.costTotal = c;
        return n;
    }

    // A refused save fails the test through EXPECT and returns an empty number, so the caller
    // still runs on. Tests that want a refusal call the service directly to read its message.
    QString save(const DeliveryNote& n, bool issueNow = false)
    {
        auto saved = service().saveNew(n, issueNow, u"管理员"_s);
        EXPECT_TRUE(saved) << saved.message().toStdString();
        return saved ? *saved : QString();
    }
    // For switching a note on only: the last assertion fails if the toggle took an existing
    // selection away. Tests that deselect call toggleSelection themselves.
    void select(const QString& number)
    {
        // An empty warehouse puts no restriction on the note, so this helper can select notes of
        // different warehouses one after the other.
        QString warehouse;
        auto selected = service().toggleSelection(number, warehouse);
        ASSERT_TRUE(selected) << selected.message().toStdString();
        ASSERT_TRUE(*selected);
    }
    // A new service is made for each call, so whatever one step hands to the next passes through
    // the database or through the values the test holds, not through the service object.
    DeliveryService service() { return DeliveryService(db(), clock); }
    QVariant value(const QString& sql, const QVariantList& values = {}) { return test::Scalar(db(), sql, values); }
    QStringList log() { return *db().column(u"SELECT 业务内容 FROM 操作流水表 ORDER BY 流水编号"_s); }

    // The date inside the document numbers comes from this clock: notes are dated 2 May, yet the
    // first one is SE110503001.
    const FixedClock clock{QDateTime(QDate(2011, 5, 3), QTime(9, 30))};
};

// One way of saving the same note of 3 bolts and 2 washers, with the state expected afterwards.
struct SaveCase {
    const char* name;
    bool issueNow;
    double boltsAfter;   // 主仓库
    double costAfter;
    // One journal row for each line issued, so 2 for bolts and washers and 0 when the note is only
    // written.
    qlonglong journalRows;
    QStringList log;
};

// Without 同时出库 only the note is written; with it the stock-out note of
// type 发货出库 at cost, stock, journal, flags and both log rows, together.
TEST_P(Sales, SavesWithAndWithoutIssue)
{
    // Issuing takes 3 bolts at cost 10 from the stock: 10 − 3 = 7 pieces and 100 − 30 = 70 in
    // cost. The stock-out note is logged before the delivery note.
    const SaveCase cases[] = {
        {"note only", false, 10, 100, 0, {u"保存送货单,编号是:SE110503001"_s}},
        {"issued at once", true, 7, 70, 2, {u"保存出库单,编号是:OL110503001"_s, u"保存送货单,编号是:SE110503001"_s}},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases expect number 001, so the documents of the case before must be gone. The
        // journal and the log are emptied as well because their full contents are compared.
        for (const char* table : {"销售单主表", "销售单明细表", "出库单主表", "出库单明细表", "业务流水", "操作流水表"})
            ASSERT_TRUE(db().exec(u"DELETE FROM "_s + QString::fromUtf8(table)));
        // The stock is put back to its starting figures so that a case does not depend on what ran
        // before it.
        ASSERT_TRUE(db().exec(u"UPDATE 物品库存表 SET 物品数量 = 10, 总成本 = 100 WHERE 仓库 = ? AND 物品编号 = ?"_s,
                              {kMain, kBolt}));
        ASSERT_TRUE(db().exec(u"UPDATE 物品库存表 SET 物品数量 = 5, 总成本 = 10 WHERE 仓库 = ? AND 物品编号 = ?"_s,
                              {kMain, kWasher}));
        const QString number = save(note(kMain, 3, 2), c.issueNow);
        EXPECT_EQ(number, u"SE110503001"_s);
        // The header: sale totals, flags by the issue.
        EXPECT_EQ(value(u"SELECT 收货单位 FROM 销售单主表"_s).toString(), kCustomer);
        EXPECT_EQ(value(u"SELECT 发货仓库 FROM 销售单主表"_s).toString(), kMain);
        EXPECT_EQ(value(u"SELECT 备注 FROM 销售单主表"_s).toString(), u"加急"_s);
        EXPECT_DOUBLE_EQ(value(u"SELECT 总数量 FROM 销售单主表"_s).toDouble(), 5);
        // Sale value, 3 × 15 + 2 × 3 = 51; the cost of the same goods is 34 and appears only on
        // the stock-out note below.
        EXPECT_DOUBLE_EQ(value(u"SELECT 总金额 FROM 销售单主表"_s).toDouble(), 51);
        // Issuing at once sets the shipped and the selected flag together, while the paid flag
        // further down stays 0 either way.
        EXPECT_EQ(value(u"SELECT 发货标志 FROM 销售单主表"_s).toInt(), c.issueNow ? 1 : 0);
        EXPECT_EQ(value(u"SELECT 选择标志 FROM 销售单主表"_s).toInt(), c.issueNow ? 1 : 0);
        EXPECT_EQ(value(u"SELECT 收款标志 FROM 销售单主表"_s).toInt(), 0);
        // The lines: goods with the customer's price and their barcodes.
        EXPECT_EQ(*db().column(u"SELECT 商品编号 || '/' || 商品单位 || '/' || 条形码 FROM 销售单明细表 "
                               u"ORDER BY 销售单明细编号"_s),
                  (QStringList{u"0010001/盒/BC-0010001"_s, u"0010002/片/BC-0010002"_s}));
        EXPECT_DOUBLE_EQ(value(u"SELECT SUM(金额合计) FROM 销售单明细表"_s).toDouble(), 51);
        // The issue: at cost.
        EXPECT_EQ(test::CountRows(db(), u"出库单主表"_s), c.issueNow ? 1 : 0);
        if (c.issueNow) {
            EXPECT_EQ(value(u"SELECT 出库类型 FROM 出库单主表"_s).toString(), u"发货出库"_s);
            EXPECT_EQ(value(u"SELECT 出库用途 FROM 出库单主表"_s).toString(), u"发货出库"_s);
            EXPECT_EQ(value(u"SELECT 领料部门 FROM 出库单主表"_s).toString(), kCustomer);
            EXPECT_EQ(value(u"SELECT 出料仓库 FROM 出库单主表"_s).toString(), kMain);
            // The stock-out note is valued at cost, 3 × 10 + 2 × 2 = 34, not at the 51 the
            // customer pays.
            EXPECT_DOUBLE_EQ(value(u"SELECT 总金额 FROM 出库单主表"_s).toDouble(), 34);
            EXPECT_DOUBLE_EQ(value(u"SELECT 出库总数量 FROM 出库单主表"_s).toDouble(), 5);
            EXPECT_DOUBLE_EQ(value(u"SELECT 物品单价 FROM 出库单明细表 WHERE 物品编号 = ?"_s, {kBolt}).toDouble(), 10);
            // The customer takes the place of the department in the journal, and both rows carry
            // the number of the stock-out note, not that of the delivery note.
            EXPECT_EQ(*db().column(u"SELECT 业务名称 || '/' || 部门 || '/' || 单据来源 || '/' || 单据编号 FROM 业务流水 "
                                   u"ORDER BY 自动编号"_s),
                      (QStringList{u"物品出库/东方机械厂/出库单/OL110503001"_s, u"物品出库/东方机械厂/出库单/OL110503001"_s}));
            EXPECT_DOUBLE_EQ(value(u"SELECT 出库金额 FROM 业务流水 WHERE 物品编号 = ?"_s, {kBolt}).toDouble(), 30);
        }
        // Checked in both cases: a note that is only written must leave the journal empty.
        EXPECT_EQ(test::CountRows(db(), u"业务流水"_s), c.journalRows);
        const test::StockRow bolts = test::ReadStockRow(db(), kMain, kBolt);
        EXPECT_DOUBLE_EQ(bolts.quantity, c.boltsAfter);
        EXPECT_DOUBLE_EQ(bolts.cost, c.costAfter);
        EXPECT_EQ(log(), c.log);
    }
}

// Issued at once, a line above the stock as it stands at saving is
// refused with the delivery note's message and nothing is written.
TEST_P(Sales, AnIssueAboveStockWritesNothing)
{
    // Comparing dumps taken before and after shows a partial write in whichever dumped table it
    // lands, including the log row or a header without its lines.
    const QStringList before = test::DumpDatabase(db());
    // Eleven bolts exceed the 10 in 主仓库 although both warehouses together hold 14, so the check
    // goes by the stock of the note's own warehouse.
    auto saved = service().saveNew(note(kMain, 11), true, u"管理员"_s);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.message(), u"您的送货单中有一项物品出库数量大于库存数量, 不能保存!"_s);
    EXPECT_EQ(test::DumpDatabase(db()), before);
}

// An edit replaces the header and the lines in one go and leaves the
// shipped flag alone; a shipped note is refused and stays as it was.
TEST_P(Sales, EditsReplaceLinesAndRefuseShippedNotes)
{
    const QString number = save(note(kMain, 3, 2));
    // Remembered so that the check after the edit can tell replaced lines from lines updated in
    // place.
    const QVariant firstLine = value(u"SELECT MIN(销售单明细编号) FROM 销售单明细表"_s);
    // Four bolts and no washers: the total becomes 4 × 15 = 60 and the old washer line has to
    // disappear.
    DeliveryNote edited = note(kMain, 4);
    edited.header.partner = u"西城商行"_s;
    ASSERT_TRUE(service().saveEdit(number, edited, u"李四"_s));
    EXPECT_EQ(value(u"SELECT 收货单位 FROM 销售单主表"_s).toString(), u"西城商行"_s);
    EXPECT_DOUBLE_EQ(value(u"SELECT 总金额 FROM 销售单主表"_s).toDouble(), 60);
    EXPECT_EQ(*db().column(u"SELECT 商品编号 FROM 销售单明细表"_s), QStringList{kBolt});
    // A higher smallest line number means the old lines were deleted and new ones inserted.
    // Nothing may therefore hold on to a line number across an edit.
    EXPECT_GT(value(u"SELECT MIN(销售单明细编号) FROM 销售单明细表"_s).toLongLong(), firstLine.toLongLong());
    EXPECT_EQ(log().last(), u"修改保存送货单,编号是:SE110503001"_s);
    EXPECT_EQ(test::CountRows(db(), u"业务流水"_s), 0);  // editing never touches stock

    // Shipped meanwhile (by another workstation): refused, nothing changes.
    ASSERT_TRUE(db().exec(u"UPDATE 销售单主表 SET 发货标志 = 1, 选择标志 = 1"_s));
    // Taken after the flags are set, so the comparison covers the refused edit alone.
    const QStringList before = test::DumpDatabase(db());
    const Status refused = service().saveEdit(number, note(kMain, 1), u"李四"_s);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.message, u"该送货单已经发货不能再修改!"_s);
    EXPECT_EQ(test::DumpDatabase(db()), before);
    // A number that is not stored gets its own message, distinct from the one for a shipped note,
    // and is not created by the edit.
    EXPECT_EQ(service().saveEdit(u"SE110503999"_s, note(kMain, 1), u"李四"_s).message,
              u"该送货单已经不存在, 修改没有保存!"_s);
}

// F1: the first note toggled fixes the warehouse; a note of another one is
// refused, deselecting included.
TEST_P(Sales, SelectionKeepsToOneWarehouse)
{
    const QString a1 = save(note(kMain, 1));
    const QString b1 = save(note(kBranch, 1));
    // The flag is set directly, so the note of the other warehouse is already selected before the
    // first toggle. This lets the test try to deselect it later.
    ASSERT_TRUE(db().exec(u"UPDATE 销售单主表 SET 选择标志 = 1 WHERE 销售单编号 = ?"_s, {b1}));
    // Passed in and out: empty at first, it is filled by the first successful toggle and restricts
    // the later ones. The caller has to keep it between calls.
    QString warehouse;
    // This succeeds although a note of 分仓库 is already flagged, so a toggle is judged by the
    // warehouse passed in and not by the flags in the table.
    auto selected = service().toggleSelection(a1, warehouse);
    ASSERT_TRUE(selected);
    EXPECT_TRUE(*selected);
    EXPECT_EQ(warehouse, kMain);
    // Toggling this note would take its selection away, but the warehouse is compared first. The
    // refusal leaves the flag at 1.
    auto other = service().toggleSelection(b1, warehouse);
    ASSERT_FALSE(other);
    EXPECT_EQ(other.message(), u"您选择的发货单所对应的仓库不一样, 不能这样出库!"_s);
    EXPECT_EQ(value(u"SELECT 选择标志 FROM 销售单主表 WHERE 销售单编号 = ?"_s, {b1}).toInt(), 1);
    // The result tells the new state: true after selecting, false after the same note is toggled a
    // second time.
    auto again = service().toggleSelection(a1, warehouse);
    ASSERT_TRUE(again);
    EXPECT_FALSE(*again);
}

// A set of selected notes and either the refusal it should meet or, when that is empty, a
// successful load.
struct LoadCase {
    const char* name;
    std::vector<std::pair<QString, double>> selected;  // warehouse, bolts of each selected note
    QString refusal;                                   // empty: loads
};

// What a shipment loads: the selected notes of one warehouse; nothing
// selected, or notes of two warehouses, are refused.
TEST_P(Sales, ShipmentsLoadOneWarehouse)
{
    // The numbers in the messages start at 002 because each case first saves an unselected note,
    // which takes 001. A refusal for two warehouses lists the notes under the warehouse each
    // belongs to.
    const LoadCase cases[] = {
        {"nothing selected", {}, u"没有选择要发货的送货单, 请先按F1键选择送货单再进行出库处理!"_s},
        {"two notes of one warehouse", {{kMain, 2}, {kMain, 3}}, {}},
        {"two warehouses",
         {{kMain, 2}, {kBranch, 1}},
         u"选择的送货单属于不同的发货仓库, 不能合成一张出库单出库:\n主仓库: SE110503002\n分仓库: SE110503003\n"
         u"请在发货处理中按F1键取消其他仓库的送货单的选择, 然后再进行出库处理!"_s},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the notes restarts the numbering at 001, which the fixed numbers in the cases
        // depend on.
        ASSERT_TRUE(db().exec(u"DELETE FROM 销售单主表"_s));
        ASSERT_TRUE(db().exec(u"DELETE FROM 销售单明细表"_s));
        save(note(kMain, 9));  // not selected: never loaded
        for (const auto& [warehouse, bolts] : c.selected) {
            // Each selected note carries one washer besides its bolts, so two notes should load as
            // 2 washers.
            const QString n = save(note(warehouse, bolts, 1));
            ASSERT_TRUE(db().exec(u"UPDATE 销售单主表 SET 选择标志 = 1 WHERE 销售单编号 = ?"_s, {n}));
        }
        auto load = service().loadShipment();
        if (!c.refusal.isEmpty()) {
            ASSERT_FALSE(load);
            EXPECT_EQ(load.message().toStdString(), c.refusal.toStdString());
            // A refused load has no value, so the checks below must not be reached.
            continue;
        }
        ASSERT_TRUE(load) << load.message().toStdString();
        EXPECT_EQ(load->warehouse, kMain);
        EXPECT_EQ(load->notes, (QStringList{u"SE110503002"_s, u"SE110503003"_s}));
        ASSERT_EQ(load->lines.size(), 2u);
        // Two notes of the same item make one line of their summed quantity.
        EXPECT_EQ(load->lines[0].item, kBolt);
        // 2 + 3 = 5 bolts at the average cost of 10, with the whole stock of 10 beside them. The
        // unselected note of 9 bolts would have made it 14.
        EXPECT_DOUBLE_EQ(load->lines[0].quantity, 5);
        EXPECT_DOUBLE_EQ(load->lines[0].cost, 10);
        EXPECT_DOUBLE_EQ(load->lines[0].stock, 10);
        EXPECT_EQ(load->lines[1].item, kWasher);
        EXPECT_DOUBLE_EQ(load->lines[1].quantity, 2);
    }
}

// Turns loaded lines into the lines of a stock-out note. The price is the cost and the amount is
// worked out from it, so 5 bolts at 10 give 50 and the sale price of 15 plays no part.
std::vector<NoteLine> linesOf(const ShipmentLoad& load)
{
    std::vector<NoteLine> lines;
    for (const ShipmentLoad::Line& l : load.lines)
        lines.push_back({l.item, l.name, l.packing, l.unit, l.cost, l.quantity, l.cost * l.quantity, {}, {}});
    return lines;
}

NoteHeader shipmentHeader(const ShipmentLoad& load)
{
    NoteHeader h;
    h.date = QDate(2011, 5, 3);
    h.warehouse = load.warehouse;
    h.partner = kCustomer;
    h.handler = u"张三"_s;
    // The totals are summed from the lines that linesOf also uses, so header and lines agree: 5
    // bolts and 1 washer give quantity 6 and amount 5 × 10 + 1 × 2 = 52.
    for (const ShipmentLoad::Line& l : load.lines) {
        h.quantityTotal += l.quantity;
        h.amountTotal += l.cost * l.quantity;
    }
    return h;
}

// A shipment issues what it loaded and marks exactly those notes shipped:
// a note selected after loading waits for the next one; a loaded note
// deselected meanwhile stops the shipment with nothing written.
TEST_P(Sales, ShipmentsIssueExactlyTheLoadedNotes)
{
    // The three notes get the numbers 001 to 003, and the refusal at the end names the last of
    // them.
    const QString first = save(note(kMain, 2));
    const QString second = save(note(kMain, 3, 1));
    const QString late = save(note(kMain, 1));
    select(first);
    select(second);
    auto load = service().loadShipment();
    ASSERT_TRUE(load);
    EXPECT_EQ(load->customer, kCustomer) << "the one 收货单位 of the notes";
    select(late);  // after loading

    // The numbers remembered at loading are passed in, which lets the service ship those notes and
    // leave a later selection alone.
    auto shipped = service().ship(load->notes, shipmentHeader(*load), linesOf(*load), u"管理员"_s);
    ASSERT_TRUE(shipped) << shipped.message().toStdString();
    EXPECT_EQ(*shipped, u"OL110503001"_s);
    EXPECT_EQ(*db().column(u"SELECT 销售单编号 FROM 销售单主表 WHERE 发货标志 = 1 ORDER BY 销售单编号"_s),
              (QStringList{first, second}));
    // The late note keeps its selection, so the next load picks it up without another toggle.
    EXPECT_EQ(value(u"SELECT 选择标志 FROM 销售单主表 WHERE 销售单编号 = ?"_s, {late}).toInt(), 1);
    EXPECT_EQ(value(u"SELECT 出库类型 FROM 出库单主表"_s).toString(), u"发货出库"_s);
    // 10 − (2 + 3) = 5; the one bolt of the late note has not left yet.
    EXPECT_DOUBLE_EQ(test::ReadStockRow(db(), kMain, kBolt).quantity, 5);
    EXPECT_DOUBLE_EQ(test::ReadStockRow(db(), kMain, kWasher).quantity, 4);
    EXPECT_EQ(log().last(), u"保存出库单,编号是:OL110503001"_s);
    // Three lines on the two delivery notes become two on the stock-out note, because the bolts
    // were merged when loading.
    EXPECT_EQ(test::CountRows(db(), u"出库单明细表"_s), 2);
    EXPECT_EQ(*db().column(u"SELECT 物品编号 || '/' || 部门 FROM 业务流水 ORDER BY 自动编号"_s),
              (QStringList{u"0010001/东方机械厂"_s, u"0010002/东方机械厂"_s}));
    EXPECT_DOUBLE_EQ(value(u"SELECT 出库数量 FROM 业务流水 WHERE 物品编号 = ?"_s, {kBolt}).toDouble(), 5);

    // The late note loaded, then deselected before the save.
    auto next = service().loadShipment();
    ASSERT_TRUE(next);
    // The notes just shipped are not loaded again; only the late one is.
    EXPECT_EQ(next->notes, QStringList{late});
    {
        // Notes for two customers: no 收货单位 is proposed.
        DeliveryNote other = note(kMain, 1);
        other.header.partner = u"西城商行"_s;
        const QString second = save(other);
        select(second);
        auto two = service().loadShipment();
        ASSERT_TRUE(two);
        EXPECT_EQ(two->notes.size(), 2);
        EXPECT_TRUE(two->customer.isEmpty());
        QString at;
        ASSERT_TRUE(service().toggleSelection(second, at));
    }
    QString warehouse;
    // The load held in `next` still names this note although its selection is now gone; the
    // refusal below depends on that difference.
    ASSERT_TRUE(service().toggleSelection(late, warehouse));
    const QStringList before = test::DumpDatabase(db());
    // The notes are checked again at saving, not only at loading. One note that no longer
    // qualifies stops the whole shipment, and the message names it.
    auto refused = service().ship(next->notes, shipmentHeader(*next), linesOf(*next), u"管理员"_s);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.message(),
              u"送货单SE110503003已经发货或已取消选择, 本次出库没有保存, 请关闭本窗口后重新进行发货处理!"_s);
    EXPECT_EQ(test::DumpDatabase(db()), before);
    // And with nothing loaded, nothing ships.
    EXPECT_FALSE(service().ship({}, NoteHeader{}, {}, u"管理员"_s));
}

// Two workstations ship the same selection at once: one succeeds, the
// goods leave the stock once.
TEST_P(Sales, TwoWorkstationsShipTheSelectionOnce)
{
    select(save(note(kMain, 4)));
    const test::TempDir dir;
    // The path is agreed on before the file exists; its later appearance is the signal to ship. It
    // lies in a temporary directory of its own so that no earlier run can have left it there.
    const QString go = dir.file(u"go"_s);
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int i = 0; i < 2; ++i) {
        auto p = std::make_unique<QProcess>();
        // Real processes are used, so each has its own connection and the two compete as separate
        // workstations do. The worker arguments point both at this test's database.
        p->start(QString::fromUtf8(SHIPPING_WORKER), QStringList{go} + scratch().workerArguments());
        ASSERT_TRUE(p->waitForStarted());
        workers.push_back(std::move(p));
    }
    // Both have loaded the selection before either ships.
    for (auto& p : workers) {
        QByteArray out;
        // Output can arrive in pieces, so it is collected until the word is complete. A wait that
        // brings nothing within 30 seconds ends the loop and the next assertion fails.
        while (!out.contains("loaded") && p->waitForReadyRead(30000))
            out += p->readAllStandardOutput();
        ASSERT_TRUE(out.contains("loaded")) << p->readAllStandardError().toStdString();
    }
    // Creating the empty file starts both workers. Doing it before both have reported would let
    // one ship before the other had loaded, and the contest would not take place.
    QFile flag(go);
    ASSERT_TRUE(flag.open(QIODevice::WriteOnly));
    flag.close();
    QByteArray out;
    // Either worker may win, so the outputs are put together and counted without asking which one
    // said what.
    for (auto& p : workers) {
        ASSERT_TRUE(p->waitForFinished(60000));
        // The refused worker has to end with 0 as well: losing the contest is an ordinary outcome,
        // unlike a crash or a database error.
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        out += p->readAllStandardOutput();
    }
    EXPECT_EQ(out.count("shipped "), 1) << out.toStdString();
    EXPECT_EQ(out.count("refused"), 1) << out.toStdString();
    EXPECT_EQ(test::CountRows(db(), u"出库单主表"_s), 1);
    // One journal row and 10 − 4 = 6 bolts left show that the goods were issued once; a double
    // issue would leave 2.
    EXPECT_EQ(test::CountRows(db(), u"业务流水"_s), 1);
    EXPECT_DOUBLE_EQ(test::ReadStockRow(db(), kMain, kBolt).quantity, 6);
}

// A criterion and the exact rows it should give, in order. The criteria are filled as first day,
// last day, customer, warehouse and summary; an empty text does not restrict.
struct StatisticsCase {
    const char* name;
    DeliveredCriteria criteria;
    QStringList rows;  // customer/item/warehouse/quantity/amount
};

// The delivered statistics count shipped notes only, both days included.
TEST_P(Sales, DeliveredStatisticsCountShippedNotes)
{
    // Saves a note and, if asked, sets its shipped flag directly. No stock is issued, so the
    // quantities here need not fit the stock.
    const auto at = [&](QDate date, const QString& customer, const QString& warehouse, double bolts, double washers,
                        bool shipped) {
        DeliveryNote n = note(warehouse, bolts, washers);
        n.header.date = date;
        n.header.partner = customer;
        const QString number = save(n);
        if (shipped) {
            ASSERT_TRUE(db().exec(u"UPDATE 销售单主表 SET 发货标志 = 1, 选择标志 = 1 WHERE 销售单编号 = ?"_s, {number}));
        }
    };
    // Two notes lie exactly on the first and the last day, and the one of 31 March lies a day
    // outside, so an error at either end changes the sums.
    at({2011, 4, 1}, kCustomer, kMain, 2, 1, true);
    at({2011, 4, 30}, kCustomer, kMain, 3, 0, true);
    at({2011, 4, 15}, u"西城商行"_s, kBranch, 1, 0, true);
    at({2011, 4, 20}, kCustomer, kMain, 7, 0, false);  // not shipped
    at({2011, 3, 31}, kCustomer, kMain, 5, 0, true);   // before the days
    // Rows are grouped by customer, item and warehouse: 2 + 3 = 5 bolts at 15 give 75 over the
    // month, while 30 April alone gives 3 and 45.
    const StatisticsCase cases[] = {
        {"all customers",
         {{2011, 4, 1}, {2011, 4, 30}},
         {u"东方机械厂/0010001/主仓库/5/75"_s, u"东方机械厂/0010002/主仓库/1/3"_s, u"西城商行/0010001/分仓库/1/15"_s}},
        {"one customer", {{2011, 4, 1}, {2011, 4, 30}, u"西城商行"_s}, {u"西城商行/0010001/分仓库/1/15"_s}},
        {"one warehouse",
         {{2011, 4, 1}, {2011, 4, 30}, {}, kMain},
         {u"东方机械厂/0010001/主仓库/5/75"_s, u"东方机械厂/0010002/主仓库/1/3"_s}},
        {"a summary nobody used", {{2011, 4, 1}, {2011, 4, 30}, {}, {}, u"合同B"_s}, {}},
        {"one day", {{2011, 4, 30}, {2011, 4, 30}}, {u"东方机械厂/0010001/主仓库/3/45"_s}},
    };
    for (const StatisticsCase& c : cases) {
        SCOPED_TRACE(c.name);
        const OrderedQuery q = DeliveredStatisticsQuery(db().dialect(), c.criteria);
        // The complete ordered form of the query is run, since the expected rows are compared in
        // sequence.
        const ListQuery whole = q.ordered();
        Query rows(db(), whole.sql);
        ASSERT_TRUE(rows.exec(whole.values));
        QStringList got;
        while (rows.next())
            got << u"%1/%2/%3/%4/%5"_s.arg(rows.text(u"收货单位"_s), rows.text(u"商品编号"_s), rows.text(u"发货仓库"_s))
                       .arg(rows.number(u"物料品数量合计"_s))
                       .arg(rows.number(u"金额总计"_s));
        EXPECT_EQ(got, c.rows);
    }
}

// Customer numbers follow the greatest stored one, are made at saving,
// stop at 9999 and never repeat; a customer needs a name.
TEST_P(Sales, CustomerNumbers)
{
    // Who acts and when, handed to each change of the customer table.
    const Actor who{u"管理员"_s, clock.now()};
    // An empty table starts at 0001. Asking reserves nothing: the first customer added below still
    // gets this number.
    EXPECT_EQ(*NextCustomerNumber(db()), u"0001"_s);
    for (int i = 1; i <= 9; ++i)
        ASSERT_TRUE(AddCustomer(db(), {{u"客户名称"_s, u"客户%1"_s.arg(i)}}, who));
    // The number is counted as a number and padded to four digits, so 0009 is followed by 0010.
    EXPECT_EQ(*NextCustomerNumber(db()), u"0010"_s);
    // The blanks around the name are cut off before storing, which the comparison with kCustomer
    // proves.
    auto tenth = AddCustomer(db(), {{u"客户名称"_s, u" 东方机械厂 "_s}, {u"联系人"_s, u"赵六"_s}}, who);
    ASSERT_TRUE(tenth);
    EXPECT_EQ(*tenth, u"0010"_s);
    EXPECT_EQ(value(u"SELECT 客户名称 FROM 客户信息表 WHERE 客户编号 = '0010'"_s).toString(), kCustomer);
    EXPECT_EQ(log().last(), u"保存客户信息,编号是:0010"_s);

    // A name of blanks alone counts as no name, because it is empty once trimmed.
    auto unnamed = AddCustomer(db(), {{u"客户名称"_s, u"  "_s}}, who);
    ASSERT_FALSE(unnamed);
    EXPECT_EQ(unnamed.message(), u"请输入客户名称后再保存!"_s);
    // The table refuses a number twice.
    EXPECT_FALSE(db().insert(u"客户信息表"_s, {{u"客户编号"_s, u"0010"_s}, {u"客户名称"_s, u"重复"_s}}));

    ASSERT_TRUE(UpdateCustomer(db(), u"0010"_s, {{u"客户名称"_s, u"东方机械"_s}, {u"联系人"_s, u"钱七"_s}}, who));
    EXPECT_EQ(value(u"SELECT 联系人 FROM 客户信息表 WHERE 客户编号 = '0010'"_s).toString(), u"钱七"_s);

    // Storing the last number directly saves adding thousands of customers. The numbers between
    // 0010 and 9999 are free, yet the next addition is refused, so gaps are not filled.
    ASSERT_TRUE(db().insert(u"客户信息表"_s, {{u"客户编号"_s, u"9999"_s}, {u"客户名称"_s, u"最后"_s}}));
    const qlonglong before = test::CountRows(db(), u"客户信息表"_s);
    auto past = AddCustomer(db(), {{u"客户名称"_s, u"多余"_s}}, who);
    ASSERT_FALSE(past);
    EXPECT_EQ(past.message(), u"客户编号已经用完(最多9999个),不能再增加."_s);
    EXPECT_EQ(test::CountRows(db(), u"客户信息表"_s), before);

    // The customer is found by number, while the name passed along is what the log row records.
    ASSERT_TRUE(DeleteCustomer(db(), u"0010"_s, u"东方机械"_s, who));
    EXPECT_EQ(log().last(), u"删除客户信息,客户名称是:东方机械"_s);
    EXPECT_EQ(test::CountRows(db(), u"客户信息表"_s, u"客户编号 = '0010'"_s), 0);
}

// Parameterised tests run only when their suite is instantiated, which this line does; without it
// the tests above would compile and not be executed.
KESTROVA_ON_EVERY_ENGINE(Sales);

}  // namespace
}  // namespace kestrova
