// The working database as a whole: backups named by account set, made
// consistently through a temporary file, restores that check what they are
// given, safety copies numbered per run, and the dump and restore of a
// server database.

#include "store/Alias.h"
#include "store/DatabaseFiles.h"
#include "store/DatabaseHome.h"
#include "store/Operators.h"
#include "store/Schema.h"
#include "store/SchemaManager.h"
#include "store/Wharnel.h"
#include "support/Fixtures.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

// A fixed day keeps the expected file names constant, such as LibDB02011-05-03备份.mdb.
const QDate kToday(2011, 5, 3);

// Missing parent directories are created first. The ASSERT ends only this helper, so a caller
// carries on after a failed open; the bytes are flushed when f is destroyed.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A start directory with its working file.
class WorkingFile : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so tests can use db and files without
    // checking them. DatabaseHome is built on *db and therefore comes last.
    void SetUp() override
    {
        WharnelOpening opening = OpenWharnel(home.path());
        ASSERT_TRUE(opening.ok()) << opening.error.toStdString();
        db = std::move(opening.db);
        files = std::make_unique<DatabaseHome>(home.path(), *db);
    }
    // A new database already holds one operator, so the count is one above what a test has added:
    // two added operators give 3.
    qlonglong operators(Database& on) { return test::CountRows(on, u"操作员信息表"_s); }
    void addOperator(const QString& code, const QString& name)
    {
        ASSERT_TRUE(AddOperator(*db, {code, name, u"1"_s, u"操作员"_s}, u"管理员"_s, QDateTime(kToday, QTime(9, 0))));
    }

    // Members are destroyed in reverse order: files before the db it was built on, and db before
    // the directory that holds its file.
    test::TempDir home;
    std::unique_ptr<Database> db;
    std::unique_ptr<DatabaseHome> files;
};

TEST_F(WorkingFile, ABackupIsNamedByTheAccountSetAndMakesItsDirectory)
{
    ASSERT_FALSE(QDir(home.file(u"DataBackup"_s)).exists());
    addOperator(u"0001"_s, u"张三"_s);
    auto local = files->backup(kToday);
    ASSERT_TRUE(local) << local.message().toStdString();
    EXPECT_EQ(*local, home.file(u"DataBackup/LibDB02011-05-03备份.mdb"_s));

    // The flag supplies the digit after LibDB in the name: 0 gave LibDB02011-05-03, 1 gives
    // LibDB12011-05-03.
    files->AccountSetFlag = 1;
    auto network = files->backup(kToday);
    ASSERT_TRUE(network);
    EXPECT_EQ(*network, home.file(u"DataBackup/LibDB12011-05-03备份.mdb"_s));

    // A second backup of the day replaces the first, with the rows of now.
    addOperator(u"0002"_s, u"李四"_s);
    // The flag is still 1, so this call writes to the network name again. The copy opened below
    // must hold 3 operators, where the first backup under that name held 2.
    ASSERT_TRUE(files->backup(kToday));
    auto copy = Database::openSqliteReadOnly(*network);
    ASSERT_TRUE(copy);
    EXPECT_TRUE(SchemaManager::checkOurs(**copy));
    EXPECT_EQ(operators(**copy), 3);
    // Hidden files are listed too, so a leftover temporary file with a leading dot would also fail
    // the comparison.
    EXPECT_EQ(QDir(home.file(u"DataBackup"_s)).entryList(QDir::Files | QDir::Hidden),
              (QStringList{u"LibDB02011-05-03备份.mdb"_s, u"LibDB12011-05-03备份.mdb"_s}))
        << "no temporary file left";
}

TEST_F(WorkingFile, AFailedBackupIsReportedNotShownAsDone)
{
    // A plain file takes the directory's name, so the directory cannot be created and the backup
    // has nowhere to go.
    WriteFile(home.file(u"DataBackup"_s), "a file where the directory should be");
    auto written = files->backup(kToday);
    EXPECT_FALSE(written);
    EXPECT_FALSE(written.message().isEmpty());
}

