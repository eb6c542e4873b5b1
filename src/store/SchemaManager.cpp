/*
 * Creates the database from the declaration in Schema, brings an older one up to date and judges
 * whether a database belongs to this program. prepare() reads the table list and the stored
 * version, then creates everything, accepts, refuses, or runs the upgrade steps in turn. The
 * creation and each step run in their own write transaction under the "schema" lock, and the
 * version is written inside that transaction, so number and structure are committed together. The
 * steps take their index definitions from the same declaration that createAll() uses. checkOurs()
 * decides on its own, without changing the database.
 */
#include "store/SchemaManager.h"

#include "store/Database.h"
#include "store/Schema.h"
#include "store/Transaction.h"

#include <QDebug>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

// The statement carries only column names and types, with no table-level constraints. Uniqueness
// comes from the unique indexes that createIndexSql() makes afterwards.
QString createTableSql(const Dialect& dialect, const TableDef& table)
{
    QStringList columns;
    for (const ColumnDef& c : table.columns)
        columns << QuoteName(c.name) + u' ' + dialect.columnType(c);
    return u"CREATE TABLE "_s + QuoteName(table.name) + u" ("_s + columns.join(u", "_s) + u')';
}

// The name comes from Schema::indexName(), the same function CreateIndexes() uses to drop an
// index, so creating and dropping agree on it. Each column passes through the dialect after
// quoting, since the engines may index a column differently.
QString createIndexSql(const Dialect& dialect, const TableDef& table, const IndexDef& index)
{
    QStringList columns;
    for (const QString& c : index.columns)
        columns << dialect.indexColumn(QuoteName(c));
    return (index.unique ? u"CREATE UNIQUE INDEX "_s : u"CREATE INDEX "_s) +
           QuoteName(Schema::indexName(table, index)) + u" ON "_s + QuoteName(table.name) + u" ("_s +
           columns.join(u", "_s) + u')';
}

// Creates the declared indexes of `table` on these columns, in place of
// the old index of the columns `replaced` (dropped when present).
Status CreateIndexes(Database& db, const QString& tableName, const std::vector<QStringList>& created,
                     const QStringList& replaced = {})
{
    const TableDef* table = Schema::instance().table(tableName);
    // The old index is described by its columns alone, as neither unique nor named, so the name
    // dropped is the one indexName() makes from table and columns.
    if (!replaced.isEmpty())
        if (Status s = db.execDirect(u"DROP INDEX IF EXISTS "_s + QuoteName(Schema::indexName(*table, {replaced})));
            !s)
            return s;
    // Columns are compared as whole lists, order included. A list that matches no declared index
    // creates nothing and still ends in success, so a step has to repeat the declaration exactly.
    for (const QStringList& columns : created)
        for (const IndexDef& index : table->indexes)
            if (index.columns == columns)
                if (Status s = db.execDirect(createIndexSql(db.dialect(), *table, index)); !s)
                    return s;
    return Status::success();
}

