/*
 * Checks how a note number is made from a prefix, the date as yymmdd and a three-digit sequence,
 * and how it is stored with its note. NextNoteNumber works on a greatest number handed to it,
 * while MakeNoteNumber finds that number in the prefix's table. SaveNumbered passes the new number
 * to a write callback and keeps or undoes everything the callback wrote as one unit. Making a
 * number reserves nothing: the sequence moves on only when a row with the number is stored, so the
 * tests insert between calls.
 */
#include "store/NoteNumber.h"
#include "support/EngineTest.h"

#include "store/Database.h"
#include "store/OperationLog.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

struct NumberCase {
    const char* name;
    QVariant greatest;  // null: empty table
    QDate today;
    QString expected;   // empty: no number is made
};

class NextNumberCases : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NextNumberCases, FollowsTheGreatestStoredNumber)
{
    const NumberCase& c = GetParam();
    auto number = NextNoteNumber(u"IL"_s, c.greatest, c.today);
    if (c.expected.isEmpty()) {
        // The streamed text is evaluated only when the assertion fails, that is when a number was
        // made, so value() is not called on a failed result.
        ASSERT_FALSE(number) << c.name << " made " << number.value().toStdString();
        EXPECT_FALSE(number.message().isEmpty());
    } else {
        ASSERT_TRUE(number) << c.name << ": " << number.message().toStdString();
        EXPECT_EQ(*number, c.expected) << c.name;
    }
}

const QDate may3(2011, 5, 3);

// A greatest number of another day restarts at 001, while one of today is counted up, 017 to 018.
// The sequence is read as a number and padded again, so 12 gives 013. A used-up, unreadable or
// absent sequence is refused only under today's date; the letters after 110502 do no harm. With a
// two-digit year, 2000 follows 99 as 00.
INSTANTIATE_TEST_SUITE_P(
    Numbering, NextNumberCases,
    ::testing::Values(NumberCase{"empty table", QVariant(), may3, u"IL110503001"_s},
                      NumberCase{"made yesterday", u"IL110502017"_s, may3, u"IL110503001"_s},
                      NumberCase{"made today", u"IL110503017"_s, may3, u"IL110503018"_s},
                      NumberCase{"carry into hundreds", u"IL110503099"_s, may3, u"IL110503100"_s},
                      NumberCase{"single-digit month and day", QVariant(), QDate(2011, 1, 5), u"IL110105001"_s},
                      NumberCase{"greatest made on a later day", u"IL110504005"_s, may3, u"IL110503001"_s},
                      NumberCase{"last of the day", u"IL110503998"_s, may3, u"IL110503999"_s},
                      NumberCase{"new century", u"IL991231500"_s, QDate(2000, 2, 29), u"IL000229001"_s},
                      NumberCase{"short sequence", u"IL11050312"_s, may3, u"IL110503013"_s},
                      NumberCase{"day used up", u"IL110503999"_s, may3, QString()},
                      NumberCase{"letters in sequence", u"IL110503A1B"_s, may3, QString()},
                      NumberCase{"no sequence", u"IL110503"_s, may3, QString()},
                      NumberCase{"letters on another day", u"IL110502ABC"_s, may3, u"IL110503001"_s}),
    [](const auto& info) {
        // Google Test wants test names that are unique and made of letters, digits and
        // underscores, so "single-digit month and day" becomes single_digit_month_and_day. A case
        // name with other punctuation needs a further replacement here.
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ' || ch == '-')
                ch = '_';
        return n;
    });

using NoteNumberStore = test::EngineTest;

TEST_P(NoteNumberStore, EveryPrefixNumbersFromItsOwnTable)
{
    for (const NotePrefix& p : NotePrefixes()) {
        auto first = MakeNoteNumber(db(), p.prefix, p.table, p.column, may3);
        ASSERT_TRUE(first) << p.prefix.toStdString() << ": " << first.message().toStdString();
        EXPECT_EQ(*first, p.prefix + u"110503001"_s);
        ASSERT_TRUE(db().insert(p.table, {{p.column, *first}}));
        // This overload takes no table or column and must find the same ones by the prefix: it
        // sees the row just inserted and goes on to 002.
        auto second = MakeNoteNumber(db(), p.prefix, may3);
        ASSERT_TRUE(second);
        EXPECT_EQ(*second, p.prefix + u"110503002"_s);
    }
}

// A header without a number must not hide the greatest number: NULLs sort
// below every text on both engines.
TEST_P(NoteNumberStore, RowsWithoutANumberDoNotCount)
{
    ASSERT_TRUE(db().insert(u"入库单主表"_s, {{u"入库单编号"_s, u"IL110503041"_s}}));
    ASSERT_TRUE(db().insert(u"入库单主表"_s, {{u"摘要"_s, u"no number"_s}}));
    // Taking the empty header for the greatest would start again at 001; passing over it gives 041
    // + 1.
    auto next = MakeNoteNumber(db(), u"IL"_s, may3);
    ASSERT_TRUE(next);
    EXPECT_EQ(*next, u"IL110503042"_s);
}

