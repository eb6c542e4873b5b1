// What the user waits for in the note query windows, on a generated
// database of years of notes (KESTROVA_BENCH_QUERY_DB names its
// Data/LibDB.mdb; `scripts/bench` makes one of ten years, over a million
// journal rows): opening a query window, a search over a whole year until
// its first screen and its footer are shown, and the memory a result of
// 100,000 rows holds once scrolled to its end. The baseline reads the same
// rows whole with one plain query.

#include "BenchSupport.h"
#include "BenchWindows.h"

#include "query/NoteQueryForm.h"
#include "query/NotesByItemForm.h"
#include "stock/NoteTypes.h"
#include "stock/StockLists.h"
#include "values/Clock.h"
#include "lists/Criteria.h"
#include "lists/QueryModel.h"
#include "values/StoredDate.h"
#include "ui/AppContext.h"
#include "ui/MessageService.h"
#include "ui/WindowOpener.h"
#include "ui/widgets/FooterGrid.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <benchmark/benchmark.h>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace kestrova;
using namespace kestrova::bench;

namespace {

std::unique_ptr<Database> Open()
{
    QString error;
    auto db = OpenFile(GeneratedDatabasePath(), &error);
    if (!db)
        qFatal("cannot open the query database: %s", qPrintable(error));
    return db;
}

// The last day of the generated notes, and the year before it.
const QDate kLastDay(2024, 12, 31);
const QDate kYearBefore = kLastDay.addDays(-364);

void BM_OpenStockOutQueryWindow(benchmark::State& state)
{
    auto db = Open();
    const FixedClock clock(QDateTime(kLastDay, QTime(17, 0)));
    SilentMessages messages;
    NoWindows opener;
    AppContext context(*db, clock, messages, opener);
    for (auto _ : state) {
        NoteQueryWindow<StockOutQueryWindow> window(context);
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.model()->rowCount());
    }
}
BENCHMARK(BM_OpenStockOutQueryWindow)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// 执行查询 over a whole year: the first screen of rows and the footer sums.
void BM_SearchAYearOfStockOutNotes(benchmark::State& state)
{
    auto db = Open();
    const FixedClock clock(QDateTime(kLastDay, QTime(17, 0)));
    SilentMessages messages;
    NoWindows opener;
    AppContext context(*db, clock, messages, opener);
    NoteQueryWindow<StockOutQueryWindow> window(context);
    window.show();
    QApplication::processEvents();
    window.cxDateEdit1->setDate(kYearBefore);
    window.cxDateEdit2->setDate(kLastDay);
    for (auto _ : state) {
        window.BitBtn1Click();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.DBGridEh1->footerText(5));
    }
    state.counters["rows shown"] = window.model()->rowCount();
    Query count(*db, u"SELECT COUNT(*) FROM 出库单主表 WHERE 出库日期 >= ? AND 出库日期 <= ?"_s);
    if (count.exec({RangeStart(kYearBefore), RangeEnd(kLastDay)}) && count.next())
        state.counters["rows found"] = count.value(0).toDouble();
}
BENCHMARK(BM_SearchAYearOfStockOutNotes)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Baseline: the same rows read whole with one plain query.
void BM_ReadAYearOfStockOutNotesWhole(benchmark::State& state)
{
    auto db = Open();
    for (auto _ : state) {
        Query q(*db, u"SELECT * FROM 出库单主表 WHERE 出库日期 >= ? AND 出库日期 <= ? ORDER BY 出库单编号, 出库日期"_s);
        if (!q.exec({RangeStart(kYearBefore), RangeEnd(kLastDay)}))
            state.SkipWithError("query failed");
        int rows = 0;
        while (q.next()) {
            benchmark::DoNotOptimize(q.value(0));
            ++rows;
        }
        state.counters["rows"] = rows;
    }
}
BENCHMARK(BM_ReadAYearOfStockOutNotesWhole)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The notes of one item over all ten years, in all six tabs: each tab's
// first screen and footer.
void BM_NotesOfOneItemOverAllYears(benchmark::State& state)
{
    auto db = Open();
    const FixedClock clock(QDateTime(kLastDay, QTime(17, 0)));
    SilentMessages messages;
    NoWindows opener;
    AppContext context(*db, clock, messages, opener);
    TDirNoteForm window(context);
    window.show();
    QApplication::processEvents();
    // One item's full name, as the item picker puts it in.
    Query item(*db, u"SELECT 物品名称 FROM 物品资料表 ORDER BY 物品编号 LIMIT 1 OFFSET 100"_s);
    if (!item.exec() || !item.next())
        state.SkipWithError("no item");
    window.cxTextEdit1->setText(item.text(u"物品名称"_s));
    window.cxDateEdit1->setDate(QDate(2015, 1, 1));
    window.cxDateEdit2->setDate(kLastDay);
    for (auto _ : state) {
        window.BitBtn1Click();
        QApplication::processEvents();
    }
    double lines = 0;
    for (int t = 0; t < 6; ++t)
        lines += window.model(t)->rowCount();
    state.counters["rows shown"] = lines;
}
BENCHMARK(BM_NotesOfOneItemOverAllYears)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The six statements of that search alone, each opened to its first batch
// with its count: as the window runs them (the name looked up in the item
// master, the lines read by item), and as they ran before (every line of
// the ten years searched for the name), the baseline.
void RunNotesOfOneItem(benchmark::State& state, bool before)
{
    auto db = Open();
    Query item(*db, u"SELECT 物品名称 FROM 物品资料表 ORDER BY 物品编号 LIMIT 1 OFFSET 100"_s);
    if (!item.exec() || !item.next())
        state.SkipWithError("no item");
    const QString name = item.text(u"物品名称"_s);
    int found = 0;
    for (auto _ : state) {
        found = 0;
        for (NoteKind kind : {NoteKind::StockIn, NoteKind::StockOut, NoteKind::Transfer, NoteKind::DirectIssue,
                              NoteKind::ReturnToSupplier, NoteKind::ReturnToStock}) {
            ListQuery query = NotesByItemQuery(db->dialect(), kind, {}, name, QDate(2015, 1, 1), kLastDay);
            if (before) {
                // The statement as it was: no look-up in the item master.
                const qsizetype from = query.sql.indexOf(u"l.物品编号 IN ("_s);
                const qsizetype to = query.sql.indexOf(u") AND "_s, from);
                query.sql.remove(from, to + 6 - from);
                query.values.removeFirst();
            }
            QueryModel model({u"物品编号"_s, u"物品数量"_s});
            model.setSummedColumns({u"物品数量"_s});
            if (!model.open(*db, query, NotesByItemOrder(kind)))
                state.SkipWithError("the search failed");
            found += model.rowCount();
        }
    }
    state.counters["lines found"] = found;
}
void BM_NotesOfOneItemStatements(benchmark::State& state) { RunNotesOfOneItem(state, false); }
void BM_NotesOfOneItemByEveryLineBaseline(benchmark::State& state) { RunNotesOfOneItem(state, true); }
BENCHMARK(BM_NotesOfOneItemStatements)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_NotesOfOneItemByEveryLineBaseline)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// 100,000 journal rows in a grid, scrolled to the end: what the process holds.
void BM_ScrollAHundredThousandRows(benchmark::State& state)
{
    auto db = Open();
    const long before = ResidentKb();
    long after = 0;
    int rows = 0;
    int maxAhead = 0;
    for (auto _ : state) {
        QueryModel model({u"自动编号"_s, u"日期"_s, u"仓库"_s, u"物品编号"_s, u"物品名称"_s, u"部门"_s, u"入库数量"_s,
                          u"出库数量"_s, u"当时库存"_s, u"单据编号"_s, u"单据来源"_s});
        FooterGrid grid;
        grid.resize(800, 600);
        grid.setModel(&model);
        grid.show();
        ListQuery query{u"SELECT * FROM 业务流水 WHERE 自动编号 <= 100000"_s, {}};
        if (!model.open(*db, query, u"自动编号"_s))
            state.SkipWithError("query failed");
        QApplication::processEvents();
        const int perScreen = grid.view()->height() / qMax(1, grid.view()->verticalHeader()->defaultSectionSize());
        // Page down to the end, as the user holding PageDown would.
        while (true) {
            const QModelIndex last = model.index(model.rowCount() - 1, 0);
            grid.view()->scrollTo(last);
            QApplication::processEvents();
            const int shownTo = grid.view()->rowAt(grid.view()->viewport()->height() - 1);
            maxAhead = qMax(maxAhead, model.rowCount() - 1 - shownTo - perScreen);
            if (!model.canFetchMore({}))
                break;
        }
        rows = model.rowCount();
        after = ResidentKb();
    }
    state.counters["rows"] = rows;
    state.counters["resident MB"] = after / 1024.0;
    state.counters["grown MB"] = (after - before) / 1024.0;
    state.counters["rows read ahead of the screen"] = maxAhead;
}
BENCHMARK(BM_ScrollAHundredThousandRows)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);

