/*
 * Posts whole notes through NotePoster and checks everything a save touches: header, lines, stock
 * rows, journal and operation log. Each test seeds stock for one or two items, builds a NoteHeader
 * and NoteLines, calls post, and reads the tables back under the number it returned. A save is all
 * or nothing, so the refusal tests also check that no trace is left in the database. The clock is
 * fixed and differs from the note's own date, which shows which of the two each stored value
 * follows.
 */
#include "stock/NotePosting.h"
#include "stock/NoteRules.h"
#include "support/EngineTest.h"
#include "support/Fixtures.h"

#include "values/Rounding.h"
#include "values/StoredDate.h"

#include <gtest/gtest.h>
#include <limits>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

// One day after kNoteDate: note numbers carry this day as 110503, while header and journal rows
// carry the note's date.
const QDate kToday(2011, 5, 3);
const QDate kNoteDate(2011, 5, 2);
const QString kMain = u"主仓库"_s;
const QString kBranch = u"分仓库"_s;
const QString kItem = u"0010001"_s;

// The journal row expected from one movement. A movement fills either the in pair or the out pair
// and leaves the other at 0; a return uses the pair of the note it reverses, with negative values.
struct Journal {
    QString warehouse;
    QString business;
    double inQuantity, inAmount, outQuantity, outAmount;
    QString department;
    QString source;
    // The balance of the row's own warehouse right after the movement.
    double stockAfter, amountAfter;
};

// The journal rows are listed in the order they are written; an empty list means the note moves no
// stock.
struct PostingCase {
    const char* name;
    NoteKind kind;
    std::vector<Journal> journal;
    double mainAfter;    // stock of the item in 主仓库 after the note
    double branchAfter;  // in 分仓库 (no row: 0)
};

// One line of q = 2, p = 3, a = 6 against a stock of 10 costing 100.
const PostingCase kCases[] = {
    {"stock-in", NoteKind::StockIn, {{kMain, u"物品入库"_s, 2, 6, 0, 0, u"对方单位"_s, u"入库单"_s, 12, 106}}, 12, 0},
    {"stock-out", NoteKind::StockOut, {{kMain, u"物品出库"_s, 0, 0, 2, 6, u"对方单位"_s, u"出库单"_s, 8, 94}}, 8, 0},
    {"transfer",
     NoteKind::Transfer,
     {{kMain, u"物品出库"_s, 0, 0, 2, 6, kMain, u"调拨单"_s, 8, 94},
      {kBranch, u"物品入库"_s, 2, 6, 0, 0, kMain, u"调拨单"_s, 2, 6}},
     8,
     2},
    {"direct issue", NoteKind::DirectIssue, {}, 10, 0},
    {"return to supplier",
     NoteKind::ReturnToSupplier,
     {{kMain, u"物品入库"_s, -2, -6, 0, 0, u"对方单位"_s, u"入库退出单"_s, 8, 94}},
     8,
     0},
    {"return to stock",
     NoteKind::ReturnToStock,
     {{kMain, u"物品出库"_s, 0, 0, -2, -6, u"对方单位"_s, u"出库退回单"_s, 12, 106}},
     12,
     0},
    {"stock-take profit",
     NoteKind::StockTakeProfit,
     {{kMain, u"物品入库"_s, 2, 6, 0, 0, u"盘点仓库"_s, u"盘盈盘损单"_s, 12, 106}},
     12,
     0},
    {"stock-take loss",
     NoteKind::StockTakeLoss,
     {{kMain, u"物品出库"_s, 0, 0, 2, 6, u"盘点"_s, u"盘盈盘损单"_s, 8, 94}},
     8,
     0},
    {"outsourcing issue",
     NoteKind::OutsourcingIssue,
     {{kMain, u"外委加工出库"_s, 0, 0, 2, 6, u"对方单位"_s, u"委外加工出库单"_s, 8, 94}},
     8,
     0},
    {"outsourcing receipt",
     NoteKind::OutsourcingReceipt,
     {{kMain, u"委托物品入库"_s, 2, 6, 0, 0, u"对方单位"_s, u"委外加工入库单"_s, 12, 106}},
     12,
     0},
};

class Posting : public test::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The master says 螺栓 M8 and 盒 while line() says 名称 and 个, so a stored description shows
        // which of the two it came from.
        test::AddItem(db(), {kItem, u"螺栓 M8"_s, u"盒"_s, 3.0, u"华丰"_s, u"五金"_s, u"100个/盒"_s});
        // Has no stock row until a test adds one.
        test::AddItem(db(), {u"0010002"_s, u"垫片"_s, u"片"_s, 0.2});
    }

    // One header serves every kind of note. The destination is filled in throughout, though the
    // stock and journal expectations use it just for the transfer.
    NoteHeader header() const
    {
        NoteHeader h;
        h.date = kNoteDate;
        h.warehouse = kMain;
        h.destination = kBranch;
        h.partner = u"对方单位"_s;
        h.summary = u"工程A"_s;
        h.handler = u"张三"_s;
        return h;
    }

    // The amount is the plain product, unrounded; tests with fractions that matter set a rounded
    // one afterwards.
    static NoteLine line(const QString& item, double quantity, double price, const QString& unit = u"个"_s)
    {
        return {item, u"名称"_s, u"规格"_s, unit, price, quantity, quantity * price, u"备注"_s, {}};
    }

    FixedClock clock{QDateTime(kToday, QTime(14, 30, 5))};
};

