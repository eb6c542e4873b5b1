/*
 * Checks on a real database, per engine, that typed text is searched literally, that text sorts
 * the same way everywhere, and that date ranges take in their last day. TextSearch fills the item
 * table in SetUp and queries it through found(), while the TextOrder tests insert their own rows.
 * The SQL fragments that may differ between engines come from the dialect, so the expected lists
 * are shared by all engines. Those lists are exact, which relies on the tables holding no other
 * rows at the start.
 */
#include "values/TextMatch.h"
#include "support/EngineTest.h"

#include "store/Database.h"
#include "values/StoredDate.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

class TextSearch : public test::EngineTest {
protected:
    void SetUp() override
    {
        // The base class creates the database that db() returns, so it has to run before the
        // inserts.
        EngineTest::SetUp();
        int n = 0;
        // Codes are padded to seven digits, 0000001 to 0000010, so that ordering by code gives
        // insertion order; unpadded, "10" would sort before "2".
        for (const QString& name : names)
            ASSERT_TRUE(db().insert(u"物品资料表"_s,
                                    {{u"物品编号"_s, u"%1"_s.arg(++n, 7, 10, QChar(u'0'))}, {u"物品名称"_s, name}}));
    }

    QStringList found(const QString& typed)
    {
        QStringList out;
        Query q(db(), u"SELECT 物品名称 FROM 物品资料表 WHERE "_s + db().dialect().likeTerm(u"物品名称"_s) +
                          u" ORDER BY "_s + db().dialect().orderBy(u"物品编号"_s));
        // The marker keeps a failed query from looking like an empty result, which one of the
        // cases expects.
        if (!q.exec({ContainsPattern(typed)}))
            return {u"<query failed>"_s};
        while (q.next())
            out << q.text(u"物品名称"_s);
        return out;
    }

    // Declaration order is the order found() reports matches in, so the expected lists must follow
    // it.
    const QStringList names{u"钢材料'A"_s, u"50%折扣"_s, u"a_b"_s,      u"ab"_s,     u"C:\\路径\\件"_s,
                            u"#1号"_s,     u"木材料"_s,  u"Steel Bar"_s, u"steel 管"_s, u"a\"b"_s};
};