// The same 100,000 rows: the window opened, then Ctrl+End to the last screen
// painted (the list counted, its last batch read, not those between).
void BM_CtrlEndAHundredThousandRows(benchmark::State& state)
{
    auto db = Open();
    int held = 0;
    QString lastRow;
    for (auto _ : state) {
        QueryModel model({u"自动编号"_s, u"日期"_s, u"仓库"_s, u"物品编号"_s, u"物品名称"_s, u"部门"_s, u"入库数量"_s,
                          u"出库数量"_s, u"当时库存"_s, u"单据编号"_s, u"单据来源"_s});
        FooterGrid grid;
        grid.resize(800, 600);
        grid.setModel(&model);
        grid.show();
        ListQuery query{u"SELECT * FROM 业务流水 WHERE 自动编号 <= 100000"_s, {}};
        if (!model.open(*db, query, u"自动编号"_s))
            state.SkipWithError("query failed");
        QApplication::processEvents();
        grid.view()->setFocus();
        QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
        QApplication::sendEvent(grid.view(), &end);
        grid.view()->repaint();
        held = model.heldBatches();
        lastRow = model.text(model.rowCount() - 1, u"自动编号"_s);
    }
    state.counters["batches read"] = held;
    state.counters["last row"] = lastRow.toDouble();
}
BENCHMARK(BM_CtrlEndAHundredThousandRows)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
