// kestrova-cli export WHAT [--month YYYY-MM | --from YYYY-MM-DD --to YYYY-MM-DD]
//                          [--warehouse NAME] [--item NO] [--type NAME]
//                          [--format csv|xlsx] [-o FILE]
//
// The rows come from ReadExport (ExportRows.cpp). csv is for programs:
// UTF-8 with RFC 4180 quoting and CRLF line ends, the column titles first,
// numbers plain as stored and dates ISO; it goes to standard output without
// -o, row by row as it is read. A file is written beside its
// target under another name and renamed over it when complete, so a
// failure leaves no half file and an older file as it was. In xlsx the
// columns with a number pattern are numbers and the date columns dates.

#include "cli/Cli.h"
#include "cli/Export.h"
#include "period_reports/NoteStatistics.h"
#include "sheet/Xlsx.h"
#include "store/DateColumns.h"
#include "values/NumberFormat.h"
#include "values/OutputFile.h"
#include "values/StoredDate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>


using namespace Qt::StringLiterals;

namespace kestrova::cli {

namespace {

// The command words, and the options each export takes besides --format and -o.
struct ExportWord {
    // WordOf compares this whole and with case, and the parser's messages repeat it.
    const char* word;
    ExportKind kind;
    bool month;      // takes --month
    bool needsMonth; // cannot do without a period (its window always has one)
    bool range;      // takes --from and --to as its period
    bool warehouse;
    bool item;
    bool type;
};

// The flags are positional, in the order of ExportWord's fields, so two swapped ones still
// compile. They decide what ParseExportArguments refuses: closing has month true and range false,
// so "closing --from 2011-01-01 --to 2011-01-31" is turned down although it spans one month.
constexpr ExportWord kWords[] = {
    {"stock", ExportKind::Stock, false, false, false, false, false, false},
    {"journal", ExportKind::Journal, true, false, true, true, true, false},
    {"closing", ExportKind::Closing, true, true, false, true, false, false},
    {"flow", ExportKind::Flow, true, true, true, true, true, false},
    {"alarm", ExportKind::Alarm, false, false, false, false, false, false},
    {"statistics", ExportKind::Statistics, true, true, true, true, false, true},
};

// Shown when the export word is missing or unknown. It is written by hand, so it has to follow
// kWords.
const QString kWordList = u"stock、journal、closing、flow、alarm 或 statistics"_s;
const QString kSeeHelp = u"\n用法见 kestrova-cli export --help"_s;

// The parser's refusals are made here, so each ends with the pointer to the help; RunExport turns
// them into kUsage.
Status Usage(const QString& text) { return Status::failure(text + kSeeHelp); }

// The pointer leads into the static table and stays valid; null means an unknown word and has to
// be tested before use.
const ExportWord* WordOf(const QString& word)
{
    for (const ExportWord& w : kWords)
        if (word == QString::fromLatin1(w.word))
            return &w;
    return nullptr;
}

// Lets the parser notice a forgotten value. Only the listed words count, so "--item -5" still
// takes "-5" as its value. An option added to the parser belongs here too, or the option before it
// would swallow it as a value.
bool IsOptionWord(const QString& text)
{
    static const QStringList words{u"--month"_s,  u"--from"_s,   u"--to"_s, u"--warehouse"_s, u"--item"_s,
                                   u"--type"_s,   u"--format"_s, u"--output"_s, u"-o"_s};
    for (const QString& w : words)
        if (text == w || text.startsWith(w + u"="_s))
            return true;
    return false;
}

// The first day of the month, or nothing. "2011-5" fails the pattern; "2011-13" passes it but
// makes an invalid QDate, as does year 0000.
std::optional<QDate> MonthOf(const QString& text)
{
    static const QRegularExpression pattern(u"^(\\d{4})-(\\d{2})$"_s);
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate first(m.captured(1).toInt(), m.captured(2).toInt(), 1);
    if (!first.isValid() || first.year() < 1)
        return std::nullopt;
    return first;
}

// The pattern settles the written form and the parse settles the calendar: "2011-2-28" fails the
// first, "2011-02-30" passes it and fails the second.
std::optional<QDate> DayOf(const QString& text)
{
    static const QRegularExpression pattern(u"^\\d{4}-\\d{2}-\\d{2}$"_s);
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    const QDate day = QDate::fromString(text, Qt::ISODate);
    if (!day.isValid() || day.year() < 1)
        return std::nullopt;
    return day;
}

// Writes csv records to a text stream, cells plain.
class CsvSink : public ExportSink {
public:
    explicit CsvSink(QTextStream& out) : out_(out) {}
    CellStyle style() const override { return CellStyle::Plain; }
    Status columns(const QList<ExportColumn>& columns) override { return write(TitlesOf(columns)); }
    Status row(const QStringList& cells) override
    {
        // Counted before the write, so a row that fails is included; the count is only meaningful
        // after a successful export, which is when ExportCsvToFile reads it.
        ++rows_;
        return write(cells);
    }
    qint64 rows() const { return rows_; }

private:
    Status write(const QStringList& fields)
    {
        line_.clear();
        AppendCsvRecord(line_, fields);
        line_ += u"\r\n"_s;
        out_ << line_;
        // The stream buffers and keeps its error state, so a failing device may be noticed some
        // rows after the one that met it. Returning the failure makes ReadExport stop instead of
        // reading the rest.
        if (out_.status() != QTextStream::Ok)
            return Status::failure(u"写入导出数据时出错!"_s);
        return Status::success();
    }
    // Not owned: the stream has to outlive the sink, and whoever made it does the last flush.
    QTextStream& out_;
    QString line_;
    qint64 rows_ = 0;
};

// Collects the rows of a worksheet, typed by the export's columns: a column
// with a number pattern holds numbers, a date column dates, the others
// text. The cells come as the grid shows them, so a number is its value
// rounded as shown. More than a worksheet holds is refused.
class SheetSink : public ExportSink {
public:
    Status columns(const QList<ExportColumn>& columns) override
    {
        sheet.columns.clear();
        for (const ExportColumn& c : columns) {
            SheetColumn column{c.title, SheetColumn::Kind::Text, {}, 0};
            // Tested before the pattern, so a date column stays a date even if it has one. The
            // lookup uses the result column's name, not the title.
            if (DateColumnNames().contains(c.column)) {
                column.kind = SheetColumn::Kind::Date;
            } else if (!c.pattern.isEmpty()) {
                column.kind = SheetColumn::Kind::Number;
                column.pattern = c.pattern;
            }
            sheet.columns << column;
        }
        return Status::success();
    }
    Status row(const QStringList& cells) override
    {
        // Tested before the row is added: exactly kMostSheetRows rows fit and the next one stops
        // the reading. No file exists at that point, because ExportXlsx writes only after the
        // whole read.
        if (sheet.rows.size() >= kMostSheetRows)
            return Status::failure(
                u"要导出的数据超过%1行，电子表格放不下，请缩小范围或用 csv 格式导出!"_s.arg(kMostSheetRows));
        QVariantList values;
        values.reserve(cells.size());
        // Cells and columns pair by position, which holds because ReadExport hands over one cell
        // for each column, in the same order.
        for (qsizetype c = 0; c < cells.size(); ++c)
            values << valueOf(cells.at(c), sheet.columns.value(c).kind);
        sheet.rows << values;
        return Status::success();
    }
    Sheet sheet;

private:
    static QVariant valueOf(const QString& text, SheetColumn::Kind kind)
    {
        // An empty cell becomes an invalid QVariant, so it does not turn into a zero or an empty
        // text.
        if (text.isEmpty())
            return {};
        if (kind == SheetColumn::Kind::Number) {
            bool ok = false;
            const double number = ParseFormatted(text, &ok);
            // Text that does not read as a number is kept as text, so the cell's content is not
            // lost.
            return ok ? QVariant(number) : QVariant(text);
        }
        if (kind == SheetColumn::Kind::Date) {
            static const QString date = QString::fromLatin1(kShortDateFormat);
            static const QString moment = date + u" HH:mm:ss"_s;
            // Cell (ExportRows.cpp) leaves out a midnight time, so both forms occur in one column:
            // a day alone matches here, while a day with 08:30:00 fails this parse and is read as
            // a moment below. Text that fits neither is returned unchanged.
            if (const QDate day = QDate::fromString(text, date); day.isValid())
                return day;
            if (const QDateTime when = QDateTime::fromString(text, moment); when.isValid())
                return when;
        }
        return text;
    }
};

// What the user reads of a failure: the system's words, never a driver's.
QString Shown(const Status& failed, bool partOut)
{
    // Only a database failure gets set words. Others, such as the sheet's row limit, go to
    // Explained without any. partOut chooses between "not completed" and "nothing exported", since
    // rows may already have reached standard output.
    if (!failed.fromDatabase())
        return Explained(failed);
    return Explained(failed, partOut ? u"读取数据库时出错，导出没有完成!"_s : u"读取数据库时出错，没有导出数据!"_s);
}

// A file that could not be written: the system's words and the cause.
int NotWritten(CliContext& context, const QString& path, const Status& failed)
{
    context.err << Explained(failed, failed.fromDatabase() ? u"无法写入文件 %1"_s.arg(QDir::toNativeSeparators(path))
                                                        : QString())
                << u"\n"_s;
    return kRefused;
}

int ExportCsvToFile(CliContext& context, const ExportRequest& request, const QString& path)
{
    // Opened before the query runs, so a place that cannot be written is reported without reading
    // the data first.
    OutputFile file(path);
    if (Status s = file.open(); !s)
        return NotWritten(context, path, s);
    QTextStream stream(&file.device());
    CsvSink sink(stream);
    Status s = ReadExport(context.db, request, sink);
    // The stream holds text in a buffer of its own. Without this flush before commit, the last
    // rows could be missing from the finished file.
    stream.flush();
    if (!s) {
        // Reached both when the query fails and when the sink refuses a row; the rows written so
        // far are dropped with the unfinished file.
        file.discard();
        context.err << Shown(s, false) << u"\n"_s;
        return kRefused;
    }
    if (Status written = file.commit(); !written)
        return NotWritten(context, path, written);
    context.out << u"已导出 %1 行到 %2\n"_s.arg(sink.rows()).arg(QDir::toNativeSeparators(path));
    return kDone;
}

int ExportCsvToOutput(CliContext& context, const ExportRequest& request)
{
    CsvSink sink(context.out);
    if (Status s = ReadExport(context.db, request, sink); !s) {
        // Pushes out the rows already read before the message is written, so that on a terminal
        // showing both streams the message follows them.
        context.out.flush();
        context.err << Shown(s, true) << u"\n"_s;
        return kRefused;
    }
    // No count is reported here as the file exports do: context.out carries the csv itself, and
    // the line would become part of the data.
    return kDone;
}

int ExportXlsx(CliContext& context, const ExportRequest& request, const QString& path)
{
    // Holds the whole export in memory and takes cells in the Shown style, the ExportSink default.
    // The target is touched only after a complete read, so an unwritable path shows up late.
    SheetSink sink;
    if (Status s = ReadExport(context.db, request, sink); !s) {
        context.err << Shown(s, false) << u"\n"_s;
        return kRefused;
    }
    if (Status s = WriteXlsx(path, sink.sheet); !s)
        return NotWritten(context, path, s);
    context.out << u"已导出 %1 行到 %2\n"_s.arg(sink.sheet.rows.size()).arg(QDir::toNativeSeparators(path));
    return kDone;
}

}  // namespace

// Works in two steps. The loop only collects texts, because options may stand before the export
// word ("--month 2011-05 flow"); whether the export takes them and whether their values are right
// is checked once the word is known.
Result<ExportOptions> ParseExportArguments(const QStringList& args)
{
    ExportOptions options;
    const ExportWord* word = nullptr;
    std::optional<QString> month, from, to, type, format;
    // Takes the value from "--name=value" or from the next argument, and in the second case moves
    // the caller's `i` past it, so the loop does not read the value again as an argument.
    const auto value = [&](qsizetype& i, const QString& name, std::optional<QString>& into) -> Status {
        QString text;
        const QString& a = args.at(i);
        if (a.startsWith(name + u"="_s)) {
            text = a.mid(name.size() + 1);
        } else {
            // The next option is no value ("--month -o x"); such a value is written "--month=…".
            if (i + 1 >= args.size() || IsOptionWord(args.at(i + 1)))
                return Usage(u"%1 后面缺少值"_s.arg(name));
            text = args.at(++i);
        }
        // The optional records that the option was given, even with an empty value, so "--item=
        // --item=5" counts as a repeat. -o and --output fill the same variable and therefore
        // exclude each other.
        if (into)
            return Usage(u"选项 %1 重复了"_s.arg(name));
        into = text;
        return Status::success();
    };
    std::optional<QString> output;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        // The "=" is part of the comparison, so "--months" is not taken for "--month" and ends as
        // an unknown option.
        const auto is = [&](const QString& name) { return a == name || a.startsWith(name + u"="_s); };
        Status s = Status::success();
        if (is(u"--month"_s))
            s = value(i, u"--month"_s, month);
        else if (is(u"--from"_s))
            s = value(i, u"--from"_s, from);
        else if (is(u"--to"_s))
            s = value(i, u"--to"_s, to);
        else if (is(u"--warehouse"_s))
            s = value(i, u"--warehouse"_s, options.request.warehouse);
        else if (is(u"--item"_s))
            s = value(i, u"--item"_s, options.request.item);
        else if (is(u"--type"_s))
            s = value(i, u"--type"_s, type);
        else if (is(u"--format"_s))
            s = value(i, u"--format"_s, format);
        else if (is(u"--output"_s))
            s = value(i, u"--output"_s, output);
        else if (a == u"-o"_s)
            s = value(i, u"-o"_s, output);
        else if (a.startsWith(u'-') && a.size() > 1)
            return Usage(u"不认识的选项: %1"_s.arg(a));
        else if (!word) {
            // The first argument that is not an option is the export word, and a second one is
            // refused as surplus. A lone "-" also lands here and is refused as unknown.
            word = WordOf(a);
            if (!word)
                return Usage(u"不能导出 \"%1\"，可以导出 %2"_s.arg(a, kWordList));
        } else {
            return Usage(u"多余的参数: %1"_s.arg(a));
        }
        if (!s)
            return s;
    }
    if (!word)
        return Usage(u"请指定要导出的数据: %1"_s.arg(kWordList));
    const QString name = QString::fromLatin1(word->word);
    options.request.kind = word->kind;

