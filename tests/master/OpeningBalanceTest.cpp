/*
 * Checks that saving an opening balance writes one stock row, built from the item's record and the
 * typed figures, together with one log row, and that a refused or failed save writes nothing. The
 * refusal tests dump the database before and after the call and compare the two, so a partial
 * write shows up without naming its table. An item takes one opening balance, so a save that
 * should succeed needs an item without a stock row. OpeningTotalCost is tested by itself, without
 * a database.
 */
#include "master/OpeningBalance.h"
#include "support/EngineTest.h"
#include "support/Fixtures.h"

#include "store/Database.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

const Actor kWho{u"管理员"_s, QDateTime(QDate(2011, 5, 3), QTime(10, 0))};

class OpeningBalance : public test::EngineTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the inserts below already use the database.
        test::EngineTest::SetUp();
        // An item with every column the stock row copies, filed under 原料库.
        ASSERT_TRUE(db().insert(u"物品资料表"_s, {{u"物品编号"_s, u"0010001"_s},
                                                 {u"物品名称"_s, u"螺栓 M8"_s},
                                                 {u"物品规格"_s, u"100个/盒"_s},
                                                 {u"物品类别"_s, u"五金"_s},
                                                 {u"物品单位"_s, u"盒"_s},
                                                 {u"物品品牌"_s, u"永固"_s},
                                                 {u"生产商"_s, u"永固五金厂"_s},
                                                 {u"替换号码"_s, u"YG-08"_s},
                                                 {u"默认仓库"_s, u"原料库"_s},
                                                 {u"默认仓位"_s, u"A-01"_s},
                                                 {u"参考进货价"_s, 3.0},
                                                 {u"最高库存限额"_s, 500.0},
                                                 {u"最低库存限额"_s, 20.0},
                                                 {u"安全库存数量"_s, 50.0},
                                                 {u"类别编号"_s, u"001"_s}}));
        test::AddItem(db(), {u"0010002"_s, u"垫圈"_s});  // no default warehouse
    }

    // The sentence is compared as a whole, item number included, so a log row about another item
    // is not counted.
    qlonglong logRows(const QString& sentence)
    {
        return test::CountRows(db(), u"操作流水表"_s, u"业务内容 = ?"_s, {sentence});
    }

    // The limits and the safety stock stay unset here; a test that needs them fills them in
    // afterwards.
    static OpeningValues values(double unitCost, double quantity)
    {
        OpeningValues v;
        v.unit = u"盒"_s;
        v.unitCost = unitCost;
        v.quantity = quantity;
        return v;
    }
};

