/*
 * Compares the declared schema with what a real database holds after SchemaManager has prepared
 * it, on each engine the tests run with. The first group uses a prepared database and checks
 * tables, views, column order, starting rows, defaults, unique rules and column widths. The second
 * group prepares databases itself and follows the version number: refusal of newer or foreign
 * databases, upgrades in steps with a backup first, and the state after a failed step. The last
 * test turns a current database back into a first-version one and upgrades it.
 */
#include "store/Schema.h"
#include "store/SchemaManager.h"
#include "support/EngineTest.h"
#include "support/Fixtures.h"

#include "store/Database.h"
#include "store/NoteNumber.h"

#include <QSqlRecord>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

using SchemaTest = test::EngineTest;

QStringList declaredColumns(const TableDef& table)
{
    QStringList names;
    for (const ColumnDef& c : table.columns)
        names << c.name;
    return names;
}

// LIMIT 0 fetches no rows, yet the executed query still describes its columns, so this works on
// empty relations and views alike. If the query fails the list is empty, which then shows up as a
// mismatch in the caller.
QStringList selectStarColumns(Database& db, const QString& relation)
{
    Query q(db, u"SELECT * FROM "_s + QuoteName(relation) + u" LIMIT 0"_s);
    if (!q.exec())
        return {};
    const QSqlRecord r = q.record();
    QStringList names;
    for (int i = 0; i < r.count(); ++i)
        names << r.fieldName(i);
    return names;
}

TEST_P(SchemaTest, EveryTableHasItsColumnsInStoredOrder)
{
    auto tables = SchemaManager::tableNames(db());
    ASSERT_TRUE(tables);
    for (const TableDef& table : Schema::instance().tables()) {
        EXPECT_TRUE(tables->contains(table.name)) << table.name.toStdString();
        auto columns = SchemaManager::columnNames(db(), table.name);
        ASSERT_TRUE(columns);
        EXPECT_EQ(*columns, declaredColumns(table)) << table.name.toStdString();
        // The order is checked twice: once as SchemaManager reports it and once as SELECT *
        // delivers it, since readers may depend on the latter.
        EXPECT_EQ(selectStarColumns(db(), table.name), declaredColumns(table)) << table.name.toStdString();
    }
    // Together with the contains checks in the loop, the equal count means that the database has
    // no table beyond the declared ones.
    EXPECT_EQ(tables->size(), static_cast<qsizetype>(Schema::instance().tables().size()));
}

TEST_P(SchemaTest, EveryViewGivesItsColumns)
{
    auto views = SchemaManager::viewNames(db());
    ASSERT_TRUE(views);
    // A fixed count, unlike the table check above: adding or removing a view means changing this
    // number too.
    EXPECT_EQ(views->size(), 7);
    for (const ViewDef& view : Schema::instance().views()) {
        EXPECT_TRUE(views->contains(view.name)) << view.name.toStdString();
        EXPECT_EQ(selectStarColumns(db(), view.name), view.columns) << view.name.toStdString();
    }
}

// Windows read some columns by their place in "Select *".
TEST_P(SchemaTest, PositionalColumnsAreWhereReadersLookForThem)
{
    // The index counts from zero. Moving or inserting a column before one of these places breaks
    // the case even if the declared schema and the database still agree.
    const struct {
        const char* table;
        int index;
        const char* column;
    } cases[] = {
        {"入库单主表", 7, "总金额"},       {"出库单主表", 7, "总金额"},       {"调拨单主表", 7, "金额合计"},
        {"直拨单主表", 7, "金额合计"},     {"入库退出单主表", 7, "总金额"},   {"出库退回单主表", 5, "退货金额"},
        {"盘损盈单主表", 9, "总金额"},     {"委托加工单主表", 6, "金额合计"}, {"委托加工入库单主表", 6, "金额合计"},
        {"盘损盈单主表", 0, "盘损盈单编号"}, {"业务流水", 0, "自动编号"},      {"物品库存表", 15, "物品数量"},
    };
    for (const auto& c : cases) {
        const QStringList columns = selectStarColumns(db(), QString::fromUtf8(c.table));
        // Stops before at(), which must not be called with an index out of range. A relation that
        // could not be read gives an empty list and is caught here as well.
        ASSERT_GT(columns.size(), c.index) << c.table;
        EXPECT_EQ(columns.at(c.index), QString::fromUtf8(c.column)) << c.table;
    }
}