// Customer and processor numbers were proposed without looking at the
// stored ones, so a table may hold one twice. Every row but the first of
// such a number (by name) gets a free one after the greatest, before the
// numbers become unique.
Status NumberRepeatedAnew(Database& db, const QString& table, const QString& numberColumn, int width,
                          const QString& nameColumn)
{
    const QString number = QuoteName(numberColumn);
    auto repeated = db.column(u"SELECT "_s + number + u" FROM "_s + QuoteName(table) + u" GROUP BY "_s + number +
                              u" HAVING COUNT(*) > 1"_s);
    if (!repeated)
        return repeated.status();
    // Usual case: no number occurs twice, and the table is left untouched.
    if (repeated->isEmpty())
        return Status::success();
    auto all = db.column(u"SELECT "_s + number + u" FROM "_s + QuoteName(table));
    if (!all)
        return all.status();
    // The greatest is taken over the whole table, not only the repeated numbers, so a new number
    // cannot meet one in use. Text that is not a number counts as 0.
    int greatest = 0;
    for (const QString& n : *all)
        greatest = qMax(greatest, n.trimmed().toInt());
    // First number too long for the column: width 4 gives 10000, so 9999 is the last that can be
    // given out.
    int last = 1;
    for (int i = 0; i < width; ++i)
        last *= 10;
    const TableDef* def = Schema::instance().table(table);
    const int numberAt = def->columnIndex(numberColumn);
    // Example with width 4 and the numbers 0001, 0003, 0003: greatest starts at 3, the first 0003
    // by name keeps its number and the second becomes 0004. The counter runs on through the later
    // groups, so they cannot receive 0004 again.
    for (const QString& same : *repeated) {
        std::vector<NamedValues> rows;
        {
            // The block ends the query before the DELETE below changes the table it reads.
            Query q(db, u"SELECT * FROM "_s + QuoteName(table) + u" WHERE "_s + number + u" = ? ORDER BY "_s +
                            QuoteName(nameColumn));
            if (Status s = q.exec({same}); !s)
                return s;
            while (q.next()) {
                NamedValues row;
                // Values are collected in the order of the declaration, which is what makes
                // numberAt a valid position in each row. A column missing from the declaration
                // would be lost when the row is inserted again.
                for (const ColumnDef& c : def->columns)
                    row.push_back({c.name, q.value(c.name)});
                rows.push_back(std::move(row));
            }
        }
        // An UPDATE by number would hit every row of the group alike. The rows are therefore held
        // in memory, removed together and inserted one by one, which relies on the caller's
        // transaction to keep them if an insert fails.
        if (Status s = db.exec(u"DELETE FROM "_s + QuoteName(table) + u" WHERE "_s + number + u" = ?"_s, {same}); !s)
            return s;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (i > 0) {
                // The counter is raised before the test: after 9999 with width 4 it becomes 10000
                // and the renumbering stops with a failure.
                if (++greatest >= last)
                    return Status::failure(u"%1的编号已经用完,无法为重复的编号重新编号."_s.arg(table));
                rows[i][static_cast<std::size_t>(numberAt)].second = u"%1"_s.arg(greatest, width, 10, QLatin1Char('0'));
            }
            if (Status s = db.insert(table, rows[i]); !s)
                return s;
        }
    }
    return Status::success();
}

// Deleting first keeps the version table at a single row. The two statements belong in the
// transaction of the change they record.
Status setVersion(Database& db, int version)
{
    if (Status s = db.exec(u"DELETE FROM "_s + QuoteName(kVersionTable)); !s)
        return s;
    return db.insert(kVersionTable, {{u"版本号"_s, version}});
}

}  // namespace

// A new schema version needs kSchemaVersion raised and a step added at the end, since prepare()
// walks the list once in order. A step runs inside prepare()'s transaction and must neither commit
// nor write the version itself. Changing a declared index also changes what an older step looks
// for and creates.
SchemaManager::Options SchemaManager::defaultOptions()
{
    Options options;
    options.currentVersion = kSchemaVersion;
    options.steps = {
        {2, [](Database& db) {
             // The first new index begins with the two columns of the one it replaces, so lookups
             // by those columns are still served.
             if (Status s = CreateIndexes(db, u"业务流水"_s,
                                          {{u"物品编号"_s, u"仓库"_s, u"自动编号"_s}, {u"仓库"_s, u"物品编号"_s, u"自动编号"_s}},
                                          {u"物品编号"_s, u"仓库"_s});
                 !s)
                 return s;
             return CreateIndexes(db, u"物品库存表"_s, {{u"物品类别"_s, u"物品编号"_s}});
         }},
        {3, [](Database& db) {
             const std::pair<const char*, const char*> headers[] = {
                 {"入库单主表", "入库日期"}, {"出库单主表", "出库日期"},     {"调拨单主表", "调拨日期"},
                 {"直拨单主表", "直拨日期"}, {"入库退出单主表", "退出日期"}, {"出库退回单主表", "退货日期"}};
             for (const auto& [table, date] : headers)
                 if (Status s = CreateIndexes(db, QString::fromUtf8(table), {{QString::fromUtf8(date)}}); !s)
                     return s;
             // The quantities and amounts are part of the index, so totals by date can be read
             // from it without visiting the table rows.
             return CreateIndexes(db, u"业务流水"_s,
                                  {{u"日期"_s, u"部门"_s, u"经办人"_s, u"物品编号"_s, u"物品名称"_s, u"入库数量"_s,
                                    u"入库金额"_s, u"出库数量"_s, u"出库金额"_s}});
         }},
        {4, [](Database& db) {
             // Renumbering has to come before the index: a unique index cannot be created while
             // two rows share a number. The width bounds the numbers, 9999 here and 999 for the
             // processors below.
             if (Status s = NumberRepeatedAnew(db, u"客户信息表"_s, u"客户编号"_s, 4, u"客户名称"_s); !s)
                 return s;
             // The same columns are dropped and created again, which puts the declared index in
             // place of the earlier one.
             if (Status s = CreateIndexes(db, u"客户信息表"_s, {{u"客户编号"_s}}, {u"客户编号"_s}); !s)
                 return s;
             if (Status s = NumberRepeatedAnew(db, u"委托加工公司"_s, u"公司编号"_s, 3, u"公司名称"_s); !s)
                 return s;
             if (Status s = CreateIndexes(db, u"委托加工公司"_s, {{u"公司编号"_s}}, {u"公司编号"_s}); !s)
                 return s;
             return CreateIndexes(db, u"销售单主表"_s, {{u"销售日期"_s}});
         }},
        {5, [](Database& db) -> Status {
             for (const char* lines : {"入库单明细表", "出库单明细表", "调拨单明细表", "直拨单明细表", "入库退出单明细表",
                                       "出库退回单明细表", "盘损盈单明细表"})
                 if (Status s = CreateIndexes(db, QString::fromUtf8(lines), {{u"物品编号"_s}}); !s)
                     return s;
             // This returns a Success while the loop returns a Status, so the lambda has to spell
             // out its return type.
             return Status::success();
         }},
    };
    return options;
}

