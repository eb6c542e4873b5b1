// The flow ledger, the stock alarm and the stock lists on the generated
// database of years of notes (KESTROVA_BENCH_QUERY_DB), and on a server
// copy of its stock rows and journal when KESTROVA_BENCH_PG names a server.
//
// - First screen of the ledger: the search made, its first batch read by
//   key and, when the days hold few rows, the footer sums. Baseline, the
//   same run: the list model as it read before, by OFFSET with the sums
//   read along with the first batch (SUM … OVER ()), the plain statement.
// - A batch deep in the all-years result, by key against by OFFSET.
// - The footer sums of all years read in slices (the window goes on
//   meanwhile), with the longest slice; baseline one SUM.
// - The stock alarm and the two lists, as their windows read them;
//   baseline one ordered read of every stock row.

#include "BenchSupport.h"

#include "period_reports/FlowLedger.h"
#include "period_reports/StockStatus.h"
#include "lists/Criteria.h"
#include "lists/QueryModel.h"
#include "lists/SlicedSums.h"
#include "values/StoredDate.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;
using namespace kestrova;
using namespace kestrova::bench;

namespace {

enum Search { OneItemAllYears, AllItemsOneMonth, AllItemsAllYears, OneWarehouseAllYears };
const char* const kSearchNames[] = {"one item, all years", "all items, one month", "all items, all years",
                                    "one warehouse, all years"};

struct Span {
    QDate first, last;
    QString busiestItem;
    QString warehouse;
};

// The journal's days, its busiest item and a warehouse, read once from the file.
const Span& JournalSpan()
{
    static const Span span = [] {
        Database& db = GeneratedDatabase();
        Span s;
        s.first = FromStored(*db.scalar(u"SELECT MIN(日期) FROM 业务流水"_s)).date();
        s.last = FromStored(*db.scalar(u"SELECT MAX(日期) FROM 业务流水"_s)).date();
        s.busiestItem = db.scalar(u"SELECT 物品编号 FROM 业务流水 GROUP BY 物品编号 ORDER BY COUNT(*) DESC, 物品编号 LIMIT 1"_s)
                            ->toString();
        s.warehouse = db.scalar(u"SELECT MIN(仓库) FROM 业务流水"_s)->toString();
        return s;
    }();
    return span;
}

FlowCriteria CriteriaOf(int search)
{
    const Span& s = JournalSpan();
    switch (search) {
    case OneItemAllYears:
        return {s.first, s.last, s.busiestItem, {}};
    case AllItemsOneMonth: {
        const QDate middle = s.first.addDays(s.first.daysTo(s.last) / 2);
        const QDate month(middle.year(), middle.month(), 1);
        return {month, month.addMonths(1).addDays(-1), {}, {}};
    }
    case OneWarehouseAllYears:
        return {s.first, s.last, {}, s.warehouse};
    default:
        return {s.first, s.last, {}, {}};
    }
}

void RunFirstScreen(benchmark::State& state, Database& db)
{
    const FlowCriteria criteria = CriteriaOf(int(state.range(0)));
    int rows = 0;
    bool many = false;
    for (auto _ : state) {
        auto search = SearchFlowLedger(db, criteria);
        if (!search)
            return state.SkipWithError("the search failed");
        QueryModel model(FlowColumns());
        if (!model.openByKey(db, search->rows, search->key))
            return state.SkipWithError("the first batch failed");
        // Few rows: the footer at once; many: its slices started, read later.
        SlicedSums slices;
        if (search->many)
            slices.start(db, search->sumsQuery, u"业务流水"_s, u"自动编号"_s, FlowSummedColumns());
        else if (!model.sums(FlowSummedColumns()))
            return state.SkipWithError("the sums failed");
        rows = model.rowCount();
        many = search->many;
    }
    state.SetLabel(std::string(kSearchNames[state.range(0)]) + (many ? " (sums in slices)" : " (sums at once)"));
    state.counters["first batch"] = rows;
}

// As the list model read before: OFFSET, the sums with the first batch.
void RunFirstScreenBaseline(benchmark::State& state, Database& db)
{
    const FlowCriteria criteria = CriteriaOf(int(state.range(0)));
    Criteria c(db.dialect());
    c.onDays(u"日期"_s, criteria.from, criteria.to);
    if (!criteria.item.isEmpty())
        c.equals(u"物品编号"_s, criteria.item);
    if (!criteria.warehouse.isEmpty())
        c.equals(u"仓库"_s, criteria.warehouse);
    const QString order = criteria.item.isEmpty() && !criteria.warehouse.isEmpty()
                              ? u"\"仓库\", \"物品编号\", \"自动编号\""_s
                              : u"\"物品编号\", \"仓库\", \"自动编号\""_s;
    int rows = 0;
    for (auto _ : state) {
        QueryModel model(FlowColumns());
        model.setSummedColumns(FlowSummedColumns());
        if (!model.open(db, c.select(u"业务流水"_s), order))
            return state.SkipWithError("the baseline failed");
        rows = model.rowCount();
    }
    state.SetLabel(kSearchNames[state.range(0)]);
    state.counters["first batch"] = rows;
}

// The batch after row 500,000 of all years: after its key, or skipped to by OFFSET.
void RunDeepBatch(benchmark::State& state, Database& db, bool byKey)
{
    auto search = SearchFlowLedger(db, CriteriaOf(AllItemsAllYears));
    if (!search)
        return state.SkipWithError("the search failed");
    const QString order = FlowOrder(db, *search);
    static QHash<QString, Values> keys;  // per engine, read once
    if (!keys.contains(db.dialect().name())) {
        Query q(db, u"SELECT \"物品编号\", \"仓库\", \"自动编号\" FROM ("_s + search->rows.sql + u") q ORDER BY "_s +
                        order + u" LIMIT 1 OFFSET 499999"_s);
        if (!q.exec(search->rows.values) || !q.next())
            return state.SkipWithError("no row 500,000");
        keys.insert(db.dialect().name(), {q.value(0), q.value(1), q.value(2)});
    }
    const QString sql = byKey ? u"SELECT * FROM ("_s + search->rows.sql +
                                    u") q WHERE (\"物品编号\", \"仓库\", \"自动编号\") > (?, ?, ?) ORDER BY "_s + order +
                                    u" LIMIT 256"_s
                              : u"SELECT * FROM ("_s + search->rows.sql + u") q ORDER BY "_s + order +
                                    u" LIMIT 256 OFFSET 500000"_s;
    Values values = search->rows.values;
    if (byKey)
        values << keys.value(db.dialect().name());
    int rows = 0;
    for (auto _ : state) {
        Query q(db, sql);
        if (!q.exec(values))
            return state.SkipWithError("the batch failed");
        rows = 0;
        while (q.next())
            ++rows;
    }
    state.counters["rows"] = rows;
}

// Every footer sum of all years, read slice by slice with the event loop between.
void RunSlicedSums(benchmark::State& state, Database& db)
{
    auto search = SearchFlowLedger(db, CriteriaOf(AllItemsAllYears));
    if (!search || !search->many)
        return state.SkipWithError("all years should be many rows");
    double longest = 0;
    int slices = 0;
    for (auto _ : state) {
        SlicedSums sums;
        QEventLoop loop;
        QElapsedTimer slice;
        QObject::connect(&sums, &SlicedSums::progressed, [&](qint64, qint64) {
            longest = std::max(longest, double(slice.nsecsElapsed()) / 1e6);
            ++slices;
            slice.restart();
        });
        QObject::connect(&sums, &SlicedSums::finished, &loop, &QEventLoop::quit);
        QObject::connect(&sums, &SlicedSums::failed, &loop, &QEventLoop::quit);
        slices = 0;
        slice.start();
        sums.start(db, search->sumsQuery, u"业务流水"_s, u"自动编号"_s, FlowSummedColumns());
        loop.exec();
    }
    state.counters["longest slice ms"] = longest;
    state.counters["slices"] = slices;
}

void RunOneSum(benchmark::State& state, Database& db)
{
    auto search = SearchFlowLedger(db, CriteriaOf(AllItemsAllYears));
    if (!search)
        return state.SkipWithError("the search failed");
    for (auto _ : state) {
        QueryModel model(FlowColumns());
        if (!model.openByKey(db, search->rows, search->key) || !model.sums(FlowSummedColumns()))
            return state.SkipWithError("the sum failed");
    }
}

enum List { Alarm, WarehouseList, CategoryList };
const char* const kListNames[] = {"stock alarm", "仓库情况表, the largest warehouse", "物品明细表, the largest category"};

// The list as its window opens it: the first batch and the footer sums;
// with `whole`, every row (what 导出 reads).
void RunList(benchmark::State& state, Database& db, bool whole)
{
    const int which = int(state.range(0));
    ListQuery query;
    QString order = kStockStatusOrder;
    QStringList summed{u"物品数量"_s, u"总成本"_s};
    if (which == Alarm) {
        query = StockAlarmQuery();
        order = kStockAlarmOrder;
        summed.clear();
    } else {
        const QString column = which == WarehouseList ? u"仓库"_s : u"物品类别"_s;
        const QString value = db.scalar(u"SELECT "_s + column + u" FROM 物品库存表 GROUP BY "_s + column +
                                        u" ORDER BY COUNT(*) DESC, "_s + column + u" LIMIT 1"_s)
                                  ->toString();
        query = which == WarehouseList ? WarehouseStockQuery(db.dialect(), value) : CategoryStockQuery(db.dialect(), value);
    }
    int rows = 0;
    for (auto _ : state) {
        QueryModel model({u"物品类别"_s, u"物品编号"_s, u"物品名称"_s, u"物品单位"_s, u"物品数量"_s, u"平均成本"_s,
                          u"总成本"_s, u"仓库"_s});
        model.setSummedColumns(summed);
        if (!model.open(db, query, order) || (whole && !model.readToEnd()))
            return state.SkipWithError("the list failed");
        if (!summed.isEmpty() && !model.sums(summed))
            return state.SkipWithError("the sums failed");
        rows = model.rowCount();
    }
    state.SetLabel(kListNames[which]);
    state.counters["rows"] = rows;
}

// Baseline: every stock row read once, ordered.
void RunEveryStockRow(benchmark::State& state, Database& db)
{
    int rows = 0;
    for (auto _ : state) {
        Query q(db, u"SELECT * FROM 物品库存表 ORDER BY 物品编号, 自动编号"_s);
        if (!q.exec())
            return state.SkipWithError("the read failed");
        rows = 0;
        while (q.next())
            ++rows;
    }
    state.counters["rows"] = rows;
}

void ListShown(benchmark::State& state, Database& db) { RunList(state, db, false); }
void ListWhole(benchmark::State& state, Database& db) { RunList(state, db, true); }
void DeepByKey(benchmark::State& state, Database& db) { RunDeepBatch(state, db, true); }
void DeepByOffset(benchmark::State& state, Database& db) { RunDeepBatch(state, db, false); }

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    RegisterOnBothEngines("FlowFirstScreen", RunFirstScreen, 4);
    RegisterOnBothEngines("FlowFirstScreenBaseline", RunFirstScreenBaseline, 4);
    RegisterOnBothEngines("FlowDeepBatchByKey", DeepByKey);
    RegisterOnBothEngines("FlowDeepBatchByOffsetBaseline", DeepByOffset);
    RegisterOnBothEngines("FlowSumsInSlices", RunSlicedSums);
    RegisterOnBothEngines("FlowOneSumBaseline", RunOneSum);
    RegisterOnBothEngines("StockList", ListShown, 3);
    RegisterOnBothEngines("StockListWhole", ListWhole, 3);
    RegisterOnBothEngines("EveryStockRowBaseline", RunEveryStockRow);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