TEST_P(SchemaTest, NewDatabaseHoldsTheAdministratorAndOneCompanyRow)
{
    Query q(db(), u"SELECT 操作员代号, 操作员姓名, 操作员类别, 操作员密码 FROM 操作员信息表"_s);
    ASSERT_TRUE(q.exec());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.text(u"操作员代号"_s), u"0000"_s);
    EXPECT_EQ(q.text(u"操作员类别"_s), u"管理员"_s);
    // Only the length is checked, so the test does not depend on the password itself.
    EXPECT_EQ(q.text(u"操作员密码"_s).size(), 1);
    EXPECT_FALSE(q.next());
    auto companies = db().scalar(u"SELECT COUNT(*) FROM 公司信息"_s);
    ASSERT_TRUE(companies);
    EXPECT_EQ(companies->toInt(), 1);
    auto version = SchemaManager::storedVersion(db());
    ASSERT_TRUE(version);
    EXPECT_EQ(*version, kSchemaVersion);
}

TEST_P(SchemaTest, PreparingAgainChangesNothing)
{
    // Expects a database that is already prepared. The second call must report Ready, neither
    // creating nor upgrading, and must not insert the starting operator again.
    auto again = SchemaManager::prepare(db());
    ASSERT_TRUE(again) << again.message().toStdString();
    EXPECT_EQ(*again, SchemaManager::Outcome::Ready);
    auto operators = db().scalar(u"SELECT COUNT(*) FROM 操作员信息表"_s);
    EXPECT_EQ(operators->toInt(), 1);
}

// Every note-number column keeps an 11-character number whole, and every
// item column a 7-character item number.
TEST_P(SchemaTest, NoteNumbersAndItemNumbersAreStoredWhole)
{
    // Two letters, six digits of date and a three-digit counter: 2 + 6 + 3 = 11 characters.
    const QString number = u"WI110503123"_s;
    for (const TableDef& table : Schema::instance().tables()) {
        for (const ColumnDef& column : table.columns) {
            // Note columns are recognised by type and width, not by name, so a new text column of
            // that width joins the test by itself. Item columns are recognised by their name.
            const bool noteColumn = column.type == ColumnType::Text && column.width == kNoteNumberWidth;
            const bool itemColumn = column.name == u"物品编号"_s;
            if (!noteColumn && !itemColumn)
                continue;
            const QString value = noteColumn ? number : u"0010001"_s;
            // Sets just the one column under test, so the other columns of the table must accept
            // being left out. A new required column without a default would fail here.
            ASSERT_TRUE(db().insert(table.name, {{column.name, value}})) << table.name.toStdString();
            // The search is by the full value, so a number that was cut on the way in would not be
            // found again.
            auto back = db().scalar(u"SELECT "_s + QuoteName(column.name) + u" FROM "_s + QuoteName(table.name) +
                                    u" WHERE "_s + QuoteName(column.name) + u" = ?"_s,
                                    {value});
            ASSERT_TRUE(back);
            EXPECT_EQ(back->toString(), value) << table.name.toStdString() << "." << column.name.toStdString();
            // Leaves the table empty for its next matching column. This removes starting rows too,
            // which is fine because nothing later in this test needs them.
            ASSERT_TRUE(db().exec(u"DELETE FROM "_s + QuoteName(table.name)));
        }
    }
    // A sales number with a four-digit counter has 12 characters, one more than the number above;
    // the insert must still be accepted.
    auto sales = db().insert(u"销售单主表"_s, {{u"销售单编号"_s, u"SE1105031234"_s}});
    EXPECT_TRUE(sales);
}

