// Saving one 1,000-line stock-in note through the note-posting service,
// against the same rows written as plain INSERTs in one transaction.
//
// Every iteration starts from a fresh copy of the master-data database (no
// stock yet), so the service and the baseline write exactly the same rows:
// the header, 1,000 lines, 1,000 new stock rows, 1,000 journal rows and the
// log row. Copying and opening the file is not timed; the save is, from
// BEGIN IMMEDIATE to COMMIT, on the wall clock.

#include "BenchSupport.h"

#include "store/OperationLog.h"
#include "store/Dialect.h"
#include "values/Rounding.h"
#include "store/Schema.h"
#include "store/SchemaManager.h"
#include "store/Transaction.h"

#include <QFile>
#include <QSqlRecord>
#include <algorithm>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace kestrova::bench {

namespace {

// Builds one note, posts it once through the service and reads back the rows this left in five
// tables; those rows are then replayed by plain inserts, by the insert helper and by bare SQLite
// calls. The local replays are first compared with the service's rows and then timed, each save on
// its own copy of the file. On a server there is one shared database, which is emptied before each
// save instead. The note, the recorded rows and their converted form are function-local statics,
// computed on first use and read-only afterwards. A failure while recording is kept in the error
// field, which the replaying benchmarks test before they start.
constexpr int kLines = 1000;

// A warehouse receiving 1,000 different items on one note.
const PlannedNote& thousandLineNote()
{
    // Built once per process, so that the service and the replays all work from the same note.
    static const PlannedNote note = [] {
        const MasterData& m = BenchMasterData();
        // A fixed seed, so that repeated runs over the same master data choose the same items,
        // prices and quantities.
        Random random(20240611);
        std::vector<int> order(m.items.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = static_cast<int>(i);
        // Shuffles the item indexes from the top down and then keeps the first 1,000. Being part
        // of a permutation they cannot repeat, so each line meets an item without stock and leads
        // to a new stock row. The master data must hold at least 1,000 items, since resize would
        // otherwise fill up with index 0.
        for (size_t i = order.size(); i > 1; --i)
            std::swap(order[i - 1], order[static_cast<size_t>(random.below(static_cast<int>(i)))]);
        order.resize(kLines);

        PlannedNote n;
        n.kind = NoteKind::StockIn;
        // Warehouse and partner are given twice, as indexes here and as names in the header below;
        // the two must point at the same entries.
        n.warehouse = 0;
        n.partner = 0;
        n.savedAt = QDateTime(QDate(2024, 6, 11), QTime(9, 30));
        n.header.date = n.savedAt.date();
        n.header.warehouse = m.warehouses[0].name;
        n.header.partner = m.suppliers[0].name;
        n.header.summary = u"采购入库"_s;
        n.header.handler = m.handlers.first();
        double quantity = 0;
        double amount = 0;
        for (int index : order) {
            const Item& item = m.items[static_cast<size_t>(index)];
            NoteLine l;
            l.item = item.code;
            l.name = item.name;
            l.packing = item.packing;
            l.unit = item.unit;
            l.unitPrice = RoundTo(item.purchasePrice * random.between(0.95, 1.08), -2);
            const double q = item.usualBatch * random.between(0.3, 2.0);
            // Rounding can bring a small quantity down to zero, so there is a lower bound: a usual
            // batch of 1 times 0.3 rounds to 0 and becomes 1 for an item counted in whole units;
            // for others the least is 0.01.
            l.quantity = item.wholeUnits ? std::max(1.0, std::round(q)) : std::max(0.01, RoundTo(q, -2));
            // Computed from the price and quantity as already rounded, so that the amount agrees
            // with the figures stored on the line.
            l.amount = RoundMoney(l.unitPrice * l.quantity);
            l.others = {{u"品牌"_s, item.brand}, {u"物品类型"_s, m.categories[static_cast<size_t>(item.category)].name}};
            quantity += l.quantity;
            amount += l.amount;
            n.items.push_back(index);
            n.lines.push_back(l);
        }
        // The totals are sums of the rounded line values, rounded once more because adding 1,000
        // doubles leaves small binary remainders.
        n.header.others = {{u"入库总数量"_s, RoundQuantity(quantity)},
                           {u"总金额"_s, RoundMoney(amount)},
                           {u"制单人"_s, kAdministratorName},
                           {u"审批人"_s, m.approvers.first()},
                           {u"备注"_s, QString()},
                           {u"入库类型"_s, u"采购入库"_s}};
        return n;
    }();
    return note;
}

// The rows one table received: the statement that writes them and their values.
struct TableRows {
    QString table;
    // The column list, the placeholders in sql and the values of each row share one order; a
    // change to one has to be made to all.
    QStringList columns;
    QString sql;
    std::vector<Values> rows;
};

// Every row the service wrote, read back: the columns it filled (auto
// numbers left out) with the stored values.
struct WrittenRows {
    // In the order of the list in readWritten. floorWork and checkReplay pick tables by position,
    // so the order is part of the contract.
    std::vector<TableRows> tables;
    QString error;
    int count() const
    {
        int n = 0;
        for (const TableRows& t : tables)
            n += static_cast<int>(t.rows.size());
        return n;
    }
};

// Works in two passes, because which columns were filled is known only after the last row. If one
// row fills A and C and another just A, both are replayed with A and C, the second with a NULL for
// C. The table must exist in the schema, and the condition is appended as it stands, so it brings
// its own leading space and WHERE.
Status readRows(Database& db, const QString& table, const QString& where, const Values& values, TableRows* out)
{
    const TableDef* def = Schema::instance().table(table);
    const ColumnDef* autoColumn = nullptr;
    for (const ColumnDef& c : def->columns)
        if (c.type == ColumnType::AutoIncrement)
            autoColumn = &c;
    QString sql = u"SELECT * FROM "_s + QuoteName(table) + where;
    // Sorting by the auto number gives the order of insertion. checkReplay compares row by row,
    // and floorSave pairs line, stock and journal rows by index, so both depend on it.
    if (autoColumn)
        sql += u" ORDER BY "_s + QuoteName(autoColumn->name);
    Query q(db, sql);
    if (Status s = q.exec(values); !s)
        return s;
    std::vector<std::vector<std::pair<QString, QVariant>>> read;
    QStringList filled;
    while (q.next()) {
        const QSqlRecord record = q.record();
        std::vector<std::pair<QString, QVariant>> row;
        for (int i = 0; i < record.count(); ++i) {
            const QString name = record.fieldName(i);
            // Left out so that the database assigns the number anew in a replay and the comparison
            // does not depend on it.
            if (autoColumn && name == autoColumn->name)
                continue;
            const QVariant value = q.value(i);
            if (!value.isNull() && !filled.contains(name))
                filled << name;
            row.emplace_back(name, value);
        }
        read.push_back(std::move(row));
    }
    // Columns in their stored order, only those the service filled.
    out->table = table;
    // Going through the definition, not through filled, makes the order independent of which row
    // first had a value in a column.
    for (const ColumnDef& c : def->columns)
        if (filled.contains(c.name))
            out->columns << c.name;
    QStringList quoted;
    QStringList marks;
    for (const QString& c : out->columns) {
        quoted << QuoteName(c);
        marks << u"?"_s;
    }
    out->sql = u"INSERT INTO "_s + QuoteName(table) + u" ("_s + quoted.join(u", "_s) + u") VALUES ("_s +
               marks.join(u", "_s) + u")"_s;
    for (const auto& row : read) {
        // Values are matched by name, since the row still holds all columns in the order the query
        // gave them, including those dropped from the list.
        Values v;
        for (const QString& c : out->columns)
            for (const auto& [name, value] : row)
                if (name == c)
                    v << value;
        out->rows.push_back(std::move(v));
    }
    return Status::success();
}

Status readWritten(Database& db, const QString& number, WrittenRows* out)
{
    // Stock and log rows are read without a condition. That works because the copy starts without
    // any, so whatever is there comes from this one save. byNumber tells whether the condition has
    // a placeholder to bind.
    const struct {
        const char* table;
        const char* where;
        bool byNumber;
    } parts[] = {
        {"入库单主表", " WHERE \"入库单编号\" = ?", true},
        {"入库单明细表", " WHERE \"入库单编号\" = ?", true},
        {"物品库存表", "", false},
        {"业务流水", " WHERE \"单据编号\" = ?", true},
        {"操作流水表", "", false},
    };
    for (const auto& part : parts) {
        TableRows rows;
        const Values values = part.byNumber ? Values{number} : Values{};
        if (Status s = readRows(db, QString::fromUtf8(part.table), QString::fromUtf8(part.where), values, &rows); !s)
            return s;
        out->tables.push_back(std::move(rows));
    }
    return Status::success();
}

// Posts the note once through the service into a fresh copy and reads
// back what it wrote; the baselines replay exactly these rows.
const WrittenRows& serviceRows()
{
    // Run once, and its failure is kept as well: later callers get the same error text instead of
    // another attempt.
    static const WrittenRows rows = [] {
        WrittenRows out;
        const QString path = FreshCopy();
        auto db = OpenFile(path, &out.error);
        if (!db)
            return out;
        const PlannedNote& note = thousandLineNote();
        // The clock stands at the note's own time, so the stored times do not depend on when the
        // benchmark runs.
        FixedClock clock(note.savedAt);
        NotePoster poster(*db, clock);
        auto number = poster.post(note.kind, note.header, note.lines, kAdministratorName);
        if (!number) {
            out.error = number.message();
            return out;
        }
        if (Status s = readWritten(*db, *number, &out); !s)
            out.error = s.message;
        else if (out.count() != 3 * kLines + 2)
            out.error = u"the service wrote %1 rows, expected %2"_s.arg(out.count()).arg(3 * kLines + 2);
        db.reset();
        RemoveDatabaseFile(path);
        return out;
    }();
    return rows;
}

// Clock and poster are created inside the timed call, so their set-up belongs to the measured
// save. The poster handles the transaction itself, unlike the replays below, which open their own.
Status postNote(Database& db)
{
    const PlannedNote& note = thousandLineNote();
    FixedClock clock(note.savedAt);
    NotePoster poster(db, clock);
    auto number = poster.post(note.kind, note.header, note.lines, kAdministratorName);
    return number ? Status::success() : number.status();
}

// Sends the ready SQL text with its values, table by table. The first failing insert returns
// before the commit is reached.
Status plainInserts(Database& db, const WrittenRows& rows)
{
    WriteTransaction tx(db);
    if (Status s = tx.begin(); !s)
        return s;
    for (const TableRows& t : rows.tables)
        for (const Values& v : t.rows)
            if (Status s = db.exec(t.sql, v); !s)
                return s;
    return tx.commit();
}

// The same rows and order as plainInserts, but each row is first turned into pairs of name and
// value and handed to insert. The difference between the two timings is the price of that route.
Status insertsThroughHelper(Database& db, const WrittenRows& rows)
{
    WriteTransaction tx(db);
    if (Status s = tx.begin(); !s)
        return s;
    for (const TableRows& t : rows.tables)
        for (const Values& v : t.rows) {
            NamedValues named;
            named.reserve(static_cast<size_t>(t.columns.size()));
            for (qsizetype i = 0; i < t.columns.size(); ++i)
                named.emplace_back(t.columns.at(i), v.at(i));
            if (Status s = db.insert(t.table, named); !s)
                return s;
        }
    return tx.commit();
}

// The floor: the same work straight through SQLite's C API, prepared
// statements bound from values converted before timing. Per line, as the
// service does it: the line row, the item master read, the stock look-up,
// the new stock row, the journal row; the header and the day's greatest
// number before, the log row after.
struct FloorValue {
    // Selects which of the fields below counts. Starting as NULL lets floorStatement leave a null
    // value untouched.
    int type = SQLITE_NULL;
    sqlite3_int64 integer = 0;
    double real = 0;
    // Bound without a copy, so the bytes have to stay in place until the statement has run; the
    // static in floorWork keeps them.
    QByteArray text;
};

struct FloorStatement {
    QByteArray sql;
    std::vector<std::vector<FloorValue>> rows;
};

struct FloorWork {
    FloorStatement header, lines, stock, journal, log;
    // Entry i belongs to row i of lines, stock and journal; floorSave walks all four with one
    // index.
    std::vector<QByteArray> items;
    QByteArray warehouse;
    QByteArray dayFrom, dayTo;
    QString error;
};

// Converts the values ahead of the save, so that the floor is not charged for QVariant or for
// UTF-16 to UTF-8. An integer 40 is bound as INTEGER, 2.5 as FLOAT, and other types as their text.
FloorStatement floorStatement(const TableRows& t)
{
    FloorStatement out;
    out.sql = t.sql.toUtf8();
    for (const Values& row : t.rows) {
        std::vector<FloorValue> values;
        for (const QVariant& v : row) {
            FloorValue f;
            switch (v.typeId()) {
            case QMetaType::UnknownType:
            case QMetaType::Nullptr:
                break;
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::ULongLong:
                f.type = SQLITE_INTEGER;
                f.integer = v.toLongLong();
                break;
            case QMetaType::Double:
                f.type = SQLITE_FLOAT;
                f.real = v.toDouble();
                break;
            default:
                // A null that still carries a type, such as a null string, arrives here and must
                // stay NULL instead of becoming an empty text.
                if (v.isNull())
                    break;
                f.type = SQLITE_TEXT;
                f.text = v.toString().toUtf8();
            }
            values.push_back(std::move(f));
        }
        out.rows.push_back(std::move(values));
    }
    return out;
}

const FloorWork& floorWork()
{
    static const FloorWork work = [] {
        FloorWork w;
        const WrittenRows& rows = serviceRows();
        if (!rows.error.isEmpty()) {
            w.error = rows.error;
            return w;
        }
        // The positions follow the table list in readWritten: header, lines, stock, journal, log.
        w.header = floorStatement(rows.tables[0]);
        w.lines = floorStatement(rows.tables[1]);
        w.stock = floorStatement(rows.tables[2]);
        w.journal = floorStatement(rows.tables[3]);
        w.log = floorStatement(rows.tables[4]);
        const PlannedNote& note = thousandLineNote();
        for (const NoteLine& l : note.lines)
            w.items.push_back(l.item.toUtf8());
        w.warehouse = note.header.warehouse.toUtf8();
        const QString day = u"IL"_s + note.savedAt.date().toString(u"yyyyMMdd"_s);
        w.dayFrom = (day + u"000"_s).toUtf8();
        w.dayTo = (day + u"999"_s).toUtf8();
        return w;
    }();
    return work;
}

class FloorDb {
public:
    explicit FloorDb(const QString& path)
    {
        // Opened without the create flag, so a missing file is an error and not a new empty
        // database. A failed open can still leave a handle, which fail needs for the message and
        // the destructor closes.
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            fail();
        else
            sqlite3_busy_timeout(db_, 60000);
    }
    ~FloorDb()
    {
        // Statements go first: sqlite3_close_v2 keeps a connection alive while any of its
        // statements remain, and the file would stay open. Null entries from failed prepares are
        // harmless to sqlite3_finalize.
        for (sqlite3_stmt* s : statements_)
            sqlite3_finalize(s);
        sqlite3_close_v2(db_);
    }
    // The statement belongs to this object; callers must not finalize it. After an earlier error
    // nothing is prepared and the result is null. The persistent flag tells SQLite that the
    // statement will be kept and used many times.
    sqlite3_stmt* prepare(const QByteArray& sql)
    {
        sqlite3_stmt* s = nullptr;
        if (ok() && sqlite3_prepare_v3(db_, sql.constData(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                       &s, nullptr) != SQLITE_OK)
            fail();
        statements_.push_back(s);
        return s;
    }
    void exec(const char* sql)
    {
        if (ok() && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            fail();
    }
    // Steps a statement to its end, reading every column of every row.
    void run(sqlite3_stmt* s)
    {
        // Errors stick: after the first one, further runs do nothing, so floorSave can issue its
        // steps in a row and ask for the outcome at the end.
        if (!ok())
            return;
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW)
            for (int i = 0, n = sqlite3_column_count(s); i < n; ++i)
                benchmark::DoNotOptimize(sqlite3_column_type(s, i) == SQLITE_TEXT
                                             ? static_cast<const void*>(sqlite3_column_text(s, i))
                                             : static_cast<const void*>(nullptr));
        if (rc != SQLITE_DONE)
            fail();
        // Needed before the statement can be bound again for the next line; SQLite refuses new
        // values on a statement that has been stepped and not reset. The error text is taken
        // before this call.
        sqlite3_reset(s);
    }
    // SQLite counts parameters from 1, hence the shift. SQLITE_STATIC means it keeps the pointer
    // to the text and makes no copy, so the values must outlive the run.
    void bind(sqlite3_stmt* s, const std::vector<FloorValue>& values)
    {
        for (size_t i = 0; i < values.size(); ++i) {
            const FloorValue& v = values[i];
            const int at = static_cast<int>(i) + 1;
            switch (v.type) {
            case SQLITE_INTEGER:
                sqlite3_bind_int64(s, at, v.integer);
                break;
            case SQLITE_FLOAT:
                sqlite3_bind_double(s, at, v.real);
                break;
            case SQLITE_TEXT:
                sqlite3_bind_text(s, at, v.text.constData(), static_cast<int>(v.text.size()), SQLITE_STATIC);
                break;
            default:
                sqlite3_bind_null(s, at);
            }
        }
    }
    void bindText(sqlite3_stmt* s, int at, const QByteArray& text)
    {
        sqlite3_bind_text(s, at, text.constData(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    bool ok() const { return error_.isEmpty(); }
    const QString& error() const { return error_; }

private:
    void fail()
    {
        // Keeps the first error, as later ones tend to be its consequences. The handle is null
        // when SQLite could not even allocate it.
        if (error_.isEmpty())
            error_ = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : u"cannot open"_s;
    }

    sqlite3* db_ = nullptr;
    std::vector<sqlite3_stmt*> statements_;
    QString error_;
};

// Eight statements are prepared per save and then reused, which gives 5,003 runs: five for each of
// the 1,000 lines, and the number, the header and the log row once each. Preparing them is part of
// the timed work. What the three look-ups return is not used, since the rows to write are already
// known; they are there for their cost.
Status floorSave(FloorDb& db)
{
    const FloorWork& w = floorWork();
    sqlite3_stmt* number = db.prepare(
        "SELECT \"入库单编号\" FROM \"入库单主表\" WHERE \"入库单编号\" >= ? AND \"入库单编号\" <= ? "
        "ORDER BY \"入库单编号\" DESC LIMIT 1");
    sqlite3_stmt* header = db.prepare(w.header.sql);
    sqlite3_stmt* line = db.prepare(w.lines.sql);
    sqlite3_stmt* item = db.prepare(
        "SELECT 物品名称, 物品品牌, 物品类别, 物品规格, 物品单位, 参考进货价, 参考销售价, 物品厂价, 默认仓位, "
        "条形码, 替换号码, 最高库存限额, 最低库存限额, 安全库存数量 FROM 物品资料表 WHERE 物品编号 = ? "
        "ORDER BY 物品编号 LIMIT 1");
    sqlite3_stmt* find = db.prepare(
        "SELECT 自动编号, 物品数量, 总成本 FROM 物品库存表 WHERE 仓库 = ? AND 物品编号 = ? ORDER BY 自动编号 LIMIT 1");
    sqlite3_stmt* stock = db.prepare(w.stock.sql);
    sqlite3_stmt* journal = db.prepare(w.journal.sql);
    sqlite3_stmt* log = db.prepare(w.log.sql);
    // Takes the write lock at once, so the look-up of the number already runs under it.
    db.exec("BEGIN IMMEDIATE");
    db.bindText(number, 1, w.dayFrom);
    db.bindText(number, 2, w.dayTo);
    db.run(number);
    db.bind(header, w.header.rows[0]);
    db.run(header);
    for (size_t i = 0; i < w.items.size() && db.ok(); ++i) {
        db.bind(line, w.lines.rows[i]);
        db.run(line);
        db.bindText(item, 1, w.items[i]);
        db.run(item);
        db.bindText(find, 1, w.warehouse);
        db.bindText(find, 2, w.items[i]);
        // Finds no row, because the copy has no stock and no item appears twice on the note; the
        // insert of a new stock row follows.
        db.run(find);
        db.bind(stock, w.stock.rows[i]);
        db.run(stock);
        db.bind(journal, w.journal.rows[i]);
        db.run(journal);
    }
    db.bind(log, w.log.rows[0]);
    db.run(log);
    // Skipped like every other step after an error, so a broken save is never committed and
    // closing the connection rolls it back.
    db.exec("COMMIT");
    return db.ok() ? Status::success() : Status::failure(db.error());
}

// Runs `save` once per iteration on a fresh copy opened by `open`; only
// the save is timed.
template <typename Open, typename Save>
void timeOnFreshCopies(benchmark::State& state, Open open, Save save)
{
    for (auto _ : state) {
        // Copying and opening are kept off the clock, and so are closing and deleting further
        // down.
        state.PauseTiming();
        const QString path = FreshCopy();
        QString error;
        auto db = open(path, &error);
        if (!db) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        state.ResumeTiming();
        const Status s = save(*db);
        state.PauseTiming();
        // The connection has to be closed before its file is removed.
        db.reset();
        RemoveDatabaseFile(path);
        if (!s) {
            state.SkipWithError(qPrintable(s.message));
            break;
        }
        // The next round begins by pausing, which needs a running timer.
        state.ResumeTiming();
    }
    // Counts note lines, so the reported rate is lines per second and not notes or rows.
    state.SetItemsProcessed(state.iterations() * kLines);
}

template <typename Save>
void timeSaves(benchmark::State& state, Save save)
{
    timeOnFreshCopies(state, OpenFile, save);
}

// The first replay is checked against the service's own rows, so that the
// comparison is of the same work.
bool checkReplay(benchmark::State& state, const std::function<Status(Database&)>& replay)
{
    // Replays into a copy of its own, before the caller's timed loop. On any failure it marks the
    // benchmark as failed and gives false, so the caller has just to return.
    const WrittenRows& expected = serviceRows();
    if (!expected.error.isEmpty()) {
        state.SkipWithError(qPrintable(expected.error));
        return false;
    }
    const QString path = FreshCopy();
    QString error;
    auto db = OpenFile(path, &error);
    Status s = db ? replay(*db) : Status::failure(error);
    WrittenRows again;
    if (s)
        s = readWritten(*db, expected.tables[0].rows[0][0].toString(), &again);
    db.reset();
    RemoveDatabaseFile(path);
    if (s) {
        // Values are compared exactly and in order, without the auto numbers. One differing value
        // is enough to reject the whole benchmark.
        for (size_t t = 0; t < expected.tables.size() && s; ++t)
            if (again.tables[t].rows != expected.tables[t].rows)
                s = Status::failure(u"the replayed rows of %1 differ from the service's"_s.arg(expected.tables[t].table));
    }
    if (!s)
        state.SkipWithError(qPrintable(s.message));
    return s.ok;
}

// A server database with the schema and the master data (KESTROVA_BENCH_PG
// names the server); null without one.
Database* postingServer()
{
    // Prepared once and shared by the server benchmarks; the static owns the database, callers
    // just borrow the pointer. The absence of a server is remembered as null, while a server that
    // is named but cannot be prepared ends the program.
    static std::unique_ptr<Database> db = []() -> std::unique_ptr<Database> {
        const auto settings = BenchServerDatabase(u"kestrova_bench_posting"_s, true);
        if (!settings)
            return nullptr;
        auto opened = Database::openPostgres(*settings);
        // The order matters: the schema must be there before the master data can be written, and a
        // failed step stops the ones after it.
        if (!opened || !SchemaManager::prepare(**opened) || !WriteMasterData(**opened, BenchMasterData()))
            qFatal("cannot prepare the benchmark database");
        return std::move(*opened);
    }();
    return db.get();
}

// Takes the server back to its master data after a save (not timed).
Status emptyServer(Database& db)
{
    // The same five tables that readWritten lists; a table added there belongs here too. Stock
    // rows left over from an earlier save would let the service find existing stock, and the work
    // would no longer be that of a first receipt.
    for (const char* table : {"入库单主表", "入库单明细表", "物品库存表", "业务流水", "操作流水表"})
        if (Status s = db.execDirect(u"DELETE FROM "_s + QuoteName(QString::fromUtf8(table))); !s)
            return s;
    return Status::success();
}

template <typename Save>
void timeServerSaves(benchmark::State& state, Save save)
{
    Database* db = postingServer();
    if (!db) {
        state.SkipWithError("KESTROVA_BENCH_PG is not set");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Done before each save with the clock stopped; the save is tried only if it succeeded.
        // The call after the loop leaves the database clean for the next benchmark.
        Status s = emptyServer(*db);
        state.ResumeTiming();
        if (s)
            s = save(*db);
        if (!s) {
            state.SkipWithError(qPrintable(s.message));
            break;
        }
    }
    (void)emptyServer(*db);
    state.SetItemsProcessed(state.iterations() * kLines);
}

}  // namespace

// The same note and the same rows on a PostgreSQL server, when one is named.
void BM_PostThousandLineNoteServer(benchmark::State& state)
{
    timeServerSaves(state, [](Database& db) { return postNote(db); });
}

void BM_PlainInsertsServer(benchmark::State& state)
{
    // Asking for the rows here also records them before the loop, so that the posting and reading
    // back are not timed.
    if (!serviceRows().error.isEmpty()) {
        state.SkipWithError(qPrintable(serviceRows().error));
        return;
    }
    timeServerSaves(state, [](Database& db) { return plainInserts(db, serviceRows()); });
}

void BM_PostThousandLineNote(benchmark::State& state)
{
    MasterDataFile();
    timeSaves(state, [](Database& db) { return postNote(db); });
}

void BM_PlainInsertsBaseline(benchmark::State& state)
{
    if (!checkReplay(state, [](Database& db) { return plainInserts(db, serviceRows()); }))
        return;
    timeSaves(state, [](Database& db) { return plainInserts(db, serviceRows()); });
}

void BM_PlainInsertsViaInsertHelper(benchmark::State& state)
{
    if (!checkReplay(state, [](Database& db) { return insertsThroughHelper(db, serviceRows()); }))
        return;
    timeSaves(state, [](Database& db) { return insertsThroughHelper(db, serviceRows()); });
}

// The floor of the save: the same statements straight through SQLite's C
// API (the file is opened by the program's code first and closed again, so
// it is the same file in the same state).
void BM_SqliteFloor(benchmark::State& state)
{
    // The first call converts all values, which therefore happens outside the timed saves.
    if (!floorWork().error.isEmpty()) {
        state.SkipWithError(qPrintable(floorWork().error));
        return;
    }
    // The floor writes what the service writes: checked once.
    if (!checkReplay(state, [](Database& db) {
            // checkReplay hands over an open database, but the floor needs the file to itself. The
            // path is noted first, then the connection is closed.
            const QString path = db.filePath();
            db.close();
            Status s = Status::success();
            {
                // The inner block ends the SQLite connection before the file is opened again
                // below.
                FloorDb floor(path);
                s = floorSave(floor);
            }
            auto reopened = Database::openSqlite(path);
            if (!reopened)
                return reopened.status();
            // Puts the new connection into the caller's object, which checkReplay goes on to use
            // for reading the rows back.
            db.replaceWith(std::move(*reopened));
            return s;
        }))
        return;
    // The opener never gives null. A file that cannot be opened shows up as the failed status of
    // floorSave, which carries the error of the FloorDb.
    timeOnFreshCopies(
        state, [](const QString& path, QString*) { return std::make_unique<FloorDb>(path); },
        [](FloorDb& db) { return floorSave(db); });
}

// What one commit costs on this disk: a transaction that writes one log
// row. It puts the figures above in proportion to the storage.
void BM_SmallCommit(benchmark::State& state)
{
    // One copy serves all iterations, as an added log row hardly changes the work of the next
    // commit.
    const QString path = FreshCopy();
    QString error;
    auto db = OpenFile(path, &error);
    if (!db) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    const QDateTime at(QDate(2024, 6, 11), QTime(9, 30));
    for (auto _ : state) {
        WriteTransaction tx(*db);
        Status s = tx.begin();
        if (s)
            s = AppendOperationLog(*db, u"保存入库单,编号是:IL240611001"_s, kAdministratorName, at);
        if (s)
            s = tx.commit();
        if (!s) {
            state.SkipWithError(qPrintable(s.message));
            break;
        }
    }
    db.reset();
    RemoveDatabaseFile(path);
}

// Runs first, with 20 commits in each of 15 repetitions, 300 in all; single commits vary much more
// than a long save does.
BENCHMARK(BM_SmallCommit)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(20)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
// Three saves in each of 15 repetitions, 45 in all, on the wall clock because waiting for the disk
// is part of a save. The two local baselines and the floor use the same settings, so their figures
// can be set side by side.
BENCHMARK(BM_PostThousandLineNote)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PlainInsertsBaseline)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SqliteFloor)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
// Five repetitions instead of 15 for both server benchmarks, so their spread rests on fewer
// samples than that of the local ones.
BENCHMARK(BM_PostThousandLineNoteServer)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PlainInsertsServer)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PlainInsertsViaInsertHelper)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

}  // namespace kestrova::bench
