#include "BenchSupport.h"

#include "store/SchemaManager.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace kestrova::bench {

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
    static const QString path = [] {
        const QString file = ScratchDirectory() + u"/master.mdb"_s;
        QString error;
        auto db = OpenFile(file, &error);
        Status s = db ? Status::success() : Status::failure(error);
        if (s)
            if (auto prepared = SchemaManager::prepare(*db); !prepared)
                s = prepared.status();
        if (s)
            s = WriteMasterData(*db, BenchMasterData());
        if (!s) {
            std::fprintf(stderr, "cannot make the master-data database: %s\n", qPrintable(s.message));
            std::exit(1);
        }
        return file;
    }();
    return path;
}

QString FreshCopy()
{
    static QAtomicInt counter;
    const QString source = MasterDataFile();
    const QString target = ScratchDirectory() + u"/copy-%1.mdb"_s.arg(counter.fetchAndAddRelaxed(1));
    if (!QFile::copy(source, target)) {
        std::fprintf(stderr, "cannot copy %s to %s\n", qPrintable(source), qPrintable(target));
        std::exit(1);
    }
    return target;
}

std::unique_ptr<Database> OpenFile(const QString& path, QString* error)
{
    auto db = Database::openSqlite(path);
    if (!db) {
        *error = db.message();
        return nullptr;
    }
    return std::move(*db);
}

void RemoveDatabaseFile(const QString& path)
{
    QFile::remove(path);
    QFile::remove(path + u"-journal"_s);
}

// ---------------------------------------------------------------- reporter

namespace {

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
        const std::string name = run.run_name.function_name;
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
        for (const auto& [key, counter] : growth->second) {
            const auto at = key.find('@');
            if (at != std::string::npos)
                rows[std::atof(key.c_str() + at + 1)][key.substr(0, at)] = counter.value;
        }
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
