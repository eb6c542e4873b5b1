// kestrova-cli where files and input are not what they should be: a working
// file that is not ours is left as it is, a damaged one is not backed up
// over good copies, a write that fails is told, and input the windows could
// never give is refused the same way on both engines.

#include "CliHarness.h"
#include "store/Alias.h"
#include "store/DatabaseFiles.h"
#include "values/StoredDate.h"
#include "store/Wharnel.h"
#include "support/EngineTest.h"
#include "support/Fixtures.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova::test {
namespace {


// A start directory whose working file is not a database of ours, beside a
// good saved local set: no command opens it, writes it or copies it.
TEST(CliDataSafety, AWorkingFileThatIsNotOursIsLeftAsItIs)
{
    // The two kinds differ in size: one has no bytes at all, the other is 30 bytes of UTF-8 text
    // repeated 200 times, 6000 bytes, well past the 100 bytes of an SQLite header. A check of the
    // length alone would let the second through.
    const struct {
        const char* what;
        QByteArray bytes;
    } kinds[] = {
        {"empty", {}},
        {"text", QByteArray("物品编号,数量\n0101001,5\n").repeated(200)},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.what);
        TempDir home;
        { ASSERT_TRUE(OpenWharnel(home.path()).ok()); }
        // The opening above is a temporary inside its own braces, so the database it holds is gone
        // before its file is copied here and then overwritten. The copy gives the start directory
        // a good local set that a command could wrongly fall back on or change.
        ASSERT_TRUE(QFile::copy(home.file(kDatabaseFile), home.file(kLocalSetFile)));
        WriteBytes(home.file(kDatabaseFile), kind.bytes);
        // Taken after both files are in place and before the first command, so it holds the
        // foreign bytes and the good local set alike.
        const auto before = DirectoryFiles(home.file(u"Data"_s));
        const QString notes = home.file(u"notes.json"_s);
        // A well-formed receipt, so post has nothing to object to but the database. It lies
        // outside Data/ and stays out of the comparison.
        WriteBytes(notes, QJsonDocument(QJsonArray{StockIn(u"0101001"_s, 1, 1)}).toJson());

        const QStringList commands[] = {
            {u"backup"_s, u"-o"_s, home.file(u"copy.mdb"_s)},
            {u"backup"_s},
            {u"export"_s, u"stock"_s},
            {u"export"_s, u"stock"_s, u"-o"_s, home.file(u"stock.csv"_s)},
            {u"post"_s, notes},
            {u"check"_s},
        };
        // The snapshot is compared after each command and not once at the end, so the trace names
        // the command that changed a file.
        for (const QStringList& command : commands) {
            SCOPED_TRACE(command.join(u' ').toStdString());
            const CliRun run = RunCli(QStringList{u"--home"_s, home.path()} + command);
            // A working file that cannot be opened as a database ends with 2. In the next test the
            // damaged file still opens, and there the commands end with 1.
            EXPECT_EQ(run.code, 2);
            EXPECT_TRUE(run.err.contains(u"它不是本系统的数据库"_s)) << run.err.toStdString();
            EXPECT_TRUE(run.err.contains(u"数据库文件已损坏"_s)) << run.err.toStdString();
            EXPECT_FALSE(run.out.contains(u"已备份"_s) || run.out.contains(u"已导出"_s) || run.out.contains(u"已保存"_s))
                << run.out.toStdString();
            EXPECT_EQ(DirectoryFiles(home.file(u"Data"_s)), before) << "every file of Data/ as it was";
        }
        EXPECT_FALSE(QFile::exists(home.file(u"copy.mdb"_s)));
        EXPECT_FALSE(QFile::exists(home.file(u"stock.csv"_s)));
        // A backup without -o writes under DataBackup/, so a refused one must not even have made
        // the directory.
        EXPECT_FALSE(QDir(home.file(u"DataBackup"_s)).exists());
    }
}

