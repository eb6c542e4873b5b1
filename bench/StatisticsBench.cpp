// The note statistics and the analyses over one year of the generated
// database (KESTROVA_BENCH_QUERY_DB), and on a server copy when
// KESTROVA_BENCH_PG names one; and the bar chart of 2,000 rows.
//
// - A statistic or an analysis: what its window waits for after the
//   summary button, the whole result read (one statement) with its footer
//   sums. Baseline, the same run: every line of the same days read from
//   the note type's statistics view (or every journal row of the days),
//   which the totals are made of.
// - The chart: bound to a model of 2,000 rows, shown and painted. Baseline:
//   Qt Charts drawing the same 2,000 rows as its own bars, every one on
//   the screen.

#include "BenchSupport.h"
#include "BenchWindows.h"

#include "period_reports/ui/AnalysisForms.h"
#include "period_reports/Analyses.h"
#include "period_reports/ui/NoteStatisticsWindow.h"
#include "period_reports/NoteStatistics.h"
#include "values/Clock.h"
#include "lists/Criteria.h"
#include "lists/QueryModel.h"
#include "values/StoredDate.h"
#include "ui/AppContext.h"
#include "ui/chart/BarChart.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QStandardItemModel>
#include <QValueAxis>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;
using namespace kestrova;
using namespace kestrova::bench;

