/*
 * Exercises opening the program's database from a home directory: a first start that creates it, a
 * later start that finds it, an alias file that redirects it to a server, and several openings
 * that must fail. Each test prepares its own temporary directory, calls OpenWharnel and inspects
 * the result. Failures are expected as a result with ok() false and an error text that points at
 * the cause.
 */
#include "store/Wharnel.h"

#include "store/Alias.h"
#include "store/Schema.h"
#include "store/SchemaManager.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

// Creates the parent directories first, since QFile::open does not. The file is closed when f goes
// out of scope, so the content is on disk before the caller opens the database. A failed ASSERT
// leaves only this helper, not the calling test.
void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

TEST(Wharnel, CreatesTheDatabaseFileOnFirstStart)
{
    test::TempDir home;
    WharnelOpening first = OpenWharnel(home.path());
    ASSERT_TRUE(first.ok()) << first.error.toStdString();
    EXPECT_TRUE(first.created);
    EXPECT_TRUE(QFile::exists(home.file(u"Data/LibDB.mdb"_s)));
    auto tables = SchemaManager::tableNames(*first.db);
    ASSERT_TRUE(tables);
    EXPECT_EQ(tables->size(), static_cast<qsizetype>(Schema::instance().tables().size()));
    // Closes the first connection, so that the second opening stands for a restart.
    first.db.reset();

    WharnelOpening second = OpenWharnel(home.path());
    ASSERT_TRUE(second.ok()) << second.error.toStdString();
    EXPECT_FALSE(second.created);
    auto operators = second.db->scalar(u"SELECT COUNT(*) FROM 操作员信息表"_s);
    // The count is taken after the second start, so seeding the operator again would show up as 2.
    EXPECT_EQ(operators->toInt(), 1);
}

TEST(Wharnel, AMalformedAliasIsAFailedOpening)
{
    test::TempDir home;
    writeFile(home.file(kAliasFile), "driver=postgresql\nport=many\n");
    WharnelOpening opening = OpenWharnel(home.path());
    EXPECT_FALSE(opening.ok());
    EXPECT_TRUE(opening.error.contains(u"Wharnel.conf"_s)) << opening.error.toStdString();
    // A bad alias must not fall back to creating the local file.
    EXPECT_FALSE(QFile::exists(home.file(kDatabaseFile)));
}

TEST(Wharnel, AnUnreachableServerIsAFailedOpening)
{
    test::TempDir home;
    // Port 1 on the loopback address is expected to have no listener, so connecting fails without
    // leaving the machine.
    writeFile(home.file(kAliasFile), "driver=postgresql\nhost=127.0.0.1\nport=1\ndatabase=nothing\nuser=nobody\n");
    WharnelOpening opening = OpenWharnel(home.path());
    EXPECT_FALSE(opening.ok());
    EXPECT_TRUE(opening.error.startsWith(u"PostgreSQL 127.0.0.1:1/nothing: "_s)) << opening.error.toStdString();
}

TEST(Wharnel, AFileThatIsNotADatabaseIsAFailedOpening)
{
    test::TempDir home;
    // The content must not be empty, since SQLite accepts an empty file as a new database.
    writeFile(home.file(kDatabaseFile), QByteArray("this is a text file, not a database").repeated(200));
    WharnelOpening opening = OpenWharnel(home.path());
    EXPECT_FALSE(opening.ok());
    EXPECT_TRUE(opening.error.contains(u"LibDB.mdb"_s)) << opening.error.toStdString();
}

TEST(Wharnel, ADatabaseOfANewerProgramIsRefused)
{
    test::TempDir home;
    {
        // The inner scope closes this connection before the database is opened again.
        WharnelOpening opening = OpenWharnel(home.path());
        ASSERT_TRUE(opening.ok());
        ASSERT_TRUE(opening.db->exec(u"UPDATE 数据库版本 SET 版本号 = ?"_s, {kSchemaVersion + 5}));
    }
    WharnelOpening opening = OpenWharnel(home.path());
    EXPECT_FALSE(opening.ok());
    EXPECT_TRUE(opening.newerDatabase);
    EXPECT_TRUE(opening.error.contains(u"新版本"_s)) << opening.error.toStdString();
}

TEST(Wharnel, TheAliasLeadsToPostgreSQL)
{
    // With fewer than two engines in the run there is no PostgreSQL server to point the alias at.
    if (test::Engines().size() < 2)
        GTEST_SKIP() << "KESTROVA_TEST_PG is not set";
    test::ScratchDatabase scratch(test::Engine::Postgres);
    const QStringList a = scratch.workerArguments();  // postgres host port database user password
    test::TempDir home;
    writeFile(home.file(kAliasFile), u"driver=postgresql\nhost=%1\nport=%2\ndatabase=%3\nuser=%4\npassword=%5\n"_s
                                         .arg(a.at(1), a.at(2), a.at(3), a.at(4), a.at(5))
                                         .toUtf8());
    // Declared after scratch and so destroyed before it, which closes the connection before the
    // scratch database goes away.
    WharnelOpening opening = OpenWharnel(home.path());
    ASSERT_TRUE(opening.ok()) << opening.error.toStdString();
    EXPECT_TRUE(opening.created);
    EXPECT_EQ(opening.db->dialect().name(), u"PostgreSQL"_s);
    EXPECT_FALSE(QFile::exists(home.file(kDatabaseFile)));
    auto company = opening.db->scalar(u"SELECT COUNT(*) FROM 公司信息"_s);
    EXPECT_EQ(company->toInt(), 1);
}

}  // namespace
}  // namespace kestrova
