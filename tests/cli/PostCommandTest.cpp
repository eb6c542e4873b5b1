// kestrova-cli post, run as a process on a start directory of each engine.

#include "CliHarness.h"
#include "support/EngineTest.h"
#include "support/Fixtures.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova::test {
namespace {

// The fixture holds no state. Each test makes its own CliHome from GetParam(), and the exact row
// counts below rely on that home starting without posted notes.
class PostCommand : public ::testing::TestWithParam<Engine> {};

// One journal row, with members in the column order of the SELECT in readJournal. Both the rows
// read and the table worked out by hand fill it by position, so a moved member would shift figures
// without a compile error.
struct JournalLine {
    QString source;
    QString warehouse;
    QString item;
    double inQuantity, inAmount, outQuantity, outAmount;
};

// Rows come back in the order they were written, through 自动编号, which lets the caller compare them
// index by index with the expected table.
std::vector<JournalLine> readJournal(Database& db)
{
    std::vector<JournalLine> rows;
    Query q(db, u"SELECT 单据来源, 仓库, 物品编号, 入库数量, 入库金额, 出库数量, 出库金额 FROM 业务流水 ORDER BY 自动编号"_s);
    // ASSERT_TRUE returns without a value, so it cannot be used in a function that returns the
    // rows.
    EXPECT_TRUE(q.exec());
    while (q.next())
        rows.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toDouble(),
                        q.value(4).toDouble(), q.value(5).toDouble(), q.value(6).toDouble()});
    return rows;
}