TEST_P(OpeningBalance, TheStockRowIsFilledFromTheItemAndTheTypedFigures)
{
    // The typed unit, upper limit and safety stock differ from the item's 盒, 500 and 50, so a
    // typed value can be told from a copied one. The lower limit is left unset and has to be
    // stored as null, not as the item's 20.
    OpeningValues typed = values(2.5, 10);
    typed.unit = u"箱"_s;
    typed.upperLimit = 400;
    typed.safetyStock = 40;
    ASSERT_TRUE(SaveOpeningBalance(db(), u"0010001"_s, typed, kWho));

    Query row(db(), u"SELECT * FROM 物品库存表"_s);
    ASSERT_TRUE(row.exec());
    ASSERT_TRUE(row.next());
    // Some values change column name on the way: the item's 物品规格 lands in 物品型号, 默认仓位 in 仓位, 默认仓库
    // in 仓库 and 替换号码 in 代替品编号. 总成本 is 2.5 × 10 = 25. The item's 参考进货价 of 3.0 is not carried over,
    // so 进货单价 stays null.
    const struct {
        const char* column;
        QVariant expected;  // null: stays empty
    } columns[] = {
        {"物品编号", u"0010001"_s},  {"物品名称", u"螺栓 M8"_s}, {"物品品牌", u"永固"_s},
        {"物品类别", u"五金"_s},     {"物品型号", u"100个/盒"_s}, {"物品单位", u"箱"_s},
        {"生产商", u"永固五金厂"_s}, {"仓位", u"A-01"_s},        {"仓库", u"原料库"_s},
        {"代替品编号", u"YG-08"_s},  {"最高库存限额", 400.0},     {"最低库存限额", QVariant()},
        {"安全库存数量", 40.0},      {"平均成本", 2.5},           {"物品数量", 10.0},
        {"总成本", 25.0},            {"入库单编号", QVariant()},  {"进货单价", QVariant()},
        {"参考零售价", QVariant()},  {"参考批发价", QVariant()},  {"入库日期", QVariant()},
        {"实际成本", QVariant()},    {"总实际成本", QVariant()},  {"条形码", QVariant()},
        {"备注", QVariant()},
    };
    for (const auto& c : columns) {
        const QVariant value = row.value(QString::fromUtf8(c.column));
        // The null case is tested first, because a null column would otherwise turn into 0 or an
        // empty string and could pass as a value. Doubles are compared as numbers, so their text
        // form does not matter.
        if (c.expected.isNull())
            EXPECT_TRUE(value.isNull()) << c.column << " holds " << value.toString().toStdString();
        else if (c.expected.typeId() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(value.toDouble(), c.expected.toDouble()) << c.column;
        else
            EXPECT_EQ(value.toString(), c.expected.toString()) << c.column;
    }
    EXPECT_FALSE(row.next()) << "one row";
    EXPECT_EQ(test::CountRows(db(), u"业务流水"_s), 0) << "no journal row";
    EXPECT_EQ(logRows(u"初始化期初余额,物品编号是:0010001"_s), 1);
    EXPECT_EQ(test::CountRows(db(), u"操作流水表"_s, u"操作员 = ?"_s, {u"管理员"_s}), 1);
}

TEST(OpeningTotalCost, IsUnitCostTimesQuantityToFourDecimals)
{
    // 1.23456 rounds up in the fourth decimal to 1.2346, and 0.33333 × 3 = 0.99999 rounds to 1.
    EXPECT_DOUBLE_EQ(OpeningTotalCost(2.5, 10), 25);
    EXPECT_DOUBLE_EQ(OpeningTotalCost(1.23456, 1), 1.2346);
    EXPECT_DOUBLE_EQ(OpeningTotalCost(0.33333, 3), 1);
}

TEST_P(OpeningBalance, AnItemWithAStockRowAnywhereIsRefusedAndNothingIsWritten)
{
    test::AddStockRow(db(), u"成品库"_s, u"0010001"_s, 5, 10, 2);  // another warehouse than its default
    auto stored = ReadItemStock(db(), u"0010001"_s);
    // The result has two layers: the outer one says whether the read worked, the inner one whether
    // the item has a stock row. After the DELETE below the read still succeeds, but the inner
    // value is empty.
    ASSERT_TRUE(stored);
    ASSERT_TRUE(stored->has_value());
    EXPECT_EQ((*stored)->warehouse, u"成品库"_s);
    EXPECT_DOUBLE_EQ(*(*stored)->quantity, 5);

    const QStringList before = test::DumpDatabase(db());
    Status refused = SaveOpeningBalance(db(), u"0010001"_s, values(2.5, 10), kWho);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.message, u"该物品已经有期初余额,不能进行期初设置了!否则会造成数据不正确!"_s);
    // The refusal comes from a business rule, and the status has to tell that apart from a
    // database error.
    EXPECT_FALSE(refused.fromDatabase());
    EXPECT_EQ(test::DumpDatabase(db()), before);

    // Once saved, a second opening balance of the same item is refused too.
    ASSERT_TRUE(db().exec(u"DELETE FROM 物品库存表"_s));
    auto none = ReadItemStock(db(), u"0010001"_s);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->has_value());
    ASSERT_TRUE(SaveOpeningBalance(db(), u"0010001"_s, values(1, 1), kWho));
    EXPECT_FALSE(SaveOpeningBalance(db(), u"0010001"_s, values(1, 1), kWho));
    EXPECT_EQ(test::CountRows(db(), u"物品库存表"_s), 1);
    // The count stays at 1, so the refused second save logged nothing.
    EXPECT_EQ(logRows(u"初始化期初余额,物品编号是:0010001"_s), 1);
}

