/*
 * Seeds one stock row or none, sends a movement line through ReceiveIntoStock or IssueFromStock,
 * and compares both the returned balance and the row read back from the database. The line brings
 * quantity, price, amount and unit; the ItemMaster read beforehand brings the description for a
 * row that has to be created. The returned balance is unrounded while the stored row is rounded,
 * so the two have separate expected figures. The remaining tests cover row creation, reading many
 * masters at once, and stock data with gaps or duplicate rows.
 */
#include "stock/Ledger.h"
#include "stock/NoteTypes.h"
#include "support/EngineTest.h"
#include "support/Fixtures.h"

#include "values/Rounding.h"

#include <gtest/gtest.h>
#include <optional>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

const QString kWarehouse = u"主仓库"_s;
const QString kItem = u"0010001"_s;

struct Existing {
    double quantity;
    double cost;
    double averageCost;
};

// Cases are filled by position, so a field added or moved here shifts the figures in every row of
// the table.
struct LedgerCase {
    const char* name;
    std::optional<Existing> before;  // no row when empty
    StockOperation operation;
    double quantity;
    double unitPrice;
    double amount;
    // Quantity is stored to three decimals and cost to four: 1.0014 becomes 1.001 and 10.00462
    // becomes 10.0046.
    double storedQuantity;
    double storedCost;
    // The average is the rounded cost over the rounded quantity, 10.0046 / 1.001. When the stored
    // quantity is 0 there is nothing to divide by and the row keeps its earlier average.
    double storedAverage;
    double returnedQuantity;
    double returnedCost;
};

// 10 units costing 100 plus 5 costing 60 give 15 units costing 160, about 10.6667 each. It stays
// unrounded because the stored average is too.
const double kAverage = 160.0 / 15.0;

// Each engine runs every case of the table in turn.
using Ledger = test::EngineTest;

// A receipt adds and an issue subtracts, signs included: issuing -2 from 10 leaves 10 - (-2) = 12,
// and the cost goes from 100 to 120.
const LedgerCase kCases[] = {
    {"receipt onto a row", Existing{10, 100, 10}, StockOperation::Receive, 5, 12, 60, 15, 160, kAverage, 15, 160},
    {"issue of everything at average cost", Existing{15, 160, kAverage}, StockOperation::Issue, 15, kAverage,
     RoundMoney(15 * kAverage), 0, 0, kAverage, 0, 0},
    {"issue with no row", std::nullopt, StockOperation::Issue, 3, 2.5, 7.5, -3, -7.5, 2.5, -3, -7.5},
    {"receipt with no row", std::nullopt, StockOperation::Receive, 4, 2, 8, 4, 8, 2, 4, 8},
    {"receipt of a negative quantity", Existing{10, 100, 10}, StockOperation::Receive, -2, 10, -20, 8, 80, 10, 8, 80},
    {"issue of a negative quantity", Existing{10, 100, 10}, StockOperation::Issue, -2, 10, -20, 12, 120, 10, 12, 120},
    {"quantity rounding to zero keeps the average", Existing{1, 10, 10}, StockOperation::Issue, 0.9996, 10, 9.996, 0,
     0.004, 10, 1 - 0.9996, 10 - 9.996},
    {"stored values are rounded, returned ones are not", Existing{1, 10, 10}, StockOperation::Receive, 0.0014, 3.3,
     0.00462, 1.001, 10.0046, 10.0046 / 1.001, 1.0014, 10.00462},
    {"issue below zero", Existing{2, 20, 10}, StockOperation::Issue, 5, 10, 50, -3, -30, 10, -3, -30},
};

