// 仓库数据导入 of a large sheet, on a copy of the benchmark master data
// (2,000 items) for every run:
//
// - Read+Check: a sheet of 20,000 rows read from its .xlsx and checked
//   whole (names against the stored items and each other, numbers, widths).
// - Save: the 9,999 rows one category can number saved in one transaction
//   (items, stock rows, the counter). Baseline, the same run: the same item
//   and stock rows appended with plain inserts in one transaction, nothing
//   numbered or checked.

#include "BenchSupport.h"

#include "master/ItemImport.h"
#include "sheet/Xlsx.h"
#include "store/Transaction.h"

#include <QDir>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;
using namespace kestrova;
using namespace kestrova::bench;

namespace {

// Builds one spreadsheet and measures it in three ways: reading and checking it, saving part of it
// through the import, and inserting the same part row by row as a yardstick. The sheet is written
// once per process and shared. Each measurement takes its own database copy, in which the target
// category is stored before the work starts. Both saving benchmarks get their rows by running the
// sheet through the reader and the checker while the clock is stopped, so they differ in the
// saving alone.
constexpr int kSheetRows = 20000;
constexpr int kCategoryRows = 9999;
// The same three values go into the category row that Fresh stores and into the rows of both
// saving benchmarks, so they have to agree. The category code also starts each item number in the
// plain inserts.
const ImportTarget kTarget{u"999"_s, u"导入类别"_s, u"导入仓库"_s};

const QString& SheetFile()
{
    // Written on the first call and kept for the process. The callers reach it before their loop
    // or with the clock paused, so writing the sheet is not timed. Row 123, for example, has M7×43
    // in its name, 33个/盒, quantity 123, 12.75 and C123. The running number in the name keeps all
    // names different; the C codes repeat after 10,000 rows.
    static const QString path = [] {
        SheetRows rows{kImportColumns};
        for (int i = 0; i < kSheetRows; ++i)
            rows << QStringList{u"导入物品%1 六角螺栓 M%2×%3"_s.arg(i).arg(4 + i % 20).arg(10 + i % 90),
                                u"%1个/盒"_s.arg(10 + i % 50),
                                u"盒"_s,
                                QString::number(i % 500),
                                QString::number(1.25 + i % 100 * 0.5),
                                u"1000"_s,
                                u"10"_s,
                                u"C%1"_s.arg(i % 10000)};
        const QString file = ScratchDirectory() + u"/import.xlsx"_s;
        if (Status s = WriteXlsx(file, rows); !s) {
            std::fprintf(stderr, "cannot write the sheet: %s\n", qPrintable(s.message));
            std::exit(1);
        }
        return file;
    }();
    return path;
}

// Gives null, with the benchmark already marked as failed, when the copy cannot be opened; the
// callers then just return.
std::unique_ptr<Database> Fresh(benchmark::State& state)
{
    QString error;
    auto db = OpenFile(FreshCopy(), &error);
    if (!db)
        state.SkipWithError(error.toStdString().c_str());
    else if (Status s = db->insert(u"物品类别"_s, {{u"物品分类编号"_s, kTarget.categoryCode},
                                                   {u"物品类别"_s, kTarget.category},
                                                   {u"所在仓库"_s, kTarget.warehouse}});
             !s)
        state.SkipWithError(s.message.toStdString().c_str());
    return db;
}

void BM_Import_ReadAndCheck(benchmark::State& state)
{
    const QString file = SheetFile();
    auto db = Fresh(state);
    if (!db)
        return;
    for (auto _ : state) {
        auto sheet = ReadXlsx(file);
        // A failed read is passed on as a failed check, so the test below covers both steps.
        auto check = sheet ? CheckImportSheet(*db, *sheet) : Result<ImportCheck>(sheet.status());
        // A sheet read in part, or one with rejected rows, would look faster than it is, so
        // anything but 20,000 accepted rows ends the benchmark.
        if (!check || !check->problems.isEmpty() || check->rows.size() != kSheetRows) {
            state.SkipWithError("the sheet was not read whole");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kSheetRows);
}

std::vector<ImportRow> CategoryRows(Database& db)
{
    auto sheet = ReadXlsx(SheetFile());
    auto check = CheckImportSheet(db, *sheet);
    std::vector<ImportRow> rows(check->rows.begin(), check->rows.begin() + kCategoryRows);
    return rows;
}

void BM_Import_Save(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // A new copy for each iteration: the 9,999 rows use up the four-digit numbers of the
        // category, so a second save would find none left.
        auto db = Fresh(state);
        if (!db)
            return;
        const std::vector<ImportRow> rows = CategoryRows(*db);
        state.ResumeTiming();
        auto saved = SaveImport(*db, kTarget, rows);
        if (!saved || saved->size() != kCategoryRows) {
            state.SkipWithError(saved ? "not every row saved" : saved.message().toStdString().c_str());
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kCategoryRows);
}

void BM_Import_PlainInserts(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto db = Fresh(state);
        if (!db)
            return;
        const std::vector<ImportRow> rows = CategoryRows(*db);
        state.ResumeTiming();
        // Opened after the clock resumes, so that beginning and committing the transaction count
        // as part of the save.
        WriteTransaction tx(*db);
        bool ok = static_cast<bool>(tx.begin());
        int n = 0;
        for (const ImportRow& r : rows) {
            // The category code and a four-digit counter: the first row gets 9990001, the last
            // 9999999.
            const QString number = kTarget.categoryCode + u"%1"_s.arg(++n, 4, 10, QChar(u'0'));
            ok = ok && db->insert(u"物品资料表"_s, {{u"物品编号"_s, number}, {u"物品名称"_s, r.name},
                                                   {u"物品规格"_s, r.packing}, {u"物品类别"_s, kTarget.category},
                                                   {u"物品单位"_s, r.unit}, {u"替换号码"_s, r.code},
                                                   {u"默认仓库"_s, kTarget.warehouse},
                                                   {u"最高库存限额"_s, r.upperLimit}, {u"最低库存限额"_s, r.lowerLimit},
                                                   {u"类别编号"_s, kTarget.categoryCode}});
            // The second row per item, under the same number. The total cost is computed here: 10
            // pieces at 6.25 give 62.5. Once an insert has failed, ok stays false and the
            // remaining ones are skipped.
            ok = ok && db->insert(u"物品库存表"_s, {{u"物品编号"_s, number}, {u"物品名称"_s, r.name},
                                                   {u"物品类别"_s, kTarget.category}, {u"物品型号"_s, r.packing},
                                                   {u"物品单位"_s, r.unit}, {u"仓库"_s, kTarget.warehouse},
                                                   {u"代替品编号"_s, r.code}, {u"最高库存限额"_s, r.upperLimit},
                                                   {u"最低库存限额"_s, r.lowerLimit}, {u"物品数量"_s, r.quantity},
                                                   {u"平均成本"_s, r.averageCost},
                                                   {u"总成本"_s, r.averageCost * r.quantity}});
        }
        if (!ok || !tx.commit()) {
            state.SkipWithError("plain inserts failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kCategoryRows);
}

}  // namespace

BENCHMARK(BM_Import_ReadAndCheck)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly();
// The iteration count is fixed because each iteration needs a fresh copy and another untimed read
// and check of the whole sheet.
BENCHMARK(BM_Import_Save)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly();
BENCHMARK(BM_Import_PlainInserts)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly();
BENCHMARK_MAIN();
