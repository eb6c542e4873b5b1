// kestrova-cli export over a start directory on either engine: the monthly
// closing equal, row by row, to what the closing's own statement gives and
// to figures worked out by hand; every export's rows in their window's
// order; csv plain for programs (numbers as stored, ISO dates) and xlsx
// holding the same values; periods across months; a wrong command line
// refused with nothing written; a failed read leaving an older file as it was.

#include "cli/Cli.h"
#include "cli/Export.h"
#include "period_reports/MonthlyClosing.h"
#include "sheet/Xlsx.h"
#include "stock/NotePosting.h"
#include "store/Alias.h"
#include "values/NumberFormat.h"
#include "lists/QueryModel.h"
#include "store/Wharnel.h"
#include "support/EngineTest.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTextStream>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

const QString kRaw = u"原料库"_s;   // sorts before 成品库 by code point
const QString kDone = u"成品库"_s;
const QString kBolt = u"0010001"_s;
const QString kWasher = u"0010002"_s;

using Table = QList<QStringList>;

// RFC 4180: fields separated by commas, records by CRLF, quotes doubled
// inside quoted fields.
Table ParseCsv(const QString& text)
{
    Table rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row << field;
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            row << field;
            rows << row;
            row.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    EXPECT_TRUE(field.isEmpty() && row.isEmpty()) << "the last record has no CRLF";
    return rows;
}

QStringList Column(const Table& rows, int column)
{
    QStringList out;
    for (const QStringList& row : rows)
        out << row.value(column);
    return out;
}

struct Outcome {
    int code = -1;
    QString out;
    QString err;
};

class ExportCommand : public ::testing::TestWithParam<test::Engine> {
protected:
    void SetUp() override
    {
        // The start directory: SQLite's working file made as the program
        // makes it; on PostgreSQL an alias naming the scratch database.
        if (GetParam() == test::Engine::Postgres) {
            scratch_ = std::make_unique<test::SchemaDatabase>(test::Engine::Postgres);
            const QStringList a = scratch_->scratch.workerArguments();
            ASSERT_TRUE(QDir(home_.path()).mkpath(u"Data"_s));
            QFile alias(home_.file(kAliasFile));
            ASSERT_TRUE(alias.open(QIODevice::WriteOnly));
            QString text = u"driver=postgresql\nhost=%1\nport=%2\ndatabase=%3\nuser=%4\n"_s.arg(a[1], a[2], a[3], a[4]);
            if (!a[5].isEmpty())
                text += u"password=%1\n"_s.arg(a[5]);
            alias.write(text.toUtf8());
        }
        WharnelOpening opening = OpenWharnel(home_.path());
        ASSERT_TRUE(opening.ok()) << opening.error.toStdString();
        db_ = std::move(opening.db);

        test::AddItem(db(), {kBolt, u"螺栓"_s, u"盒"_s, 2});
        test::AddItem(db(), {kWasher, u"垫片, \"大\""_s, u"片"_s, 1.5});  // a name csv must quote
        post(NoteKind::StockIn, {2011, 4, 20}, kRaw, kBolt, 100, 2);     // before May
        post(NoteKind::StockIn, {2011, 5, 3}, kRaw, kBolt, 50, 2);
        post(NoteKind::StockOut, {2011, 5, 6}, kRaw, kBolt, 30, 2);
        post(NoteKind::StockIn, {2011, 5, 10}, kDone, kWasher, 1200, 1.5);
        post(NoteKind::StockOut, {2011, 5, 31}, kDone, kWasher, 200, 1.5);  // May's last day
        post(NoteKind::StockIn, {2011, 6, 2}, kRaw, kWasher, 10, 1);        // after May
    }

    Database& db() { return *db_; }

    void post(NoteKind kind, QDate date, const QString& warehouse, const QString& item, double quantity, double price)
    {
        NoteHeader h;
        h.date = date;
        h.warehouse = warehouse;
        h.partner = u"甲单位"_s;
        const QString name = item == kBolt ? u"螺栓"_s : u"垫片, \"大\""_s;
        const QString unit = item == kBolt ? u"盒"_s : u"片"_s;
        auto number = NotePoster(db(), clock_).post(
            kind, h, {{item, name, {}, unit, price, quantity, quantity * price, {}, {}}}, u"管理员"_s);
        ASSERT_TRUE(number) << number.message().toStdString();
    }