TEST_F(WorkingFile, AStoppedBackupLeavesTheEarlierOne)
{
    WriteFile(home.file(u"DataBackup/LibDB02011-05-03备份.mdb"_s), "the earlier backup");
    // The callback returns false at its first call, which stops the backup; the message must then
    // be exactly kStoppedMessage.
    auto written = files->backup(kToday, [](qint64, qint64) { return false; });
    EXPECT_FALSE(written);
    EXPECT_EQ(written.message(), kStoppedMessage);
    EXPECT_EQ(test::FileBytes(home.file(u"DataBackup/LibDB02011-05-03备份.mdb"_s)), QByteArray("the earlier backup"));
}

// Both calls get the same time, so only the counter can tell the names apart. RestoreCounter holds
// the next number to use: after copies 1 and 2 it stands at 3.
TEST_F(WorkingFile, SafetyCopiesAreNumberedWithinARun)
{
    const QDateTime now(kToday, QTime(9, 30));
    auto first = files->safetyCopy(now);
    auto second = files->safetyCopy(now);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(first->file, home.file(u"DataBackup/LibDB最后备份1.mdb"_s));
    EXPECT_EQ(second->file, home.file(u"DataBackup/LibDB最后备份2.mdb"_s));
    EXPECT_FALSE(first->damaged);
    EXPECT_EQ(files->RestoreCounter, 3);
}

// What a restore is offered: only a database of this program passes.
TEST_F(WorkingFile, ARestoreTakesOnlyADatabaseOfThisProgram)
{
    ASSERT_TRUE(files->backup(kToday));
    const QString ours = home.file(u"DataBackup/LibDB02011-05-03备份.mdb"_s);

    WriteFile(home.file(u"notes.mdb"_s), "这不是数据库, just text\n");
    {
        // The inner scope closes this connection before the file is checked, so the change is
        // complete on disk. The two blocks below do the same.
        auto foreign = Database::openSqlite(home.file(u"foreign.mdb"_s));
        ASSERT_TRUE(foreign);
        ASSERT_TRUE((*foreign)->execDirect(u"CREATE TABLE 客户 (名称 TEXT)"_s));
    }
    // This file and the next start as copies of a good backup and get a single change each, so a
    // refusal can only come from that change.
    ASSERT_TRUE(QFile::copy(ours, home.file(u"newer.mdb"_s)));
    {
        auto newer = Database::openSqlite(home.file(u"newer.mdb"_s));
        ASSERT_TRUE(newer);
        ASSERT_TRUE((*newer)->exec(u"UPDATE 数据库版本 SET 版本号 = ?"_s, {kSchemaVersion + 1}));
    }
    ASSERT_TRUE(QFile::copy(ours, home.file(u"lacking.mdb"_s)));
    {
        auto lacking = Database::openSqlite(home.file(u"lacking.mdb"_s));
        ASSERT_TRUE(lacking);
        ASSERT_TRUE((*lacking)->execDirect(u"DROP TABLE 业务流水"_s));
    }
    // The front half is kept, so the SQLite header at the start of the file is still intact and
    // the check has to look beyond it.
    QByteArray broken = test::FileBytes(ours);
    broken.truncate(broken.size() / 2);
    WriteFile(home.file(u"broken.mdb"_s), broken);

    const struct {
        const char* file;
        const char* why;
    } refused[] = {
        {"notes.mdb", "a text file"},
        {"foreign.mdb", "another program's database"},
        {"newer.mdb", "a newer version"},
        {"lacking.mdb", "a table missing"},
        {"broken.mdb", "a cut file"},
        {"missing.mdb", "no file"},
    };
    for (const auto& c : refused) {
        const Status checked = files->checkRestorable(home.file(QString::fromUtf8(c.file)));
        EXPECT_FALSE(checked) << c.why;
        EXPECT_FALSE(checked.message.isEmpty()) << c.why;
        // The refusal must be worded by the program itself and not be an error passed on from the
        // database engine.
        EXPECT_FALSE(checked.fromDatabase()) << c.why << ": the reason is in the system's words";
    }
    EXPECT_TRUE(files->checkRestorable(ours));
    EXPECT_TRUE(files->checkRestorable(home.file(u"newer.mdb"_s)).message.contains(u"新"_s));
}

