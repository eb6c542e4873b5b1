// The rows of each export: the statement its window reads, in its window's
// order, and the grid's columns with their titles and number patterns.

#include "admin/MaintenanceLists.h"
#include "cli/Export.h"
#include "period_reports/FlowLedger.h"
#include "period_reports/MonthlyClosing.h"
#include "period_reports/NoteStatistics.h"
#include "period_reports/StockStatus.h"
#include "lists/Criteria.h"
#include "store/Dialect.h"
#include "values/NumberFormat.h"
#include "store/DateColumns.h"
#include "store/Schema.h"
#include "values/StoredDate.h"

#include <QLocale>
#include <QSet>
#include <QSqlRecord>
#include <vector>

using namespace Qt::StringLiterals;

namespace kestrova::cli {

namespace {

// The grids' columns: the tables the windows show.
QList<ExportColumn> FromGrid(std::span<const ListColumn> grid)
{
    QList<ExportColumn> columns;
    // The grid's order is kept, and it becomes the order of the titles and of each row's cells.
    for (const ListColumn& c : grid)
        columns.push_back({QString::fromUtf8(c.column), QString::fromUtf8(c.title), QString::fromUtf8(c.format)});
    return columns;
}

// The journal: each entry's number, then the flow ledger's columns.
QList<ExportColumn> JournalColumns()
{
    QList<ExportColumn> columns{{u"自动编号"_s, u"自动编号"_s, {}}};
    columns << FromGrid(FlowGridColumns());
    return columns;
}

// The order is appended as plain text, so `rows.sql` must not end in an ORDER BY of its own, and
// `order` must hold no placeholder, because the bound values are passed on unchanged.
ListQuery Ordered(const ListQuery& rows, const QString& order)
{
    return {rows.sql + u" ORDER BY "_s + order, rows.values};
}

// A number as stored, for programs: integers as they are, other figures
// with the fewest digits that read back as the same double.
// Whether text beginning "yyyy-MM-dd" names a day of the calendar (read by
// hand: a date format parsed for each of a million rows costs more than the
// rest of the row).
bool StoredDayIsValid(const QString& text)
{
    // Accepts only the digits 0 to 9 and builds the number from the left: "2011" gives 2, 20, 201,
    // 2011. It does not test the length, so the caller has to.
    const auto digits = [&](qsizetype from, qsizetype count, int& value) {
        value = 0;
        for (qsizetype i = from; i < from + count; ++i) {
            const char16_t c = text.at(i).unicode();
            if (c < u'0' || c > u'9')
                return false;
            value = value * 10 + (c - u'0');
        }
        return true;
    };
    int year = 0, month = 0, day = 0;
    // The length test has to come first, since at() needs an index inside the text. "2011-02-30"
    // has the right shape, but QDate refuses it.
    return text.size() >= 10 && text.at(4) == u'-' && text.at(7) == u'-' && digits(0, 4, year) &&
           digits(5, 2, month) && digits(8, 2, day) && QDate(year, month, day).isValid();
}

// The 'f' format avoids exponents, and QString::number uses no grouping and '.' whatever the
// user's locale: 1234.50 comes out as "1234.5".
QString PlainNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    default:
        return value.toString();
    }
}