// The window shows the forecast; after a save the next call is one greater.
TEST_P(NoteNumberStore, TheMakerLeavesItsResultInNewNoteNumber)
{
    // The maker takes today from this clock, so the date part stays 110503 on whatever day the
    // test runs.
    const FixedClock clock(QDateTime(may3, QTime(9, 0)));
    NoteNumberMaker maker(db(), clock);
    ASSERT_TRUE(maker.MakeNoteNumber(u"PD"_s, u"盘损盈单主表"_s, u"盘损盈单编号"_s));
    EXPECT_EQ(maker.NewNoteNumber(), u"PD110503001"_s);
    ASSERT_TRUE(db().insert(u"盘损盈单主表"_s, {{u"盘损盈单编号"_s, maker.NewNoteNumber()}}));
    ASSERT_TRUE(maker.MakeNoteNumber(u"PD"_s, u"盘损盈单主表"_s, u"盘损盈单编号"_s));
    EXPECT_EQ(maker.NewNoteNumber(), u"PD110503002"_s);
    // A refused call must also clear the number left by the call before, or a caller could go on
    // with the old PD110503002.
    EXPECT_FALSE(maker.MakeNoteNumber(u"PD"_s, u"入库单主表"_s, u"入库单编号"_s));
    EXPECT_TRUE(maker.NewNoteNumber().isEmpty());

    // A database failure is told in the system's words.
    ASSERT_TRUE(db().execDirect(u"DROP TABLE 盘损盈单主表"_s));
    Status failed = maker.MakeNoteNumber(u"PD"_s, u"盘损盈单主表"_s, u"盘损盈单编号"_s);
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.message, u"读取单据编号时数据库出错,无法生成新的单据编号!"_s);
    EXPECT_TRUE(maker.NewNoteNumber().isEmpty());
}

TEST_P(NoteNumberStore, RefusesATableThatIsNotThePrefixs)
{
    // IL numbers the notes of 入库单主表, so pairing it with another table is refused instead of
    // counting that table's notes.
    EXPECT_FALSE(MakeNoteNumber(db(), u"IL"_s, u"出库单主表"_s, u"出库单编号"_s, may3));
    EXPECT_FALSE(MakeNoteNumber(db(), u"XX"_s, may3));
}

// Gives -1 when the query fails, so an error cannot pass for an expected count, not even for 0.
qlonglong count(Database& db, const QString& table)
{
    auto n = db.scalar(u"SELECT COUNT(*) FROM "_s + QuoteName(table));
    return n ? n->toLongLong() : -1;
}

// The write callback used by the saves below. It touches two tables, so a test can see whether
// both rows are kept or undone together, and it returns the first failure without writing the log.
Status writeHeader(Database& db, const QString& number)
{
    if (Status s = db.insert(u"入库单主表"_s, {{u"入库单编号"_s, number}}); !s)
        return s;
    return AppendOperationLog(db, u"保存入库单,编号是:"_s + number, u"管理员"_s, QDateTime(may3, QTime(9, 0)));
}

TEST_P(NoteNumberStore, NumberedSaveStoresTheNumberItMade)
{
    const FixedClock clock(QDateTime(may3, QTime(9, 0)));
    auto first = SaveNumbered(db(), u"IL"_s, clock, {}, [&](const QString& n) { return writeHeader(db(), n); });
    // The second save reads the row that the first one stored, which is why it gets 002 from the
    // same clock.
    auto second = SaveNumbered(db(), u"IL"_s, clock, {}, [&](const QString& n) { return writeHeader(db(), n); });
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, u"IL110503001"_s);
    EXPECT_EQ(*second, u"IL110503002"_s);
    EXPECT_EQ(count(db(), u"入库单主表"_s), 2);
    EXPECT_EQ(count(db(), u"操作流水表"_s), 2);
}

TEST_P(NoteNumberStore, AFailedWriteLeavesNothingBehind)
{
    const FixedClock clock(QDateTime(may3, QTime(9, 0)));
    auto failed = SaveNumbered(db(), u"IL"_s, clock, {}, [&](const QString& n) {
        if (Status s = writeHeader(db(), n); !s)
            return s;
        // The header and its log row are already written when this insert into a missing table
        // fails. Both counts of 0 below show that they were undone with it.
        return db().exec(u"INSERT INTO 没有的表 VALUES (1)"_s);
    });
    ASSERT_FALSE(failed);
    EXPECT_FALSE(failed.message().isEmpty());
    EXPECT_EQ(count(db(), u"入库单主表"_s), 0);
    EXPECT_EQ(count(db(), u"操作流水表"_s), 0);
}

