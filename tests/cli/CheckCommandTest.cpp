// kestrova-cli check on posted books, then on books spoilt by hand.

#include "CliHarness.h"
#include "support/EngineTest.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova::test {
namespace {

// Each test builds its own CliHome on the engine GetParam() returns and damages the books only
// through that home's db().
class CheckCommand : public ::testing::TestWithParam<Engine> {};

// Every note type posted, and an opening balance moved afterwards.
void postBooks(CliHome& home)
{
    // The opening balance, 7 at 2 making 14, must be there before posting: the last note takes 2
    // of 0101001 from 二号仓, and MixedNotes brings none of that item into that warehouse.
    AddStockRow(home.db(), u"二号仓"_s, u"0101001"_s, 7, 14, 2);
    QJsonArray notes = MixedNotes();
    QJsonObject fromOpening = StockOut(u"0101001"_s, 2);
    // StockOut names 一号仓; assigning the same key replaces it.
    fromOpening[u"出料仓库"_s] = u"二号仓"_s;
    notes.append(fromOpening);
    const CliRun posted = home.run({u"post"_s, home.writeNotes(notes)});
    ASSERT_EQ(posted.code, 0) << posted.out.toStdString();
}

TEST_P(CheckCommand, PostedBooksAreInOrder)
{
    CliHome home(GetParam());
    postBooks(home);
    // An opening balance that never moved cannot be checked, and is no problem.
    AddStockRow(home.db(), u"一号仓"_s, u"0101003"_s, 3, 27, 9);
    const CliRun run = home.run({u"check"_s});
    EXPECT_EQ(run.code, 0) << run.out.toStdString() << run.err.toStdString();
    // The whole output is compared, so a single extra line, such as a remark on the unmoved
    // 0101003 row, fails the test.
    EXPECT_EQ(run.out, u"帐目正常, 没有发现问题\n"_s);
}

TEST_P(CheckCommand, FindsASpoiltStockRowAndAMissingHeaderAndChangesNothing)
{
    CliHome home(GetParam());
    postBooks(home);
    // The warehouse belongs in the condition because 二号仓 holds 0101001 too, and only one row is
    // meant to disagree with its journal.
    ASSERT_TRUE(home.db().exec(u"UPDATE 物品库存表 SET 物品数量 = 99 WHERE 仓库 = ? AND 物品编号 = ?"_s,
                               {u"一号仓"_s, u"0101001"_s}));
    // postBooks posts one stock-out from each warehouse; the filter picks the one from MixedNotes,
    // for 3 of 0101001.
    const QString outNumber = Scalar(home.db(), u"SELECT 出库单编号 FROM 出库单主表 WHERE 出料仓库 = ?"_s,
                                     {u"一号仓"_s}).toString();
    ASSERT_TRUE(home.db().exec(u"DELETE FROM 出库单主表 WHERE 出库单编号 = ?"_s, {outNumber}));
    // Taken after the damage and before the run, so the comparison at the end covers only what
    // check itself does.
    const QStringList before = DumpDatabase(home.db());

    const CliRun run = home.run({u"check"_s});
    EXPECT_EQ(run.code, 1);
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    // True only when one single line holds all the words, which ties the warehouse, item and
    // figures to the same reported problem.
    const auto has = [&](const QStringList& words) {
        for (const QString& l : lines) {
            bool all = true;
            for (const QString& w : words)
                all = all && l.contains(w);
            if (all)
                return true;
        }
        return false;
    };
    // The row holds 99 where its journal leaves 4 (and 10 of cost).
    EXPECT_TRUE(has({u"一号仓"_s, u"0101001"_s, u"99"_s, u"数量 4"_s})) << run.out.toStdString();
    // The deleted note: its journal row and its line lose their header.
    EXPECT_TRUE(has({u"出库单"_s, outNumber, u"业务流水"_s})) << run.out.toStdString();
    EXPECT_TRUE(has({u"出库单"_s, outNumber, u"明细"_s})) << run.out.toStdString();
    // Two acts of damage give three problems: the stock row, then the journal row and the line of
    // the deleted note, each counted by itself.
    EXPECT_EQ(lines.last(), u"共发现 3 个问题"_s) << run.out.toStdString();
    EXPECT_EQ(DumpDatabase(home.db()), before);
}

TEST_P(CheckCommand, FindsNotesWithoutLinesBadNumbersAndAnotherVersion)
{
    CliHome home(GetParam());
    // The two headers fail for different reasons: this number has 13 where the transfer's has 12,
    // and no month 13 exists, but it does have a line; the transfer is well numbered but has none.
    // That makes one problem each, 2 in all.
    ASSERT_TRUE(home.db().insert(u"入库单主表"_s, {{u"入库单编号"_s, u"IL261301001"_s}}));
    ASSERT_TRUE(home.db().insert(u"入库单明细表"_s, {{u"入库单编号"_s, u"IL261301001"_s}, {u"物品编号"_s, u"0101001"_s}}));
    ASSERT_TRUE(home.db().insert(u"调拨单主表"_s, {{u"调拨单编号"_s, u"PT261201001"_s}}));
    const CliRun run = home.run({u"check"_s});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.out.contains(u"入库单 编号\"IL261301001\"格式不正确"_s)) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(u"调拨单 PT261201001 没有明细"_s)) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(u"共发现 2 个问题"_s)) << run.out.toStdString();

    ASSERT_TRUE(home.db().exec(u"UPDATE 数据库版本 SET 版本号 = 3"_s));
    const CliRun old = home.run({u"check"_s});
    EXPECT_EQ(old.code, 1);
    EXPECT_TRUE(old.out.contains(u"数据库版本是 3"_s)) << old.out.toStdString();
    // Checked, not upgraded.
    EXPECT_EQ(Scalar(home.db(), u"SELECT 版本号 FROM 数据库版本"_s).toInt(), 3);
}

KESTROVA_ON_EVERY_ENGINE(CheckCommand);

}  // namespace
}  // namespace kestrova::test