// Posts ten notes in one run, then follows them through the printed lines, the journal, the stock
// and the headers. The notes build on each other: later ones take out or return what earlier ones
// brought in, so their order is part of the expected figures.
TEST_P(PostCommand, MixedNotesMoveStockAndJournalAsTheWindowsDo)
{
    CliHome home(GetParam());
    // Taken before the run because the start directory may already hold log rows of this operator;
    // the last check uses the difference.
    const qlonglong logged = CountRows(home.db(), u"操作流水表"_s, u"操作员 = ?"_s, {u"管理员"_s});
    const CliRun run = home.run({u"post"_s, home.writeNotes(MixedNotes())});
    ASSERT_EQ(run.code, 0) << run.out.toStdString() << run.err.toStdString();
    const QStringList printed = run.out.split(u'\n', Qt::SkipEmptyParts);
    const QStringList expected{u"入库单 IL"_s,   u"出库单 OL"_s,         u"调拨单 PT"_s,         u"入库退出单 PO"_s,
                               u"出库退回单 PI"_s, u"盘盈损单 PD"_s,       u"盘盈损单 PD"_s,       u"委外加工出库单 WO"_s,
                               u"委外加工入库单 WI"_s, u"直拨单 PP"_s};
    for (qsizetype i = 0; i < expected.size(); ++i) {
        // The first arg fills %1 with the position counted from 1, the second fills %2 with the
        // note's name and prefix. Of the number itself just the shape is checked, nine digits
        // after the prefix. If too few lines were printed, value(i) gives an empty string and the
        // match fails.
        const QRegularExpression saved(u"^第%1张 %2\\d{9} 已保存$"_s.arg(i + 1).arg(expected[i]));
        EXPECT_TRUE(saved.match(printed.value(i)).hasMatch()) << printed.value(i).toStdString();
    }

    // Worked out by hand: stock-out lines take the average cost, returns move
    // stock back with a negative figure in the column of what they undo.
    const std::vector<JournalLine> journal{
        {u"入库单"_s, u"一号仓"_s, u"0101001"_s, 10, 25, 0, 0},
        {u"入库单"_s, u"一号仓"_s, u"0101002"_s, 4, 5, 0, 0},
        {u"出库单"_s, u"一号仓"_s, u"0101001"_s, 0, 0, 3, 7.5},
        {u"调拨单"_s, u"一号仓"_s, u"0101002"_s, 0, 0, 1, 1.25},
        {u"调拨单"_s, u"二号仓"_s, u"0101002"_s, 1, 1.25, 0, 0},
        {u"入库退出单"_s, u"一号仓"_s, u"0101001"_s, -2, -5, 0, 0},
        {u"出库退回单"_s, u"一号仓"_s, u"0101001"_s, 0, 0, -1, -2.5},
        {u"盘盈盘损单"_s, u"二号仓"_s, u"0101002"_s, 0.5, 0.625, 0, 0},
        {u"盘盈盘损单"_s, u"一号仓"_s, u"0101002"_s, 0, 0, 1, 1.25},
        {u"委外加工出库单"_s, u"一号仓"_s, u"0101001"_s, 0, 0, 2, 5},
        {u"委外加工入库单"_s, u"二号仓"_s, u"0101003"_s, 5, 20, 0, 0},
    };
    // Eleven rows for ten notes: the stock-in has two lines, the transfer writes an out row and an
    // in row, and 直拨单 writes none.
    const auto stored = readJournal(home.db());
    // Must stop the test on a difference, since the loop indexes both lists by the same i.
    ASSERT_EQ(stored.size(), journal.size());
    for (size_t i = 0; i < journal.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(stored[i].source, journal[i].source);
        EXPECT_EQ(stored[i].warehouse, journal[i].warehouse);
        EXPECT_EQ(stored[i].item, journal[i].item);
        EXPECT_DOUBLE_EQ(stored[i].inQuantity, journal[i].inQuantity);
        EXPECT_DOUBLE_EQ(stored[i].inAmount, journal[i].inAmount);
        EXPECT_DOUBLE_EQ(stored[i].outQuantity, journal[i].outQuantity);
        EXPECT_DOUBLE_EQ(stored[i].outAmount, journal[i].outAmount);
    }

    // The end of the journal above, summed per warehouse and item; cost is the total, not the unit
    // cost. For 0101001 in 一号仓 the quantity is 10 - 3 - 2 + 1 - 2 = 4 and the cost 25 - 7.5 - 5 +
    // 2.5 - 5 = 10. For 0101002 in 二号仓 the transfer and the surplus give 1 + 0.5 = 1.5 and 1.25 +
    // 0.625 = 1.875.
    const struct {
        QString warehouse, item;
        double quantity, cost;
    } stock[] = {{u"一号仓"_s, u"0101001"_s, 4, 10},
                 {u"一号仓"_s, u"0101002"_s, 2, 2.5},
                 {u"二号仓"_s, u"0101002"_s, 1.5, 1.875},
                 {u"二号仓"_s, u"0101003"_s, 5, 20}};
    // The loop looks up known rows, so an additional one, such as from 直拨单, would show here alone.
    EXPECT_EQ(CountRows(home.db(), u"物品库存表"_s), 4);
    for (const auto& s : stock) {
        const StockRow row = ReadStockRow(home.db(), s.warehouse, s.item);
        EXPECT_TRUE(row.found) << s.warehouse.toStdString() << s.item.toStdString();
        EXPECT_DOUBLE_EQ(row.quantity, s.quantity) << s.warehouse.toStdString() << s.item.toStdString();
        EXPECT_DOUBLE_EQ(row.cost, s.cost) << s.warehouse.toStdString() << s.item.toStdString();
    }

    // Header columns as the windows store them.
    EXPECT_EQ(Scalar(home.db(), u"SELECT 入库类型 FROM 入库单主表"_s).toString(), u"材料入库"_s);
    // Both lines of the stock-in, 25 + 5.
    EXPECT_DOUBLE_EQ(Scalar(home.db(), u"SELECT 总金额 FROM 入库单主表"_s).toDouble(), 30);
    // The run names no operator, so this is the name used without --operator.
    EXPECT_EQ(Scalar(home.db(), u"SELECT 制单人 FROM 入库单主表"_s).toString(), u"管理员"_s);
    // Two 盘盈损单 were posted, one surplus and one loss; the loss must be marked as such in its
    // header.
    EXPECT_EQ(CountRows(home.db(), u"盘损盈单主表"_s, u"盘点盈状态 = ?"_s, {u"盘损"_s}), 1);
    EXPECT_DOUBLE_EQ(Scalar(home.db(), u"SELECT 实收数量 FROM 委托加工入库单主表"_s).toDouble(), 5);
    // One log row per note, not per journal row: ten, although the journal has eleven.
    EXPECT_EQ(CountRows(home.db(), u"操作流水表"_s, u"操作员 = ?"_s, {u"管理员"_s}) - logged, 10);
}

