#include "sheet/Xlsx.h"

#include "values/NumberFormat.h"
#include "values/OutputFile.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QFile>
#include <optional>
#include <QXmlStreamReader>
#include <minizip/unzip.h>
#include <xlsxwriter.h>

#include <cerrno>
#include <cmath>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

// A failed write names the library's error for the log and the cause the
// system's error number tells (a full disk, a directory not writable).
Status closeBook(lxw_workbook* book, const QString& path)
{
    errno = 0;
    const lxw_error error = workbook_close(book);
    if (error != LXW_NO_ERROR) {
        const int cause = errno;
        qWarning("kestrova: %s: %s", qPrintable(path), lxw_strerror(error));
        return FileFailure(path, cause ? cause : EIO);
    }
    return Status::success();
}

}  // namespace

static Status writeRows(const QString& path, const SheetRows& rows)
{
    const QByteArray file = path.toUtf8();
    lxw_workbook* book = workbook_new(file.constData());
    if (!book)
        return FileFailure(path, errno ? errno : EIO);
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c) {
            const QByteArray text = rows[r][c].toUtf8();
            if (!text.isEmpty())
                worksheet_write_string(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c), text.constData(),
                                       nullptr);
        }
    return closeBook(book, path);
}

namespace {

// Dates a worksheet can hold (its serials start in 1900).
bool writableDate(const QDate& date) { return date.isValid() && date.year() >= 1900 && date.year() <= 9999; }

lxw_datetime spreadsheetMoment(const QDate& date, const QTime& time)
{
    return {date.year(), date.month(), date.day(), time.hour(), time.minute(), double(time.second())};
}

// The formats of a typed sheet, made once per workbook.
class Formats {
public:
    explicit Formats(lxw_workbook* book) : book_(book)
    {
        title_ = workbook_add_format(book);
        format_set_bold(title_);
        date_ = numberFormat(u"yyyy-mm-dd"_s);
        moment_ = numberFormat(u"yyyy-mm-dd hh:mm:ss"_s);
    }
    lxw_format* title() const { return title_; }
    lxw_format* date() const { return date_; }
    lxw_format* moment() const { return moment_; }
    // nullptr: the general format.
    lxw_format* number(const QString& pattern)
    {
        const QString code = SpreadsheetNumberFormat(pattern);
        return code == u"General"_s ? nullptr : numberFormat(code);
    }

private:
    lxw_format* numberFormat(const QString& code)
    {
        if (lxw_format* known = made_.value(code))
            return known;
        lxw_format* format = workbook_add_format(book_);
        format_set_num_format(format, code.toUtf8().constData());
        made_.insert(code, format);
        return format;
    }
    lxw_workbook* book_;
    lxw_format* title_;
    lxw_format* date_;
    lxw_format* moment_;
    QHash<QString, lxw_format*> made_;
};

}  // namespace

QString SpreadsheetNumberFormat(const QString& pattern)
{
    const PatternDigits p = DigitsOf(pattern);
    if (!p.anyDigit || (p.minDec == 0 && p.maxDec > 0))
        return u"General"_s;
    // A whole number with no digit required still shows "0", as the grids do.
    const int minInt = p.maxDec == 0 ? qMax(1, p.minInt) : p.minInt;
    QString integer;
    if (p.grouped) {
        integer = u"#,###"_s;
        for (int i = 0; i < qMin(minInt, 3); ++i)
            integer[integer.size() - 1 - i] = u'0';
        if (minInt > 3)
            integer = QString(minInt - 3, u'0') + u",000"_s;
    } else {
        integer = minInt == 0 ? u"#"_s : QString(minInt, u'0');
    }
    if (p.maxDec == 0)
        return integer;
    return integer + u'.' + QString(p.minDec, u'0') + QString(p.maxDec - p.minDec, u'#');
}