    // The command run in this process over the open database.
    Outcome inProcess(const QStringList& args)
    {
        Outcome run;
        QTextStream out(&run.out), err(&run.err);
        cli::CliContext context{home_.path(), db(), clock_, out, err};
        run.code = cli::RunExport(context, args);
        out.flush();
        err.flush();
        return run;
    }

    // The built program run over the start directory.
    Outcome program(const QStringList& args)
    {
        QProcess p;
        p.start(QString::fromUtf8(KESTROVA_CLI), QStringList{u"--home"_s, home_.path(), u"export"_s} + args);
        EXPECT_TRUE(p.waitForFinished(120000));
        Outcome run;
        run.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        run.out = QString::fromUtf8(p.readAllStandardOutput());
        run.err = QString::fromUtf8(p.readAllStandardError());
        return run;
    }

    Table csv(const QStringList& args)
    {
        const Outcome run = inProcess(args);
        EXPECT_EQ(run.code, cli::kDone) << run.err.toStdString();
        return ParseCsv(run.out);
    }

    QString file(const QString& name) const { return home_.file(name); }
    QStringList filesInHome() const { return QDir(home_.path()).entryList(QDir::Files | QDir::Hidden); }

    FixedClock clock_{QDateTime(QDate(2011, 6, 10), QTime(9, 0))};

private:
    test::TempDir home_;
    std::unique_ptr<test::SchemaDatabase> scratch_;
    std::unique_ptr<Database> db_;
};

const QStringList kClosingTitles{u"物品编号"_s,     u"物品名称"_s,     u"物品规格"_s,     u"单位"_s,
                                 u"期初库存数量"_s, u"期初库存金额"_s, u"入库数量合计"_s, u"入库金额合计"_s,
                                 u"出库数量合计"_s, u"出库金额合计"_s, u"当前库存数量"_s, u"当前总成本"_s,
                                 u"仓库"_s};

// May 2011 by hand. 原料库 螺栓: received 50 (100), issued 30 (60), now
// 120 (240), so the opening is 120 − 50 + 30 = 100 and 240 − 100 + 60 = 200.
// 原料库 垫片 did not move in May but holds 10 (10) since June: listed with
// its opening derived from today's stock. 成品库 垫片: received 1200 (1800),
// issued 200 (300) on the last day, now 1000 (1500), opening 0.
TEST_P(ExportCommand, ClosingIsTheClosingsOwnRowsAndFigures)
{
    const Table rows = csv({u"closing"_s, u"--month"_s, u"2011-05"_s});
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0], kClosingTitles);
    EXPECT_EQ(rows[1], (QStringList{kBolt, u"螺栓"_s, u""_s, u"盒"_s, u"100"_s, u"200"_s, u"50"_s, u"100"_s, u"30"_s,
                                    u"60"_s, u"120"_s, u"240"_s, kRaw}));
    EXPECT_EQ(rows[2], (QStringList{kWasher, u"垫片, \"大\""_s, u""_s, u"片"_s, u"10"_s, u"10"_s, u"0"_s, u"0"_s, u"0"_s,
                                    u"0"_s, u"10"_s, u"10"_s, kRaw}));
    EXPECT_EQ(rows[3], (QStringList{kWasher, u"垫片, \"大\""_s, u""_s, u"片"_s, u"0"_s, u"0"_s, u"1200"_s, u"1800"_s,
                                    u"200"_s, u"300"_s, u"1000"_s, u"1500"_s, kDone}));

    // Row by row what the window's statement returns for the month, read as
    // its list model reads it.
    QueryModel model(ClosingColumns());
    ASSERT_TRUE(model.open(db(), MonthlyClosingQuery(db().dialect(), {QDate(2011, 5, 1), QDate(2011, 5, 31), {}, false}), kClosingOrder));
    ASSERT_TRUE(model.readToEnd());
    ASSERT_EQ(model.rowCount(), rows.size() - 1);
    const QStringList names{u"物品编号"_s,     u"物品名称"_s,     u"物品规格"_s,     u"物品单位"_s,
                            u"期初库存数量"_s, u"期初库存金额"_s, u"入库数量合计"_s, u"入库金额合计"_s,
                            u"出库数量合计"_s, u"出库金额合计"_s, u"当前库存数量"_s, u"当前总成本"_s,
                            u"仓库"_s};
    for (int r = 0; r < model.rowCount(); ++r)
        for (int c = 0; c < names.size(); ++c) {
            const QString cell = rows[r + 1][c];
            if (c >= 4 && c <= 11)
                EXPECT_EQ(cell.toDouble(), model.value(r, names[c]).toDouble()) << r << " " << c;
            else
                EXPECT_EQ(cell, model.text(r, names[c])) << r << " " << c;
        }

    // One warehouse, as 汇总数据 takes it: trimmed.
    const Table done = csv({u"closing"_s, u"--month=2011-05"_s, u"--warehouse"_s, u" 成品库 "_s});
    ASSERT_EQ(done.size(), 2);
    EXPECT_EQ(done[1], rows[3]);
}