TEST_P(OpeningBalance, AnItemWithoutDefaultWarehouseIsRefused)
{
    auto opening = OpeningRowOfItem(db(), u"0010002"_s);
    ASSERT_TRUE(opening);
    EXPECT_TRUE(opening->warehouse.isEmpty());
    // Two blanks count as no warehouse, so this item, complete until now, has to be refused like
    // the one that never had a default.
    ASSERT_TRUE(db().exec(u"UPDATE 物品资料表 SET 默认仓库 = '  ' WHERE 物品编号 = '0010001'"_s));

    const QStringList before = test::DumpDatabase(db());
    for (const char* item : {"0010002", "0010001"}) {
        Status refused = SaveOpeningBalance(db(), QString::fromLatin1(item), values(2.5, 10), kWho);
        EXPECT_FALSE(refused) << item;
        EXPECT_EQ(refused.message, u"该物品没有默认仓库,请先在物品资料中设置默认仓库!"_s) << item;
    }
    EXPECT_EQ(test::DumpDatabase(db()), before);
}

TEST_P(OpeningBalance, FiguresThatAreNoNumbersOrOutOfBoundsAreRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const QStringList before = test::DumpDatabase(db());
    // 2e12 is refused as a single figure. 1e9 passes on its own, but 1e9 × 1e9 = 1e18 is too large
    // as a total and gets its own message. The limit of each case goes into the lower limit, so an
    // optional figure is checked too once it is set.
    const struct {
        double unitCost, quantity;
        std::optional<double> limit;
        const char* message;
    } cases[] = {
        {nan, 1, {}, "物品单价、物品数量和库存限额必须是有效的数字,请修改后再保存!"},
        {1, inf, {}, "物品单价、物品数量和库存限额必须是有效的数字,请修改后再保存!"},
        {1, -inf, {}, "物品单价、物品数量和库存限额必须是有效的数字,请修改后再保存!"},
        {2e12, 1, {}, "物品单价、物品数量和库存限额必须是有效的数字,请修改后再保存!"},
        {1, 1, nan, "物品单价、物品数量和库存限额必须是有效的数字,请修改后再保存!"},
        {1e9, 1e9, {}, "金额合计太大,请检查物品单价和物品数量!"},
    };
    for (const auto& c : cases) {
        OpeningValues v = values(c.unitCost, c.quantity);
        v.lowerLimit = c.limit;
        Status refused = SaveOpeningBalance(db(), u"0010001"_s, v, kWho);
        EXPECT_FALSE(refused) << c.unitCost << " " << c.quantity;
        EXPECT_EQ(refused.message, QString::fromUtf8(c.message)) << c.unitCost << " " << c.quantity;
    }
    EXPECT_EQ(test::DumpDatabase(db()), before);
}

TEST_P(OpeningBalance, AFailedLogRowLeavesNoStockRow)
{
    const QStringList before = test::DumpDatabase(db());
    // The hook fails just the write that names the log table. Whichever of the two rows is written
    // first, the stock row must not survive alone.
    db().setWriteHook([](const QString& sql) {
        return sql.contains(u"操作流水表"_s) ? Status::failure(u"写入失败"_s) : Status::success();
    });
    EXPECT_FALSE(SaveOpeningBalance(db(), u"0010001"_s, values(2.5, 10), kWho));
    // The hook has to be taken off before the second save, or that one would fail in the same way.
    db().setWriteHook({});
    EXPECT_EQ(test::DumpDatabase(db()), before);
    EXPECT_EQ(test::CountRows(db(), u"物品库存表"_s), 0);

    // And the save goes through once the database takes it.
    ASSERT_TRUE(SaveOpeningBalance(db(), u"0010001"_s, values(2.5, 10), kWho));
    EXPECT_DOUBLE_EQ(test::ReadStockRow(db(), u"原料库"_s, u"0010001"_s).cost, 25);
}

}  // namespace

KESTROVA_ON_EVERY_ENGINE(OpeningBalance);

}  // namespace kestrova