TEST_P(SchemaTest, UniqueRulesRefuseDuplicatesAsRetryable)
{
    for (const NotePrefix& p : NotePrefixes()) {
        // Builds one number for each note kind, such as its prefix followed by 110503001, and
        // stores it twice in that kind's own header table.
        const QString number = p.prefix + u"110503001"_s;
        ASSERT_TRUE(db().insert(p.table, {{p.column, number}})) << p.table.toStdString();
        Status twice = db().insert(p.table, {{p.column, number}});
        EXPECT_FALSE(twice) << p.table.toStdString();
        // The refusal must be marked retryable, so that a caller can tell a number already taken
        // from a failure that trying again would not cure.
        EXPECT_TRUE(twice.retryable()) << p.table.toStdString() << ": " << twice.message.toStdString();
    }
    ASSERT_TRUE(db().insert(u"帐务摘要"_s, {{u"帐务摘要"_s, u"生产领料"_s}, {u"使用次数"_s, 0}}));
    // For summaries the test asks only for a refusal with a message, not for the retryable mark.
    Status duplicate = db().insert(u"帐务摘要"_s, {{u"帐务摘要"_s, u"生产领料"_s}, {u"使用次数"_s, 0}});
    EXPECT_FALSE(duplicate);
    EXPECT_FALSE(duplicate.message.isEmpty());
}

// The monthly closing appends journal rows that set no quantity or amount.
TEST_P(SchemaTest, JournalMovementColumnsDefaultToZero)
{
    ASSERT_TRUE(db().insert(u"业务流水"_s, {{u"物品编号"_s, u"0010001"_s}, {u"业务名称"_s, u"月结"_s}}));
    Query q(db(), u"SELECT 入库数量, 入库金额, 出库数量, 出库金额 FROM 业务流水"_s);
    ASSERT_TRUE(q.exec());
    ASSERT_TRUE(q.next());
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(q.value(i).isNull());
        EXPECT_EQ(q.value(i).toDouble(), 0.0);
    }
}

// Each statistics view gives one row per note line, with the note's date,
// warehouse, partner and summary beside the line's values.
TEST_P(SchemaTest, StatisticsViewsGiveOneRowPerLine)
{
    // The note kinds name their number, date, warehouse and partner columns differently, while the
    // views give them common names. Each row maps one kind's own columns to what the view must
    // show.
    const struct {
        const char* view;
        const char* header;
        const char* lines;
        const char* number;
        const char* date;
        const char* warehouse;  // null: the note has none
        const char* partner;
    } notes[] = {
        {"入库单统计", "入库单主表", "入库单明细表", "入库单编号", "入库日期", "收料仓库", "交货单位"},
        {"出库单统计", "出库单主表", "出库单明细表", "出库单编号", "出库日期", "出料仓库", "领料部门"},
        {"调拨单统计", "调拨单主表", "调拨单明细表", "调拨单编号", "调拨日期", "调出仓库", "调入仓库"},
        {"直拨单统计", "直拨单主表", "直拨单明细表", "直拨单编号", "直拨日期", nullptr, "领用部门"},
        {"退出单统计", "入库退出单主表", "入库退出单明细表", "退出单编号", "退出日期", "出料仓库", "返还单位"},
        {"出库退回单统计", "出库退回单主表", "出库退回单明细表", "退货单编号", "退货日期", "退货仓库", "客户名称"},
    };
    for (const auto& n : notes) {
        // The same number serves all six kinds without a clash, since each kind has its own header
        // and line tables.
        const QString number = u"XX110503001"_s;
        NamedValues header{{QString::fromUtf8(n.number), number},
                           {QString::fromUtf8(n.date), u"2011-05-03 00:00:00"_s},
                           {QString::fromUtf8(n.partner), u"一车间"_s},
                           {u"摘要"_s, u"工程A"_s}};
        // A kind without a warehouse has no such column to fill, so it is added only when named.
        if (n.warehouse)
            header.push_back({QString::fromUtf8(n.warehouse), u"主仓库"_s});
        ASSERT_TRUE(db().insert(QString::fromUtf8(n.header), header)) << n.header;
        for (int line = 1; line <= 2; ++line)
            ASSERT_TRUE(db().insert(QString::fromUtf8(n.lines),
                                    {{QString::fromUtf8(n.number), number},
                                     {u"物品编号"_s, u"001000%1"_s.arg(line)},
                                     {u"物品名称"_s, u"物品%1"_s.arg(line)},
                                     {u"物品单位"_s, u"个"_s},
                                     {u"物品数量"_s, line * 1.5},
                                     {u"金额合计"_s, line * 10.25}}));
        Query q(db(), u"SELECT * FROM "_s + QuoteName(QString::fromUtf8(n.view)) + u" ORDER BY 物品编号"_s);
        ASSERT_TRUE(q.exec());
        for (int line = 1; line <= 2; ++line) {
            ASSERT_TRUE(q.next()) << n.view;
            // Only the first ten characters are compared, so the form of the time part does not
            // matter.
            EXPECT_EQ(q.text(u"日期"_s).left(10), u"2011-05-03"_s) << n.view;
            // For a note without a warehouse the view must still have the column and give it as
            // empty text; an empty and a null QString compare equal.
            EXPECT_EQ(q.text(u"仓库名称"_s), n.warehouse ? u"主仓库"_s : QString()) << n.view;
            EXPECT_EQ(q.text(u"部门名称"_s), u"一车间"_s) << n.view;
            EXPECT_EQ(q.text(u"摘要"_s), u"工程A"_s) << n.view;
            EXPECT_EQ(q.text(u"物品编号"_s), u"001000%1"_s.arg(line)) << n.view;
            EXPECT_DOUBLE_EQ(q.number(u"物品数量"_s), line * 1.5) << n.view;
            EXPECT_DOUBLE_EQ(q.number(u"金额合计"_s), line * 10.25) << n.view;
        }
        // One header with two lines must give exactly two rows; a third would mean that the join
        // repeats lines.
        EXPECT_FALSE(q.next()) << n.view;
    }
}