static Status writeSheet(const QString& path, const Sheet& sheet)
{
    const QByteArray file = path.toUtf8();
    lxw_workbook* book = workbook_new(file.constData());
    if (!book)
        return FileFailure(path, errno ? errno : EIO);
    lxw_worksheet* worksheet = workbook_add_worksheet(book, nullptr);
    Formats formats(book);
    const auto text = [&](lxw_row_t r, lxw_col_t c, const QString& value, lxw_format* format) {
        if (value.isEmpty())
            return;
        const QByteArray utf8 = value.toUtf8();
        worksheet_write_string(worksheet, r, c, utf8.constData(), format);
    };

    QList<lxw_format*> numberFormats;
    for (qsizetype c = 0; c < sheet.columns.size(); ++c) {
        const SheetColumn& column = sheet.columns.at(c);
        const auto at = static_cast<lxw_col_t>(c);
        numberFormats << (column.kind == SheetColumn::Kind::Number ? formats.number(column.pattern) : nullptr);
        // A character of the default font is about 7 pixels wide.
        if (column.width > 0)
            worksheet_set_column(worksheet, at, at, qMax(1.0, column.width / 7.0), nullptr);
        text(0, at, column.title, formats.title());
    }
    if (!sheet.columns.isEmpty())
        worksheet_freeze_panes(worksheet, 1, 0);

    for (qsizetype r = 0; r < sheet.rows.size(); ++r) {
        const QVariantList& cells = sheet.rows.at(r);
        const auto row = static_cast<lxw_row_t>(r + 1);
        for (qsizetype c = 0; c < cells.size() && c < sheet.columns.size(); ++c) {
            const QVariant& value = cells.at(c);
            const auto at = static_cast<lxw_col_t>(c);
            if (value.isNull())
                continue;
            const SheetColumn& column = sheet.columns.at(c);
            if (column.kind == SheetColumn::Kind::Number && IsNumberValue(value)) {
                // The value as its pattern shows it: rounded on its decimal
                // digits (0.1 + 0.2 at "0.00" is 0.3, 2.675 is 2.68).
                const QString shown = FormatNumber(value.toDouble(), column.pattern);
                bool ok = false;
                const double number = ParseFormatted(shown, &ok);
                if (ok)
                    worksheet_write_number(worksheet, row, at, number, numberFormats.at(c));
                else
                    text(row, at, shown, nullptr);  // not finite: as the grid shows it
                continue;
            }
            if (column.kind == SheetColumn::Kind::Date && value.typeId() == QMetaType::QDate &&
                writableDate(value.toDate())) {
                lxw_datetime moment = spreadsheetMoment(value.toDate(), QTime(0, 0));
                worksheet_write_datetime(worksheet, row, at, &moment, formats.date());
                continue;
            }
            if (column.kind == SheetColumn::Kind::Date && value.typeId() == QMetaType::QDateTime &&
                writableDate(value.toDateTime().date())) {
                const QDateTime when = value.toDateTime();
                // To the second, as the grids show it; midnight is a date.
                lxw_datetime moment = spreadsheetMoment(when.date(), when.time());
                const bool midnight = when.time() == QTime(0, 0);
                worksheet_write_datetime(worksheet, row, at, &moment, midnight ? formats.date() : formats.moment());
                continue;
            }
            text(row, at, value.toString(), nullptr);
        }
    }
    return closeBook(book, path);
}