// A bad note among good ones: reported by its position with the window's
// reason, the others posted; with --all-or-nothing nothing is written.
TEST_P(PostCommand, BadNoteIsReportedAndTheOthersPosted)
{
    // Each bad note starts as an ordinary one and is broken in one place, so the reason reported
    // can be tied to that place.
    QJsonObject missingWarehouse = StockOut(u"0101001"_s, 1);
    missingWarehouse.remove(u"出料仓库"_s);
    QJsonObject quantityAsText = StockIn(u"0101002"_s, 1, 1);
    // The text "10" would convert to a number, but a JSON string is refused where a number
    // belongs.
    quantityAsText[u"lines"_s] = QJsonArray{QJsonObject{{u"物品编号"_s, u"0101002"_s}, {u"物品数量"_s, u"10"_s}}};
    QJsonObject unknownWarehouse = StockIn(u"0101002"_s, 1, 1);
    unknownWarehouse[u"收料仓库"_s] = u"九号仓"_s;
    QJsonObject unknownKey = StockIn(u"0101002"_s, 1, 1);
    unknownKey[u"供货商"_s] = u"东方五金"_s;
    const QString notANumber = u"数量、单价或金额不是有效的数字,请修改后再保存!"_s;
    // The reason is the full message or just the offending value, because it is looked for inside
    // the printed text. 1e300 is a finite double and still gets the same refusal as text.
    const struct {
        const char* name;
        QJsonObject bad;
        QString reason;
    } cases[] = {
        {"unknown item", StockIn(u"0109999"_s, 1, 1), u"0109999"_s},
        {"zero quantity", StockIn(u"0101002"_s, 0, 1), u"您的入库单中有一项物品入库数量为零, 请先修改或删除再进行保存!"_s},
        {"above stock", StockOut(u"0101001"_s, 1000), u"您的出库单中有一项物品出库数量大于库存数量, 不能保存!"_s},
        {"missing warehouse", missingWarehouse, u"请选择对应的出料仓库再进行保存!"_s},
        {"quantity as text", quantityAsText, notANumber},
        {"huge quantity", StockIn(u"0101002"_s, 1e300, 1), notANumber},
        {"unknown warehouse", unknownWarehouse, u"九号仓"_s},
        {"unknown column", unknownKey, u"供货商"_s},
    };
    // A new home for each case. Within a case both runs share it, which works because the first
    // one must leave the database as it was.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CliHome home(GetParam());
        // The bad note sits in the middle: the note before it shows whether posted work is taken
        // back, the one after it whether the run goes on.
        const QString file =
            home.writeNotes({StockIn(u"0101001"_s, 10, 2.5), c.bad, StockOut(u"0101001"_s, 4)});

        const QStringList before = DumpDatabase(home.db());
        const CliRun all = home.run({u"post"_s, u"--all-or-nothing"_s, file});
        EXPECT_EQ(all.code, 1);
        EXPECT_TRUE(all.out.contains(u"第2张"_s) && all.out.contains(c.reason)) << all.out.toStdString();
        // The report says 未保存, which does not contain 已保存, so the refusal itself cannot trip this
        // check.
        EXPECT_FALSE(all.out.contains(u"已保存"_s)) << all.out.toStdString();
        EXPECT_EQ(DumpDatabase(home.db()), before);

        const CliRun each = home.run({u"post"_s, file});
        // One refused note makes the exit code 1 even though the other two are saved; 2 is for a
        // run that could not start, as with an unknown operator.
        EXPECT_EQ(each.code, 1);
        const QStringList printed = each.out.split(u'\n', Qt::SkipEmptyParts);
        EXPECT_TRUE(printed.value(0).startsWith(u"第1张 入库单 IL"_s)) << each.out.toStdString();
        EXPECT_TRUE(printed.value(1).startsWith(u"第2张"_s) && printed.value(1).contains(u"未保存"_s) &&
                    printed.value(1).contains(c.reason))
            << each.out.toStdString();
        EXPECT_TRUE(printed.value(2).startsWith(u"第3张 出库单 OL"_s)) << each.out.toStdString();
        const StockRow row = ReadStockRow(home.db(), u"一号仓"_s, u"0101001"_s);
        // 10 in and 4 out leave 6; at the average cost of 2.5 that is 25 - 10 = 15.
        EXPECT_DOUBLE_EQ(row.quantity, 6);
        EXPECT_DOUBLE_EQ(row.cost, 15);
        EXPECT_EQ(CountRows(home.db(), u"入库单主表"_s), 1);
        EXPECT_EQ(CountRows(home.db(), u"出库单主表"_s), 1);
    }
}

