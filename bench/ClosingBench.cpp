// The monthly closing on years of notes: the summary of the first, a middle
// and the last month, for every warehouse and for one, until its first
// screen and its footer sums are read — on the generated SQLite database
// (KESTROVA_BENCH_QUERY_DB) and, when KESTROVA_BENCH_PG names a server, on
// a PostgreSQL copy of its stock rows and journal. The baseline is a plain
// GROUP BY over the whole journal, measured in the same run.
//
//   KESTROVA_BENCH_PG="host=127.0.0.1 port=5432 user=postgres dbname=postgres"

#include "BenchSupport.h"

#include "period_reports/MonthlyClosing.h"
#include "store/Database.h"
#include "lists/QueryModel.h"
#include "store/Schema.h"
#include "store/SchemaManager.h"
#include "values/StoredDate.h"

#include <QCoreApplication>
#include <QFile>
#include <benchmark/benchmark.h>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace kestrova;
using namespace kestrova::bench;

namespace {

// The months measured: the journal's first, one in the middle, its last.
QDate MonthOf(int which)
{
    static const std::pair<QDate, QDate> span = [] {
        auto first = GeneratedDatabase().scalar(u"SELECT MIN(日期) FROM 业务流水"_s);
        auto last = GeneratedDatabase().scalar(u"SELECT MAX(日期) FROM 业务流水"_s);
        return std::pair{FromStored(*first).date(), FromStored(*last).date()};
    }();
    const QDate first(span.first.year(), span.first.month(), 1);
    const QDate last(span.second.year(), span.second.month(), 1);
    if (which == 0)
        return first;
    if (which == 2)
        return last;
    const QDate middle = first.addDays(first.daysTo(last) / 2);
    return {middle.year(), middle.month(), 1};
}

const char* const kMonthNames[] = {"first month", "middle month", "last month"};

// The window's first screen: the summary opened, its first batch and the footer sums.
void RunClosing(benchmark::State& state, Database& db)
{
    const QDate start = MonthOf(static_cast<int>(state.range(0)));
    const bool oneWarehouse = state.range(1) != 0;
    ClosingCriteria criteria{start, start.addMonths(1).addDays(-1), {}, false};
    if (oneWarehouse) {
        auto name = db.scalar(u"SELECT MIN(仓库) FROM 物品库存表"_s);
        criteria.warehouse = name->toString();
    }
    int rows = 0;
    double footer = 0;
    for (auto _ : state) {
        QueryModel model(ClosingColumns());
        model.setSummedColumns({u"期初库存金额"_s, u"入库金额合计"_s, u"出库金额合计"_s, u"当前总成本"_s});
        if (!model.open(db, MonthlyClosingQuery(db.dialect(), criteria), kClosingOrder))
            state.SkipWithError("the summary failed");
        auto sums = model.sums({u"入库金额合计"_s});
        footer = sums ? sums->value(u"入库金额合计"_s) : 0;
        rows = model.rowCount();
        benchmark::DoNotOptimize(footer);
    }
    state.SetLabel(std::string(kMonthNames[state.range(0)]) + (oneWarehouse ? ", one warehouse" : ", all warehouses") +
                   " from " + start.toString(u"yyyy-MM"_s).toStdString());
    state.counters["first batch"] = rows;
}

// The whole summary read, every row.
void RunWholeClosing(benchmark::State& state, Database& db)
{
    const QDate start = MonthOf(1);
    const ClosingCriteria criteria{start, start.addMonths(1).addDays(-1), {}, false};
    const ListQuery query = MonthlyClosingQuery(db.dialect(), criteria);
    int rows = 0;
    for (auto _ : state) {
        Query q(db, query.sql + u" ORDER BY "_s + kClosingOrder);
        if (!q.exec(query.values))
            state.SkipWithError("the summary failed");
        rows = 0;
        while (q.next())
            ++rows;
    }
    state.counters["rows"] = rows;
}

// Baseline: one plain GROUP BY over the whole journal.
void RunPlainGroupBy(benchmark::State& state, Database& db)
{
    int rows = 0;
    for (auto _ : state) {
        Query q(db, u"SELECT 仓库, 物品编号, SUM(入库数量), SUM(入库金额), SUM(出库数量), SUM(出库金额) "
                    u"FROM 业务流水 GROUP BY 仓库, 物品编号 ORDER BY 仓库, 物品编号"_s);
        if (!q.exec())
            state.SkipWithError("the baseline failed");
        rows = 0;
        while (q.next())
            ++rows;
    }
    state.counters["rows"] = rows;
}

// Baseline: the last month of one warehouse as the statement was before,
// the warehouse looked up by its own index (every year of that warehouse
// walked for the month's rows), first batch and footer as above.
void BM_ClosingByTheWarehouseIndexSqlite(benchmark::State& state)
{
    Database& db = GeneratedDatabase();
    const QDate start = MonthOf(2);
    ClosingCriteria criteria{start, start.addMonths(1).addDays(-1), db.scalar(u"SELECT MIN(仓库) FROM 物品库存表"_s)->toString(),
                             false};
    ListQuery query = MonthlyClosingQuery(db.dialect(), criteria);
    query.sql.replace(u"+j.\"仓库\""_s, u"j.\"仓库\""_s);
    int rows = 0;
    for (auto _ : state) {
        QueryModel model(ClosingColumns());
        model.setSummedColumns({u"期初库存金额"_s, u"入库金额合计"_s, u"出库金额合计"_s, u"当前总成本"_s});
        if (!model.open(db, query, kClosingOrder))
            state.SkipWithError("the summary failed");
        rows = model.rowCount();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ClosingByTheWarehouseIndexSqlite)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ClosingSqlite(benchmark::State& state) { RunClosing(state, GeneratedDatabase()); }
void BM_WholeClosingSqlite(benchmark::State& state) { RunWholeClosing(state, GeneratedDatabase()); }
void BM_PlainGroupBySqlite(benchmark::State& state) { RunPlainGroupBy(state, GeneratedDatabase()); }

void BM_ClosingPostgres(benchmark::State& state)
{
    if (Database* db = ServerCopy())
        RunClosing(state, *db);
    else
        state.SkipWithError("KESTROVA_BENCH_PG is not set");
}
void BM_WholeClosingPostgres(benchmark::State& state)
{
    if (Database* db = ServerCopy())
        RunWholeClosing(state, *db);
    else
        state.SkipWithError("KESTROVA_BENCH_PG is not set");
}
void BM_PlainGroupByPostgres(benchmark::State& state)
{
    if (Database* db = ServerCopy())
        RunPlainGroupBy(state, *db);
    else
        state.SkipWithError("KESTROVA_BENCH_PG is not set");
}

void Months(benchmark::internal::Benchmark* b)
{
    for (int month = 0; month < 3; ++month)
        for (int one = 0; one < 2; ++one)
            b->Args({month, one});
}

BENCHMARK(BM_ClosingSqlite)->Apply(Months)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_WholeClosingSqlite)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PlainGroupBySqlite)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ClosingPostgres)->Apply(Months)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_WholeClosingPostgres)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PlainGroupByPostgres)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