// The built program: csv on standard output, the same rows as an xlsx file.
TEST_P(ExportCommand, TheProgramWritesCsvAndTheSameRowsAsXlsx)
{
    const Outcome csvRun = program({u"closing"_s, u"--month"_s, u"2011-05"_s});
    ASSERT_EQ(csvRun.code, cli::kDone) << csvRun.err.toStdString();
    const Table rows = ParseCsv(csvRun.out);
    EXPECT_EQ(rows, csv({u"closing"_s, u"--month"_s, u"2011-05"_s}));
    ASSERT_EQ(rows.size(), 4);

    const QString path = file(u"月结.xlsx"_s);
    const Outcome xlsxRun = program({u"closing"_s, u"--month"_s, u"2011-05"_s, u"--format"_s, u"xlsx"_s, u"-o"_s, path});
    ASSERT_EQ(xlsxRun.code, cli::kDone) << xlsxRun.err.toStdString();
    auto sheet = ReadXlsx(path);
    ASSERT_TRUE(sheet) << sheet.message().toStdString();
    // The same cells: the figures are numbers there (shown in the grid's
    // patterns), read back as the values the csv holds.
    EXPECT_EQ(*sheet, rows);
    // Nothing but the file itself is left beside it.
    EXPECT_FALSE(filesInHome().join(u" "_s).contains(u".月结.xlsx"_s)) << filesInHome().join(u" "_s).toStdString();

    // csv to a file: the same text as on standard output.
    const QString csvPath = file(u"月结.csv"_s);
    ASSERT_EQ(inProcess({u"closing"_s, u"--month"_s, u"2011-05"_s, u"-o"_s, csvPath}).code, cli::kDone);
    EXPECT_EQ(test::FileBytes(csvPath), csvRun.out.toUtf8());
}