TEST_P(Posting, EachNoteKindMovesStockAndWritesItsJournalRows)
{
    for (const PostingCase& c : kCases) {
        // Header and line tables are not emptied, so numbering may go on from an earlier case.
        // That is why the number is checked by its prefix and rows are counted by number.
        for (const QString& table : {u"物品库存表"_s, u"业务流水"_s, u"操作流水表"_s})
            ASSERT_TRUE(db().exec(u"DELETE FROM "_s + table));
        test::AddStockRow(db(), kMain, kItem, 10, 100, 10);
        const NoteType& type = NoteTypeOf(c.kind);

        NotePoster poster(db(), clock);
        auto number = poster.post(c.kind, header(), {line(kItem, 2, 3)}, u"管理员"_s);
        ASSERT_TRUE(number) << c.name << ": " << number.message().toStdString();
        // The date in the number is the clock's day; the note's date would give 110502.
        EXPECT_TRUE(number->startsWith(type.prefix + u"110503"_s)) << c.name;

        // Each kind names its own table and number column, so one query covers all kinds; the name
        // is quoted because it is built into the SQL.
        EXPECT_EQ(test::CountRows(db(), type.headerTable, QuoteName(type.numberColumn) + u" = ?"_s, {*number}), 1)
            << c.name;
        EXPECT_EQ(test::CountRows(db(), type.lineTable, QuoteName(type.numberColumn) + u" = ?"_s, {*number}), 1)
            << c.name;
        EXPECT_EQ(test::CountRows(db(), u"操作流水表"_s, u"业务内容 = ?"_s, {type.logSentence + *number}), 1)
            << c.name;

        // Sorted by 自动编号 to get the order of writing: a transfer writes the issue from the source
        // first, then the receipt.
        Query q(db(), u"SELECT * FROM 业务流水 ORDER BY 自动编号"_s);
        ASSERT_TRUE(q.exec());
        for (const Journal& j : c.journal) {
            ASSERT_TRUE(q.next()) << c.name;
            EXPECT_EQ(q.text(u"仓库"_s), j.warehouse) << c.name;
            EXPECT_EQ(q.text(u"业务名称"_s), j.business) << c.name;
            EXPECT_EQ(q.number(u"入库数量"_s), j.inQuantity) << c.name;
            EXPECT_EQ(q.number(u"入库金额"_s), j.inAmount) << c.name;
            EXPECT_EQ(q.number(u"出库数量"_s), j.outQuantity) << c.name;
            EXPECT_EQ(q.number(u"出库金额"_s), j.outAmount) << c.name;
            EXPECT_EQ(q.text(u"部门"_s), j.department) << c.name;
            EXPECT_EQ(q.text(u"单据来源"_s), j.source) << c.name;
            EXPECT_EQ(q.number(u"当时库存"_s), j.stockAfter) << c.name;
            EXPECT_EQ(q.number(u"当时金额"_s), j.amountAfter) << c.name;
            EXPECT_EQ(q.text(u"单据编号"_s), *number) << c.name;
            EXPECT_EQ(FromStored(q.value(u"日期"_s)).date(), kNoteDate) << c.name;
            EXPECT_EQ(q.text(u"备注"_s), u"工程A"_s) << c.name;
            EXPECT_EQ(q.text(u"经办人"_s), u"张三"_s) << c.name;
            EXPECT_EQ(q.number(u"物品单价"_s), 3.0) << c.name;
            // Descriptions in the journal come from the item master.
            EXPECT_EQ(q.text(u"物品名称"_s), u"螺栓 M8"_s) << c.name;
            EXPECT_EQ(q.text(u"物品单位"_s), u"盒"_s) << c.name;
            EXPECT_EQ(q.text(u"品牌"_s), u"华丰"_s) << c.name;
            EXPECT_EQ(q.text(u"物品类别"_s), u"五金"_s) << c.name;
            EXPECT_EQ(q.text(u"物品规格"_s), u"100个/盒"_s) << c.name;
        }
        // For the direct issue the loop above does not run, so this is the check that it wrote no
        // journal row.
        EXPECT_FALSE(q.next()) << c.name << ": more journal rows than expected";

        EXPECT_EQ(test::ReadStockRow(db(), kMain, kItem).quantity, c.mainAfter) << c.name;
        const test::StockRow branch = test::ReadStockRow(db(), kBranch, kItem);
        EXPECT_EQ(branch.quantity, c.branchAfter) << c.name;
        // Of these cases the transfer alone creates a row in 分仓库. Its unit is the line's 个, while
        // the journal row for the same movement shows the master's 盒.
        if (branch.found) {
            EXPECT_EQ(branch.unit, u"个"_s) << c.name << ": a created row takes the line's unit";
        }
    }
}

