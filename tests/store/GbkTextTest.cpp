/*
 * Measures and cuts text by its width in GBK bytes, first with the bare functions and then through
 * inserts on each engine. A table of cases feeds FitGbk, and each result is also measured with
 * GbkWidth, so the two functions must agree with each other. The store test then reads back what
 * an insert kept in columns narrower than the text.
 */
#include "values/GbkText.h"
#include "support/EngineTest.h"

#include "store/Database.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

struct FitCase {
    QString text;
    int bytes;
    QString expected;
};

class FitGbkCases : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitGbkCases, CutsAtWholeCharacters)
{
    const FitCase& c = GetParam();
    EXPECT_EQ(FitGbk(c.text, c.bytes), c.expected) << c.text.toStdString() << " / " << c.bytes;
    EXPECT_LE(GbkWidth(FitGbk(c.text, c.bytes)), c.bytes);
}

// A limit that falls inside a character drops the whole character: 物品 in 3 bytes keeps 物 and
// leaves one byte unused. U+20000 is two UTF-16 units and counts 4 bytes, so with the a before it
// 5 bytes are needed; at 3 only a remains.
INSTANTIATE_TEST_SUITE_P(
    Gbk, FitGbkCases,
    ::testing::Values(FitCase{u"ABCDEF"_s, 4, u"ABCD"_s}, FitCase{u"物品ABC"_s, 5, u"物品A"_s},
                      FitCase{u"A物品"_s, 4, u"A物"_s},      // the second character would need bytes 4 and 5
                      FitCase{u"物品"_s, 3, u"物"_s}, FitCase{u"物品"_s, 1, u""_s}, FitCase{u"物品"_s, 4, u"物品"_s},
                      FitCase{u""_s, 8, u""_s}, FitCase{u"a\U00020000b"_s, 3, u"a"_s},  // never half a pair
                      FitCase{u"a\U00020000b"_s, 5, u"a\U00020000"_s}));

TEST(Gbk, WidthCountsBytesOfTheCodePage)
{
    EXPECT_EQ(GbkWidth(u"abc"_s), 3);
    EXPECT_EQ(GbkWidth(u"入库单"_s), 6);
    EXPECT_EQ(GbkWidth(u"IL入库"_s), 6);
    EXPECT_EQ(GbkWidth(u"a\U00020000"_s), 5);
}

using GbkStore = test::EngineTest;

// Entry edits accept up to 100 characters for columns declared narrower;
// the stored text is cut to the column's width without a message.
TEST_P(GbkStore, WrittenTextIsCutToTheColumnWidth)
{
    const QString longSummary = QString(60, QChar(u'摘'));  // 120 bytes into text(50)
    ASSERT_TRUE(db().insert(u"入库单主表"_s, {{u"入库单编号"_s, u"IL110503001"_s}, {u"摘要"_s, longSummary},
                                              {u"交货单位"_s, u"ab供应商cdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ"_s}}));
    auto summary = db().scalar(u"SELECT 摘要 FROM 入库单主表"_s);
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->toString(), QString(25, QChar(u'摘')));
    auto unit = db().scalar(u"SELECT 交货单位 FROM 入库单主表"_s);
    ASSERT_TRUE(unit);
    EXPECT_EQ(unit->toString(), u"ab供应商cdefghijklmnopqrstuvwxyz0123456789ABCDEFGH"_s);
    EXPECT_EQ(GbkWidth(unit->toString()), 50);
}

KESTROVA_ON_EVERY_ENGINE(GbkStore);

}  // namespace
}  // namespace kestrova