TEST_F(WorkingFile, ARestorePutsTheBackupInPlace)
{
    ASSERT_TRUE(files->backup(kToday));
    // Added after the backup, this operator marks which state is open: 2 operators before the
    // restore, 1 once the backup is in place.
    addOperator(u"0001"_s, u"张三"_s);
    ASSERT_EQ(operators(*db), 2);
    ASSERT_TRUE(files->restore(home.file(u"DataBackup/LibDB02011-05-03备份.mdb"_s), QDateTime(kToday, QTime(12, 0))));
    // The reopen comes before the next query. db remains the same object throughout and now reads
    // the restored rows.
    ASSERT_TRUE(files->reopen());
    EXPECT_EQ(operators(*db), 1);
}

// A backup killed half-way leaves the earlier backup under its name, never half a file.
TEST_F(WorkingFile, AKilledBackupLeavesNoHalfFile)
{
    // 40 rows of 200000 random bytes make about 8 MB, so the copy is long enough to be interrupted
    // part-way.
    ASSERT_TRUE(db->execDirect(u"CREATE TABLE ballast (b BLOB)"_s));
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(db->exec(u"INSERT INTO ballast VALUES (randomblob(200000))"_s));
    const QString target = home.file(u"DataBackup/LibDB02011-05-03备份.mdb"_s);
    WriteFile(target, "the earlier backup");

    QProcess worker;
    worker.start(QString::fromUtf8(BACKUP_WORKER), {files->workingFile(), target, u"300"_s});
    ASSERT_TRUE(worker.waitForStarted());
    // Waiting for the worker's first output puts the kill after a reported step; killed earlier,
    // it might not have begun and the test would prove nothing.
    ASSERT_TRUE(worker.waitForReadyRead(30000));
    ASSERT_TRUE(worker.readAll().contains("step"));
    worker.kill();
    // The process must be gone before the target is read, and before the same QProcess object can
    // be started again.
    worker.waitForFinished();
    EXPECT_EQ(test::FileBytes(target), QByteArray("the earlier backup"));

    // The same backup left to finish is whole.
    worker.start(QString::fromUtf8(BACKUP_WORKER), {files->workingFile(), target, u"0"_s});
    ASSERT_TRUE(worker.waitForFinished(60000));
    EXPECT_EQ(worker.exitCode(), 0);
    auto copy = Database::openSqliteReadOnly(target);
    ASSERT_TRUE(copy);
    EXPECT_TRUE(SchemaManager::checkOurs(**copy));
    EXPECT_EQ(test::CountRows(**copy, u"ballast"_s), 40);
}

// On a server the backup is a dump, and a restore goes into a fresh
// database that the alias is then switched to; every row comes back.
TEST(ServerDatabase, DumpAndRestoreKeepEveryRow)
{
    if (test::Engines().size() < 2)
        GTEST_SKIP() << "KESTROVA_TEST_PG is not set";
    test::SchemaDatabase data(test::Engine::Postgres);
    const PgSettings server = *data.db->server();
    test::TempDir home;
    // The last three values go in through one arg call, which substitutes them in a single pass,
    // so a password containing something like %4 stays as it is.
    WriteFile(home.file(kAliasFile), u"driver=postgresql\nhost=%1\nport=%2\ndatabase=%3\nuser=%4\npassword=%5\n"_s
                                         .arg(server.host)
                                         .arg(server.port)
                                         .arg(server.database, server.user, server.password)
                                         .toUtf8());
    ASSERT_TRUE(AddOperator(*data.db, {u"0001"_s, u"张三"_s, u"1"_s, u"操作员"_s}, u"管理员"_s,
                            QDateTime(kToday, QTime(9, 0))));
    test::AddStockRow(*data.db, u"原料库"_s, u"0010001"_s, 10, 25, 2.5);

    DatabaseHome files(home.path(), *data.db);
    auto dump = files.backup(kToday);
    ASSERT_TRUE(dump) << dump.message().toStdString();
    EXPECT_EQ(*dump, home.file(u"DataBackup/LibDB02011-05-03备份.dump"_s));
    EXPECT_FALSE(files.checkRestorable(home.file(u"Data/Wharnel.conf"_s)));
    ASSERT_TRUE(files.checkRestorable(*dump));

    // Counts are taken for each table the schema lists, after the rows above were added, so a
    // table added to the schema later is compared without changing this test.
    QHash<QString, qlonglong> before;
    for (const TableDef& table : Schema::instance().tables())
        before[table.name] = test::CountRows(*data.db, table.name);

    ASSERT_TRUE(files.restore(*dump, QDateTime(kToday, QTime(12, 0, 5))));
    // The alias is read back from disk because the restore rewrites it. The new database name is
    // the old one plus the restore time: 2011-05-03 12:00:05 gives _20110503120005, while the host
    // stays the same.
    auto alias = ReadAlias(home.file(kAliasFile));
    ASSERT_TRUE(alias);
    EXPECT_EQ(alias->database, server.database + u"_20110503120005"_s);
    EXPECT_EQ(alias->host, server.host);
    {
        // The scope ends this connection before the DROP below, since PostgreSQL refuses to drop a
        // database that still has sessions. The DROP also needs a connection to a different
        // database, which admin provides.
        auto restored = Database::openPostgres(*alias);
        ASSERT_TRUE(restored);
        for (const TableDef& table : Schema::instance().tables())
            EXPECT_EQ(test::CountRows(**restored, table.name), before[table.name]) << table.name.toStdString();
    }
    auto admin = data.scratch.connect();
    ASSERT_TRUE(admin->execDirect(u"DROP DATABASE \"%1\""_s.arg(alias->database)));
}

}  // namespace
}  // namespace kestrova