// Each export's rows in its window's order (the hand-worked fixture above).
TEST_P(ExportCommand, EachExportInItsWindowsOrder)
{
    // Stock rows by item, then as they were made; every row, no criterion.
    const Table stock = csv({u"stock"_s});
    ASSERT_EQ(stock.size(), 4);
    EXPECT_EQ(stock[0], (QStringList{u"物品编号"_s, u"物品类别"_s, u"物品名称"_s, u"物品规格"_s, u"单位"_s,
                                     u"物品数量"_s, u"平均成本"_s, u"总成本"_s, u"仓库"_s}));
    EXPECT_EQ(Column(stock, 0).mid(1), (QStringList{kBolt, kWasher, kWasher}));
    EXPECT_EQ(Column(stock, 8).mid(1), (QStringList{kRaw, kDone, kRaw}));
    EXPECT_EQ(Column(stock, 5).mid(1), (QStringList{u"120"_s, u"1000"_s, u"10"_s}));
    EXPECT_EQ(Column(stock, 6).mid(1), (QStringList{u"2"_s, u"1.5"_s, u"1"_s}));

    // The journal by entry: all six, or narrowed by month, item and warehouse.
    const Table journal = csv({u"journal"_s});
    ASSERT_EQ(journal.size(), 7);
    EXPECT_EQ(journal[0].mid(0, 4), (QStringList{u"自动编号"_s, u"日期"_s, u"单据编号"_s, u"单据来源"_s}));
    EXPECT_EQ(Column(journal, 1).mid(1), (QStringList{u"2011-04-20"_s, u"2011-05-03"_s, u"2011-05-06"_s,
                                                      u"2011-05-10"_s, u"2011-05-31"_s, u"2011-06-02"_s}));
    for (int r = 2; r < journal.size(); ++r)
        EXPECT_LT(journal[r - 1][0].toLongLong(), journal[r][0].toLongLong());
    EXPECT_EQ(Column(csv({u"journal"_s, u"--month"_s, u"2011-05"_s}), 1).mid(1),
              (QStringList{u"2011-05-03"_s, u"2011-05-06"_s, u"2011-05-10"_s, u"2011-05-31"_s}));
    const Table washer = csv({u"journal"_s, u"--item"_s, kWasher, u"--warehouse"_s, kDone});
    EXPECT_EQ(Column(washer, 1).mid(1), (QStringList{u"2011-05-10"_s, u"2011-05-31"_s}));
    // 出库数量 and 结存数量 (当时库存) of the issue on the last day.
    EXPECT_EQ(washer[0][10], u"出库数量"_s);
    EXPECT_EQ(washer[2][10], u"200"_s);
    EXPECT_EQ(washer[0][13], u"结存数量"_s);
    EXPECT_EQ(washer[2][13], u"1000"_s);

    // The flow ledger of May: by item, warehouse and entry; a warehouse
    // alone: by warehouse, item and entry.
    const Table flow = csv({u"flow"_s, u"--month"_s, u"2011-05"_s});
    ASSERT_EQ(flow.size(), 5);
    EXPECT_EQ(flow[0].first(), u"日期"_s);
    EXPECT_EQ(flow[0].mid(12, 2), (QStringList{u"结存数量"_s, u"结存金额"_s}));
    EXPECT_EQ(Column(flow, 0).mid(1), (QStringList{u"2011-05-03"_s, u"2011-05-06"_s, u"2011-05-10"_s, u"2011-05-31"_s}));
    EXPECT_EQ(Column(flow, 12).mid(1), (QStringList{u"150"_s, u"120"_s, u"1200"_s, u"1000"_s}));
    EXPECT_EQ(Column(flow, 13).mid(1), (QStringList{u"300"_s, u"240"_s, u"1800"_s, u"1500"_s}));
    const Table raw = csv({u"flow"_s, u"--month"_s, u"2011-06"_s, u"--warehouse"_s, kRaw});
    ASSERT_EQ(raw.size(), 2);
    EXPECT_EQ(raw[1][3], kWasher);
    EXPECT_EQ(raw[1][7], u"10"_s);
    EXPECT_EQ(csv({u"flow"_s, u"--month"_s, u"2011-05"_s, u"--item"_s, kBolt}).size(), 3);

    // The alarm: quantity strictly outside limits that differ, by item.
    // 螺栓 120 lies within 50..200; 垫片 in 成品库 1000 is above 500, in 原料库 10 below 20.
    ASSERT_TRUE(db().exec(u"UPDATE 物品库存表 SET 最高库存限额 = ?, 最低库存限额 = ? WHERE 物品编号 = ?"_s,
                          {200, 50, kBolt}));
    ASSERT_TRUE(db().exec(u"UPDATE 物品库存表 SET 最高库存限额 = ?, 最低库存限额 = ? WHERE 仓库 = ? AND 物品编号 = ?"_s,
                          {500, 10, kDone, kWasher}));
    ASSERT_TRUE(db().exec(u"UPDATE 物品库存表 SET 最高库存限额 = ?, 最低库存限额 = ? WHERE 仓库 = ? AND 物品编号 = ?"_s,
                          {100, 20, kRaw, kWasher}));
    const Table alarm = csv({u"alarm"_s});
    ASSERT_EQ(alarm.size(), 3);
    EXPECT_EQ(alarm[0].mid(5, 4), (QStringList{u"物品数量"_s, u"最高库存限额"_s, u"最低库存限额"_s, u"安全库存数量"_s}));
    EXPECT_EQ(alarm[1].mid(5), (QStringList{u"1000"_s, u"500"_s, u"10"_s, u"0"_s, kDone}));
    EXPECT_EQ(alarm[2].mid(5), (QStringList{u"10"_s, u"100"_s, u"20"_s, u"0"_s, kRaw}));

    // The note statistics: 入库单 unless told otherwise, by warehouse first.
    const QStringList statisticsTitles{u"单位名称"_s,     u"物品编号"_s, u"物品名称"_s, u"单位"_s,
                                       u"物品数量合计"_s, u"金额总计"_s, u"仓库名称"_s};
    const Table received = csv({u"statistics"_s, u"--month"_s, u"2011-05"_s});
    ASSERT_EQ(received.size(), 3);
    EXPECT_EQ(received[0], statisticsTitles);
    EXPECT_EQ(received[1], (QStringList{u"甲单位"_s, kBolt, u"螺栓"_s, u"盒"_s, u"50"_s, u"100"_s, kRaw}));
    EXPECT_EQ(received[2], (QStringList{u"甲单位"_s, kWasher, u"垫片, \"大\""_s, u"片"_s, u"1200"_s, u"1800"_s, kDone}));
    EXPECT_EQ(csv({u"statistics"_s, u"--month"_s, u"2011-05"_s, u"--type"_s, u"入库单"_s}), received);
    const Table issued = csv({u"statistics"_s, u"--month"_s, u"2011-05"_s, u"--type"_s, u"出库单"_s, u"--warehouse"_s, kDone});
    ASSERT_EQ(issued.size(), 2);
    EXPECT_EQ(issued[1].mid(1), (QStringList{kWasher, u"垫片, \"大\""_s, u"片"_s, u"200"_s, u"300"_s, kDone}));
}

