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