// Values typed by the user reach SQL as bound values and match themselves.
TEST_P(TextSearch, FindsEveryNameThatContainsTheTypedText)
{
    // Typing % or _ must find a single name; taken as a LIKE wildcard, either would match all ten.
    const struct {
        QString typed;
        QStringList expected;
    } cases[] = {
        {u"材料"_s, {u"钢材料'A"_s, u"木材料"_s}},
        {u"%"_s, {u"50%折扣"_s}},
        {u"_"_s, {u"a_b"_s}},
        {u"'"_s, {u"钢材料'A"_s}},
        {u"\\"_s, {u"C:\\路径\\件"_s}},
        {u"#"_s, {u"#1号"_s}},
        {u"\""_s, {u"a\"b"_s}},
        {u"STEEL"_s, {u"Steel Bar"_s, u"steel 管"_s}},  // ASCII letters match in any case
        {u"ab"_s, {u"ab"_s}},
        {u"不存在"_s, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(found(c.typed), c.expected) << "typed " << c.typed.toStdString();
}

TEST_P(TextSearch, StoresAwkwardTextExactly)
{
    // One query object is executed again for each name. The name is compared twice, by the engine
    // in WHERE and again after it is read back.
    Query q(db(), u"SELECT 物品名称 FROM 物品资料表 WHERE 物品名称 = ?"_s);
    for (const QString& name : names) {
        ASSERT_TRUE(q.exec({name}));
        ASSERT_TRUE(q.next()) << name.toStdString();
        EXPECT_EQ(q.text(u"物品名称"_s), name);
    }
}

using TextOrder = test::EngineTest;

// Text sorts in code-point order with NULLs first, the same on both engines.
TEST_P(TextOrder, SortsByCodePointWithNullsFirst)
{
    const QStringList stored{u"中"_s, u"b"_s, u"啊"_s, u"B"_s, u""_s, u"a"_s, u"1"_s, u"仓库2"_s, u"仓库10"_s};
    for (const QString& s : stored)
        ASSERT_TRUE(db().insert(u"仓库信息表"_s, {{u"仓库名称"_s, s}}));
    // Leaving the name column out stores NULL, which must stay distinct from the empty name
    // inserted above.
    ASSERT_TRUE(db().insert(u"仓库信息表"_s, {{u"仓库编号"_s, u"99"_s}}));  // no name

    const auto names = [&](bool descending) {
        QStringList out;
        Query q(db(), u"SELECT 仓库名称 FROM 仓库信息表 ORDER BY "_s + db().dialect().orderBy(u"仓库名称"_s, descending));
        // EXPECT is needed here because ASSERT returns without a value, which a lambda returning a
        // list cannot do.
        EXPECT_TRUE(q.exec());
        while (q.next())
            out << (q.value(0).isNull() ? u"<null>"_s : q.text(u"仓库名称"_s));
        return out;
    };
    // 仓库10 comes before 仓库2 because '1' is less than '2', and 啊 comes last by code point, where a
    // pinyin collation would put it ahead of 中.
    const QStringList ascending{u"<null>"_s, u""_s,  u"1"_s,     u"B"_s,      u"a"_s,
                                u"b"_s,      u"中"_s, u"仓库10"_s, u"仓库2"_s, u"啊"_s};
    EXPECT_EQ(names(false), ascending);
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    EXPECT_EQ(names(true), descending);
}

TEST_P(TextOrder, SumOverNoRowsReadsZero)
{
    auto sum = db().scalar(u"SELECT COALESCE(SUM(物品数量), 0) FROM 物品库存表 WHERE 仓库 = ?"_s, {u"无"_s});
    ASSERT_TRUE(sum);
    EXPECT_EQ(sum->toDouble(), 0.0);
}

// A range criterion finds rows dated on its last day, whatever their time.
TEST_P(TextOrder, DateRangeIncludesItsLastDay)
{
    // The first and last rows lie one second outside the range on either side; the others fall on
    // its first day or its last.
    const struct {
        const char* number;
        QDateTime at;
    } rows[] = {
        {"IL110430001", QDateTime(QDate(2011, 4, 30), QTime(23, 59, 59))},
        {"IL110501001", QDateTime(QDate(2011, 5, 1), QTime(0, 0))},
        {"IL110531001", QDateTime(QDate(2011, 5, 31), QTime(0, 0))},
        {"IL110531002", QDateTime(QDate(2011, 5, 31), QTime(18, 30))},
        {"IL110601001", QDateTime(QDate(2011, 6, 1), QTime(0, 0))},
    };
    for (const auto& r : rows)
        ASSERT_TRUE(db().insert(u"入库单主表"_s,
                                {{u"入库单编号"_s, QString::fromLatin1(r.number)}, {u"入库日期"_s, StoredDateTime(r.at)}}));
    QStringList found;
    Query q(db(), u"SELECT 入库单编号, 入库日期 FROM 入库单主表 WHERE 入库日期 BETWEEN ? AND ? ORDER BY 入库单编号"_s);
    ASSERT_TRUE(q.exec({RangeStart(QDate(2011, 5, 1)), RangeEnd(QDate(2011, 5, 31))}));
    while (q.next())
        found << q.text(u"入库单编号"_s);
    EXPECT_EQ(found, (QStringList{u"IL110501001"_s, u"IL110531001"_s, u"IL110531002"_s}));

    // And the stored value reads back as the moment written.
    auto back = db().scalar(u"SELECT 入库日期 FROM 入库单主表 WHERE 入库单编号 = ?"_s, {u"IL110531002"_s});
    ASSERT_TRUE(back);
    EXPECT_EQ(FromStored(*back), QDateTime(QDate(2011, 5, 31), QTime(18, 30)));
}

// TEST_P cases run only when their suite is instantiated, so a new suite needs its own line here.
KESTROVA_ON_EVERY_ENGINE(TextSearch);
KESTROVA_ON_EVERY_ENGINE(TextOrder);

}  // namespace
}  // namespace kestrova