// Stores one issue and one receipt for the same company and expects the view to give each its own
// row, with quantity and amount in the columns of its direction. The warehouse comes from 出库仓库 for
// the issue and from 收料仓库 for the receipt, though the view shows both under 仓库.
TEST_P(SchemaTest, OutsourcingViewSplitsIssuesFromReceipts)
{
    ASSERT_TRUE(db().insert(u"委托加工单主表"_s, {{u"外委加工单编号"_s, u"WO110503001"_s},
                                                  {u"委托日期"_s, u"2011-05-03 00:00:00"_s},
                                                  {u"委托公司"_s, u"加工厂"_s},
                                                  {u"经办人"_s, u"张三"_s},
                                                  {u"出库仓库"_s, u"原料库"_s}}));
    ASSERT_TRUE(db().insert(u"委托加工单明细表"_s, {{u"外委加工单编号"_s, u"WO110503001"_s},
                                                    {u"物品编号"_s, u"0010001"_s},
                                                    {u"物品数量"_s, 4.0},
                                                    {u"金额合计"_s, 40.0}}));
    // The receipt has its own number, WI110504001, kept in a column with the same name as the
    // issue's. The two are separate notes, so the view must not join them into one row.
    ASSERT_TRUE(db().insert(u"委托加工入库单主表"_s, {{u"外委加工单编号"_s, u"WI110504001"_s},
                                                      {u"委托日期"_s, u"2011-05-04 00:00:00"_s},
                                                      {u"委托公司"_s, u"加工厂"_s},
                                                      {u"经办人"_s, u"张三"_s},
                                                      {u"收料仓库"_s, u"成品库"_s}}));
    ASSERT_TRUE(db().insert(u"委托加工入库单明细表"_s, {{u"外委加工单编号"_s, u"WI110504001"_s},
                                                        {u"物品编号"_s, u"0020001"_s},
                                                        {u"物品数量"_s, 3.0},
                                                        {u"金额合计"_s, 60.0}}));
    // Item 0010001 sorts before 0020001, which puts the issue first and the receipt second.
    Query q(db(), u"SELECT 仓库, 物品编号, 出库数量合计, 出库金额合计, 入库数量合计, 入库金额合计 FROM 委外加工统计 "
                  u"ORDER BY 物品编号"_s);
    ASSERT_TRUE(q.exec());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.text(u"仓库"_s), u"原料库"_s);
    EXPECT_EQ(q.number(u"出库数量合计"_s), 4.0);
    EXPECT_EQ(q.number(u"出库金额合计"_s), 40.0);
    EXPECT_EQ(q.number(u"入库数量合计"_s), 0.0);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.text(u"仓库"_s), u"成品库"_s);
    EXPECT_EQ(q.number(u"出库数量合计"_s), 0.0);
    EXPECT_EQ(q.number(u"入库数量合计"_s), 3.0);
    EXPECT_EQ(q.number(u"入库金额合计"_s), 60.0);
    EXPECT_FALSE(q.next());
}

