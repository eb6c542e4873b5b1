// kestrova-cli backup while another process is posting notes: the copy is
// one moment of the books, which check finds in order.

#include "CliHarness.h"
#include "store/DatabaseFiles.h"
#include "values/StoredDate.h"
#include "store/Wharnel.h"
#include "support/EngineTest.h"
#include "support/Fixtures.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova::test {
namespace {

class BackupCommand : public ::testing::TestWithParam<Engine> {};

// Many small notes, stock-ins and stock-outs taking what came in.
QJsonArray busyNotes(int count)
{
    QJsonArray notes;
    for (int i = 0; i < count; ++i)
        notes.append(i % 2 == 0 ? StockIn(i % 4 == 0 ? u"0101001"_s : u"0101002"_s, 3, 1.5)
                                : StockOut(i % 4 == 1 ? u"0101001"_s : u"0101002"_s, 1));
    return notes;
}

// A start directory whose working database is the backup.
struct RestoredHome {
    TempDir dir;
    std::unique_ptr<ScratchDatabase> server;
};

void restoreInto(RestoredHome& home, Engine engine, const QString& backup)
{
    ASSERT_TRUE(QDir(home.dir.path()).mkpath(u"Data"_s));
    if (engine == Engine::Sqlite) {
        ASSERT_TRUE(QFile::copy(backup, home.dir.file(u"Data/LibDB.mdb"_s)));
        return;
    }
    home.server = std::make_unique<ScratchDatabase>(engine);
    const QStringList a = home.server->workerArguments();
    const PgSettings into = PgFromWorkerArguments(a);
    const Status restored = RestoreServerDump(into, backup);
    ASSERT_TRUE(restored) << restored.message.toStdString();
    QFile alias(home.dir.file(u"Data/Wharnel.conf"_s));
    ASSERT_TRUE(alias.open(QIODevice::WriteOnly));
    ASSERT_GT(alias.write(AliasText(a).toUtf8()), 0);
}

TEST_P(BackupCommand, CopyTakenWhileNotesArePostedIsInOrder)
{
    CliHome home(GetParam());
    QProcess poster;
    poster.start(QStringLiteral(KESTROVA_CLI),
                 home.homeArguments() + QStringList{u"post"_s, home.writeNotes(busyNotes(400))});
    ASSERT_TRUE(poster.waitForStarted());
    // Once the first note is in, the backup runs beside the posting.
    while (!poster.canReadLine() && poster.state() == QProcess::Running)
        poster.waitForReadyRead(1000);

    const CliRun backup = home.run({u"backup"_s});
    const bool posted = poster.waitForFinished(600000);
    ASSERT_EQ(backup.code, 0) << backup.err.toStdString();
    ASSERT_TRUE(posted);
    EXPECT_EQ(poster.exitCode(), 0) << poster.readAllStandardOutput().right(500).toStdString();

    // Named like the program's own 数据备份 of today.
    const QString expected = home.file(u"DataBackup/LibDB0%1备份%2"_s.arg(
        ShortDate(QDate::currentDate()), GetParam() == Engine::Sqlite ? u".mdb"_s : kDumpExtension));
    EXPECT_EQ(backup.out, u"已备份到 %1\n"_s.arg(QDir::toNativeSeparators(expected)));
    ASSERT_TRUE(QFile::exists(expected));

    RestoredHome restored;
    restoreInto(restored, GetParam(), expected);
    const CliRun check = RunCli({u"--home"_s, restored.dir.path(), u"check"_s});
    EXPECT_EQ(check.code, 0) << check.out.toStdString() << check.err.toStdString();
    // The copy holds at least the note posted before it began.
    auto copy = OpenWharnel(restored.dir.path());
    ASSERT_TRUE(copy.ok()) << copy.error.toStdString();
    EXPECT_GE(CountRows(*copy.db, u"入库单主表"_s), 1);
}

TEST_P(BackupCommand, OutputFileNamedOnTheCommandLine)
{
    CliHome home(GetParam());
    ASSERT_EQ(home.run({u"post"_s, home.writeNotes({StockIn(u"0101001"_s, 2, 1)})}).code, 0);
    const QString target = home.file(u"copy.bak"_s);
    const CliRun backup = home.run({u"backup"_s, u"-o"_s, target});
    ASSERT_EQ(backup.code, 0) << backup.err.toStdString();
    EXPECT_TRUE(backup.out.contains(QDir::toNativeSeparators(target)));
    RestoredHome restored;
    restoreInto(restored, GetParam(), target);
    auto copy = OpenWharnel(restored.dir.path());
    ASSERT_TRUE(copy.ok()) << copy.error.toStdString();
    EXPECT_EQ(CountRows(*copy.db, u"入库单主表"_s), 1);
}

TEST(BackupCommandFile, TheWorkingFileIsNotABackupTarget)
{
    CliHome home(Engine::Sqlite);
    ASSERT_EQ(home.run({u"post"_s, home.writeNotes({StockIn(u"0101001"_s, 2, 1)})}).code, 0);
    const CliRun backup = home.run({u"backup"_s, u"-o"_s, home.file(u"Data/LibDB.mdb"_s)});
    EXPECT_EQ(backup.code, 2);
    EXPECT_TRUE(backup.err.contains(u"备份文件不能是正在使用的数据库"_s)) << backup.err.toStdString();
    // Nor is it an export's: the file named another way (through Data/..) is the same file.
    const CliRun exported = home.run({u"export"_s, u"stock"_s, u"-o"_s, home.file(u"Data/../Data/LibDB.mdb"_s)});
    EXPECT_EQ(exported.code, 2);
    EXPECT_TRUE(exported.err.contains(u"导出文件不能是正在使用的数据库"_s)) << exported.err.toStdString();
    EXPECT_EQ(CountRows(home.db(), u"入库单主表"_s), 1);
}

KESTROVA_ON_EVERY_ENGINE(BackupCommand);

}  // namespace
}  // namespace kestrova::test