namespace {

// What a sheet may take: a member larger than these is not read (a small
// file that unpacks into gigabytes is refused, not unpacked).
constexpr qint64 kMostSheetBytes = 512LL * 1024 * 1024;
constexpr qint64 kMostSharedStringBytes = 256LL * 1024 * 1024;
constexpr qint64 kMostSmallMemberBytes = 4LL * 1024 * 1024;
constexpr int kMostColumns = 16384;

const QString kNotASheet = u"%1 不是电子表格文件(.xlsx),或文件已经损坏,无法读取!"_s;
const QString kTooLarge = u"%1 中的工作表太大或文件已经损坏,无法读取!"_s;

enum class Member { Read, Missing, Broken, TooLarge };

// One member of the zip archive, read up to `most` bytes.
Member readMember(unzFile zip, const QString& name, qint64 most, QByteArray* data)
{
    if (unzLocateFile(zip, name.toUtf8().constData(), 0) != UNZ_OK)
        return Member::Missing;
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return Member::Broken;
    if (info.uncompressed_size > static_cast<ZPOS64_T>(most))
        return Member::TooLarge;
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        return Member::Broken;
    data->clear();
    char buffer[65536];
    int n = 0;
    Member result = Member::Read;
    // The size the archive states may lie: the bytes are counted as they come.
    while ((n = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0) {
        if (data->size() + n > most) {
            result = Member::TooLarge;
            break;
        }
        data->append(buffer, n);
    }
    if (n < 0)
        result = Member::Broken;
    // A member whose check sum does not match is broken too.
    if (unzCloseCurrentFile(zip) != UNZ_OK && result == Member::Read)
        result = Member::Broken;
    return result;
}

// Column index of a cell reference such as "AB12"; -1 when it is none.
int columnOf(QStringView reference)
{
    int column = 0;
    qsizetype letters = 0;
    for (QChar c : reference) {
        if (c < u'A' || c > u'Z')
            break;
        column = column * 26 + (c.unicode() - u'A' + 1);
        if (column > kMostColumns)
            return -1;
        ++letters;
    }
    return letters == 0 ? -1 : column - 1;
}

// Row index of a cell reference; -1 when it is none or beyond a sheet's rows.
int rowOf(QStringView reference)
{
    qsizetype i = 0;
    while (i < reference.size() && reference[i] >= u'A' && reference[i] <= u'Z')
        ++i;
    bool ok = false;
    const qint64 row = reference.mid(i).toLongLong(&ok);
    if (!ok || row < 1 || row > kMostSheetRows + 1)
        return -1;
    return static_cast<int>(row - 1);
}

QStringList sharedStrings(const QByteArray& xml, bool* ok)
{
    QStringList strings;
    QXmlStreamReader reader(xml);
    QString current;
    bool inItem = false;
    int depth = 0;  // inside <rPh> (phonetic runs): not the cell's text
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"si"_s) {
            inItem = true;
            current.clear();
        } else if (reader.isStartElement() && reader.name() == u"rPh"_s) {
            ++depth;
        } else if (reader.isEndElement() && reader.name() == u"rPh"_s) {
            depth = qMax(0, depth - 1);
        } else if (reader.isStartElement() && reader.name() == u"t"_s && inItem && depth == 0) {
            current += reader.readElementText(QXmlStreamReader::SkipChildElements);
        } else if (reader.isEndElement() && reader.name() == u"si"_s) {
            strings << current;
            inItem = false;
        }
    }
    *ok = !reader.hasError();
    return strings;
}

// The member of the first worksheet, whatever its name (the workbook's
// first <sheet> and the target its relationship names), and whether the
// workbook counts its dates from 1904.
struct Workbook {
    QString firstSheet = u"xl/worksheets/sheet1.xml"_s;
    bool from1904 = false;
};

Workbook readWorkbook(unzFile zip)
{
    Workbook result;
    QByteArray workbook, relations;
    if (readMember(zip, u"xl/workbook.xml"_s, kMostSmallMemberBytes, &workbook) != Member::Read)
        return result;
    QString id;
    QXmlStreamReader book(workbook);
    while (!book.atEnd() && id.isEmpty()) {
        book.readNext();
        if (book.isStartElement() && book.name() == u"workbookPr"_s) {
            const QStringView from1904 = book.attributes().value(u"date1904"_s);
            result.from1904 = from1904 == u"1"_s || from1904 == u"true"_s;
        }
        if (book.isStartElement() && book.name() == u"sheet"_s)
            for (const QXmlStreamAttribute& a : book.attributes())
                if (a.name() == u"id"_s)
                    id = a.value().toString();
    }
    if (id.isEmpty() ||
        readMember(zip, u"xl/_rels/workbook.xml.rels"_s, kMostSmallMemberBytes, &relations) != Member::Read)
        return result;
    QXmlStreamReader rels(relations);
    while (!rels.atEnd()) {
        rels.readNext();
        if (rels.isStartElement() && rels.name() == u"Relationship"_s && rels.attributes().value(u"Id"_s) == id) {
            const QString target = rels.attributes().value(u"Target"_s).toString();
            if (target.startsWith(u'/'))
                result.firstSheet = target.mid(1);
            else if (!target.isEmpty())
                result.firstSheet = u"xl/"_s + target;
            break;
        }
    }
    return result;
}

