#pragma once
// kestrova-cli export: the stock rows, the journal and the period reports
// as the rows their windows show, in the same order, under the same column
// titles, each cell as the window's grid shows it. The statements are the
// report library's own; nothing here computes a figure.

#include "store/Database.h"
#include "lists/ListQuery.h"
#include "values/Status.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kestrova::cli {

// What is exported (the command word after `export`).
enum class ExportKind {
    Stock,       // stock:      仓库库存数据导出 (every stock row)
    Journal,     // journal:    业务流水 by 自动编号
    Closing,     // closing:    仓库月结, after 汇总数据
    Flow,        // flow:       出入库流水帐, after 汇总
    Alarm,       // alarm:      仓库告警
    Statistics,  // statistics: 帐单统计, after 执行统计
};

struct ExportRequest {
    ExportKind kind = ExportKind::Stock;
    // The period: --month's first and last day, or --from and --to.
    std::optional<QDate> from;
    std::optional<QDate> to;
    std::optional<QString> warehouse;
    std::optional<QString> item;
    int statisticsType = 0;  // index into StatisticsTypes()
};

// A column as its window's grid shows it: the result column, its title and
// its number pattern (empty: every significant digit).
struct ExportColumn {
    QString column;
    QString title;
    QString pattern;
};

// The columns of an export and its one ordered statement.
QStringList TitlesOf(const QList<ExportColumn>& columns);

struct ExportStatement {
    QList<ExportColumn> columns;
    ListQuery query;
};

// The statement of a request (the flow ledger counts its days' rows first,
// as its window does).
Result<ExportStatement> ExportStatementOf(Database& db, const ExportRequest& request);

// How a cell is written: as the window's grid shows it (numbers in the
// column's pattern, "1,234.50"), or plain for programs that read it back
// (numbers as stored, no grouping, '.' as decimal point).
enum class CellStyle { Shown, Plain };

// Receives the columns once (their titles, patterns and result columns),
// then the rows one at a time as they are read. A failure it returns stops
// the reading and is returned.
class ExportSink {
public:
    virtual ~ExportSink() = default;
    virtual CellStyle style() const { return CellStyle::Shown; }
    virtual Status columns(const QList<ExportColumn>& columns) = 0;
    virtual Status row(const QStringList& cells) = 0;
};

// Reads the export with one statement, handing each row on as it comes.
Status ReadExport(Database& db, const ExportRequest& request, ExportSink& sink);

// Every row of an export in hand (titles apart).
struct ExportTable {
    QStringList titles;
    QList<QStringList> rows;
};
Result<ExportTable> ReadExportTable(Database& db, const ExportRequest& request, CellStyle style);

// A cell's text: numbers in the column's pattern (Shown) or as stored
// (Plain), dates as yyyy-MM-dd (with the time when it is not midnight), an
// empty value as "".
QString CellText(const QVariant& value, const ExportColumn& column, CellStyle style);

// One field or record of RFC 4180 CSV (a record without its line end).
QString CsvField(const QString& text);
QString CsvRecord(const QStringList& fields);
// The record appended to `out` (a line buffer used again for every row).
void AppendCsvRecord(QString& out, const QStringList& fields);

// The command line of `export`, checked.
enum class ExportFormat { Csv, Xlsx };
struct ExportOptions {
    ExportRequest request;
    ExportFormat format = ExportFormat::Csv;
    QString output;  // empty: standard output (csv only)
};
// Refused with the message to show (a wrong command line).
Result<ExportOptions> ParseExportArguments(const QStringList& args);

}  // namespace kestrova::cli