TEST_P(Ledger, MovesTheStockRowAsTheTableSays)
{
    test::AddItem(db(), {kItem, u"螺栓 M8"_s, u"个"_s, 9.5});
    for (const LedgerCase& c : kCases) {
        // Without this the previous case's row would be moved again, and the cases that start with
        // no row would find one.
        ASSERT_TRUE(db().exec(u"DELETE FROM 物品库存表"_s));
        if (c.before)
            test::AddStockRow(db(), kWarehouse, kItem, c.before->quantity, c.before->cost, c.before->averageCost);
        auto master = ReadItemMaster(db(), kItem);
        ASSERT_TRUE(master);
        // The amount is handed over as its own figure; the ledger moves the cost by it, so it must
        // agree with quantity and price.
        const MovementLine line{kItem, u"个"_s, c.quantity, c.unitPrice, c.amount};
        auto after = c.operation == StockOperation::Receive ? ReceiveIntoStock(db(), kWarehouse, line, *master)
                                                            : IssueFromStock(db(), kWarehouse, line, *master);
        ASSERT_TRUE(after) << c.name << ": " << after.message().toStdString();
        // Returned figures are raw differences such as 1 - 0.9996, hence a tolerance; the stored
        // ones below must match as doubles.
        EXPECT_NEAR(after->quantity, c.returnedQuantity, 1e-12) << c.name;
        EXPECT_NEAR(after->cost, c.returnedCost, 1e-12) << c.name;
        const test::StockRow row = test::ReadStockRow(db(), kWarehouse, kItem);
        ASSERT_TRUE(row.found) << c.name;
        EXPECT_DOUBLE_EQ(row.quantity, c.storedQuantity) << c.name;
        EXPECT_DOUBLE_EQ(row.cost, c.storedCost) << c.name;
        EXPECT_DOUBLE_EQ(row.averageCost, c.storedAverage) << c.name;
        // An existing row has to be updated in place, not joined by a second one.
        EXPECT_EQ(test::CountRows(db(), u"物品库存表"_s), 1) << c.name;
    }
}

TEST_P(Ledger, ANewRowTakesItsDescriptionFromTheMasterAndItsUnitFromTheLine)
{
    ASSERT_TRUE(db().insert(u"物品资料表"_s, {{u"物品编号"_s, kItem},
                                             {u"物品名称"_s, u"螺栓 M8"_s},
                                             {u"物品品牌"_s, u"华丰"_s},
                                             {u"物品类别"_s, u"五金"_s},
                                             {u"物品规格"_s, u"100个/盒"_s},
                                             {u"物品单位"_s, u"盒"_s},
                                             {u"参考进货价"_s, 1.234567},
                                             {u"参考销售价"_s, 2.00005},
                                             {u"物品厂价"_s, 1.99999},
                                             {u"默认仓位"_s, u"A-01"_s},
                                             {u"条形码"_s, u"6901234567890"_s},
                                             {u"替换号码"_s, u"0010002"_s},
                                             {u"最高库存限额"_s, 500.0},
                                             {u"最低库存限额"_s, 20.0},
                                             {u"安全库存数量"_s, 50.0}}));
    auto master = ReadItemMaster(db(), kItem);
    // A read also succeeds for an unknown item, so found is checked separately.
    ASSERT_TRUE(master && master->found);
    ASSERT_TRUE(ReceiveIntoStock(db(), kWarehouse, {kItem, u"个"_s, 3, 1.5, 4.5}, *master));
    Query q(db(), u"SELECT * FROM 物品库存表"_s);
    ASSERT_TRUE(q.exec());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.text(u"仓库"_s), kWarehouse);
    EXPECT_EQ(q.text(u"物品名称"_s), u"螺栓 M8"_s);
    EXPECT_EQ(q.text(u"物品品牌"_s), u"华丰"_s);
    EXPECT_EQ(q.text(u"物品类别"_s), u"五金"_s);
    EXPECT_EQ(q.text(u"物品型号"_s), u"100个/盒"_s);
    EXPECT_EQ(q.text(u"物品单位"_s), u"个"_s);  // the line's unit, not the master's 盒
    // Prices are copied at four decimals: 1.234567 gives 1.2346, and 2.00005 and 1.99999 both give
    // 2.0.
    EXPECT_DOUBLE_EQ(q.number(u"进货单价"_s), 1.2346);
    EXPECT_DOUBLE_EQ(q.number(u"参考零售价"_s), 2.0);
    EXPECT_DOUBLE_EQ(q.number(u"参考批发价"_s), 2.0);
    EXPECT_EQ(q.text(u"仓位"_s), u"A-01"_s);
    EXPECT_EQ(q.text(u"条形码"_s), u"6901234567890"_s);
    EXPECT_EQ(q.text(u"代替品编号"_s), u"0010002"_s);
    EXPECT_EQ(q.number(u"最高库存限额"_s), 500.0);
    EXPECT_EQ(q.number(u"最低库存限额"_s), 20.0);
    EXPECT_EQ(q.number(u"安全库存数量"_s), 50.0);
    EXPECT_EQ(q.number(u"平均成本"_s), 1.5);
    // Columns that a receipt has no value for stay NULL, which differs from an empty text or a 0.
    EXPECT_TRUE(q.value(u"入库单编号"_s).isNull());
    EXPECT_TRUE(q.value(u"实际成本"_s).isNull());
}