// A cell's text; `date`: the column holds dates.
QString Cell(const QVariant& value, const QString& pattern, bool date, CellStyle style)
{
    // Tested before the number branch, so a NULL figure gives an empty cell and not 0.
    if (value.isNull())
        return {};
    // Decided by the value's type and ahead of the date tests, so a number in a date column is
    // still written as a number.
    if (IsNumberValue(value))
        return style == CellStyle::Plain ? PlainNumber(value) : FormatNumber(value.toDouble(), pattern);
    const int type = value.typeId();
    if (date && type == QMetaType::QString) {
        // SQLite's stored text is shown as it stands (no local time made
        // for each of a million rows); other text as the grid parses it.
        const QString text = value.toString();
        // "2011-05-31 00:00:00" becomes "2011-05-31", while "2011-05-31 08:30:00" is returned
        // whole. Text of another length or shape, or with an impossible day, goes on to FromStored
        // below.
        if (text.size() == 19 && text.at(10) == u' ' && text.at(13) == u':' && text.at(16) == u':' &&
            StoredDayIsValid(text))
            return QStringView(text).sliced(10) == u" 00:00:00" ? text.left(10) : text;
    }
    // A value that is typed as a date is treated as one whatever its column is called. If
    // FromStored cannot make a valid moment of it, the value's own text is returned at the end.
    if (date || type == QMetaType::QDate || type == QMetaType::QDateTime) {
        const QDateTime moment = FromStored(value);
        if (moment.isValid())
            return moment.time() == QTime(0, 0) ? ShortDate(moment.date()) : StoredDateTime(moment);
    }
    return value.toString();
}

}  // namespace

QString CellText(const QVariant& value, const ExportColumn& column, CellStyle style)
{
    // Looks the column's name up on each call. ReadExport does this once per column and calls Cell
    // directly.
    return Cell(value, column.pattern, DateColumnNames().contains(column.column), style);
}

QStringList TitlesOf(const QList<ExportColumn>& columns)
{
    QStringList titles;
    for (const ExportColumn& c : columns)
        titles << c.title;
    return titles;
}

Result<ExportStatement> ExportStatementOf(Database& db, const ExportRequest& request)
{
    const Dialect& dialect = db.dialect();
    // A missing day becomes a null QDate. Journal tests the request's own optionals instead, and
    // ParseExportArguments refuses closing, flow and statistics without a period; a caller that
    // builds a request itself has to set both days for those three.
    const QDate first = request.from.value_or(QDate());
    const QDate last = request.to.value_or(QDate());
    switch (request.kind) {
    case ExportKind::Stock:
        return ExportStatement{FromGrid(StockExportGridColumns()), Ordered(StockExportQuery(dialect), kStockExportOrder)};
    case ExportKind::Journal: {
        // The flow ledger's criteria, each only when given, in entry order.
        const QString journal = u"业务流水"_s;
        // Without any option no criterion is added and the whole journal is read. The period
        // counts only when both days are set.
        Criteria c(dialect);
        if (request.from && request.to)
            c.onDays(u"日期"_s, first, last);
        if (request.item)
            c.equalsStored(journal, u"物品编号"_s, *request.item);
        if (request.warehouse)
            c.equalsStored(journal, u"仓库"_s, *request.warehouse);
        return ExportStatement{JournalColumns(), Ordered(c.select(journal), QuoteName(u"自动编号"_s))};
    }
    case ExportKind::Closing: {
        // As 汇总数据 summarises: the warehouse trimmed, blank for all.
        const ClosingCriteria criteria{first, last, request.warehouse.value_or(QString()).trimmed(), false};
        return ExportStatement{FromGrid(ClosingGridColumns()), Ordered(MonthlyClosingQuery(dialect, criteria), kClosingOrder)};
    }
    case ExportKind::Flow: {
        const FlowCriteria criteria{first, last, request.item.value_or(QString()),
                                    request.warehouse.value_or(QString())};
        // The search has to run before the statement is built, because both the rows and FlowOrder
        // depend on its result; if it fails, its status is passed up and nothing is exported.
        auto search = SearchFlowLedger(db, criteria);
        if (!search)
            return search.status();
        return ExportStatement{FromGrid(FlowGridColumns()), Ordered(search->rows, FlowOrder(db, *search))};
    }
    case ExportKind::Alarm:
        return ExportStatement{FromGrid(StockAlarmGridColumns()), Ordered(StockAlarmQuery(), kStockAlarmOrder)};
    case ExportKind::Statistics: {
        const StatisticsCriteria criteria{request.statisticsType, first, last, request.warehouse.value_or(QString()),
                                          QString(), QString()};
        // Without a summary the statistic always runs.
        const auto query = NoteStatisticsQuery(dialect, criteria);
        if (!query)
            return Status::failure(u"摘要不能与仓库或单位同时统计!"_s);
        return ExportStatement{FromGrid(StatisticsGridColumns()), Ordered(query->rows, query->order)};
    }
    }
    return Status::failure(u"不能导出这种数据!"_s);
}