// The header and line rows hold what the window gave, under the number made at save time.
// A header column the caller names among the others is written once, with
// the caller's value (the stock-out's 出库用途 is the 摘要 unless given).
TEST_P(Posting, AColumnNamedAmongTheOthersIsWrittenOnceWithItsValue)
{
    test::AddStockRow(db(), kMain, kItem, 10, 100, 10);
    NoteHeader h = header();
    // 制单人 is given twice, here and among the others below. The value among the others wins, and
    // the column must not appear twice in the insert.
    h.maker = u"管理员"_s;
    h.others = {{u"出库用途"_s, u"设备维修"_s}, {u"制单人"_s, u"张三"_s}, {u"出库类型"_s, u"其他领用"_s}};
    auto number = NotePoster(db(), clock).post(NoteKind::StockOut, h, {line(kItem, 1, 10)}, u"管理员"_s);
    ASSERT_TRUE(number) << number.message().toStdString();
    Query head(db(), u"SELECT 出库用途, 制单人, 出库类型, 摘要 FROM 出库单主表"_s);
    ASSERT_TRUE(head.exec() && head.next());
    EXPECT_EQ(head.text(u"出库用途"_s), u"设备维修"_s);
    EXPECT_EQ(head.text(u"制单人"_s), u"张三"_s);
    EXPECT_EQ(head.text(u"出库类型"_s), u"其他领用"_s);
    // The summary still fills its own column although 出库用途, which it would otherwise fill too, was
    // given separately.
    EXPECT_EQ(head.text(u"摘要"_s), u"工程A"_s);
}

// The notes that issue from stock, against the stock on hand as it stands
// inside the save: 10 units costing 100 in 主仓库 (or no row), one line at
// the row's average cost of 10. A refused note writes nothing.
TEST_P(Posting, IssuesAreCheckedAgainstTheStockOnHand)
{
    const QString outOver = u"您的出库单中有一项物品出库数量大于库存数量, 不能保存!"_s;
    const QString transferOver = u"您的调拨单中有一项物品调拨出库数量大于库存数量, 不能保存!"_s;
    // The check works on the stored precision of three decimals. Taking 10.0004 from 10 leaves
    // -0.0004, which rounds to 0 and passes; 10.0006 leaves -0.0006, which rounds to -0.001 and is
    // refused. In the accepted case the cost still falls by 100.004, to -0.004.
    const struct {
        const char* name;
        NoteKind kind;
        bool stockRow;     // 主仓库 holds 10 costing 100
        double quantity;
        QString refusal;   // empty: saved
        // For a refused note these are the starting figures; where there was no row they are the
        // zeros of a row that was not found.
        double mainAfter, costAfter, averageAfter;
    } cases[] = {
        {"stock-out from a stock row", NoteKind::StockOut, true, 4, {}, 6, 60, 10},
        {"stock-out of all the stock", NoteKind::StockOut, true, 10, {}, 0, 0, 10},
        {"stock-out 0.0004 above stock", NoteKind::StockOut, true, 10.0004, {}, 0, -0.004, 10},
        {"stock-out 0.0006 above stock", NoteKind::StockOut, true, 10.0006, outOver, 10, 100, 10},
        {"stock-out without a stock row", NoteKind::StockOut, false, 1, outOver, 0, 0, 0},
        {"stock-out of a negative quantity without a row", NoteKind::StockOut, false, -2, {}, 2, 20, 10},
        {"transfer from a stock row", NoteKind::Transfer, true, 4, {}, 6, 60, 10},
        {"transfer of all the stock", NoteKind::Transfer, true, 10, {}, 0, 0, 10},
        {"transfer 0.0004 above stock", NoteKind::Transfer, true, 10.0004, {}, 0, -0.004, 10},
        {"transfer 0.0006 above stock", NoteKind::Transfer, true, 10.0006, transferOver, 10, 100, 10},
        {"transfer without a stock row", NoteKind::Transfer, false, 1, transferOver, 0, 0, 0},
        {"direct issue beyond any stock", NoteKind::DirectIssue, true, 50, {}, 10, 100, 10},
    };
    for (const auto& c : cases) {
        // The note tables are emptied too, because the counts below are of whole tables and not of
        // one number.
        for (const QString& table : {u"物品库存表"_s, u"业务流水"_s, u"操作流水表"_s, u"出库单主表"_s, u"出库单明细表"_s,
                                     u"调拨单主表"_s, u"调拨单明细表"_s, u"直拨单主表"_s, u"直拨单明细表"_s})
            ASSERT_TRUE(db().exec(u"DELETE FROM "_s + table));
        if (c.stockRow)
            test::AddStockRow(db(), kMain, kItem, 10, 100, 10);
        const NoteType& type = NoteTypeOf(c.kind);
        NoteLine l = line(kItem, c.quantity, 10);
        // Takes the product to money precision, as a caller would: 10.0004 units at 10 give
        // 100.004.
        l.amount = RoundMoney(c.quantity * 10);
        auto number = NotePoster(db(), clock).post(c.kind, header(), {l}, u"管理员"_s);

        const test::StockRow main = test::ReadStockRow(db(), kMain, kItem);
        if (!c.refusal.isEmpty()) {
            ASSERT_FALSE(number) << c.name;
            EXPECT_EQ(number.message(), c.refusal) << c.name;
            EXPECT_EQ(test::CountRows(db(), type.headerTable), 0) << c.name;
            EXPECT_EQ(test::CountRows(db(), type.lineTable), 0) << c.name;
            EXPECT_EQ(test::CountRows(db(), u"业务流水"_s), 0) << c.name;
            EXPECT_EQ(test::CountRows(db(), u"操作流水表"_s), 0) << c.name;
            // A refused issue must not leave behind an empty stock row made on the way.
            EXPECT_EQ(test::CountRows(db(), u"物品库存表"_s), c.stockRow ? 1 : 0) << c.name;
        } else {
            ASSERT_TRUE(number) << c.name << ": " << number.message().toStdString();
            EXPECT_EQ(test::CountRows(db(), type.lineTable), 1) << c.name;
            // With one line, each movement of the type gives one journal row: one for a stock-out,
            // two for a transfer and none for a direct issue.
            EXPECT_EQ(test::CountRows(db(), u"业务流水"_s), static_cast<qlonglong>(type.movements.size())) << c.name;
        }
        // A row is there if it was seeded or if an accepted note moved stock. A direct issue does
        // not move any, so it would not create one.
        EXPECT_EQ(main.found, c.stockRow || (c.refusal.isEmpty() && c.kind != NoteKind::DirectIssue)) << c.name;
        EXPECT_DOUBLE_EQ(main.quantity, c.mainAfter) << c.name;
        EXPECT_NEAR(main.cost, c.costAfter, 1e-9) << c.name;
        EXPECT_DOUBLE_EQ(main.averageCost, c.averageAfter) << c.name;
    }
}

