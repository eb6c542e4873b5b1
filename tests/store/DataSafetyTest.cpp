// What is never lost whatever the files in Data/ hold: a working file that
// is not a sound database of ours is refused where it lies, never replaced
// by a new one nor copied over a good copy; every copy keeps the working
// file's permissions and fails visibly when its writes fail.

#include "store/Alias.h"
#include "store/DatabaseFiles.h"
#include "store/DatabaseHome.h"
#include "store/Dialect.h"
#include "values/OutputFile.h"
#include "store/Wharnel.h"
#include "support/Fixtures.h"
#include "support/TempDir.h"

#include <QDir>
#include <QSqlError>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

const QDate kToday(2026, 12, 13);

mode_t ModeOf(const QString& file)
{
    struct stat s {};
    EXPECT_EQ(::stat(QFile::encodeName(file).constData(), &s), 0) << file.toStdString();
    return s.st_mode & 07777;
}

// A sound database of ours in `home` (Data/LibDB.mdb), closed.
void MakeWorkingFile(const QString& home)
{
    WharnelOpening opening = OpenWharnel(home);
    ASSERT_TRUE(opening.ok()) << opening.error.toStdString();
}

// Working files that are not ours, each beside a good saved set.
struct Foreign {
    const char* what;
    std::function<void(const QString& file)> make;
};

const Foreign kForeign[] = {
    {"empty", [](const QString& f) { test::WriteBytes(f, {}); }},
    {"text", [](const QString& f) { test::WriteBytes(f, QByteArray("物品编号,数量\n0101001,5\n").repeated(100)); }},
    {"damaged header",
     [](const QString& f) {
         QByteArray bytes = test::FileBytes(f);
         ASSERT_GT(bytes.size(), 100);
         for (int i = 0; i < 16; ++i)
             bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
         test::WriteBytes(f, bytes);
     }},
    {"no version row",
     [](const QString& f) {
         auto db = Database::openSqlite(f);
         ASSERT_TRUE(db);
         ASSERT_TRUE((*db)->exec(u"DELETE FROM 数据库版本"_s));
     }},
};

TEST(DataSafety, AWorkingFileThatIsNotOursIsRefusedWhereItLies)
{
    for (const Foreign& kind : kForeign) {
        SCOPED_TRACE(kind.what);
        test::TempDir home;
        MakeWorkingFile(home.path());
        const QString working = home.file(kDatabaseFile);
        ASSERT_TRUE(QFile::copy(working, home.file(kLocalSetFile)));
        kind.make(working);
        const auto before = test::DirectoryFiles(home.file(u"Data"_s));

        WharnelOpening opening = OpenWharnel(home.path());
        EXPECT_FALSE(opening.ok());
        EXPECT_EQ(opening.cause, Cause::Damaged);
        EXPECT_TRUE(opening.error.contains(u"LibDB.mdb"_s)) << opening.error.toStdString();
        EXPECT_EQ(test::DirectoryFiles(home.file(u"Data"_s)), before) << "every file of Data/ as it was";

        // The same check where a copy would put the file in place or save it.
        EXPECT_FALSE(CopyDatabaseFile(working, home.file(kLocalSetFile)));
        EXPECT_FALSE(ShutdownCopy(home.path(), 0));
        EXPECT_EQ(test::DirectoryFiles(home.file(u"Data"_s)), before);
    }
}

TEST(DataSafety, ANewDatabaseIsMadeOnlyWhereThereIsNone)
{
    test::TempDir home;
    WharnelOpening none = OpenWharnel(home.path(), false);
    EXPECT_FALSE(none.ok());
    EXPECT_FALSE(QFile::exists(home.file(kDatabaseFile)));
    WharnelOpening made = OpenWharnel(home.path());
    ASSERT_TRUE(made.ok()) << made.error.toStdString();
    EXPECT_TRUE(made.created);
}

