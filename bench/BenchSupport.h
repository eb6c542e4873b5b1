#pragma once
// What the benchmarks share: a scratch directory, a database file with the
// schema and the master data made once per run and copied for every
// measurement, and a reporter that prints the comparisons.

#include "DataGenerator.h"

#include "store/Database.h"

#include <benchmark/benchmark.h>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace kestrova::bench {

// A directory under the system temporary directory, removed at exit.
QString ScratchDirectory();
// The master data of every benchmark (seed 1): 2,000 items, 10 warehouses.
const MasterData& BenchMasterData();
// An SQLite file with the schema and the master data and nothing else.
QString MasterDataFile();
// A new copy of that file at a new path in the scratch directory.
QString FreshCopy();
// Opens an SQLite file the way the program does; null with `error` set on failure.
std::unique_ptr<Database> OpenFile(const QString& path, QString* error);
void RemoveDatabaseFile(const QString& path);

// The generated database of years of notes (KESTROVA_BENCH_QUERY_DB, made
// by scripts/bench, upgraded to this program's schema when older), and one
// connection to it for the whole run.
QString GeneratedDatabasePath();
Database& GeneratedDatabase();
// Its stock rows, journal and stock notes copied once to the server
// KESTROVA_BENCH_PG names ("host=… port=… user=… dbname=…"), in the
// database kestrova_bench_closing, analysed; null when no server is named.
Database* ServerCopy();
// The settings of database `name` on the server KESTROVA_BENCH_PG names,
// created when missing (made anew when `fresh`); null without a server.
std::optional<PgSettings> BenchServerDatabase(const QString& name, bool fresh);

// A measurement on the generated file and on its server copy (skipped
// without one), with the arguments 0, 1, … `cases` − 1 when `cases` > 0.
using OnDatabase = void (*)(benchmark::State&, Database&);
void RegisterOnBothEngines(const std::string& name, OnDatabase run, int cases = 0);

// Resident memory of this process, now and at its peak, in kB.
long ResidentKb();
long PeakResidentKb();

// Prints the usual console table, then the service/baseline ratio and the
// journal growth checkpoints from the medians and counters of the run.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    using benchmark::ConsoleReporter::ConsoleReporter;
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::map<std::string, double> medianMs_;
    std::map<std::string, double> medianCpuMs_;
    std::map<std::string, double> medianItemsPerSecond_;
    std::map<std::string, benchmark::UserCounters> counters_;
};

}  // namespace kestrova::bench