// The returns and the stock-take against 10 units costing 100 in 主仓库:
// the stock row each leaves and the journal row it writes (the returns in
// the column pair of the note they reverse, with negative values).
TEST_P(Posting, ReturnsAndStockTakeMoveStockAsTheirRulesSay)
{
    // The amount sets the cost left behind. Returning 4 units at 12 takes 48 from 100, so 6 units
    // remain at 52 / 6, about 8.67, although they stood at 10 before.
    const struct {
        const char* name;
        NoteKind kind;
        double quantity, price;
        double stockAfter, costAfter, averageAfter;
        const char* business;
        double inQuantity, inAmount, outQuantity, outAmount;
        const char* department;
        const char* source;
    } cases[] = {
        // 4 back to the supplier at 12: the row loses exactly 48.
        {"return to supplier", NoteKind::ReturnToSupplier, 4, 12, 6, 52, 52.0 / 6, "物品入库", -4, -48, 0, 0, "对方单位",
         "入库退出单"},
        // 5 back into stock at the average cost: the average stays.
        {"return to stock", NoteKind::ReturnToStock, 5, 10, 15, 150, 10, "物品出库", 0, 0, -5, -50, "对方单位",
         "出库退回单"},
        {"stock-take profit", NoteKind::StockTakeProfit, 2, 10, 12, 120, 10, "物品入库", 2, 20, 0, 0, "盘点仓库",
         "盘盈盘损单"},
        // A loss above the book quantity is not refused: the stock goes negative.
        {"stock-take loss above the book", NoteKind::StockTakeLoss, 13, 10, -3, -30, 10, "物品出库", 0, 0, 13, 130, "盘点",
         "盘盈盘损单"},
    };
    for (const auto& c : cases) {
        for (const QString& table : {u"物品库存表"_s, u"业务流水"_s})
            ASSERT_TRUE(db().exec(u"DELETE FROM "_s + table));
        // Every case starts from the same row, so the expected figures do not build on each other.
        test::AddStockRow(db(), kMain, kItem, 10, 100, 10);
        NoteLine l = line(kItem, c.quantity, c.price);
        l.amount = RoundMoney(c.quantity * c.price);
        auto number = NotePoster(db(), clock).post(c.kind, header(), {l}, u"管理员"_s);
        ASSERT_TRUE(number) << c.name << ": " << number.message().toStdString();

        const test::StockRow row = test::ReadStockRow(db(), kMain, kItem);
        EXPECT_DOUBLE_EQ(row.quantity, c.stockAfter) << c.name;
        EXPECT_DOUBLE_EQ(row.cost, c.costAfter) << c.name;
        EXPECT_DOUBLE_EQ(row.averageCost, c.averageAfter) << c.name;
        Query j(db(), u"SELECT * FROM 业务流水"_s);
        ASSERT_TRUE(j.exec() && j.next()) << c.name;
        EXPECT_EQ(j.text(u"业务名称"_s), QString::fromUtf8(c.business)) << c.name;
        EXPECT_EQ(j.number(u"入库数量"_s), c.inQuantity) << c.name;
        EXPECT_EQ(j.number(u"入库金额"_s), c.inAmount) << c.name;
        EXPECT_EQ(j.number(u"出库数量"_s), c.outQuantity) << c.name;
        EXPECT_EQ(j.number(u"出库金额"_s), c.outAmount) << c.name;
        EXPECT_EQ(j.text(u"部门"_s), QString::fromUtf8(c.department)) << c.name;
        EXPECT_EQ(j.text(u"单据来源"_s), QString::fromUtf8(c.source)) << c.name;
        // The balance in the journal is the one after the movement, the same as in the stock row.
        EXPECT_DOUBLE_EQ(j.number(u"当时库存"_s), c.stockAfter) << c.name;
        EXPECT_FALSE(j.next()) << c.name;
    }
}