// A file damaged in the journal's pages still opens, but is never copied
// over an earlier, sound copy.
class DamagedFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeWorkingFile(home.path());
        working = home.file(kDatabaseFile);
        {
            auto db = Database::openSqlite(working);
            ASSERT_TRUE(db);
            for (int i = 0; i < 50; ++i)
                ASSERT_TRUE((*db)->insert(u"业务流水"_s, {{u"物品编号"_s, u"0101001"_s}, {u"入库数量"_s, i}}));
        }
        ASSERT_TRUE(QFile::copy(working, home.file(kLocalSetFile)));
        test::DamageTable(working, u"业务流水"_s);
    }
    test::TempDir home;
    QString working;
};

TEST_F(DamagedFile, NoBackupNorExitCopyIsMadeOfIt)
{
    WharnelOpening opening = OpenWharnel(home.path());
    ASSERT_TRUE(opening.ok()) << "the file opens: only its journal's pages are damaged";
    DatabaseHome files(home.path(), *opening.db);
    const QString earlier = files.backupPath(kToday);
    test::WriteBytes(earlier, "the earlier backup");

    auto backup = files.backup(kToday);
    ASSERT_FALSE(backup);
    EXPECT_EQ(backup.status().cause, Cause::Damaged);
    EXPECT_EQ(test::FileBytes(earlier), QByteArray("the earlier backup"));
    EXPECT_EQ(QDir(home.file(kBackupDirectory)).entryList(QDir::Files | QDir::Hidden).size(), 1)
        << "no temporary file left";

    opening.db->close();
    const QByteArray saved = test::FileBytes(home.file(kLocalSetFile));
    const Status copied = ShutdownCopy(home.path(), 0);
    EXPECT_FALSE(copied);
    EXPECT_EQ(copied.cause, Cause::Damaged);
    EXPECT_EQ(test::FileBytes(home.file(kLocalSetFile)), saved);

    const QString exit = ExitBackupPath(home.path(), kToday, false);
    EXPECT_FALSE(CopyDatabaseFile(working, exit));
    EXPECT_FALSE(QFile::exists(exit));
}

TEST_F(DamagedFile, ItsSafetyCopyBeforeARestoreOverwritesNothing)
{
    WharnelOpening opening = OpenWharnel(home.path());
    ASSERT_TRUE(opening.ok());
    DatabaseHome files(home.path(), *opening.db);
    test::WriteBytes(home.file(u"DataBackup/LibDB最后备份1.mdb"_s), "an earlier safety copy");
    auto safety = files.safetyCopy(QDateTime(kToday, QTime(10, 15, 30)));
    ASSERT_TRUE(safety) << safety.message().toStdString();
    EXPECT_TRUE(safety->damaged);
    EXPECT_EQ(safety->file, home.file(u"DataBackup/LibDB损坏20261213101530.mdb"_s));
    EXPECT_EQ(test::FileBytes(safety->file), test::FileBytes(working));
    EXPECT_EQ(test::FileBytes(home.file(u"DataBackup/LibDB最后备份1.mdb"_s)), QByteArray("an earlier safety copy"));
}

TEST(DataSafety, CopiesKeepTheWorkingFilesPermissions)
{
    test::TempDir home;
    MakeWorkingFile(home.path());
    const QString working = home.file(kDatabaseFile);
    ASSERT_EQ(::chmod(QFile::encodeName(working).constData(), 0640), 0);
    WharnelOpening opening = OpenWharnel(home.path());
    ASSERT_TRUE(opening.ok());
    DatabaseHome files(home.path(), *opening.db);

    auto backup = files.backup(kToday);
    ASSERT_TRUE(backup) << backup.message().toStdString();
    EXPECT_EQ(ModeOf(*backup), 0640u) << "a backup of the working file";

    // A restore puts the backup in place under the working file's own mode.
    ASSERT_EQ(::chmod(QFile::encodeName(*backup).constData(), 0600), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(working).constData(), 0644), 0);
    ASSERT_TRUE(files.restore(*backup, QDateTime(kToday, QTime(11, 0))));
    EXPECT_EQ(ModeOf(working), 0644u);

    ASSERT_TRUE(ShutdownCopy(home.path(), 0));
    EXPECT_EQ(ModeOf(home.file(kLocalSetFile)), 0644u) << "a new saved set, as the working file";
}