// The journal's pages damaged: the file opens, but check names the damage
// and no backup replaces a good copy.
TEST(CliDataSafety, ADamagedDatabaseIsNamedAndNotBackedUp)
{
    CliHome home(Engine::Sqlite);
    // The receipt and the issue put rows in the journal, the table damaged further down.
    ASSERT_EQ(home.run({u"post"_s, home.writeNotes({StockIn(u"0101001"_s, 10, 2.5), StockOut(u"0101001"_s, 3)})}).code,
              0);
    const QString good = home.file(u"good.mdb"_s);
    ASSERT_EQ(home.run({u"backup"_s, u"-o"_s, good}).code, 0);
    const QByteArray goodBytes = FileBytes(good);
    // A backup without -o is looked for under today's date. The 0 before %1 is plain text, and
    // only %1 is replaced.
    const QString daily = home.file(u"DataBackup/LibDB0%1备份.mdb"_s.arg(ShortDate(QDate::currentDate())));
    ASSERT_EQ(home.run({u"backup"_s}).code, 0);
    const QByteArray dailyBytes = FileBytes(daily);
    // The test's own connection is closed first, so it is not holding the file while its bytes are
    // damaged from outside.
    home.db().close();
    DamageTable(home.file(kDatabaseFile), u"业务流水"_s);

    const CliRun check = home.run({u"check"_s});
    EXPECT_EQ(check.code, 1);
    EXPECT_TRUE(check.out.contains(u"数据库文件已损坏"_s)) << check.out.toStdString() << check.err.toStdString();

    // Both targets already hold good copies, so a backup that wrote first and checked later would
    // show in the byte comparisons below.
    for (const QStringList& backup : {QStringList{u"backup"_s}, QStringList{u"backup"_s, u"-o"_s, good}}) {
        const CliRun run = home.run(backup);
        EXPECT_EQ(run.code, 1);
        EXPECT_TRUE(run.err.contains(u"备份失败"_s) && run.err.contains(u"数据库文件已损坏"_s)) << run.err.toStdString();
        EXPECT_FALSE(run.out.contains(u"已备份"_s));
    }
    EXPECT_EQ(FileBytes(good), goodBytes);
    EXPECT_EQ(FileBytes(daily), dailyBytes);

    const CliRun post = home.run({u"post"_s, home.writeNotes({StockIn(u"0101001"_s, 1, 1)})});
    EXPECT_EQ(post.code, 1);
    // post gives its refusal on standard output, as check does, while backup uses standard error.
    EXPECT_TRUE(post.out.contains(u"数据库文件已损坏"_s)) << post.out.toStdString();
}

// Carries only the engine. Each test builds its own CliHome from GetParam(), so no data passes
// from one test to another.
class CliWrites : public ::testing::TestWithParam<Engine> {};

