/*
 * Gives the benchmarks their databases and sums up their results. The SQLite path is a chain of
 * lazy steps: FreshCopy copies what MasterDataFile built from ScratchDirectory and
 * BenchMasterData, and function-local statics keep those results, so the costly work happens once
 * per process. ServerCopy fills a PostgreSQL database from GeneratedDatabase on its first call.
 * Setup failures end the process, except in OpenFile, which reports to its caller. SummaryReporter
 * gathers medians and counters in ReportRuns and compares them in Finalize, after the last run.
 */
#include "BenchSupport.h"

#include "store/Schema.h"
#include "store/SchemaManager.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace kestrova::bench {

// The static object owns the directory and deletes it with its contents at normal exit, and on
// std::exit too. qFatal aborts instead, which skips that removal.
QString ScratchDirectory()
{
    static QTemporaryDir dir(QDir::tempPath() + u"/kestrova-bench-XXXXXX"_s);
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a scratch directory under %s\n", qPrintable(QDir::tempPath()));
        std::exit(1);
    }
    return dir.path();
}

const MasterData& BenchMasterData()
{
    static const MasterData master = MakeMasterData(1);
    return master;
}

QString MasterDataFile()
{
    // The lambda runs on the first call; later calls return the stored path.
    static const QString path = [] {
        const QString file = ScratchDirectory() + u"/master.mdb"_s;
        QString error;
        auto db = OpenFile(file, &error);
        Status s = db ? Status::success() : Status::failure(error);
        // A step runs only while `s` still holds success, so the first failure is the one printed
        // below.
        if (s)
            if (auto prepared = SchemaManager::prepare(*db); !prepared)
                s = prepared.status();
        if (s)
            s = WriteMasterData(*db, BenchMasterData());
        if (!s) {
            std::fprintf(stderr, "cannot make the master-data database: %s\n", qPrintable(s.message));
            std::exit(1);
        }
        // `db` is destroyed as the lambda returns, so this connection object is gone before
        // FreshCopy copies the file.
        return file;
    }();
    return path;
}

QString FreshCopy()
{
    // Numbers the copies 0, 1, 2 and so on. QFile::copy refuses an existing target, so a repeated
    // name would end the run.
    static QAtomicInt counter;
    const QString source = MasterDataFile();
    const QString target = ScratchDirectory() + u"/copy-%1.mdb"_s.arg(counter.fetchAndAddRelaxed(1));
    if (!QFile::copy(source, target)) {
        std::fprintf(stderr, "cannot copy %s to %s\n", qPrintable(source), qPrintable(target));
        std::exit(1);
    }
    return target;
}

// `error` must point to a string: it is written without a check on failure and left alone on
// success.
std::unique_ptr<Database> OpenFile(const QString& path, QString* error)
{
    auto db = Database::openSqlite(path);
    if (!db) {
        *error = db.message();
        return nullptr;
    }
    return std::move(*db);
}

// SQLite keeps its rollback journal beside the database. One left behind could be played back into
// a new file of the same name, so both go. Removing a file that does not exist merely returns
// false.
void RemoveDatabaseFile(const QString& path)
{
    QFile::remove(path);
    QFile::remove(path + u"-journal"_s);
}

QString GeneratedDatabasePath()
{
    const QString path = qEnvironmentVariable("KESTROVA_BENCH_QUERY_DB");
    if (path.isEmpty() || !QFile::exists(path))
        qFatal("KESTROVA_BENCH_QUERY_DB must name a generated LibDB.mdb (scripts/bench makes one)");
    return path;
}

Database& GeneratedDatabase()
{
    // Never null once initialised, because qFatal does not return; callers may use the reference
    // without a check.
    static std::unique_ptr<Database> db = [] {
        QString error;
        auto opened = OpenFile(GeneratedDatabasePath(), &error);
        if (!opened)
            qFatal("cannot open the query database: %s", qPrintable(error));
        return opened;
    }();
    return *db;
}