    const auto notTaken = [&](const QString& option) {
        return Usage(u"导出 %1 不接受 %2 选项"_s.arg(name, option));
    };
    if (month && !word->month)
        return notTaken(u"--month"_s);
    if ((from || to) && !word->range)
        return notTaken(from ? u"--from"_s : u"--to"_s);
    if (options.request.warehouse && !word->warehouse)
        return notTaken(u"--warehouse"_s);
    if (options.request.item && !word->item)
        return notTaken(u"--item"_s);
    if (type && !word->type)
        return notTaken(u"--type"_s);

    // Matters for the exports that take both forms, such as journal and flow; for the others one
    // of the checks above has already refused.
    if (month && (from || to))
        return Usage(u"--month 不能与 --from、--to 同时使用"_s);
    if (month) {
        const std::optional<QDate> first = MonthOf(*month);
        if (!first)
            return Usage(u"月份 \"%1\" 不对，应写成 YYYY-MM，例如 2011-05"_s.arg(*month));
        options.request.from = *first;
        // The last day comes from the calendar, not from a table of month lengths: 2011-02-01 plus
        // a month is 2011-03-01, less a day is 2011-02-28.
        options.request.to = first->addMonths(1).addDays(-1);
    } else if (from || to) {
        if (!from || !to)
            return Usage(u"--from 和 --to 要一起使用，例如 --from 2011-01-01 --to 2011-06-30"_s);
        for (const QString* day : {&*from, &*to})
            if (!DayOf(*day))
                return Usage(u"日期 \"%1\" 不对，应写成 YYYY-MM-DD，例如 2011-05-31"_s.arg(*day));
        options.request.from = DayOf(*from);
        options.request.to = DayOf(*to);
        // Equal days are allowed and make a period of one day.
        if (*options.request.from > *options.request.to)
            return Usage(u"开始日期 %1 晚于结束日期 %2"_s.arg(*from, *to));
    } else if (word->needsMonth) {
        // Only reached without any period option. stock, journal and alarm pass without one;
        // journal then covers all days.
        return Usage(word->range ? u"导出 %1 需要用 --month YYYY-MM 或 --from YYYY-MM-DD --to YYYY-MM-DD 指定期间"_s.arg(name)
                                 : u"导出 %1 需要用 --month YYYY-MM 指定月份"_s.arg(name));
    }

