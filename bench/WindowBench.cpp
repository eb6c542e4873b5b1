// What the user waits for in the windows: the handler picker over a
// journal of a million rows, opening the stock-in window, and saving a
// 200-line note through the window against the posting service alone.

#include "BenchSupport.h"
#include "BenchWindows.h"

#include "stock/NoteForms.h"
#include "stock/ui/NoteEntryForm.h"
#include "stock/ui/HandlerPicker.h"
#include "values/Clock.h"
#include "values/Rounding.h"
#include "values/StoredDate.h"
#include "store/Transaction.h"
#include "ui/AppContext.h"
#include "ui/MessageService.h"
#include "ui/WindowOpener.h"

#include <QApplication>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;
using namespace kestrova;
using namespace kestrova::bench;

namespace {

// No boxes and no windows while measuring: a question is answered Yes.
// A journal of a million rows with the handlers of the generated data.
const QString& MillionRowJournal()
{
    // The static is set by the first call and kept for the rest of the process, so the million
    // rows are written once and the benchmarks that ask for the path share one file.
    static const QString path = [] {
        const QString file = FreshCopy();
        QString error;
        auto db = OpenFile(file, &error);
        const QStringList& handlers = BenchMasterData().handlers;
        // Measurements over a journal that was not filled would mean nothing.
        const auto must = [](const Status& s) {
            // A failed write ends the whole program, because the path must not be handed out for a
            // half-filled journal.
            if (!s)
                qFatal("journal not filled: %s", qPrintable(s.message));
        };
        // One transaction holds all the inserts; otherwise SQLite would commit every row on its
        // own, and the filling would take far longer.
        WriteTransaction tx(*db);
        must(tx.begin());
        const QString date = StoredDate(QDate(2011, 5, 3));
        // The handlers take turns, so each name is spread over the whole journal instead of lying
        // in one block: with 50 names, rows 0, 50 and 100 carry the first. The list must not be
        // empty, since its size is the divisor.
        for (int i = 0; i < 1'000'000; ++i)
            must(db->insert(u"业务流水"_s, {{u"物品编号"_s, u"0010001"_s},
                                            {u"仓库"_s, u"仓库"_s},
                                            {u"入库数量"_s, 1.0},
                                            {u"日期"_s, date},
                                            {u"经办人"_s, handlers.at(i % handlers.size())},
                                            {u"单据编号"_s, u"IL110503001"_s}}));
        must(tx.commit());
        return file;
    }();
    return path;
}

// An iteration covers making the picker, asking its model for the row count and destroying the
// picker. The journal and the context are made before the loop and stay out of the time.
void BM_HandlerPickerOnAMillionRows(benchmark::State& state)
{
    QString error;
    auto db = OpenFile(MillionRowJournal(), &error);
    // The clock stands still on the day the journal rows carry, so nothing that reads it differs
    // between runs.
    const FixedClock clock(QDateTime(QDate(2011, 5, 3), QTime(9, 0)));
    SilentMessages messages;
    NoWindows opener;
    AppContext context(*db, clock, messages, opener);
    for (auto _ : state) {
        TListWordToFindInLibForm picker(context);
        benchmark::DoNotOptimize(picker.model()->rowCount());
    }
    // The count comes from the generated data, not from the picker, and is printed beside the
    // times to show how many names the rows were filled with.
    state.counters["handlers"] = static_cast<double>(BenchMasterData().handlers.size());
}
BENCHMARK(BM_HandlerPickerOnAMillionRows)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The statement the handler list was first written as, for comparison.
void BM_HandlerGroupByOnAMillionRows(benchmark::State& state)
{
    QString error;
    auto db = OpenFile(MillionRowJournal(), &error);
    for (auto _ : state) {
        // The condition also drops rows whose handler is null, since comparing null with '' is not
        // true in SQL.
        auto names = db->column(u"SELECT 经办人 FROM 业务流水 WHERE 经办人 <> '' GROUP BY 经办人 ORDER BY 经办人"_s);
        benchmark::DoNotOptimize(names);
    }
}
BENCHMARK(BM_HandlerGroupByOnAMillionRows)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The form lives inside the loop body, so each iteration makes a new window and its destruction is
// timed too.
void BM_OpenStockInWindow(benchmark::State& state)
{
    QString error;
    auto db = OpenFile(MillionRowJournal(), &error);
    const FixedClock clock(QDateTime(QDate(2011, 5, 3), QTime(9, 0)));
    SilentMessages messages;
    NoWindows opener;
    AppContext context(*db, clock, messages, opener);
    context.setOperatorName(u"管理员"_s);
    for (auto _ : state) {
        NoteEntryForm form(context, StockInWindow());
        form.show();
        // Showing a widget leaves painting to the event loop, which does not run here; handling
        // the pending events brings that work into the measured time.
        QApplication::processEvents();
    }
}
BENCHMARK(BM_OpenStockInWindow)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Takes every seventh item, so the lines name different entries of the master data. The last index
// is 199 * 7 = 1393, so at least 1394 items are needed.
std::vector<PickedLine> TwoHundredLines()
{
    std::vector<PickedLine> lines;
    const MasterData& master = BenchMasterData();
    for (int i = 0; i < 200; ++i) {
        const Item& item = master.items.at(static_cast<size_t>(i * 7));
        PickedLine l;
        l.item = item.code;
        l.name = item.name;
        l.packing = item.packing;
        l.unit = item.unit;
        // The service benchmark dereferences this price without asking whether it is there, so
        // each item picked must have one.
        l.unitPrice = item.purchasePrice;
        lines.push_back(l);
    }
    return lines;
}

// Saving through the window: the checks, the footer totals, the service and the reset.
void BM_SaveTwoHundredLinesThroughTheWindow(benchmark::State& state)
{
    const FixedClock clock(QDateTime(QDate(2011, 5, 3), QTime(9, 0)));
    SilentMessages messages;
    NoWindows opener;
    const std::vector<PickedLine> lines = TwoHundredLines();
    for (auto _ : state) {
        // Each iteration gets its own database and window, because a save changes both; the
        // preparation is kept out of the time.
        state.PauseTiming();
        const QString file = FreshCopy();
        QString error;
        auto db = OpenFile(file, &error);
        AppContext context(*db, clock, messages, opener);
        context.setOperatorName(u"管理员"_s);
        auto form = std::make_unique<NoteEntryForm>(context, StockInWindow());
        // These are the texts the service benchmark puts in its header as partner and warehouse,
        // so the two benchmarks save comparable notes.
        form->textField(u"cxTextEdit7"_s)->setText(u"原料仓库"_s);
        form->textField(u"cxTextEdit2"_s)->setText(u"供应商"_s);
        for (const PickedLine& l : lines) {
            form->appendPickedLine(l);
            // The new line is taken to be the last row, so the count has to be read after the
            // append.
            const int row = form->lines()->count() - 1;
            form->lines()->setData(form->lines()->index(row, NoteLinesModel::Quantity), 3.0);
        }
        state.ResumeTiming();
        // The click is the only step of the iteration that is meant to be timed.
        form->BitBtn1Click();
        state.PauseTiming();
        // An empty number means that nothing was saved; the run is then marked as failed, so a
        // quick refusal cannot pass for a quick save.
        if (form->lastSavedNumber().isEmpty())
            state.SkipWithError("the window did not save");
        // The window works on the database through the context, so it goes before the connection,
        // and the connection goes before its file.
        form.reset();
        db.reset();
        RemoveDatabaseFile(file);
        // The next iteration starts with PauseTiming, which expects a running timer.
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
// The count is fixed because the library would otherwise choose it from the timed part alone, and
// the untimed preparation would be repeated just as often.
BENCHMARK(BM_SaveTwoHundredLinesThroughTheWindow)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// The same note through the service alone.
void BM_SaveTwoHundredLinesThroughTheService(benchmark::State& state)
{
    const FixedClock clock(QDateTime(QDate(2011, 5, 3), QTime(9, 0)));
    std::vector<NoteLine> lines;
    // Quantity 3 matches the window benchmark, and the amount is worked out before the timing: a
    // price of 2.50 gives 7.50.
    for (const PickedLine& l : TwoHundredLines())
        lines.push_back({l.item, l.name, l.packing, l.unit, *l.unitPrice, 3.0, RoundMoney(*l.unitPrice * 3.0), {}, {}});
    for (auto _ : state) {
        state.PauseTiming();
        const QString file = FreshCopy();
        QString error;
        auto db = OpenFile(file, &error);
        NoteHeader header;
        header.date = QDate(2011, 5, 3);
        header.warehouse = u"原料仓库"_s;
        header.partner = u"供应商"_s;
        state.ResumeTiming();
        // Making the poster is part of the measured time; the result is looked at only after the
        // timer has stopped.
        auto saved = NotePoster(*db, clock).post(NoteKind::StockIn, header, lines, u"管理员"_s);
        state.PauseTiming();
        if (!saved)
            state.SkipWithError("the service did not save");
        db.reset();
        RemoveDatabaseFile(file);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_SaveTwoHundredLinesThroughTheService)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    // Qt chooses its platform plugin while QApplication is constructed, so the variable must be
    // set before that. With offscreen the windows need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // QApplication has already taken its own options out of argc and argv, so the benchmark
    // library sees what is left.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