// A return to the supplier above the stock on hand is refused inside the
// save with the note's message, and nothing is written.
TEST_P(Posting, AReturnToTheSupplierAboveStockIsRefused)
{
    test::AddStockRow(db(), kMain, kItem, 3, 30, 10);
    // 3 - 3.0006 rounds to -0.001 at three decimals, just enough to count as above stock.
    auto number = NotePoster(db(), clock).post(NoteKind::ReturnToSupplier, header(), {line(kItem, 3.0006, 10)}, u"管理员"_s);
    ASSERT_FALSE(number);
    EXPECT_EQ(number.message(), u"您的入库退出单中有一项物品退出数量大于库存数量, 不能保存!"_s);
    EXPECT_EQ(test::CountRows(db(), u"入库退出单主表"_s), 0);
    EXPECT_EQ(test::CountRows(db(), u"业务流水"_s), 0);
    // The goods go back out of stock, so the seeded 3 units must still be there.
    EXPECT_EQ(test::ReadStockRow(db(), kMain, kItem).quantity, 3);
}

// A transfer into a warehouse that holds the item blends the source's
// cost into the destination's average; both journal rows name the source
// and carry their own warehouse's balance.
TEST_P(Posting, ATransferBlendsTheDestinationsAverageCost)
{
    test::AddStockRow(db(), kMain, kItem, 10, 100, 10);
    // An average of 2.5 against the source's 10 makes the blend visible.
    test::AddStockRow(db(), kBranch, kItem, 2, 5, 2.5);
    auto number = NotePoster(db(), clock).post(NoteKind::Transfer, header(), {line(kItem, 3, 10)}, u"管理员"_s);
    ASSERT_TRUE(number) << number.message().toStdString();
    const test::StockRow branch = test::ReadStockRow(db(), kBranch, kItem);
    // 2 + 3 units and 5 + 3 * 10 in cost.
    EXPECT_EQ(branch.quantity, 5);
    EXPECT_EQ(branch.cost, 35);
    EXPECT_DOUBLE_EQ(branch.averageCost, 7) << "(5 + 30) / (2 + 3)";
    Query q(db(), u"SELECT 仓库, 部门, 当时库存, 当时金额 FROM 业务流水 ORDER BY 自动编号"_s);
    ASSERT_TRUE(q.exec());
    const struct {
        QString warehouse;
        double balance, amount;
    } rows[] = {{kMain, 7, 70}, {kBranch, 5, 35}};
    for (const auto& r : rows) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.text(u"仓库"_s), r.warehouse);
        // Checked for both rows: the receiving one names the source here as well, not itself.
        EXPECT_EQ(q.text(u"部门"_s), kMain);
        EXPECT_EQ(q.number(u"当时库存"_s), r.balance);
        EXPECT_EQ(q.number(u"当时金额"_s), r.amount);
    }
}

// Whichever way a transfer comes in, its two warehouses must differ: one
// into its own source is refused and writes nothing.
TEST_P(Posting, ATransferIntoItsOwnSourceIsRefused)
{
    test::AddStockRow(db(), kMain, kItem, 10, 100, 10);
    // The second name has spaces around it and must still count as the same warehouse, so the
    // comparison cannot be on the raw text.
    for (const QString& destination : {kMain, u" "_s + kMain + u" "_s}) {
        NoteHeader h = header();
        h.destination = destination;
        auto number = NotePoster(db(), clock).post(NoteKind::Transfer, h, {line(kItem, 3, 10)}, u"管理员"_s);
        ASSERT_FALSE(number);
        EXPECT_EQ(number.message(), u"调出仓库,调入仓库不能一样!"_s);
    }
    EXPECT_EQ(test::CountRows(db(), u"调拨单主表"_s), 0);
    EXPECT_EQ(test::CountRows(db(), u"业务流水"_s), 0);
    // Reading the source once after both attempts is enough, since neither may move anything.
    EXPECT_EQ(test::ReadStockRow(db(), kMain, kItem).quantity, 10);
}

// The columns a note type stores of the note itself are the posting
// service's, whichever way the note comes and whatever it gave: the
// stock-take's kind, the outsourcing receipt's due date and figures.
TEST_P(Posting, ColumnsANoteTypeStoresOfTheNoteItselfAreFilledByThePoster)
{
    test::AddStockRow(db(), kMain, kItem, 10, 100, 10);
    NotePoster poster(db(), clock);
    // Both kinds write to the same header table, so this word is what tells a profit from a loss
    // there.
    for (const auto& [kind, word] : {std::pair{NoteKind::StockTakeProfit, u"盘盈"_s},
                                     std::pair{NoteKind::StockTakeLoss, u"盘损"_s}}) {
        NoteHeader h = header();
        h.quantityTotal = 2;
        // A wrong word is given on purpose. The poster's own value replaces it, unlike the
        // stock-out's 出库用途, where the caller's value is kept.
        h.others = {{u"盘点盈状态"_s, u"别的"_s}};
        auto number = poster.post(kind, h, {line(kItem, 2, 10)}, u"管理员"_s);
        ASSERT_TRUE(number) << number.message().toStdString();
        EXPECT_EQ(test::Scalar(db(), u"SELECT 盘点盈状态 FROM 盘损盈单主表 WHERE 盘损盈单编号 = ?"_s, {*number}).toString(),
                  word);
    }
    // Neither a due date nor due and received figures are given. The date has to come from the
    // note's date and both figures from the quantity total of 4.
    NoteHeader receipt = header();
    receipt.quantityTotal = 4;
    auto number = poster.post(NoteKind::OutsourcingReceipt, receipt, {line(kItem, 4, 2)}, u"管理员"_s);
    ASSERT_TRUE(number) << number.message().toStdString();
    const QString row = u"FROM 委托加工入库单主表 WHERE 外委加工单编号 = ?"_s;
    EXPECT_EQ(FromStored(test::Scalar(db(), u"SELECT 应收日期 "_s + row, {*number})).date(), kNoteDate);
    EXPECT_DOUBLE_EQ(test::Scalar(db(), u"SELECT 应收数量 "_s + row, {*number}).toDouble(), 4);
    EXPECT_DOUBLE_EQ(test::Scalar(db(), u"SELECT 实收数量 "_s + row, {*number}).toDouble(), 4);
}