KESTROVA_ON_EVERY_ENGINE(SchemaTest);

// Version handling, on a scratch database per case.
class SchemaVersionTest : public ::testing::TestWithParam<test::Engine> {};

TEST_P(SchemaVersionTest, RefusesADatabaseNewerThanTheProgram)
{
    // This fixture comes with the schema in place. Raising the stored version by one is enough to
    // make it look like the work of a later program.
    test::SchemaDatabase fixture(GetParam());
    ASSERT_TRUE(fixture.db->exec(u"UPDATE 数据库版本 SET 版本号 = ?"_s, {kSchemaVersion + 1}));
    auto prepared = SchemaManager::prepare(*fixture.db);
    ASSERT_FALSE(prepared);
    EXPECT_TRUE(prepared.message().contains(u"新版本"_s)) << prepared.message().toStdString();
}

TEST_P(SchemaVersionTest, RefusesTablesWithoutAVersion)
{
    // This one starts without the schema. A table but no version marks the database as belonging
    // to something else, and prepare must refuse it instead of adding its own tables.
    test::ScratchDatabase scratch(GetParam());
    auto db = scratch.connect();
    ASSERT_TRUE(db->execDirect(u"CREATE TABLE 别的表 (x INTEGER)"_s));
    auto prepared = SchemaManager::prepare(*db);
    ASSERT_FALSE(prepared);
    EXPECT_TRUE(prepared.message().contains(u"不是本系统的数据库"_s));
}

TEST_P(SchemaVersionTest, UpgradesStepByStepAfterOneBackup)
{
    test::ScratchDatabase scratch(GetParam());
    auto db = scratch.connect();
    // Starts from the default options so that the normal tables are created, and changes only the
    // version written with them. The result is a version 1 database for the upgrade below.
    SchemaManager::Options v1 = SchemaManager::defaultOptions();
    v1.currentVersion = 1;
    ASSERT_TRUE(SchemaManager::prepare(*db, v1));

    int backups = 0;
    QList<int> ran;
    SchemaManager::Options v3;
    v3.currentVersion = 3;
    // The callback is given the version the database has before the upgrade. It must run once for
    // the whole upgrade, not once for each step.
    v3.backup = [&](int from) {
        ++backups;
        EXPECT_EQ(from, 1);
        return Status::success();
    };
    // Each step is paired with the version it leads to. From version 1 to 3 both are due, and ran
    // records that 2 comes before 3.
    v3.steps = {{2, [&](Database& d) { ran << 2; return d.execDirect(u"CREATE TABLE 升级二 (x INTEGER)"_s); }},
                {3, [&](Database& d) { ran << 3; return d.execDirect(u"CREATE TABLE 升级三 (x INTEGER)"_s); }}};
    auto upgraded = SchemaManager::prepare(*db, v3);
    ASSERT_TRUE(upgraded) << upgraded.message().toStdString();
    EXPECT_EQ(*upgraded, SchemaManager::Outcome::Upgraded);
    EXPECT_EQ(backups, 1);
    EXPECT_EQ(ran, (QList<int>{2, 3}));
    EXPECT_EQ(*SchemaManager::storedVersion(*db), 3);
}