// A note must see the stock of the notes before it while the whole run can still be taken back: 10
// in, then 10 out, ends at 0.
TEST_P(PostCommand, AllOrNothingPostsEveryNoteInOneGo)
{
    CliHome home(GetParam());
    // The stock-out takes what the stock-in of the same file brought in.
    const CliRun run = home.run({u"post"_s, u"--all-or-nothing"_s,
                                 home.writeNotes({StockIn(u"0101001"_s, 10, 2.5), StockOut(u"0101001"_s, 10)})});
    EXPECT_EQ(run.code, 0) << run.out.toStdString() << run.err.toStdString();
    EXPECT_EQ(CountRows(home.db(), u"业务流水"_s), 2);
    EXPECT_DOUBLE_EQ(ReadStockRow(home.db(), u"一号仓"_s, u"0101001"_s).quantity, 0);
}

// The refused run goes first, so that the count of zero notes proves it wrote none; the same file
// is then posted under a known operator.
TEST_P(PostCommand, OperatorNamesTheLogRowsAndAnUnknownOneIsRefused)
{
    CliHome home(GetParam());
    // The command line takes the code 0007, while the log row is looked up by the name 王五.
    ASSERT_TRUE(home.db().insert(u"操作员信息表"_s, {{u"操作员代号"_s, u"0007"_s}, {u"操作员姓名"_s, u"王五"_s}}));
    const QString file = home.writeNotes({StockIn(u"0101001"_s, 1, 2.5)});
    EXPECT_EQ(home.run({u"post"_s, u"--operator"_s, u"0999"_s, file}).code, 2);
    EXPECT_EQ(CountRows(home.db(), u"入库单主表"_s), 0);
    EXPECT_EQ(home.run({u"post"_s, u"--operator"_s, u"0007"_s, file}).code, 0);
    EXPECT_EQ(CountRows(home.db(), u"操作流水表"_s, u"操作员 = ?"_s, {u"王五"_s}), 1);
}

// The TEST_P bodies above run through this instantiation; GoogleTest does not run a parameterised
// suite that has none.
KESTROVA_ON_EVERY_ENGINE(PostCommand);

// These runs get no --home: help and an unknown command are answered without a start directory.
// Help goes to standard output with code 0, a wrong command to standard error with code 2.
TEST(CliCommandLine, HelpOfEveryCommandAndUnknownCommand)
{
    for (const QString& command : {u"post"_s, u"export"_s, u"check"_s, u"backup"_s}) {
        const CliRun help = RunCli({command, u"--help"_s});
        EXPECT_EQ(help.code, 0);
        EXPECT_TRUE(help.out.startsWith(u"用法: kestrova-cli [--home 目录] "_s + command)) << help.out.toStdString();
    }
    const CliRun program = RunCli({u"--help"_s});
    EXPECT_EQ(program.code, 0);
    EXPECT_TRUE(program.out.contains(u"backup"_s));
    const CliRun unknown = RunCli({u"restore"_s});
    EXPECT_EQ(unknown.code, 2);
    EXPECT_TRUE(unknown.err.contains(u"restore"_s));
}

// The refusal must also leave the directory alone: looking for a database that is not there must
// not create one.
TEST(CliCommandLine, DirectoryWithoutDatabaseIsRefused)
{
    TempDir empty;
    const CliRun run = RunCli({u"--home"_s, empty.path(), u"check"_s});
    EXPECT_EQ(run.code, 2);
    EXPECT_FALSE(QFile::exists(empty.file(u"Data/LibDB.mdb"_s)));
}

}  // namespace
}  // namespace kestrova::test
