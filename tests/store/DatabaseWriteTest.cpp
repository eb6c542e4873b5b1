// Writes bind every kind of value the services hand over, on both engines,
// and report failures the same way whichever way a statement runs.

#include "support/EngineTest.h"
#include "support/Fixtures.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

using DatabaseWrite = test::EngineTest;

// Each value is read back from the one row written here, so the checks cover both the binding and
// what the column keeps.
TEST_P(DatabaseWrite, BindsEachKindOfValueAsStored)
{
    // All eight values travel in one insert, so a value bound to the wrong place shows up as a
    // wrong column below. The last text holds a quote and a whole statement, which must arrive as
    // plain data.
    ASSERT_TRUE(db().insert(u"物品资料表"_s, {{u"物品编号"_s, u"0010001"_s},
                                              {u"物品名称"_s, QString()},      // null text: NULL
                                              {u"物品规格"_s, u""_s},          // empty text stays empty
                                              {u"物品重量kg"_s, 2.75},
                                              {u"物品体积"_s, 7},
                                              {u"物品厂价"_s, qint64(123456789012)},
                                              {u"参考销售价"_s, QVariant()},
                                              {u"备注"_s, u"注'; DROP TABLE 物品资料表; --"_s}}));
    // The column name is spliced into the SQL text, so only literals belong here. The SELECT has
    // no WHERE and relies on the table holding just the row inserted above.
    const auto value = [&](const char* column) {
        return test::Scalar(db(), u"SELECT "_s + QString::fromUtf8(column) + u" FROM 物品资料表"_s);
    };
    EXPECT_TRUE(value("物品名称").isNull());
    // The null check comes before the comparison because toString() gives an equal, empty result
    // for NULL and for empty text.
    EXPECT_FALSE(value("物品规格").isNull());
    EXPECT_EQ(value("物品规格").toString(), u""_s);
    EXPECT_EQ(value("物品重量kg").toDouble(), 2.75);
    EXPECT_EQ(value("物品体积").toDouble(), 7.0);
    // 123456789012 does not fit in 32 bits but is far below 2^53, so the comparison as a double is
    // exact.
    EXPECT_EQ(value("物品厂价").toDouble(), 123456789012.0);
    EXPECT_TRUE(value("参考销售价").isNull());
    EXPECT_EQ(value("备注").toString(), u"注'; DROP TABLE 物品资料表; --"_s);
}

TEST_P(DatabaseWrite, CutsTextToItsColumnWhateverTheColumnOrder)
{
    // 物品编号 holds 7 bytes, 物品单位 8: a GBK character takes two.
    ASSERT_TRUE(db().insert(u"物品资料表"_s, {{u"物品编号"_s, u"00100012345"_s}, {u"物品单位"_s, u"一二三四五"_s}}));
    // The same two columns in the opposite order. Values bound by the order of the insert before
    // would land in each other's column, and the lookup of 0020002 would find nothing.
    ASSERT_TRUE(db().insert(u"物品资料表"_s, {{u"物品单位"_s, u"千克"_s}, {u"物品编号"_s, u"0020002"_s}}));
    // The lookup itself shows that the number was cut: 00100012345 keeps its first 7 bytes,
    // 0010001. The unit is 5 characters of 2 bytes, and 8 bytes hold four of them.
    EXPECT_EQ(test::Scalar(db(), u"SELECT 物品单位 FROM 物品资料表 WHERE 物品编号 = ?"_s, {u"0010001"_s}).toString(),
              u"一二三四"_s);
    EXPECT_EQ(test::Scalar(db(), u"SELECT 物品单位 FROM 物品资料表 WHERE 物品编号 = ?"_s, {u"0020002"_s}).toString(),
              u"千克"_s);
}

TEST_P(DatabaseWrite, AValueOfAnotherTypeIsStillWritten)
{
    // A date is bound by the driver itself.
    ASSERT_TRUE(db().exec(u"INSERT INTO 物品资料表 (物品编号, 物品名称) VALUES (?, ?)"_s,
                          {u"0010001"_s, QVariant(QDate(2026, 12, 13))}));
    EXPECT_TRUE(test::Scalar(db(), u"SELECT 物品名称 FROM 物品资料表"_s).toString().startsWith(u"2026-12-13"_s));
}

TEST_P(DatabaseWrite, FailuresComeBackAsTheDatabaseReportedThem)
{
    // A note number stored twice is refused as a duplicate, which a save may retry.
    ASSERT_TRUE(db().insert(u"入库单主表"_s, {{u"入库单编号"_s, u"IL261213001"_s}}));
    const Status twice = db().insert(u"入库单主表"_s, {{u"入库单编号"_s, u"IL261213001"_s}});
    EXPECT_FALSE(twice.ok);
    EXPECT_TRUE(twice.duplicate());
    EXPECT_TRUE(twice.fromDatabase());
    EXPECT_FALSE(twice.message.isEmpty());

    // A missing table must not be reported as a duplicate, or a caller that retries duplicates
    // would repeat a statement that cannot succeed.
    const Status missing = db().exec(u"INSERT INTO 没有这张表 (甲) VALUES (?)"_s, {1});
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.duplicate());
    EXPECT_TRUE(missing.fromDatabase());

    // Two placeholders but one value: the call has to fail instead of storing a row with an unset
    // name, and the count of 0 shows that nothing was written.
    const Status badCount = db().exec(u"INSERT INTO 物品资料表 (物品编号, 物品名称) VALUES (?, ?)"_s, {u"0010001"_s});
    EXPECT_FALSE(badCount.ok);
    EXPECT_EQ(test::Scalar(db(), u"SELECT COUNT(*) FROM 物品资料表"_s).toInt(), 0);
}

TEST_P(DatabaseWrite, AStatementRunsAgainAfterItFailed)
{
    ASSERT_TRUE(db().insert(u"入库单主表"_s, {{u"入库单编号"_s, u"IL261213001"_s}}));
    EXPECT_FALSE(db().insert(u"入库单主表"_s, {{u"入库单编号"_s, u"IL261213001"_s}}).ok);
    // The same columns as in the refused insert, now with a free number: the failure before must
    // leave nothing behind that blocks the next run. 001 and 002 are stored, the repeated 001 is
    // not, hence two rows.
    EXPECT_TRUE(db().insert(u"入库单主表"_s, {{u"入库单编号"_s, u"IL261213002"_s}}).ok);
    EXPECT_EQ(test::Scalar(db(), u"SELECT COUNT(*) FROM 入库单主表"_s).toInt(), 2);
}

KESTROVA_ON_EVERY_ENGINE(DatabaseWrite);

}  // namespace
}  // namespace kestrova