// Builds the statement, runs it, gives the sink the columns and then each row. The first failure
// from any of these steps ends the export and is returned as it is.
Status ReadExport(Database& db, const ExportRequest& request, ExportSink& sink)
{
    auto statement = ExportStatementOf(db, request);
    if (!statement)
        return statement.status();
    const QList<ExportColumn>& columns = statement->columns;
    Query q(db, statement->query.sql);
    if (Status s = q.exec(statement->query.values); !s)
        return s;
    const QSqlRecord record = q.record();
    // Positions and date flags are worked out once here, so the row loop does no lookup by name.
    std::vector<int> at;
    std::vector<bool> dates;
    for (const ExportColumn& c : columns) {
        at.push_back(record.indexOf(c.column));
        dates.push_back(DateColumnNames().contains(c.column));
    }
    // Called only after the statement has run, so a failed query leaves the sink untouched and a
    // csv without even its title line. An export with no rows still gets its titles.
    if (Status s = sink.columns(columns); !s)
        return s;
    const CellStyle style = sink.style();
    QStringList cells;
    while (q.next()) {
        // The same list serves for each row, so a sink must copy what it wants to keep, as Collect
        // and SheetSink do.
        cells.clear();
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const auto c = static_cast<size_t>(i);
            // indexOf gives -1 for a column the result lacks. It becomes an empty cell, so the
            // cells after it stay under their own titles.
            cells << (at[c] >= 0 ? Cell(q.value(at[c]), columns.at(i).pattern, dates[c], style) : QString());
        }
        if (Status s = sink.row(cells); !s)
            return s;
    }
    return Status::success();
}

Result<ExportTable> ReadExportTable(Database& db, const ExportRequest& request, CellStyle style)
{
    struct Collect : ExportSink {
        explicit Collect(CellStyle style) : style_(style) {}
        CellStyle style() const override { return style_; }
        CellStyle style_;
        ExportTable table;
        Status columns(const QList<ExportColumn>& columns) override
        {
            table.titles = TitlesOf(columns);
            return Status::success();
        }
        Status row(const QStringList& cells) override
        {
            table.rows << cells;
            return Status::success();
        }
    } collect(style);
    // On failure the rows collected so far are dropped; the caller gets a complete table or none.
    if (Status s = ReadExport(db, request, collect); !s)
        return s;
    // The table is a member of a local object, so a plain return would copy all its rows; the move
    // avoids that.
    return std::move(collect.table);
}

namespace {

// Only a comma, a quote or a line break character calls for quoting; a field with spaces stays
// bare.
bool NeedsQuotes(const QString& text)
{
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c == u',' || c == u'"' || c == u'\r' || c == u'\n')
            return true;
    }
    return false;
}

void AppendCsvField(QString& out, const QString& text)
{
    if (!NeedsQuotes(text)) {
        out += text;
        return;
    }
    // A quote inside the field is doubled: 5" pipe, steel becomes "5"" pipe, steel".
    out += u'"';
    for (const QChar ch : text) {
        if (ch == u'"')
            out += u'"';
        out += ch;
    }
    out += u'"';
}

}  // namespace

QString CsvField(const QString& text)
{
    QString out;
    AppendCsvField(out, text);
    return out;
}

// Adds to `out` without clearing it, so a caller that reuses the buffer clears it first, as
// CsvSink does. An empty field keeps its place between the commas: a, empty, b gives a,,b.
void AppendCsvRecord(QString& out, const QStringList& fields)
{
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += u',';
        AppendCsvField(out, fields.at(i));
    }
}

QString CsvRecord(const QStringList& fields)
{
    QString out;
    AppendCsvRecord(out, fields);
    return out;
}

}  // namespace kestrova::cli
