#include "sheet/Xlsx.h"

#include <QByteArray>
#include <QFile>
#include <optional>
#include <QXmlStreamReader>
#include <minizip/unzip.h>
#include <xlsxwriter.h>

using namespace Qt::StringLiterals;

namespace kestrova {

Status WriteXlsx(const QString& path, const SheetRows& rows)
{
    const QByteArray file = path.toUtf8();
    lxw_workbook* book = workbook_new(file.constData());
    if (!book)
        return Status::failure(u"无法建立文件 %1"_s.arg(path));
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c) {
            const QByteArray text = rows[r][c].toUtf8();
            if (!text.isEmpty())
                worksheet_write_string(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c), text.constData(),
                                       nullptr);
        }
    const lxw_error error = workbook_close(book);
    if (error != LXW_NO_ERROR)
        return Status::failure(u"%1: %2"_s.arg(path, QString::fromUtf8(lxw_strerror(error))));
    return Status::success();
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

// The member of the first worksheet, whatever its name: the workbook's
// first <sheet> and the target its relationship names.
QString firstSheetMember(unzFile zip)
{
    const QString fallback = u"xl/worksheets/sheet1.xml"_s;
    QByteArray workbook, relations;
    if (readMember(zip, u"xl/workbook.xml"_s, kMostSmallMemberBytes, &workbook) != Member::Read ||
        readMember(zip, u"xl/_rels/workbook.xml.rels"_s, kMostSmallMemberBytes, &relations) != Member::Read)
        return fallback;
    QString id;
    QXmlStreamReader book(workbook);
    while (!book.atEnd() && id.isEmpty()) {
        book.readNext();
        if (book.isStartElement() && book.name() == u"sheet"_s)
            for (const QXmlStreamAttribute& a : book.attributes())
                if (a.name() == u"id"_s)
                    id = a.value().toString();
    }
    if (id.isEmpty())
        return fallback;
    QXmlStreamReader rels(relations);
    while (!rels.atEnd()) {
        rels.readNext();
        if (rels.isStartElement() && rels.name() == u"Relationship"_s && rels.attributes().value(u"Id"_s) == id) {
            QString target = rels.attributes().value(u"Target"_s).toString();
            if (target.startsWith(u'/'))
                return target.mid(1);
            return target.isEmpty() ? fallback : u"xl/"_s + target;
        }
    }
    return fallback;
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
    QByteArray strings, sheet;
    const Member stringsRead = readMember(zip, u"xl/sharedStrings.xml"_s, kMostSharedStringBytes, &strings);
    const Member sheetRead = readMember(zip, firstSheetMember(zip), kMostSheetBytes, &sheet);
    unzClose(zip);
    if (stringsRead == Member::TooLarge || sheetRead == Member::TooLarge)
        return Status::failure(kTooLarge.arg(path));
    if (stringsRead == Member::Broken || sheetRead != Member::Read)
        return Status::failure(kNotASheet.arg(path));
    bool stringsOk = true;
    const QStringList shared = stringsRead == Member::Read ? sharedStrings(strings, &stringsOk) : QStringList();
    if (!stringsOk)
        return Status::failure(kNotASheet.arg(path));

    SheetRows rows;
    QXmlStreamReader reader(sheet);
    QString type;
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
                return Status::failure(kStoppedMessage);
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

}  // namespace kestrova