// Whether a number format shows a date or time: a built-in one of dates
// (the CJK ones included), or a code with date or time letters outside
// its quoted text, escapes and [colour/condition] sections.
bool isDateFormat(int id, const QString& code)
{
    if ((id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58))
        return true;
    if (code.isEmpty())
        return false;
    bool quoted = false;
    int bracket = 0;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar ch = code.at(i);
        if (quoted) {
            quoted = ch != u'"';
        } else if (ch == u'"') {
            quoted = true;
        } else if (ch == u'\\' || ch == u'_' || ch == u'*') {
            ++i;  // the next character is literal (or padding)
        } else if (ch == u'[') {
            ++bracket;
        } else if (ch == u']') {
            bracket = qMax(0, bracket - 1);
        } else if (bracket == 0 && QStringView(u"yYmMdDhHsS").contains(ch)) {
            return true;
        } else if (ch == u';') {
            return false;  // the first section decides
        }
    }
    return false;
}

// For each cell style (the cell's s="…"), whether it shows a date.
QList<bool> dateStyles(const QByteArray& xml)
{
    QHash<int, QString> codes;
    QList<bool> dates;
    QXmlStreamReader reader(xml);
    bool inCellStyles = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"numFmt"_s) {
            bool ok = false;
            const int id = reader.attributes().value(u"numFmtId"_s).toInt(&ok);
            if (ok)
                codes.insert(id, reader.attributes().value(u"formatCode"_s).toString());
        } else if (reader.isStartElement() && reader.name() == u"cellXfs"_s) {
            inCellStyles = true;
        } else if (reader.isEndElement() && reader.name() == u"cellXfs"_s) {
            inCellStyles = false;
        } else if (reader.isStartElement() && reader.name() == u"xf"_s && inCellStyles) {
            const int id = reader.attributes().value(u"numFmtId"_s).toInt();
            dates << isDateFormat(id, codes.value(id));
        }
    }
    return reader.hasError() ? QList<bool>() : dates;
}

// A date serial as the program writes dates; empty when it is none.
QString dateOfSerial(const QString& value, bool from1904)
{
    bool ok = false;
    const double serial = value.toDouble(&ok);
    constexpr double kLastSerial = 2958466;  // 9999-12-31 and its day
    if (!ok || !(serial >= 0 && serial < kLastSerial))
        return {};
    auto days = static_cast<qint64>(serial);
    qint64 seconds = qRound64((serial - double(days)) * 86400.0);
    if (seconds >= 86400) {
        ++days;
        seconds = 0;
    }
    // The 1900 count takes 1900 for a leap year: serials from 61 on are a day ahead.
    const QDate base = from1904 ? QDate(1904, 1, 1) : (days < 61 ? QDate(1899, 12, 31) : QDate(1899, 12, 30));
    const QDate date = base.addDays(days);
    if (seconds == 0)
        return date.toString(u"yyyy-MM-dd"_s);
    return QDateTime(date, QTime(0, 0).addSecs(static_cast<int>(seconds))).toString(u"yyyy-MM-dd HH:mm:ss"_s);
}

// An old binary workbook (.xls) begins with the compound file signature.
bool isOldWorkbook(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.read(8) == QByteArray::fromHex("D0CF11E0A1B11AE1");
}

}  // namespace