    if (type) {
        QStringList names;
        // The position in StatisticsTypes() is itself the request's value. The loop runs to the
        // end even after a match, because `names` has to be complete for the message below.
        // Without --type the request keeps 0, the first type.
        int found = -1;
        const auto& types = StatisticsTypes();
        for (size_t i = 0; i < types.size(); ++i) {
            names << types[i].caption;
            if (types[i].caption == type->trimmed())
                found = static_cast<int>(i);
        }
        if (found < 0)
            return Usage(u"没有 \"%1\" 这种帐单类型，可选: %2"_s.arg(*type, names.join(u"、"_s)));
        options.request.statisticsType = found;
    }

    if (format) {
        if (*format == u"csv"_s)
            options.format = ExportFormat::Csv;
        else if (*format == u"xlsx"_s)
            options.format = ExportFormat::Xlsx;
        else
            return Usage(u"导出格式 \"%1\" 不对，只能是 csv 或 xlsx"_s.arg(*format));
    }
    if (output) {
        // RunExport takes an empty output as standard output, so "--output=" is refused here
        // instead of silently printing the data.
        if (output->isEmpty())
            return Usage(u"-o 后面缺少文件名"_s);
        options.output = *output;
    } else if (options.format == ExportFormat::Xlsx) {
        return Usage(u"导出 xlsx 格式时必须用 -o 指定文件"_s);
    }
    return options;
}

int RunExport(CliContext& context, const QStringList& args)
{
    auto options = ParseExportArguments(args);
    if (!options) {
        context.err << options.message() << u"\n"_s;
        return kUsage;
    }
    // This and the next test run for both formats before the database is read or a file opened,
    // and they return kUsage because the command line is at fault, not the export.
    if (!options->output.isEmpty() && QFileInfo(options->output).isDir()) {
        context.err << u"%1 是一个目录，请指定文件名\n"_s.arg(QDir::toNativeSeparators(options->output));
        return kUsage;
    }
    if (!options->output.isEmpty() && IsWorkingFile(context, options->output)) {
        context.err << u"导出文件不能是正在使用的数据库 %1\n"_s.arg(QDir::toNativeSeparators(options->output));
        return kUsage;
    }
    if (options->format == ExportFormat::Xlsx)
        return ExportXlsx(context, options->request, options->output);
    if (options->output.isEmpty())
        return ExportCsvToOutput(context, options->request);
    return ExportCsvToFile(context, options->request, options->output);
}

}  // namespace kestrova::cli