namespace {

// Copies a table from the generated file into the server, many rows a statement.
void CopyTable(Database& from, Database& to, const QString& table)
{
    const TableDef* def = Schema::instance().table(table);
    QStringList names;
    for (const ColumnDef& c : def->columns)
        names << QuoteName(c.name);
    // A table of 20 columns binds 400 × 20 = 8,000 values a statement. PostgreSQL's protocol
    // allows 65,535, so raise this with the widest table in mind.
    const int perStatement = 400;
    // One group of placeholders: three columns give "(?, ?, ?)".
    QString row = u"("_s + QStringList(names.size(), u"?"_s).join(u", "_s) + u")"_s;
    Query read(from, u"SELECT "_s + names.join(u", "_s) + u" FROM "_s + QuoteName(table));
    if (!read.exec())
        qFatal("cannot read %s", qPrintable(table));
    if (!to.execDirect(u"BEGIN"_s))
        qFatal("BEGIN failed");
    Values values;
    int rows = 0;
    const auto flush = [&] {
        if (rows == 0)
            return;
        // The statement is built from the current row count, so a short last batch needs no
        // special case.
        QStringList all(rows, row);
        // SET LOCAL lasts until the transaction ends and therefore has to come after BEGIN. It
        // lets COMMIT return without waiting for the log to reach the disk.
        if (!to.execDirect(u"SET LOCAL synchronous_commit TO off"_s))
            qFatal("settings failed");
        Query write(to, u"INSERT INTO "_s + QuoteName(table) + u" ("_s + names.join(u", "_s) + u") VALUES "_s +
                            all.join(u", "_s));
        if (!write.exec(values))
            qFatal("cannot copy %s", qPrintable(table));
        values.clear();
        rows = 0;
    };
    while (read.next()) {
        for (int i = 0; i < names.size(); ++i)
            values << read.value(i);
        if (++rows == perStatement)
            flush();
    }
    // Writes the remainder: 1,000 rows go as 400, 400 and 200.
    flush();
    if (!to.execDirect(u"COMMIT"_s))
        qFatal("COMMIT failed");
}

}  // namespace

// The server copy: made once, kept in the database kestrova_bench_closing.
Database* ServerCopy()
{
    // A null result is kept as well, so the variable is read once per process.
    static std::unique_ptr<Database> db = []() -> std::unique_ptr<Database> {
        const QString connection = qEnvironmentVariable("KESTROVA_BENCH_PG");
        if (connection.isEmpty())
            return nullptr;
        PgSettings settings = ReadPgSettings(connection);
        {
            // CREATE DATABASE has to be sent from a connection to some other database, so the one
            // named in the settings is used first. The block ends that connection before the
            // benchmark database is opened.
            auto admin = Database::openPostgres(settings);
            if (!admin)
                qFatal("cannot reach the server: %s", qPrintable(admin.message()));
            auto exists = (*admin)->scalar(u"SELECT COUNT(*) FROM pg_database WHERE datname = 'kestrova_bench_closing'"_s);
            if (exists && exists->toInt() == 0 && !(*admin)->execDirect(u"CREATE DATABASE kestrova_bench_closing"_s))
                qFatal("cannot create the benchmark database");
        }
        settings.database = u"kestrova_bench_closing"_s;
        auto opened = Database::openPostgres(settings);
        if (!opened || !SchemaManager::prepare(**opened))
            qFatal("cannot prepare the benchmark database");
        Database& server = **opened;
        auto journal = server.scalar(u"SELECT COUNT(*) FROM 业务流水"_s);
        auto wanted = GeneratedDatabase().scalar(u"SELECT COUNT(*) FROM 业务流水"_s);
        // The journal's row count alone decides whether the copy is kept or made again.
        if (!journal || !wanted || journal->toLongLong() != wanted->toLongLong()) {
            std::fprintf(stderr, "copying the stock rows and the journal to the server...\n");
            if (!server.execDirect(u"DELETE FROM 业务流水"_s) || !server.execDirect(u"DELETE FROM 物品库存表"_s))
                qFatal("cannot empty the benchmark tables");
            // The journal goes last. Each CopyTable call is one transaction, so a run that stops
            // before the journal's commit leaves its count at 0, and the next run copies again.
            CopyTable(GeneratedDatabase(), server, u"物品库存表"_s);
            CopyTable(GeneratedDatabase(), server, u"业务流水"_s);
            // Refreshes the planner's statistics, which do not yet describe the rows just loaded.
            if (!server.execDirect(u"ANALYZE"_s))
                qFatal("ANALYZE failed");
        }
        return std::move(*opened);
    }();
    return db.get();
}


namespace {
// `field` includes the colon. "VmRSS:   5120 kB" loses the field name and the blanks, and the
// first word left gives 5120. Returns -1 when the file or the field is absent.
long StatusKb(const char* field)
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toLong();
    return -1;
}
}  // namespace

long ResidentKb() { return StatusKb("VmRSS:"); }
long PeakResidentKb() { return StatusKb("VmHWM:"); }

// ---------------------------------------------------------------- reporter

namespace {

// For example, 2,500,000 ns gives 2.5 ms.
double toMilliseconds(double value, benchmark::TimeUnit unit)
{
    switch (unit) {
    case benchmark::kNanosecond:
        return value / 1e6;
    case benchmark::kMicrosecond:
        return value / 1e3;
    case benchmark::kMillisecond:
        return value;
    case benchmark::kSecond:
        return value * 1e3;
    }
    return value;
}

}  // namespace

void SummaryReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred)
            continue;
        // The function name carries no arguments, so runs of one function with different arguments
        // share an entry and the last one reported stays.
        const std::string name = run.run_name.function_name;
        // The library computes a median only from two or more repetitions; without them these maps
        // stay empty.
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
            medianMs_[name] = toMilliseconds(run.GetAdjustedRealTime(), run.time_unit);
            medianCpuMs_[name] = toMilliseconds(run.GetAdjustedCPUTime(), run.time_unit);
            if (auto it = run.counters.find("items_per_second"); it != run.counters.end())
                medianItemsPerSecond_[name] = it->second.value;
        }
        if (run.run_type == Run::RT_Iteration)
            counters_[name] = run.counters;
    }
}

void SummaryReporter::Finalize()
{
    std::FILE* out = stdout;
    const auto service = medianMs_.find("BM_PostThousandLineNote");
    const auto baseline = medianMs_.find("BM_PlainInsertsBaseline");
    if (service != medianMs_.end() || baseline != medianMs_.end())
        std::fprintf(out, "\nSaving one 1,000-line stock-in note (medians of the repetitions):\n"
                          "  %-32s %12s %12s %14s\n",
                     "", "wall ms", "CPU ms", "lines/s (wall)");
    for (const char* name : {"BM_PostThousandLineNote", "BM_PlainInsertsBaseline", "BM_PlainInsertsViaInsertHelper"}) {
        const auto it = medianMs_.find(name);
        if (it == medianMs_.end())
            continue;
        const auto rate = medianItemsPerSecond_.find(name);
        std::fprintf(out, "  %-32s %12.2f %12.2f %14.0f\n", name, it->second, medianCpuMs_[name],
                     rate == medianItemsPerSecond_.end() ? 0.0 : rate->second);
    }
    // With a service median of 150 ms and a baseline of 60 ms the ratio is 2.50 and the rate 1000
    // / 0.15 = 6,667 lines per second, so both targets are met.
    if (service != medianMs_.end() && baseline != medianMs_.end() && baseline->second > 0) {
        const double ratio = service->second / baseline->second;
        const double cpuBaseline = medianCpuMs_[baseline->first];
        const double rate = 1000.0 / (service->second / 1000.0);
        std::fprintf(out, "  service / plain inserts: %.2f wall (target at most 3.00: %s), %.2f CPU\n", ratio,
                     ratio <= 3.0 ? "met" : "NOT met",
                     cpuBaseline > 0 ? medianCpuMs_[service->first] / cpuBaseline : 0.0);
        std::fprintf(out, "  service lines per second: %.0f (target at least 5,000: %s)\n", rate,
                     rate >= 5000.0 ? "met" : "NOT met");
    }
    if (const auto commit = medianMs_.find("BM_SmallCommit"); commit != medianMs_.end())
        std::fprintf(out, "  one small commit on this disk: %.2f ms wall\n", commit->second);

    const auto growth = counters_.find("BM_JournalGrowth");
    if (growth != counters_.end()) {
        std::fprintf(out, "\nJournal growth: microseconds per posted line (whole save, commit included), "
                          "timed over 2,000 lines at each checkpoint;\n"
                          "commit ms: the slower of two small-commit probes around the batch (the disk's state):\n");
        std::fprintf(out, "  %-14s %10s %12s %10s %10s %13s %10s %6s\n", "journal rows", "wall", "note median",
                     "user CPU", "system CPU", "read KB/line", "commit ms", "tries");
        // Counter names: "<what>@<rows>".
        std::map<double, std::map<std::string, double>> rows;
        // "mean@2000" becomes rows[2000]["mean"]. The numeric key sorts 2,000 before 10,000, which
        // text would not, and the last/first ratio depends on that order.
        for (const auto& [key, counter] : growth->second) {
            const auto at = key.find('@');
            if (at != std::string::npos)
                rows[std::atof(key.c_str() + at + 1)][key.substr(0, at)] = counter.value;
        }
        // A figure missing at a checkpoint prints as 0, since operator[] adds it.
        for (auto& [where, values] : rows)
            std::fprintf(out, "  %-14.0f %10.1f %12.1f %10.1f %10.1f %13.2f %10.2f %6.0f\n", where, values["mean"],
                         values["median"], values["user"], values["system"], values["readKB"], values["commit_ms"],
                         values["tries"]);
        if (rows.size() >= 2 && rows.begin()->second["mean"] > 0 && rows.begin()->second["user"] > 0)
            std::fprintf(out, "  last / first checkpoint: %.2f (wall), %.2f (user CPU)\n",
                         rows.rbegin()->second["mean"] / rows.begin()->second["mean"],
                         rows.rbegin()->second["user"] / rows.begin()->second["user"]);
    }
    std::fflush(out);
    ConsoleReporter::Finalize();
}

}  // namespace kestrova::bench
