/*
 * Pins the text form in which dates are stored and checks that reading it back gives the same
 * moment. The writing and reading expectations describe one format from both ends, so a change to
 * either side must keep the other in step.
 */
#include "values/StoredDate.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

TEST(StoredDate, DateOnlyValuesCarryMidnight)
{
    EXPECT_EQ(StoredDate(QDate(2011, 5, 3)), u"2011-05-03 00:00:00"_s);
    // Milliseconds do not reach the text: 18:07:09.450 is expected as 18:07:09.
    EXPECT_EQ(StoredDateTime(QDateTime(QDate(2011, 5, 3), QTime(18, 7, 9, 450))), u"2011-05-03 18:07:09"_s);
    EXPECT_EQ(ShortDate(QDate(2011, 1, 5)), u"2011-01-05"_s);
}

// Padding keeps text order equal to date order: an unpadded year 987 would sort after 2011,
// because '9' is greater than '2'.
TEST(StoredDate, EveryDatePadsItsFields)
{
    const struct {
        QDate date;
        const char16_t* stored;
    } cases[] = {
        {QDate(2024, 2, 29), u"2024-02-29 00:00:00"},
        {QDate(1999, 12, 31), u"1999-12-31 00:00:00"},
        {QDate(987, 1, 1), u"0987-01-01 00:00:00"},
        {QDate(9999, 12, 31), u"9999-12-31 00:00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StoredDate(c.date), QString::fromUtf16(c.stored)) << qPrintable(c.date.toString());
    EXPECT_EQ(StoredDate(QDate()), QString());
}

TEST(StoredDate, RangeCoversTheWholeLastDay)
{
    EXPECT_EQ(RangeStart(QDate(2011, 5, 1)), u"2011-05-01 00:00:00"_s);
    EXPECT_EQ(RangeEnd(QDate(2011, 5, 31)), u"2011-05-31 23:59:59"_s);
    // Stored texts compare in date order.
    EXPECT_LT(StoredDateTime(QDateTime(QDate(2011, 5, 31), QTime(18, 30))), RangeEnd(QDate(2011, 5, 31)));
    // The end bound is the last second of May 31, so midnight of June 1 stays outside.
    EXPECT_LT(RangeEnd(QDate(2011, 5, 31)), StoredDate(QDate(2011, 6, 1)));
}

TEST(StoredDate, ReadsBackEveryFormTheEnginesReturn)
{
    const QDateTime expected(QDate(2011, 5, 3), QTime(18, 7, 9));
    EXPECT_EQ(FromStored(u"2011-05-03 18:07:09"_s), expected);
    EXPECT_EQ(FromStored(QVariant(expected)), expected);
    EXPECT_EQ(FromStored(QVariant(QDate(2011, 5, 3))), QDateTime(QDate(2011, 5, 3), QTime(0, 0)));
    EXPECT_EQ(FromStored(u"2011-05-03"_s), QDateTime(QDate(2011, 5, 3), QTime(0, 0)));
    EXPECT_FALSE(FromStored(QVariant()).isValid());
    EXPECT_FALSE(FromStored(u"not a date"_s).isValid());
}

}  // namespace
}  // namespace kestrova