TEST_P(SchemaVersionTest, AFailedStepLeavesThatStepUndone)
{
    test::ScratchDatabase scratch(GetParam());
    auto db = scratch.connect();
    SchemaManager::Options v1 = SchemaManager::defaultOptions();
    v1.currentVersion = 1;
    ASSERT_TRUE(SchemaManager::prepare(*db, v1));

    SchemaManager::Options v2;
    v2.currentVersion = 2;
    // The first statement succeeds and the second cannot, so the step fails with half of its work
    // done.
    v2.steps = {{2, [](Database& d) {
                     if (Status s = d.execDirect(u"CREATE TABLE 半截 (x INTEGER)"_s); !s)
                         return s;
                     return d.execDirect(u"THIS IS NOT SQL"_s);
                 }}};
    auto failed = SchemaManager::prepare(*db, v2);
    ASSERT_FALSE(failed);
    // The version and the tables must go back together: if the table stayed while the version said
    // 1, the next attempt would fail on creating it again.
    EXPECT_EQ(*SchemaManager::storedVersion(*db), 1);
    EXPECT_FALSE(SchemaManager::tableNames(*db)->contains(u"半截"_s));

    // The database is still at version 1, so the same upgrade is due again. This time the backup
    // fails, and its message must reach the caller.
    SchemaManager::Options refuseBackup = v2;
    refuseBackup.backup = [](int) { return Status::failure(u"磁盘已满"_s); };
    auto noBackup = SchemaManager::prepare(*db, refuseBackup);
    ASSERT_FALSE(noBackup);
    EXPECT_TRUE(noBackup.message().contains(u"磁盘已满"_s));
}

