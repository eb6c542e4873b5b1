// The printed list of stock rows, laid out as data.

#include "print/StockListLayout.h"
#include "support/EngineTest.h"
#include "support/Fixtures.h"

#include "lists/Criteria.h"
#include "store/Database.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

class StockList : public test::EngineTest {};

TEST_P(StockList, PrintsTheRowsOfTheSearchWithTheirSumsOnLandscapePages)
{
    // Codes run from 0010001 to 0010060.
    for (int i = 1; i <= 60; ++i)
        test::AddStockRow(db(), u"原料库"_s, u"00100%1"_s.arg(i, 2, 10, QChar(u'0')), 2, 5, 2.5);
    // A row in another warehouse that the search must leave out. Its quantity of 100 would turn
    // the expected sum of 120.000 into 220.000 if it were counted.
    test::AddStockRow(db(), u"成品库"_s, u"0020001"_s, 100, 100, 1);
    const ListQuery query = Criteria(db().dialect()).equals(u"仓库"_s, u"原料库"_s).select(u"物品库存表"_s);
    // The print time is passed in, so the stamp on the page can be compared to the second.
    auto pages = LayOutStockList(db(), query, u"物品编号"_s, QDateTime(QDate(2011, 5, 3), QTime(14, 30, 5)));
    ASSERT_TRUE(pages) << pages.message().toStdString();
    EXPECT_EQ(pages->orientation, QPageLayout::Landscape);
    // At least two pages are needed, because the first is checked for the heading and the last for
    // the sums. The exact count is left open.
    ASSERT_GE(pages->pages.size(), 2u) << "60 rows do not fit one landscape page";

    QStringList first, last;
    for (const PageItem& item : pages->pages.front().items)
        first << item.text;
    for (const PageItem& item : pages->pages.back().items)
        last << item.text;
    EXPECT_TRUE(first.contains(u"库存物品信息表"_s));
    EXPECT_TRUE(first.contains(u"2011-05-03 14:30:05"_s)) << "the moment it was printed";
    EXPECT_TRUE(first.contains(u"0010001"_s));
    EXPECT_FALSE(first.contains(u"0020001"_s)) << "only the rows of the search";
    EXPECT_TRUE(last.contains(u"合   计"_s));
    EXPECT_TRUE(last.contains(u"120.000"_s)) << "60 rows of 2";
    EXPECT_TRUE(last.contains(u"300.00"_s)) << "60 rows of 5";
    EXPECT_TRUE(last.contains(QString::number(pages->pages.size()))) << "the page number";
    // The spaces between the two characters are part of the match. The number is looked for as a
    // text of its own.
    EXPECT_TRUE(first.contains(u"第        页"_s));
}

KESTROVA_ON_EVERY_ENGINE(StockList);

}  // namespace
}  // namespace kestrova