// A csv is read by programs: figures plain as stored (no grouping, no
// quotes, '.' as decimal point, every stored digit), dates yyyy-MM-dd; the
// xlsx keeps the grid's rounding under its number formats.
TEST_P(ExportCommand, TheCsvHoldsPlainNumbersAsStored)
{
    post(NoteKind::StockIn, {2011, 7, 1}, kRaw, kBolt, 1234567.5, 0.125);  // 154320.9375 by hand
    const Outcome run = inProcess({u"journal"_s, u"--month"_s, u"2011-07"_s});
    ASSERT_EQ(run.code, cli::kDone) << run.err.toStdString();
    const Table rows = ParseCsv(run.out);
    ASSERT_EQ(rows.size(), 2);
    const QStringList titles = rows[0];
    const QStringList line = rows[1];
    const auto cell = [&](const QString& title) { return line.value(titles.indexOf(title)); };
    EXPECT_EQ(cell(u"日期"_s), u"2011-07-01"_s);
    EXPECT_EQ(cell(u"入库数量"_s), u"1234567.5"_s);
    EXPECT_EQ(cell(u"物品单价"_s), u"0.125"_s);
    EXPECT_EQ(cell(u"入库金额"_s), u"154320.9375"_s);
    EXPECT_EQ(cell(u"结存数量"_s), u"1234687.5"_s);  // 120 held before
    for (const QString& title : {u"入库数量"_s, u"物品单价"_s, u"入库金额"_s, u"结存数量"_s}) {
        bool ok = false;
        cell(title).toDouble(&ok);  // C locale: what a program's parser takes
        EXPECT_TRUE(ok) << title.toStdString();
    }
    EXPECT_FALSE(run.out.contains(u"\"1"_s)) << "no figure is quoted";

    const QString path = file(u"七月.xlsx"_s);
    ASSERT_EQ(inProcess({u"journal"_s, u"--month"_s, u"2011-07"_s, u"--format"_s, u"xlsx"_s, u"-o"_s, path}).code,
              cli::kDone);
    auto sheet = ReadXlsx(path);
    ASSERT_TRUE(sheet) << sheet.message().toStdString();
    ASSERT_EQ(sheet->size(), 2);
    EXPECT_EQ(sheet->at(1).value(titles.indexOf(u"入库数量"_s)), u"1234567.5"_s);
    EXPECT_EQ(sheet->at(1).value(titles.indexOf(u"入库金额"_s)), u"154320.94"_s) << "rounded as the grid shows it";
}