TEST_P(Ledger, ANotesItemsAreReadTogether)
{
    // More items than one statement takes, some asked for twice, one missing.
    QStringList asked;
    for (int i = 1; i <= 150; ++i) {
        const QString code = u"%1"_s.arg(i, 7, 10, QChar(u'0'));
        test::AddItem(db(), {code, u"物品%1"_s.arg(i), u"件"_s, double(i)});
        asked << code;
    }
    // 153 codes are asked for; the two repeats collapse and the unknown one drops out, which
    // leaves 150 entries.
    asked << u"0000007"_s << u"0000150"_s << u"9999999"_s;
    auto read = ReadItemMasters(db(), asked);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->size(), 150);
    // An unknown code has no entry here, whereas ReadItemMaster returns a master with found set to
    // false.
    EXPECT_FALSE(read->contains(u"9999999"_s));
    const ItemMaster& seventh = read->value(u"0000007"_s);
    EXPECT_TRUE(seventh.found);
    EXPECT_EQ(seventh.name, u"物品7"_s);
    EXPECT_EQ(seventh.unit, u"件"_s);
    EXPECT_EQ(seventh.purchasePrice, 7.0);
    EXPECT_EQ(read->value(u"0000150"_s).name, u"物品150"_s);

    auto none = ReadItemMasters(db(), {});
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->isEmpty());
}

TEST_P(Ledger, AnItemMissingFromTheMasterStillMoves)
{
    auto master = ReadItemMaster(db(), u"9999999"_s);
    ASSERT_TRUE(master);
    EXPECT_FALSE(master->found);
    // With no row to start from, the issue counts from zero: 0 - 2 units and 0 - 6 in cost.
    auto after = IssueFromStock(db(), kWarehouse, {u"9999999"_s, u"件"_s, 2, 3, 6}, *master);
    ASSERT_TRUE(after);
    const test::StockRow row = test::ReadStockRow(db(), kWarehouse, u"9999999"_s);
    ASSERT_TRUE(row.found);
    EXPECT_EQ(row.quantity, -2);
    EXPECT_EQ(row.cost, -6);
    EXPECT_EQ(row.name, QString());
    EXPECT_EQ(row.unit, u"件"_s);
}

// Empty stored numbers read as 0.
TEST_P(Ledger, EmptyStoredNumbersCountAsZero)
{
    ASSERT_TRUE(db().insert(u"物品库存表"_s, {{u"仓库"_s, kWarehouse}, {u"物品编号"_s, kItem}}));
    // The row exists already, so an empty master is enough. The result is 0 + 2 units costing 0 +
    // 10, average 5.
    auto after = ReceiveIntoStock(db(), kWarehouse, {kItem, u"个"_s, 2, 5, 10}, ItemMaster{});
    ASSERT_TRUE(after);
    EXPECT_EQ(after->quantity, 2);
    const test::StockRow row = test::ReadStockRow(db(), kWarehouse, kItem);
    EXPECT_EQ(row.quantity, 2);
    EXPECT_EQ(row.cost, 10);
    EXPECT_EQ(row.averageCost, 5);
}

// Rows added by other writers: the oldest one moves, the others stay.
TEST_P(Ledger, WithTwoRowsTheOldestMoves)
{
    // The order of these two inserts matters: the first gets the lower 自动编号 and is the one that
    // goes from 1 to 2.
    test::AddStockRow(db(), kWarehouse, kItem, 1, 10, 10);
    test::AddStockRow(db(), kWarehouse, kItem, 7, 70, 10);
    ASSERT_TRUE(ReceiveIntoStock(db(), kWarehouse, {kItem, u"个"_s, 1, 10, 10}, ItemMaster{}));
    Query q(db(), u"SELECT 物品数量 FROM 物品库存表 ORDER BY 自动编号"_s);
    ASSERT_TRUE(q.exec());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toDouble(), 2);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toDouble(), 7);
}

// TEST_P bodies run only when their suite is instantiated.
KESTROVA_ON_EVERY_ENGINE(Ledger);

}  // namespace
}  // namespace kestrova