namespace {

// The last year of the generated notes.
struct Year {
    QDate first, last;
};
const Year& LastYear()
{
    static const Year year = [] {
        const QDate last = FromStored(*GeneratedDatabase().scalar(u"SELECT MAX(日期) FROM 业务流水"_s)).date();
        return Year{last.addYears(-1).addDays(1), last};
    }();
    return year;
}

constexpr int kWholeResult = 1 << 30;

void RunStatistic(benchmark::State& state, Database& db)
{
    const int type = int(state.range(0));
    const auto query = NoteStatisticsQuery(db.dialect(), {type, LastYear().first, LastYear().last, {}, {}, {}});
    int rows = 0;
    for (auto _ : state) {
        QueryModel model(StatisticsColumns());
        model.setBatchSize(kWholeResult);
        if (!model.open(db, query->rows, query->order) || !model.sums({u"物品数量合计"_s, u"金额总计"_s}))
            return state.SkipWithError("the statistic failed");
        rows = model.rowCount();
    }
    state.SetLabel(StatisticsTypes().at(static_cast<size_t>(type)).caption.toStdString());
    state.counters["rows"] = rows;
}

// Every line of the year from the type's view.
void RunStatisticBaseline(benchmark::State& state, Database& db)
{
    const StatisticsType& type = StatisticsTypes().at(static_cast<size_t>(state.range(0)));
    Criteria c(db.dialect());
    c.onDays(u"日期"_s, LastYear().first, LastYear().last);
    const ListQuery lines = c.select(type.view);
    int rows = 0;
    for (auto _ : state) {
        Query q(db, lines.sql);
        if (!q.exec(lines.values))
            return state.SkipWithError("the read failed");
        rows = 0;
        while (q.next())
            ++rows;
    }
    state.SetLabel(type.caption.toStdString());
    state.counters["lines"] = rows;
}

const char* const kAnalysisNames[] = {"部门统计", "经办人统计", "物品统计", "供销商统计"};

void RunAnalysis(benchmark::State& state, Database& db)
{
    const auto kind = static_cast<JournalAnalysis>(state.range(0));
    const AnalysisQuery query = JournalAnalysisQuery(db.dialect(), kind, LastYear().first, LastYear().last);
    int rows = 0;
    for (auto _ : state) {
        QueryModel model(AnalysisColumns(kind));
        model.setBatchSize(kWholeResult);
        if (!model.open(db, query.rows, query.order) || !model.sums(AnalysisTotals()))
            return state.SkipWithError("the analysis failed");
        rows = model.rowCount();
    }
    state.SetLabel(kAnalysisNames[state.range(0)]);
    state.counters["rows"] = rows;
}

// Every journal row of the year.
void RunJournalYear(benchmark::State& state, Database& db)
{
    Criteria c(db.dialect());
    c.onDays(u"日期"_s, LastYear().first, LastYear().last);
    const ListQuery rows = c.select(u"业务流水"_s);
    int read = 0;
    for (auto _ : state) {
        Query q(db, rows.sql);
        if (!q.exec(rows.values))
            return state.SkipWithError("the read failed");
        read = 0;
        while (q.next())
            ++read;
    }
    state.counters["rows"] = read;
}

// 2,000 rows of names and two quantities.
QStandardItemModel& TwoThousandRows()
{
    static QStandardItemModel* model = [] {
        auto* m = new QStandardItemModel(2000, 3);
        for (int r = 0; r < 2000; ++r) {
            m->setData(m->index(r, 0), u"物品%1"_s.arg(r));
            m->setData(m->index(r, 1), double((r * 37) % 1000));
            m->setData(m->index(r, 2), double((r * 53) % 700));
        }
        return m;
    }();
    return *model;
}

void BM_ChartOf2000Rows(benchmark::State& state)
{
    QStandardItemModel& model = TwoThousandRows();
    for (auto _ : state) {
        BarChart chart;
        chart.resize(940, 520);
        chart.bind(&model, 0, {{1, u"#,###.###"_s}, {2, u"#,###.###"_s}});
        chart.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(chart.grab());
    }
    state.counters["bars"] = 4000;
}

// Qt Charts drawing the 2,000 rows as its own bars, all on the screen.
void BM_QtChartsBarsOf2000RowsBaseline(benchmark::State& state)
{
    QStandardItemModel& model = TwoThousandRows();
    for (auto _ : state) {
        auto* chart = new QChart;
        auto* series = new QBarSeries;
        QBarSet* in = new QBarSet(u"入库"_s);
        QBarSet* out = new QBarSet(u"出库"_s);
        QStringList names;
        for (int r = 0; r < model.rowCount(); ++r) {
            names << model.index(r, 0).data().toString();
            *in << model.index(r, 1).data().toDouble();
            *out << model.index(r, 2).data().toDouble();
        }
        series->append(in);
        series->append(out);
        chart->addSeries(series);
        auto* x = new QBarCategoryAxis;
        x->append(names);
        chart->addAxis(x, Qt::AlignBottom);
        series->attachAxis(x);
        auto* y = new QValueAxis;
        chart->addAxis(y, Qt::AlignLeft);
        series->attachAxis(y);
        QChartView view(chart);
        view.resize(940, 520);
        view.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(view.grab());
    }
    state.counters["bars"] = 4000;
}

// The windows: the summary button to the first screen painted, over a year
// (the analyses' grids and charts are filled from the whole result).
template <class Window>
void RunWindow(benchmark::State& state, const char* name)
{
    Database& db = GeneratedDatabase();
    const FixedClock clock(QDateTime(LastYear().last, QTime(17, 0)));
    SilentMessages messages;
    NoWindows opener;
    AppContext context(db, clock, messages, opener);
    Window window(context);
    window.show();
    window.cxDateEdit1->setDate(LastYear().first);
    window.cxDateEdit2->setDate(LastYear().last);
    QApplication::processEvents();
    for (auto _ : state) {
        window.BitBtn1->click();
        window.repaint();
    }
    state.SetLabel(name);
    state.counters["rows"] = window.model()->rowCount();
}
void BM_WindowStatistics(benchmark::State& state) { RunWindow<TCountNoteForm>(state, "帐单统计, 入库单"); }
void BM_WindowByUnit(benchmark::State& state) { RunWindow<TAnsyToDelpementForm>(state, "部门统计"); }
void BM_WindowByItem(benchmark::State& state) { RunWindow<TAnsyToProduceForm>(state, "物品统计"); }
BENCHMARK(BM_WindowStatistics)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_WindowByUnit)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_WindowByItem)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK(BM_ChartOf2000Rows)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_QtChartsBarsOf2000RowsBaseline)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    RegisterOnBothEngines("Statistic", RunStatistic, 6);
    RegisterOnBothEngines("StatisticLinesBaseline", RunStatisticBaseline, 6);
    RegisterOnBothEngines("Analysis", RunAnalysis, 4);
    RegisterOnBothEngines("JournalYearBaseline", RunJournalYear);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