namespace kestrova {
namespace {

// On a server the account sets are databases of the same server: a network
// set is another database chosen by name, the local set the one the alias
// names; nothing is copied.
TEST(ServerDatabase, AccountSetsAreDatabasesOfTheServer)
{
    if (test::Engines().size() < 2)
        GTEST_SKIP() << "KESTROVA_TEST_PG is not set";
    test::SchemaDatabase local(test::Engine::Postgres);
    test::SchemaDatabase network(test::Engine::Postgres);
    // This operator exists only in the network database, so counting the name through local.db
    // tells which database is open: 1 for the network set, 0 for the local one.
    ASSERT_TRUE(AddOperator(*network.db, {u"0009"_s, u"王五"_s, u"1"_s, u"操作员"_s}, u"管理员"_s,
                            QDateTime(kToday, QTime(9, 0))));
    const PgSettings server = *local.db->server();
    test::TempDir home;
    // The alias names the local database; loadLocalSet is expected to come back to it at the end.
    WriteFile(home.file(kAliasFile), u"driver=postgresql\nhost=%1\nport=%2\ndatabase=%3\nuser=%4\npassword=%5\n"_s
                                         .arg(server.host)
                                         .arg(server.port)
                                         .arg(server.database, server.user, server.password)
                                         .toUtf8());
    DatabaseHome files(home.path(), *local.db);
    auto databases = files.serverDatabases();
    ASSERT_TRUE(databases);
    EXPECT_TRUE(databases->contains(network.db->server()->database));

    // Each successful switch closes the current set first and then loads the other. local.db is
    // the same object afterwards but reads from the newly loaded database.
    ASSERT_TRUE(files.closeForSwitch());
    ASSERT_TRUE(files.loadNetworkSet(network.db->server()->database));
    EXPECT_EQ(files.AccountSetFlag, 1);
    EXPECT_EQ(test::CountRows(*local.db, u"操作员信息表"_s, u"操作员姓名 = ?"_s, {u"王五"_s}), 1);

    // No closeForSwitch precedes this call. A refused set must change nothing: the flag stays 1
    // and the operator is still found.
    EXPECT_FALSE(files.loadNetworkSet(u"postgres"_s)) << "a database of another program";
    EXPECT_EQ(files.AccountSetFlag, 1);
    EXPECT_EQ(test::CountRows(*local.db, u"操作员信息表"_s, u"操作员姓名 = ?"_s, {u"王五"_s}), 1);

    ASSERT_TRUE(files.closeForSwitch());
    ASSERT_TRUE(files.loadLocalSet());
    EXPECT_EQ(files.AccountSetFlag, 0);
    EXPECT_EQ(local.db->server()->database, server.database);
    EXPECT_EQ(test::CountRows(*local.db, u"操作员信息表"_s, u"操作员姓名 = ?"_s, {u"王五"_s}), 0);
    // No local database file may appear in the start directory, as switching on a server only
    // changes the connection.
    EXPECT_FALSE(QFile::exists(home.file(u"Data/LibDB0.mdb"_s)));
}

}  // namespace
}  // namespace kestrova