Result<QStringList> SchemaManager::tableNames(Database& db) { return db.column(db.dialect().tablesQuery()); }

Result<QStringList> SchemaManager::viewNames(Database& db) { return db.column(db.dialect().viewsQuery()); }

Result<QStringList> SchemaManager::columnNames(Database& db, const QString& table)
{
    return db.column(db.dialect().columnsQuery(), {table});
}

Result<int> SchemaManager::storedVersion(Database& db)
{
    auto tables = tableNames(db);
    if (!tables)
        return tables.status();
    // Looking for the table first turns its absence into 0 instead of an SQL error.
    if (!tables->contains(kVersionTable))
        return 0;
    // MAX over an empty table is NULL, which reads as 0 too, so callers see no difference between
    // a missing version table and an empty one.
    auto version = db.scalar(u"SELECT MAX("_s + QuoteName(u"版本号"_s) + u") FROM "_s + QuoteName(kVersionTable));
    if (!version)
        return version.status();
    return version->toInt();
}

Status SchemaManager::createAll(Database& db, int version)
{
    const Schema& schema = Schema::instance();
    for (const TableDef& table : schema.tables()) {
        if (Status s = db.execDirect(createTableSql(db.dialect(), table)); !s)
            return s;
        for (const IndexDef& index : table.indexes)
            if (Status s = db.execDirect(createIndexSql(db.dialect(), table, index)); !s)
                return s;
    }
    // Views follow once all tables exist, because their SELECT text reads from them.
    for (const ViewDef& view : schema.views())
        if (Status s = db.execDirect(u"CREATE VIEW "_s + QuoteName(view.name) + u" AS "_s + view.select); !s)
            return s;
    if (Status s = setVersion(db, version); !s)
        return s;
    if (Status s = db.insert(u"操作员信息表"_s, {{u"操作员代号"_s, kAdministratorCode},
                                                {u"操作员姓名"_s, kAdministratorName},
                                                {u"操作员类别"_s, kAdministratorKind},
                                                {u"操作员密码"_s, kDefaultPassword}});
        !s)
        return s;
    return db.insert(u"公司信息"_s, {{u"公司名称"_s, QString()}});
}