// A database of the first version, as the program made it then: its
// journal indexed by (物品编号, 仓库), no note header by its date. The
// upgrades give it the indexes of the flow ledger's orders, the stock
// rows' by category, the headers' dates and the journal's days with their
// totals, the note lines' items, and keep every row.
TEST_P(SchemaVersionTest, TheFirstVersionGetsTheLedgersIndexesAndKeepsItsRows)
{
    // The fixture has the current schema, so it is taken back by hand in this order: drop the
    // newer indexes, create the old ones, insert rows the newer rules would refuse, then set the
    // version to 1.
    test::SchemaDatabase fixture(GetParam());
    Database& db = *fixture.db;
    // Each engine keeps its index list in its own catalogue; both queries give a single column of
    // names, so the checks below can be shared.
    const QString indexes = GetParam() == test::Engine::Sqlite
                                ? u"SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE 'ix%' ORDER BY name"_s
                                : u"SELECT indexname FROM pg_indexes WHERE schemaname = current_schema() AND "
                                  u"indexname LIKE 'ix%' ORDER BY indexname"_s;
    for (const char* name : {"ix_业务流水_物品编号_仓库_自动编号", "ix_业务流水_仓库_物品编号_自动编号", "ix_物品库存表_物品类别_物品编号",
                             "ix_业务流水_日期合计", "ix_入库单主表_入库日期", "ix_出库单主表_出库日期", "ix_调拨单主表_调拨日期",
                             "ix_直拨单主表_直拨日期", "ix_入库退出单主表_退出日期", "ix_出库退回单主表_退货日期",
                             "ix_客户信息表_客户编号", "ix_销售单主表_销售日期", "ix_委托加工公司_公司编号",
                             "ix_入库单明细表_物品编号", "ix_出库单明细表_物品编号", "ix_调拨单明细表_物品编号",
                             "ix_直拨单明细表_物品编号", "ix_入库退出单明细表_物品编号", "ix_出库退回单明细表_物品编号",
                             "ix_盘损盈单明细表_物品编号"})
        ASSERT_TRUE(db.execDirect(u"DROP INDEX \""_s + QString::fromUtf8(name) + u"\""_s));
    ASSERT_TRUE(db.execDirect(u"CREATE INDEX \"ix_业务流水_物品编号_仓库\" ON 业务流水 (物品编号, 仓库)"_s));
    // Created again under the same names but without UNIQUE, so that the repeated numbers below
    // can be stored. This has to come before those inserts.
    ASSERT_TRUE(db.execDirect(u"CREATE INDEX \"ix_客户信息表_客户编号\" ON 客户信息表 (客户编号)"_s));
    ASSERT_TRUE(db.execDirect(u"CREATE INDEX \"ix_委托加工公司_公司编号\" ON 委托加工公司 (公司编号)"_s));
    for (const char* name : {"精工电镀", "华南热处理"})
        ASSERT_TRUE(db.insert(u"委托加工公司"_s, {{u"公司编号"_s, u"001"_s}, {u"公司名称"_s, QString::fromUtf8(name)}}));
    // Customer numbers were proposed without a look at the stored ones: one is there twice.
    for (const char* name : {"东方机械厂", "西城商行", "南方电器"})
        ASSERT_TRUE(db.insert(u"客户信息表"_s, {{u"客户编号"_s, QString::fromUtf8(name) == u"南方电器"_s ? u"0002"_s : u"0001"_s},
                                               {u"客户名称"_s, QString::fromUtf8(name)}}));
    // prepare goes by this number: with it at 1 the upgrade steps are due, whatever the tables
    // already contain.
    ASSERT_TRUE(db.exec(u"UPDATE 数据库版本 SET 版本号 = 1"_s));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(db.insert(u"业务流水"_s, {{u"物品编号"_s, u"0010001"_s}, {u"仓库"_s, u"原料库"_s}, {u"入库数量"_s, i}}));
    const QStringList before = *db.column(indexes);
    EXPECT_TRUE(before.contains(u"ix_业务流水_物品编号_仓库"_s));

    // Runs with the default options, so it is the program's own upgrade steps that are tested, not
    // steps made up for the test.
    auto upgraded = SchemaManager::prepare(db);
    ASSERT_TRUE(upgraded) << upgraded.message().toStdString();
    EXPECT_EQ(*upgraded, SchemaManager::Outcome::Upgraded);
    // Written as a plain number, so a further schema version means changing this line too.
    EXPECT_EQ(*SchemaManager::storedVersion(db), 5);
    const QStringList after = *db.column(indexes);
    // The old journal index must be gone, not just joined by the longer ones that start with the
    // same columns.
    EXPECT_FALSE(after.contains(u"ix_业务流水_物品编号_仓库"_s));
    // A selection of the dropped indexes, plus ix_业务流水_日期, which the setup above did not touch and
    // which must still be there.
    for (const QString& name : {u"ix_业务流水_物品编号_仓库_自动编号"_s, u"ix_业务流水_仓库_物品编号_自动编号"_s,
                                u"ix_物品库存表_物品类别_物品编号"_s, u"ix_业务流水_日期"_s, u"ix_业务流水_日期合计"_s,
                                u"ix_入库单主表_入库日期"_s,
                                u"ix_出库退回单主表_退货日期"_s, u"ix_客户信息表_客户编号"_s, u"ix_销售单主表_销售日期"_s,
                                u"ix_入库单明细表_物品编号"_s, u"ix_盘损盈单明细表_物品编号"_s})
        EXPECT_TRUE(after.contains(name)) << name.toStdString();
    EXPECT_EQ(test::CountRows(db, u"业务流水"_s), 3);
    // The second customer of 0001 took the number after the greatest, and the numbers are unique now.
    EXPECT_EQ(*db.column(u"SELECT 客户编号 || ' ' || 客户名称 FROM 客户信息表 ORDER BY 客户编号"_s),
              (QStringList{u"0001 东方机械厂"_s, u"0002 南方电器"_s, u"0003 西城商行"_s}));
    // Shows that the index now refuses duplicates; finding it by name above could not tell a
    // unique index from a plain one.
    EXPECT_FALSE(db.insert(u"客户信息表"_s, {{u"客户编号"_s, u"0001"_s}, {u"客户名称"_s, u"重复"_s}}));
    // Both companies had 001. 华南热处理 keeps it although it was inserted second, so the order of
    // insertion does not decide which one is renumbered.
    EXPECT_EQ(*db.column(u"SELECT 公司编号 || ' ' || 公司名称 FROM 委托加工公司 ORDER BY 公司编号"_s),
              (QStringList{u"001 华南热处理"_s, u"002 精工电镀"_s}));
    EXPECT_TRUE(SchemaManager::checkOurs(db));
}

// Registers these tests with the plain GoogleTest macro: their fixture takes the engine as its
// parameter and each test opens its own database on it.
INSTANTIATE_TEST_SUITE_P(Engines, SchemaVersionTest, ::testing::ValuesIn(test::Engines()), test::EngineParamName());

}  // namespace
}  // namespace kestrova