// An outsourcing issue's goods cannot be due back before they leave.
TEST_P(Posting, AnOutsourcingIssueDueBeforeItsDateIsRefused)
{
    test::AddStockRow(db(), kMain, kItem, 10, 100, 10);
    NoteHeader h = header();
    // One day before the note's date, the nearest date that has to be refused.
    CompleteOutsourcingIssue(h, kNoteDate.addDays(-1));
    auto number = NotePoster(db(), clock).post(NoteKind::OutsourcingIssue, h, {line(kItem, 1, 10)}, u"管理员"_s);
    ASSERT_FALSE(number);
    EXPECT_EQ(number.message(), u"收料日期不正确,请重新输入!!"_s);
    EXPECT_EQ(test::CountRows(db(), u"委托加工单主表"_s), 0);
    EXPECT_EQ(test::ReadStockRow(db(), kMain, kItem).quantity, 10);

    // Starts from a new header, so nothing of the refused date is carried over.
    h = header();
    CompleteOutsourcingIssue(h, kNoteDate);
    auto sameDay = NotePoster(db(), clock).post(NoteKind::OutsourcingIssue, h, {line(kItem, 1, 10)}, u"管理员"_s);
    // The limit is inclusive: goods due back on the day of the note are accepted.
    EXPECT_TRUE(sameDay) << sameDay.message().toStdString();
}

// Several lines: the first line above its stock refuses the whole note,
// lines before it included.
TEST_P(Posting, ALineAboveItsStockRefusesTheWholeNote)
{
    test::AddStockRow(db(), kMain, kItem, 10, 100, 10);
    // One unit on hand against the two asked for below, so the second line is the one that fails.
    test::AddStockRow(db(), kMain, u"0010002"_s, 1, 0.2, 0.2);
    // The first line alone would pass, leaving 10 - 4 = 6. It comes first so that its movement has
    // to be undone when the second is refused.
    auto number = NotePoster(db(), clock).post(NoteKind::StockOut, header(),
                                               {line(kItem, 4, 10), line(u"0010002"_s, 2, 0.2)}, u"管理员"_s);
    ASSERT_FALSE(number);
    EXPECT_EQ(number.message(), u"您的出库单中有一项物品出库数量大于库存数量, 不能保存!"_s);
    EXPECT_EQ(test::ReadStockRow(db(), kMain, kItem).quantity, 10) << "the first line was not kept";
    EXPECT_EQ(test::CountRows(db(), u"出库单明细表"_s), 0);
    EXPECT_EQ(test::CountRows(db(), u"业务流水"_s), 0);
}