TEST(DataSafety, AWriteThatFailsIsToldAndReplacesNothing)
{
    test::TempDir home;
    MakeWorkingFile(home.path());
    const QString working = home.file(kDatabaseFile);

    // A device is written into, never replaced; a full one is a full disk.
    const Status full = CopyFileAtomically(working, u"/dev/full"_s);
    EXPECT_FALSE(full);
    EXPECT_EQ(full.cause, Cause::DiskFull);
    EXPECT_FALSE(QFileInfo(u"/dev/full"_s).isFile()) << "the device is still a device";
    const Status backedUp = BackupSqliteFile(working, u"/dev/full"_s);
    EXPECT_FALSE(backedUp);
    EXPECT_EQ(backedUp.cause, Cause::DiskFull);
    EXPECT_TRUE(CopyFileAtomically(working, u"/dev/null"_s));
    EXPECT_FALSE(QFileInfo(u"/dev/null"_s).isFile());

    // Through Qt's device: the writes, the flush and the rename are checked.
    OutputFile out(u"/dev/full"_s);
    ASSERT_TRUE(out.open());
    out.device().write(QByteArray(1 << 16, 'x'));
    const Status committed = out.commit();
    EXPECT_FALSE(committed);
    EXPECT_EQ(committed.cause, Cause::DiskFull);
    EXPECT_TRUE(committed.message.contains(u"/dev/full"_s)) << committed.message.toStdString();
    EXPECT_FALSE(committed.fromDatabase()) << "the system's words, not the file system's";

    // What is given up leaves the target as it was and nothing beside it.
    const QString target = home.file(u"locked/copy.mdb"_s);
    ASSERT_TRUE(QDir().mkpath(home.file(u"locked"_s)));
    test::WriteBytes(target, "kept");
    OutputFile over(target);
    ASSERT_TRUE(over.open());
    over.device().write("new content");
    over.discard();
    EXPECT_EQ(test::FileBytes(target), QByteArray("kept"));
    EXPECT_EQ(QDir(home.file(u"locked"_s)).entryList(QDir::Files | QDir::Hidden), QStringList{u"copy.mdb"_s});
}

TEST(DataSafety, CausesComeFromTheErrorCodes)
{
    const struct {
        int code;
        Cause cause;
    } sqlite[] = {{8, Cause::ReadOnly},  {1032, Cause::ReadOnly}, {13, Cause::DiskFull}, {11, Cause::Damaged},
                  {26, Cause::Damaged},  {5, Cause::Busy},       {517, Cause::Busy},    {1, Cause::Unknown}};
    for (const auto& c : sqlite)
        EXPECT_EQ(SqliteCause(c.code), c.cause) << c.code;
    // A server's SQLSTATE: connection lost or refused, server shut down,
    // disk full, read-only transaction, damaged data or index, a lock not
    // had or a deadlock, and a syntax error that says nothing of the cause.
    const struct {
        const char* state;
        Cause cause;
    } server[] = {{"08006", Cause::Unreachable}, {"08001", Cause::Unreachable}, {"57P01", Cause::Unreachable},
                  {"53100", Cause::DiskFull},    {"25006", Cause::ReadOnly},    {"XX001", Cause::Damaged},
                  {"XX002", Cause::Damaged},     {"55P03", Cause::Busy},        {"40P01", Cause::Busy},
                  {"42601", Cause::Unknown}};
    const auto postgres = Dialect::postgres();
    for (const auto& c : server) {
        const QSqlError error(u"driver text"_s, u"server text"_s, QSqlError::StatementError, QString::fromLatin1(c.state));
        EXPECT_EQ(postgres->causeOf(error), c.cause) << c.state;
    }
    EXPECT_EQ(CauseText(Cause::ReadOnly), u"数据库文件是只读的"_s);
    EXPECT_EQ(CauseText(Cause::DiskFull), u"磁盘空间已满"_s);
    EXPECT_EQ(CauseText(Cause::Damaged), u"数据库文件已损坏"_s);
    EXPECT_EQ(CauseText(Cause::Busy), u"其他工作站正在保存,请稍后再试"_s);
    EXPECT_EQ(CauseText(Cause::Unreachable), u"无法连接数据库服务器"_s);
}

}  // namespace
}  // namespace kestrova