// Beyond 999 notes a day, or with a stored sequence that is not a number,
// the save is refused and nothing is written.
TEST_P(NoteNumberStore, NoNumberMeansNoSave)
{
    const FixedClock clock(QDateTime(may3, QTime(9, 0)));
    // Both numbers carry today's date, so they are not passed over as another day's, and each is
    // the only row, so there is no lower number to go on from.
    for (const QString& greatest : {u"IL110503999"_s, u"IL1105031X1"_s}) {
        ASSERT_TRUE(db().exec(u"DELETE FROM 入库单主表"_s));
        ASSERT_TRUE(db().insert(u"入库单主表"_s, {{u"入库单编号"_s, greatest}}));
        bool wrote = false;
        auto refused = SaveNumbered(db(), u"IL"_s, clock, {}, [&](const QString& n) {
            wrote = true;
            return writeHeader(db(), n);
        });
        EXPECT_FALSE(refused) << greatest.toStdString();
        // The refusal has to come before the callback runs; the one header counted below is the
        // row put there by the test.
        EXPECT_FALSE(wrote);
        EXPECT_FALSE(refused.message().isEmpty());
        EXPECT_EQ(count(db(), u"入库单主表"_s), 1);
        EXPECT_EQ(count(db(), u"操作流水表"_s), 0);
    }
}

// Numbers of other days do not count, nor anything that is not a number of
// today: a number dated ahead by a workstation with a wrong clock leaves
// today's sequence going on from today's greatest number.
TEST_P(NoteNumberStore, OnlyTodaysNumbersCount)
{
    const struct {
        const char* name;
        QStringList stored;
        QString expected;
    } cases[] = {
        {"tomorrow only", {u"IL110504005"_s}, u"IL110503001"_s},
        {"tomorrow and today", {u"IL110504005"_s, u"IL110503007"_s, u"IL110502950"_s}, u"IL110503008"_s},
        {"next year", {u"IL120101001"_s, u"IL110503002"_s}, u"IL110503003"_s},
        {"letters after today's date", {u"IL110503A1B"_s, u"IL110503004"_s}, u"IL110503005"_s},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(db().exec(u"DELETE FROM 入库单主表"_s));
        for (const QString& number : c.stored)
            ASSERT_TRUE(db().insert(u"入库单主表"_s, {{u"入库单编号"_s, number}}));
        // In the second case 110504005 is the greatest text, but only 007 is of today, so the
        // result is 008. In the last, A1B is skipped and 004 leads to 005.
        auto next = MakeNoteNumber(db(), u"IL"_s, may3);
        ASSERT_TRUE(next) << c.name << ": " << next.message().toStdString();
        EXPECT_EQ(*next, c.expected) << c.name;
    }
}

// A failure that another writer caused is retried, even with the same number.
TEST_P(NoteNumberStore, AConflictIsRetried)
{
    const FixedClock clock(QDateTime(may3, QTime(9, 0)));
    int attempts = 0;
    auto saved = SaveNumbered(db(), u"IL"_s, clock, {}, [&](const QString& n) {
        if (Status s = writeHeader(db(), n); !s)
            return s;
        // The first attempt reports the conflict after its rows are written. The second can store
        // 001 again only if those rows were undone first, since a repeated number is refused; one
        // row in each table confirms it.
        return ++attempts == 1 ? Status::technical(u"另一工作站正在写入"_s, Cause::Busy, Failure::Conflict) : Status::success();
    });
    ASSERT_TRUE(saved) << saved.message().toStdString();
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(*saved, u"IL110503001"_s);
    EXPECT_EQ(count(db(), u"入库单主表"_s), 1);
    EXPECT_EQ(count(db(), u"操作流水表"_s), 1);
}

// A number that the database refuses as taken, when a new attempt would
// make the same number again, ends the save at once with the system's
// message; nothing is written.
TEST_P(NoteNumberStore, ARefusedNumberThatWouldComeAgainIsNotRetried)
{
    const FixedClock clock(QDateTime(may3, QTime(9, 0)));
    int attempts = 0;
    auto failed = SaveNumbered(db(), u"IL"_s, clock, {}, [&](const QString& n) {
        ++attempts;
        if (Status s = writeHeader(db(), n); !s)
            return s;
        // Storing the number twice within one attempt makes the database refuse it although the
        // table was empty. Once undone, the table is empty again and a new attempt would make 001
        // once more, so the callback must run just once.
        return db().insert(u"入库单主表"_s, {{u"入库单编号"_s, n}});
    });
    ASSERT_FALSE(failed);
    EXPECT_EQ(attempts, 1);
    // A plain insert of a duplicate reports a database failure; here the save has put its own
    // message in place of the driver's.
    EXPECT_FALSE(failed.status().fromDatabase());
    EXPECT_EQ(failed.message(), u"单据编号IL110503001已被占用,无法生成新的单据编号,单据没有保存!"_s);
    EXPECT_EQ(count(db(), u"入库单主表"_s), 0);
    EXPECT_EQ(count(db(), u"操作流水表"_s), 0);
}

KESTROVA_ON_EVERY_ENGINE(NoteNumberStore);

}  // namespace
}  // namespace kestrova