TEST_P(Posting, HeaderAndLinesAreWrittenUnderTheStoredNumber)
{
    NoteHeader h = header();
    // The totals are stored as the header gives them; here they agree with the lines, 5 + 2 units
    // and 17.5 + 4 in amount.
    h.quantityTotal = 7.0;
    h.amountTotal = 21.5;
    h.maker = u"管理员"_s;
    h.secondSigner = u"李四"_s;
    h.others = {{u"入库类型"_s, u"采购入库"_s}};
    NotePoster poster(db(), clock);
    auto number = poster.post(NoteKind::StockIn, h, {line(kItem, 5, 3.5), line(u"0010002"_s, 2, 2)}, u"管理员"_s);
    ASSERT_TRUE(number) << number.message().toStdString();
    // The number is the type's prefix, the clock's day as yymmdd, and a counter of three digits
    // that starts at 001 each day.
    EXPECT_EQ(*number, u"IL110503001"_s);

    Query head(db(), u"SELECT * FROM 入库单主表"_s);
    ASSERT_TRUE(head.exec());
    ASSERT_TRUE(head.next());
    EXPECT_EQ(head.text(u"入库单编号"_s), *number);
    // The header keeps the note's date at midnight, without the time of saving.
    EXPECT_EQ(FromStored(head.value(u"入库日期"_s)), QDateTime(kNoteDate, QTime(0, 0)));
    EXPECT_EQ(head.text(u"交货单位"_s), u"对方单位"_s);
    EXPECT_EQ(head.text(u"收料仓库"_s), kMain);
    EXPECT_EQ(head.text(u"摘要"_s), u"工程A"_s);
    EXPECT_EQ(head.text(u"经办人"_s), u"张三"_s);
    EXPECT_EQ(head.number(u"入库总数量"_s), 7.0);
    EXPECT_EQ(head.number(u"总金额"_s), 21.5);
    // The second signer ends up in the column 审批人 for this kind of note.
    EXPECT_EQ(head.text(u"审批人"_s), u"李四"_s);
    EXPECT_EQ(head.text(u"入库类型"_s), u"采购入库"_s);
    EXPECT_EQ(head.text(u"制单人"_s), u"管理员"_s);
    EXPECT_EQ(head.text(u"备注"_s), u"工程A"_s) << "the 摘要 again";

    Query lines(db(), u"SELECT * FROM 入库单明细表 ORDER BY 入库单明细编号"_s);
    ASSERT_TRUE(lines.exec());
    ASSERT_TRUE(lines.next());
    EXPECT_EQ(lines.text(u"入库单编号"_s), *number);
    EXPECT_EQ(lines.text(u"物品编号"_s), kItem);
    EXPECT_EQ(lines.text(u"物品单位"_s), u"个"_s);
    EXPECT_EQ(lines.number(u"物品单价"_s), 3.5);
    EXPECT_EQ(lines.number(u"物品数量"_s), 5.0);
    EXPECT_EQ(lines.number(u"金额合计"_s), 17.5);
    // The line gives no brand, and the column stays NULL; the master's brand 华丰 is not copied into
    // the note's line.
    EXPECT_TRUE(lines.value(u"品牌"_s).isNull());
    ASSERT_TRUE(lines.next());
    EXPECT_EQ(lines.text(u"物品编号"_s), u"0010002"_s);
    EXPECT_FALSE(lines.next());

    Query log(db(), u"SELECT 发生时间, 操作员 FROM 操作流水表"_s);
    ASSERT_TRUE(log.exec());
    ASSERT_TRUE(log.next());
    // The log records the moment of saving, 14:30:05 on the clock's day, not the note's date.
    EXPECT_EQ(FromStored(log.value(0)), clock.now());
    EXPECT_EQ(log.text(u"操作员"_s), u"管理员"_s);

    // A second note on the same day takes the next counter value.
    auto second = poster.post(NoteKind::StockIn, header(), {line(kItem, 1, 1)}, u"管理员"_s);
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, u"IL110503002"_s);
}

// A save that fails at any one of its writes leaves the database exactly
// as it was: no header, line, stock change, journal row or log row.
TEST_P(Posting, AFailureAtAnyWriteLeavesNothingBehind)
{
    test::AddStockRow(db(), kMain, kItem, 10, 100, 10);
    // Three different paths through the save: an item with stock, one in the master without stock,
    // and one that the master does not know.
    const std::vector<NoteLine> lines{line(kItem, 2, 3), line(u"0010002"_s, 4, 0.25), line(u"7777777"_s, 1, 1)};
    // The order matters. The stock-in is saved at the end of its round and puts all three items
    // into 主仓库; without that stock the transfer would be refused before it reached its writes.
    for (NoteKind kind : {NoteKind::StockIn, NoteKind::Transfer}) {
        // Taken anew for each kind, as the saved stock-in has changed the database by the time the
        // transfer is tried.
        const QStringList before = test::DumpDatabase(db());
        int failAt = 0;
        int writes = 0;
        // Called before each write, it lets writes pass until the count reaches failAt. The count
        // starts at 1, so a failAt of 0 lets everything through.
        db().setWriteHook([&](const QString&) {
            return ++writes == failAt ? Status::failure(u"磁盘已满"_s) : Status::success();
        });
        // A header, a line row, a stock row and a journal row per movement, and the log row.
        const int expectedWrites = 1 + 3 * (1 + 2 * static_cast<int>(NoteTypeOf(kind).movements.size())) + 1;
        // Three lines give 1 + 3 * (1 + 2) + 1 = 11 writes for the stock-in with its one movement,
        // and 1 + 3 * (1 + 4) + 1 = 17 for the transfer with its two.
        for (failAt = 1; failAt <= expectedWrites; ++failAt) {
            // The count belongs to a single save; left running, it would pass failAt and no write
            // would fail.
            writes = 0;
            auto failed = NotePoster(db(), clock).post(kind, header(), lines, u"管理员"_s);
            ASSERT_FALSE(failed) << "write " << failAt;
            EXPECT_EQ(failed.message(), u"保存单据时数据库出错,单据没有保存,请稍后再试!"_s);
            // An ASSERT, because anything left behind would falsify the comparison in the
            // following rounds.
            ASSERT_EQ(test::DumpDatabase(db()), before) << "failed at write " << failAt;
        }
        writes = 0;
        // Turns the failure off, so the same note now has to go through.
        failAt = 0;
        auto saved = NotePoster(db(), clock).post(kind, header(), lines, u"管理员"_s);
        ASSERT_TRUE(saved) << saved.message().toStdString();
        // Ties the loop's upper bound to reality: if a save made more writes than this, the later
        // ones would not have been tried above.
        EXPECT_EQ(writes, expectedWrites) << "every write of the save was tried";
        // The hook refers to counters that end with this round, so it is removed before they go.
        db().setWriteHook({});
    }
}