Result<SheetRows> ReadXlsx(const QString& path, const Progress& progress)
{
    if (path.endsWith(u".xls"_s, Qt::CaseInsensitive) || isOldWorkbook(path))
        return Status::failure(kOldWorkbook);
    unzFile zip = unzOpen64(path.toUtf8().constData());
    if (!zip)
        return Status::failure(kNotASheet.arg(path));
    QByteArray strings, sheet, styles;
    const Workbook workbook = readWorkbook(zip);
    const Member stringsRead = readMember(zip, u"xl/sharedStrings.xml"_s, kMostSharedStringBytes, &strings);
    const Member sheetRead = readMember(zip, workbook.firstSheet, kMostSheetBytes, &sheet);
    // Without its styles a sheet is read all the same, its dates as numbers.
    const Member stylesRead = readMember(zip, u"xl/styles.xml"_s, kMostSmallMemberBytes, &styles);
    unzClose(zip);
    if (stringsRead == Member::TooLarge || sheetRead == Member::TooLarge)
        return Status::failure(kTooLarge.arg(path));
    if (stringsRead == Member::Broken || sheetRead != Member::Read)
        return Status::failure(kNotASheet.arg(path));
    bool stringsOk = true;
    const QStringList shared = stringsRead == Member::Read ? sharedStrings(strings, &stringsOk) : QStringList();
    if (!stringsOk)
        return Status::failure(kNotASheet.arg(path));
    const QList<bool> dates = stylesRead == Member::Read ? dateStyles(styles) : QList<bool>();

    SheetRows rows;
    QXmlStreamReader reader(sheet);
    QString type;
    bool dateCell = false;
    int row = -1, column = -1;
    bool inCell = false;
    qint64 rowsSeen = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == u"c"_s) {
            inCell = false;
            continue;
        }
        if (!reader.isStartElement())
            continue;
        if (reader.name() == u"row"_s) {
            if (++rowsSeen % 1000 == 0 && !Report(progress, reader.characterOffset(), sheet.size()))
                return Status::stopped();
            // A row without its number follows the one before.
            const QStringView r = reader.attributes().value(u"r"_s);
            row = r.isEmpty() ? row + 1 : rowOf(r);
            column = -1;
            if (row < 0)
                return Status::failure(kTooLarge.arg(path));
            continue;
        }
        if (reader.name() == u"c"_s) {
            const QStringView r = reader.attributes().value(u"r"_s);
            if (r.isEmpty()) {
                ++column;  // a cell without its reference follows the one before
            } else {
                column = columnOf(r);
                const int cellRow = rowOf(r);
                if (column < 0 || cellRow < 0)
                    return Status::failure(kTooLarge.arg(path));
                row = cellRow;
            }
            if (row < 0 || column >= kMostColumns)
                return Status::failure(kTooLarge.arg(path));
            type = reader.attributes().value(u"t"_s).toString();
            const int style = reader.attributes().value(u"s"_s).toInt();
            dateCell = (type.isEmpty() || type == u"n"_s) && dates.value(style);
            inCell = true;
            continue;
        }
        const bool value = reader.name() == u"v"_s;
        const bool inlineText = reader.name() == u"t"_s && type == u"inlineStr"_s;
        if (!inCell || (!value && !inlineText))
            continue;
        QString text = reader.readElementText(QXmlStreamReader::SkipChildElements);
        if (value && type == u"s"_s) {
            bool ok = false;
            const int index = text.toInt(&ok);
            if (!ok || index < 0 || index >= shared.size())
                return Status::failure(kNotASheet.arg(path));
            text = shared.at(index);
        } else if (value && dateCell) {
            if (const QString date = dateOfSerial(text, workbook.from1904); !date.isEmpty())
                text = date;
        } else if (value && (type.isEmpty() || type == u"n"_s)) {
            // The fewest digits that give the same number, never an exponent:
            // "98765.42999999999" is 98765.43, "1E-05" 0.00001.
            bool ok = false;
            const double number = QLocale::c().toDouble(text.trimmed(), &ok);
            if (ok && std::isfinite(number))
                text = QString::number(number, 'f', QLocale::FloatingPointShortest);
        }
        while (rows.size() <= row)
            rows.append(QStringList());
        QStringList& cells = rows[row];
        while (cells.size() <= column)
            cells.append(QString());
        cells[column] += text;  // an inline string's runs make one text
    }
    if (reader.hasError())
        return Status::failure(kNotASheet.arg(path));
    return rows;
}

// The workbook is made in a temporary file beside the target and put in its
// place only when it was written whole.
template <typename Content>
Status writeThrough(const QString& target, const Content& content, Status (*write)(const QString&, const Content&))
{
    OutputFile file(target);
    if (Status s = file.open(); !s)
        return s;
    if (Status s = write(file.path(), content); !s)
        return s;
    return file.commit();
}

Status WriteXlsx(const QString& path, const SheetRows& rows) { return writeThrough(path, rows, &writeRows); }

Status WriteXlsx(const QString& path, const Sheet& sheet) { return writeThrough(path, sheet, &writeSheet); }

}  // namespace kestrova