// --from and --to give a period across months to the journal, the flow
// ledger and the statistics.
TEST_P(ExportCommand, APeriodAcrossMonths)
{
    EXPECT_EQ(Column(csv({u"journal"_s, u"--from"_s, u"2011-04-25"_s, u"--to"_s, u"2011-05-31"_s}), 1).mid(1),
              (QStringList{u"2011-05-03"_s, u"2011-05-06"_s, u"2011-05-10"_s, u"2011-05-31"_s}));
    EXPECT_EQ(Column(csv({u"journal"_s, u"--from=2011-04-20"_s, u"--to=2011-06-02"_s}), 1).size(), 7)
        << "both days included";
    const Table flow = csv({u"flow"_s, u"--from"_s, u"2011-05-01"_s, u"--to"_s, u"2011-06-30"_s});
    ASSERT_EQ(flow.size(), 6);
    EXPECT_EQ(Column(flow, 0).mid(1), (QStringList{u"2011-05-03"_s, u"2011-05-06"_s, u"2011-06-02"_s,
                                                   u"2011-05-10"_s, u"2011-05-31"_s}));
    const Table received = csv({u"statistics"_s, u"--from"_s, u"2011-04-01"_s, u"--to"_s, u"2011-06-30"_s});
    ASSERT_EQ(received.size(), 4);
    EXPECT_EQ(received[1].mid(1, 5), (QStringList{kBolt, u"螺栓"_s, u"盒"_s, u"150"_s, u"300"_s}));
    EXPECT_EQ(received[2].mid(1), (QStringList{kWasher, u"垫片, \"大\""_s, u"片"_s, u"10"_s, u"10"_s, kRaw}));
    EXPECT_EQ(received[3].mid(1), (QStringList{kWasher, u"垫片, \"大\""_s, u"片"_s, u"1200"_s, u"1800"_s, kDone}));
    // One month written either way is the same file.
    EXPECT_EQ(csv({u"flow"_s, u"--from"_s, u"2011-05-01"_s, u"--to"_s, u"2011-05-31"_s}),
              csv({u"flow"_s, u"--month"_s, u"2011-05"_s}));
}

// The in-process reading gives what the command writes.
TEST_P(ExportCommand, ReadExportTableIsWhatTheCommandWrites)
{
    cli::ExportRequest request;
    request.kind = cli::ExportKind::Flow;
    request.from = QDate(2011, 5, 1);
    request.to = QDate(2011, 5, 31);
    auto table = cli::ReadExportTable(db(), request, cli::CellStyle::Plain);
    ASSERT_TRUE(table) << table.message().toStdString();
    Table whole{table->titles};
    whole << table->rows;
    EXPECT_EQ(whole, csv({u"flow"_s, u"--month"_s, u"2011-05"_s}));
}