// A full disk: nothing is reported as written.
TEST_P(CliWrites, AWriteThatFailsIsReportedAndExitsWithAnError)
{
    CliHome home(GetParam());
    // On Linux every write to /dev/full fails with "no space left". The first three cases name it
    // as the -o target, the last two make it the program's standard output.
    const struct {
        const char* what;
        QStringList args;
        QString standardOutput;
    } cases[] = {
        {"backup", {u"backup"_s, u"-o"_s, u"/dev/full"_s}, {}},
        {"csv file", {u"export"_s, u"stock"_s, u"-o"_s, u"/dev/full"_s}, {}},
        {"xlsx file", {u"export"_s, u"stock"_s, u"--format"_s, u"xlsx"_s, u"-o"_s, u"/dev/full"_s}, {}},
        {"standard output", {u"export"_s, u"stock"_s}, u"/dev/full"_s},
        {"journal to standard output", {u"export"_s, u"journal"_s}, u"/dev/full"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CliRun run = RunCli(home.homeArguments() + c.args, {.standardOutput = c.standardOutput});
        EXPECT_EQ(run.code, 1);
        EXPECT_TRUE(run.err.contains(u"磁盘空间已满"_s)) << run.err.toStdString();
        EXPECT_FALSE(run.out.contains(u"已备份"_s) || run.out.contains(u"已导出"_s)) << run.out.toStdString();
        // Writing a temporary file and renaming it over the target would turn the device into a
        // regular file, and isFile() would then be true.
        EXPECT_FALSE(QFileInfo(u"/dev/full"_s).isFile()) << "the device is never replaced";
    }
    // A file of another kind is not replaced by a backup.
    const QString notes = home.file(u"readme.txt"_s);
    WriteBytes(notes, "not a backup");
    const CliRun refused = home.run({u"backup"_s, u"-o"_s, notes});
    // A target refused beforehand ends with 2, a write that was tried and failed with 1.
    EXPECT_EQ(refused.code, 2);
    EXPECT_TRUE(refused.err.contains(u"没有覆盖"_s)) << refused.err.toStdString();
    EXPECT_EQ(FileBytes(notes), QByteArray("not a backup"));
}

// Input the windows never give: refused with the field named, nothing
// saved, the same outcome on both engines.
TEST_P(CliWrites, BadInputIsRefusedAlikeOnBothEngines)
{
    CliHome home(GetParam());
    // One key is replaced in an otherwise good receipt, so the refusal can come only from that
    // value.
    const auto withHeader = [](const QString& key, const QJsonValue& value) {
        QJsonObject note = StockIn(u"0101001"_s, 1, 2.5);
        note[key] = value;
        return note;
    };
    // The remark belongs to a line and not to the header, so the whole lines array is built anew
    // around it.
    const auto withRemark = [](const QString& remark) {
        QJsonObject note = StockIn(u"0101001"_s, 1, 2.5);
        note[u"lines"_s] = QJsonArray{QJsonObject{
            {u"物品编号"_s, u"0101001"_s}, {u"物品数量"_s, 1}, {u"物品单价"_s, 2.5}, {u"备注"_s, remark}}};
        return note;
    };
    const QString dateRange = u"必须是2003-01-01至3000-12-31之间的日期"_s;
    const QString control = u"中有控制字符"_s;
    // Text that is no calendar date, such as 2026-02-30, gets a different reason from a real date
    // outside the range, such as 9999-12-31. The NUL stands between a and b, so a reader that
    // stopped there would see a plain "a" and accept it.
    const struct {
        const char* what;
        QJsonObject note;
        QString reason;
    } cases[] = {
        {"negative year", withHeader(u"date"_s, u"-2026-12-01"_s), u"不是有效的日期"_s},
        {"year one", withHeader(u"date"_s, u"0001-01-01"_s), dateRange},
        {"year 9999", withHeader(u"date"_s, u"9999-12-31"_s), dateRange},
        {"no such day", withHeader(u"date"_s, u"2026-02-30"_s), u"不是有效的日期"_s},
        {"one-digit month", withHeader(u"date"_s, u"2026-1-05"_s), u"不是有效的日期"_s},
        {"NUL", withHeader(u"摘要"_s, QString(u"a"_s + QChar(0) + u"b"_s)), u"摘要"_s + control},
        {"BEL", withHeader(u"摘要"_s, u"\a"_s), u"摘要"_s + control},
        {"ESC", withHeader(u"经办人"_s, u"\x1b[31m"_s), u"经办人"_s + control},
        {"CR LF", withRemark(u"第一行\r\n第二行"_s), u"备注"_s + control},
        {"tab in supplier", withHeader(u"交货单位"_s, u"东方\t五金"_s), u"交货单位"_s + control},
    };
    const QStringList before = DumpDatabase(home.db());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each note is posted in both modes, and the dump after them must equal the one taken
        // before the first case.
        for (const QStringList& mode : {QStringList{}, QStringList{u"--all-or-nothing"_s}}) {
            const CliRun run = home.run(QStringList{u"post"_s} + mode + QStringList{home.writeNotes({c.note})});
            EXPECT_EQ(run.code, 1);
            EXPECT_TRUE(run.out.contains(u"第1张 入库单 未保存"_s) && run.out.contains(c.reason))
                << run.out.toStdString();
            EXPECT_TRUE(run.err.isEmpty()) << "no driver's text: " << run.err.toStdString();
        }
        EXPECT_EQ(DumpDatabase(home.db()), before);
    }

    // A long value is quoted by its start only.
    const CliRun longCode = home.run({u"post"_s, home.writeNotes({StockIn(QString(10'000'000, u'7'), 1, 1)})});
    EXPECT_EQ(longCode.code, 1);
    // The code is ten million digits long. 300 characters leave room for 40 of them, the ellipsis
    // and the wording.
    EXPECT_LT(longCode.out.size(), 300) << "the refusal quotes at most 40 characters";
    EXPECT_TRUE(longCode.out.contains(QString(40, u'7') + u"…"_s)) << longCode.out.left(300).toStdString();

    // A key given twice is not read as its last value.
    const QString twice = home.file(u"twice.json"_s);
    WriteBytes(twice, R"([{"type": "入库单", "date": "2026-12-01", "收料仓库": "一号仓",
  "lines": [{"物品编号": "0101001", "物品数量": 1, "物品\u6570量": 1000, "物品单价": 2.5}]}])");
    const CliRun repeated = home.run({u"post"_s, twice});
    // The file as a whole is refused with 2, whereas a readable file whose note is refused gives
    // 1.
    EXPECT_EQ(repeated.code, 2);
    EXPECT_TRUE(repeated.err.contains(u"第2行"_s) && repeated.err.contains(u"\"物品数量\" 出现了两次"_s))
        << repeated.err.toStdString();
    EXPECT_EQ(DumpDatabase(home.db()), before);
}

KESTROVA_ON_EVERY_ENGINE(CliWrites);

TEST(CliCommandLine, TheStartDirectoryComesFromTheHomeOptionOrKestrovaHome)
{
    CliHome home(Engine::Sqlite);
    TempDir elsewhere;
    const QString variable = u"KESTROVA_HOME="_s + home.path();
    // Started in an empty directory, so only the variable leads to the home.
    const CliRun fromVariable = RunCli({u"check"_s}, {.environment = {variable}, .directory = elsewhere.path()});
    EXPECT_EQ(fromVariable.code, 0) << fromVariable.err.toStdString();
    EXPECT_TRUE(fromVariable.out.contains(u"帐目正常"_s));

    // The variable names the empty directory here, so the option has to win over it.
    const CliRun optionFirst = RunCli({u"--home"_s, home.path(), u"check"_s},
                                      {.environment = {u"KESTROVA_HOME="_s + elsewhere.path()}});
    EXPECT_EQ(optionFirst.code, 0) << optionFirst.err.toStdString();

    const CliRun started = RunCli({u"check"_s}, {.directory = home.path()});
    EXPECT_EQ(started.code, 0) << "without either, the directory started in";
    // Opening an empty start directory can create a database there, so exit code 0 alone would not
    // show which directory was used. This does, for all three runs.
    EXPECT_FALSE(QFile::exists(elsewhere.file(kDatabaseFile)));
}

}  // namespace
}  // namespace kestrova::test
