// Runs the benchmarks with the summary reporter; Google Benchmark flags
// work as usual (--benchmark_filter, --benchmark_out, …). Repetitions of
// different benchmarks are interleaved in random order unless the command
// line says otherwise, so that a disk or a neighbour that slows down for a
// while weighs on the service and on its baseline alike.

#include "BenchSupport.h"

#include <QCoreApplication>
#include <cstring>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);

    std::vector<char*> args(argv, argv + argc);
    bool interleavingGiven = false;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_enable_random_interleaving", 38) == 0)
            interleavingGiven = true;
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    if (!interleavingGiven)
        args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);

    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    const bool colour = isatty(STDOUT_FILENO) != 0;
    kestrova::bench::SummaryReporter reporter(colour ? benchmark::ConsoleReporter::OO_ColorTabular
                                                     : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