// A wrong command line: exit 2, a message, nothing on standard output and
// no file written.
TEST_P(ExportCommand, AWrongCommandLineWritesNothing)
{
    const QString target = file(u"out.csv"_s);
    const QString xlsx = file(u"out.xlsx"_s);
    const struct {
        QStringList args;
        const char* says;  // a part of the message
    } cases[] = {
        {{}, "请指定要导出的数据"},
        {{u"ledger"_s}, "不能导出 \"ledger\""},
        {{u"closing"_s}, "需要用 --month"},
        {{u"closing"_s, u"--month"_s, u"2011-13"_s}, "月份 \"2011-13\" 不对"},
        {{u"closing"_s, u"--month"_s, u"2011/05"_s}, "月份 \"2011/05\" 不对"},
        {{u"journal"_s, u"--month"_s, u"nan"_s}, "月份 \"nan\" 不对"},
        {{u"closing"_s, u"--month"_s}, "--month 后面缺少值"},
        {{u"closing"_s, u"--month"_s, u"2011-05"_s, u"--item"_s, kBolt}, "导出 closing 不接受 --item"},
        {{u"stock"_s, u"--warehouse"_s, kRaw}, "导出 stock 不接受 --warehouse"},
        {{u"alarm"_s, u"--month"_s, u"2011-05"_s}, "导出 alarm 不接受 --month"},
        {{u"flow"_s, u"--month"_s, u"2011-05"_s, u"--type"_s, u"入库单"_s}, "导出 flow 不接受 --type"},
        {{u"statistics"_s, u"--month"_s, u"2011-05"_s, u"--type"_s, u"盘点单"_s}, "没有 \"盘点单\" 这种帐单类型"},
        {{u"closing"_s, u"--month"_s, u"2011-05"_s, u"--format"_s, u"pdf"_s}, "只能是 csv 或 xlsx"},
        {{u"closing"_s, u"--month"_s, u"2011-05"_s, u"--format"_s, u"xlsx"_s}, "必须用 -o 指定文件"},
        {{u"closing"_s, u"--month"_s, u"2011-05"_s, u"--month"_s, u"2011-06"_s}, "重复"},
        {{u"journal"_s, u"--monthly"_s}, "不认识的选项: --monthly"},
        {{u"journal"_s, u"stock"_s}, "多余的参数: stock"},
        {{u"flow"_s, u"--from"_s, u"2011-05-01"_s}, "--from 和 --to 要一起使用"},
        {{u"journal"_s, u"--to"_s, u"2011-05-31"_s}, "--from 和 --to 要一起使用"},
        {{u"flow"_s, u"--from"_s, u"2011-05-01"_s, u"--to"_s, u"2011-5-31"_s}, "日期 \"2011-5-31\" 不对"},
        {{u"flow"_s, u"--from"_s, u"2011-02-30"_s, u"--to"_s, u"2011-05-31"_s}, "日期 \"2011-02-30\" 不对"},
        {{u"flow"_s, u"--from"_s, u"2011-06-01"_s, u"--to"_s, u"2011-05-31"_s}, "开始日期 2011-06-01 晚于结束日期"},
        {{u"journal"_s, u"--month"_s, u"2011-05"_s, u"--from"_s, u"2011-05-01"_s, u"--to"_s, u"2011-05-31"_s},
         "不能与 --from、--to 同时使用"},
        {{u"closing"_s, u"--from"_s, u"2011-05-01"_s, u"--to"_s, u"2011-05-31"_s}, "导出 closing 不接受 --from"},
        {{u"stock"_s, u"--to"_s, u"2011-05-31"_s}, "导出 stock 不接受 --to"},
        {{u"statistics"_s}, "需要用 --month YYYY-MM 或 --from"},
    };
    for (const auto& c : cases) {
        const bool xlsxCase = c.args.contains(u"xlsx"_s);
        QStringList args = c.args;
        if (!xlsxCase)
            args << u"-o"_s << target;
        const Outcome run = inProcess(args);
        const std::string what = args.join(u" "_s).toStdString();
        EXPECT_EQ(run.code, cli::kUsage) << what;
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.says))) << what << ": " << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << what;
        EXPECT_FALSE(QFile::exists(target)) << what;
        EXPECT_FALSE(QFile::exists(xlsx)) << what;
    }
    // The same from the program itself, csv meant for standard output.
    const Outcome run = program({u"closing"_s, u"--month"_s, u"2011-5"_s});
    EXPECT_EQ(run.code, cli::kUsage);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.contains(u"月份 \"2011-5\" 不对"_s)) << run.err.toStdString();
    EXPECT_EQ(filesInHome(), QStringList{});
}

// A read that fails leaves the file written before as it was, no temporary
// file beside it, and says so in the system's words.
TEST_P(ExportCommand, AFailedReadLeavesTheOlderFile)
{
    for (const QString& format : {u"csv"_s, u"xlsx"_s}) {
        const QString target = file(u"journal."_s + format);
        const QByteArray older = "older export\r\n";
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(older);
        f.close();
    }
    const Status dropped = db().execDirect(u"DROP TABLE \"业务流水\""_s);
    ASSERT_TRUE(dropped) << dropped.message.toStdString();
    for (const QString& format : {u"csv"_s, u"xlsx"_s}) {
        const QString target = file(u"journal."_s + format);
        const Outcome run = inProcess({u"journal"_s, u"--format"_s, format, u"-o"_s, target});
        EXPECT_EQ(run.code, cli::kRefused) << format.toStdString();
        EXPECT_EQ(run.err, u"读取数据库时出错，没有导出数据!\n"_s) << run.err.toStdString();
        EXPECT_EQ(test::FileBytes(target), QByteArray("older export\r\n")) << format.toStdString();
    }
    QStringList files = filesInHome();
    files.sort();
    EXPECT_EQ(files, (QStringList{u"journal.csv"_s, u"journal.xlsx"_s}));
}

KESTROVA_ON_EVERY_ENGINE(ExportCommand);

}  // namespace
}  // namespace kestrova