Result<SchemaManager::Outcome> SchemaManager::prepare(Database& db, const Options& options)
{
    // Checked again under the write lock: two workstations may start at once.
    auto tables = tableNames(db);
    if (!tables)
        return tables.status();
    if (tables->isEmpty()) {
        WriteTransaction tx(db);
        if (Status s = tx.begin(); !s)
            return s;
        if (Status s = tx.lock({u"schema"_s}); !s)
            return s;
        auto again = tableNames(db);
        if (!again)
            return again.status();
        if (again->isEmpty()) {
            if (Status s = createAll(db, options.currentVersion); !s)
                return s;
            if (Status s = tx.commit(); !s)
                return s;
            return Outcome::Created;
        }
        // Another workstation created the schema between the two looks. The lock is given up and
        // the database is treated below like any existing one.
        tx.rollback();
    }

    auto version = storedVersion(db);
    if (!version)
        return version.status();
    // Tables exist but no version does, so nothing is created among data of unknown origin.
    if (*version == 0)
        return Status::failure(u"数据库中没有版本信息,它不是本系统的数据库(%1)."_s.arg(db.location()));
    if (*version > options.currentVersion)
        return Status::failure(u"数据库的版本(%1)比本程序支持的版本(%2)新,请使用新版本的程序打开(%3)."_s
                                   .arg(*version)
                                   .arg(options.currentVersion)
                                   .arg(db.location()));
    if (*version == options.currentVersion)
        return Outcome::Ready;

    // The backup runs before any step and outside their transactions; its failure ends the upgrade
    // with nothing changed.
    if (options.backup)
        if (Status s = options.backup(*version); !s)
            return s.told(u"升级数据库前备份失败,数据库没有改动: "_s + s.message);
    // With version 3 stored, steps 2 and 3 are skipped and 4 and 5 run. If 5 fails, 4 is already
    // committed and the next start goes on from there.
    int at = *version;
    for (const UpgradeStep& step : options.steps) {
        if (step.toVersion <= at)
            continue;
        WriteTransaction tx(db);
        if (Status s = tx.begin(); !s)
            return s;
        if (Status s = tx.lock({u"schema"_s}); !s)
            return s;
        auto current = storedVersion(db);  // another workstation may have upgraded meanwhile
        if (!current)
            return current.status();
        if (*current >= step.toVersion) {
            at = *current;
            continue;
        }
        if (Status s = step.run(db); !s)
            return s.told(u"数据库升级到版本%1失败: "_s.arg(step.toVersion) + s.message);
        if (Status s = setVersion(db, step.toVersion); !s)
            return s;
        if (Status s = tx.commit(); !s)
            return s;
        at = step.toVersion;
    }
    // Catches a gap at the end of the steps, and also a newer program that upgraded meanwhile: if
    // it stored 6, the remaining steps are skipped and 6 is not 5.
    if (at != options.currentVersion)
        return Status::failure(u"数据库版本%1无法升级到版本%2."_s.arg(at).arg(options.currentVersion));
    return Outcome::Upgraded;
}

}  // namespace kestrova

namespace kestrova {

Status SchemaManager::checkOurs(Database& db, Integrity integrity)
{
    const QString notOurs = u"它不是本系统的数据库."_s;
    // Cause Damaged tells the caller that the file itself is refused, as opposed to a passing
    // failure.
    const auto refused = [](const QString& text) {
        Status s = Status::failure(text);
        s.cause = Cause::Damaged;
        return s;
    };
    if (!db.filePath().isEmpty() && integrity != Integrity::None) {
        auto findings = db.column(integrity == Integrity::Full ? u"PRAGMA integrity_check(20)"_s
                                                                : u"PRAGMA quick_check(20)"_s);
        // A lock or another known cause is passed on as it is; only a damaged or unexplained
        // failure is taken to mean that the file is no database.
        if (!findings)
            return findings.status().cause == Cause::Damaged || findings.status().cause == Cause::Unknown
                       ? refused(u"文件不是数据库,或者无法读取, "_s + notOurs)
                       : findings.status();
        // A sound file answers with exactly one row, "ok"; anything else is a list of findings.
        if (*findings != QStringList{u"ok"_s}) {
            qWarning().noquote() << "kestrova:" << db.location() << findings->join(u"; "_s);
            return refused(u"数据库文件已损坏(完整性检查未通过)."_s);
        }
    }
    auto tables = tableNames(db);
    if (!tables)
        return tables.status().cause == Cause::Damaged ? refused(u"文件不是数据库,或者无法读取, "_s + notOurs)
                                                       : tables.status();
    if (!tables->contains(kVersionTable))
        return refused(u"数据库中没有版本信息, "_s + notOurs);
    auto version = storedVersion(db);
    if (!version)
        return version.status();
    if (*version < 1)
        return refused(u"数据库中没有版本信息, "_s + notOurs);
    // The cause stays Unknown here, because a newer database is neither damaged nor foreign.
    if (*version > kSchemaVersion)
        return Status::failure(
            u"数据库的版本(%1)比本程序支持的版本(%2)新,请使用新版本的程序."_s.arg(*version).arg(kSchemaVersion));
    // Every version has the tables of the first one; today that is the whole declaration.
    for (const TableDef& table : Schema::instance().tables()) {
        // Only table names are compared; missing columns, indexes or views are not noticed here.
        if (!tables->contains(table.name))
            return refused(u"数据库中缺少数据表【%1】, "_s.arg(table.name) + notOurs);
    }
    return Status::success();
}

}  // namespace kestrova