// A statement the database refuses shows the system's message, not the database's text.
TEST_P(Posting, ADatabaseErrorShowsTheSystemsMessage)
{
    const QStringList before = test::DumpDatabase(db());
    NoteHeader h = header();
    // The column does not exist, so the header's insert is refused by the database itself and not
    // by a check made beforehand.
    h.others = {{u"没有这一列"_s, 1}};
    auto failed = NotePoster(db(), clock).post(NoteKind::StockIn, h, {line(kItem, 1, 1)}, u"管理员"_s);
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.message(), u"保存单据时数据库出错,单据没有保存,请稍后再试!"_s);
    // The message is the same as for a failed write, and so is the outcome: nothing is kept.
    EXPECT_EQ(test::DumpDatabase(db()), before);
}

// A workstation whose clock ran a day ahead stored a number with tomorrow's
// date: today's notes still number 001, 002, 003.
TEST_P(Posting, ANoteNumberedTomorrowDoesNotBlockTodaysNotes)
{
    // A higher number than any of today's. The counter therefore has to be sought among numbers of
    // the same day, or today's notes would follow on from this one.
    ASSERT_TRUE(db().insert(u"入库单主表"_s, {{u"入库单编号"_s, u"IL110504001"_s}}));
    NotePoster poster(db(), clock);
    for (const QString& expected : {u"IL110503001"_s, u"IL110503002"_s, u"IL110503003"_s}) {
        auto number = poster.post(NoteKind::StockIn, header(), {line(kItem, 1, 2)}, u"管理员"_s);
        ASSERT_TRUE(number) << number.message().toStdString();
        EXPECT_EQ(*number, expected);
    }
    // The three notes posted here and the row put in beforehand, which has no lines and so does
    // not add to the count below.
    EXPECT_EQ(test::CountRows(db(), u"入库单主表"_s), 4);
    EXPECT_EQ(test::CountRows(db(), u"入库单明细表"_s), 3);
}

// Infinite, undefined or absurd quantities, prices or amounts are refused
// before anything is written.
TEST_P(Posting, ValuesThatAreNotSensibleNumbersAreRefused)
{
    test::AddStockRow(db(), kMain, kItem, 10, 100, 10);
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        // Built field by field and not through line(), so that the amount can be unusable while
        // quantity and price are finite.
        NoteLine line;
        // Figures can also arrive through the header's other columns, and those are checked in the
        // same way.
        NamedValues headerValues;
    } cases[] = {
        {"infinite quantity", {kItem, {}, {}, u"个"_s, 2, inf, inf, {}, {}}, {}},
        {"undefined quantity", {kItem, {}, {}, u"个"_s, 2, nan, nan, {}, {}}, {}},
        {"absurd quantity", {kItem, {}, {}, u"个"_s, 1, 2e12, 2e12, {}, {}}, {}},
        {"negative infinite price", {kItem, {}, {}, u"个"_s, -inf, 1, -inf, {}, {}}, {}},
        {"absurd price", {kItem, {}, {}, u"个"_s, -1.5e12, 1, -1.5e12, {}, {}}, {}},
        {"infinite amount", {kItem, {}, {}, u"个"_s, 1e10, 1e10, inf, {}, {}}, {}},
        {"undefined line value", {kItem, {}, {}, u"个"_s, 1, 1, 1, {}, {{u"成本单价"_s, nan}}}, {}},
        {"infinite total", {kItem, {}, {}, u"个"_s, 1, 1, 1, {}, {}}, {{u"总金额"_s, inf}}},
    };
    const QStringList before = test::DumpDatabase(db());
    for (const auto& c : cases) {
        NoteHeader h = header();
        h.others = c.headerValues;
        // Both directions are tried, since the stock-out has a check against stock and the
        // stock-in was seen to add without one.
        for (NoteKind kind : {NoteKind::StockIn, NoteKind::StockOut}) {
            // The ordinary line comes first and must not be written either. For the stock-out it
            // has no stock behind it, so getting this message and not the one about stock shows
            // that the numbers are checked first.
            auto refused = NotePoster(db(), clock).post(kind, h, {line(u"0010002"_s, 1, 1), c.line}, u"管理员"_s);
            ASSERT_FALSE(refused) << c.name;
            EXPECT_EQ(refused.message(), u"数量、单价或金额不是有效的数字,请修改后再保存!"_s) << c.name;
            EXPECT_EQ(test::DumpDatabase(db()), before) << c.name;
        }
    }
    // The largest sensible values still go in.
    auto saved = NotePoster(db(), clock).post(NoteKind::StockIn, header(), {{kItem, {}, {}, u"个"_s, 1e6, 1e6, 1e12, {}, {}}},
                                              u"管理员"_s);
    // The amount is exactly 1e12, while 1.5e12 and 2e12 were refused above; the limit therefore
    // lies between, with 1e12 itself allowed.
    EXPECT_TRUE(saved) << saved.message().toStdString();
}

// Runs each TEST_P of this suite once per engine, with the fixture set up anew every time.
KESTROVA_ON_EVERY_ENGINE(Posting);

}  // namespace
}  // namespace kestrova
