#include "sheet/Xlsx.h"

#include <QByteArray>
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

// One member of the zip archive, or null when it is not there.
std::optional<QByteArray> readMember(unzFile zip, const char* name)
{
    if (unzLocateFile(zip, name, 0) != UNZ_OK)
        return std::nullopt;
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        return std::nullopt;
    QByteArray data;
    char buffer[65536];
    int n = 0;
    while ((n = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0)
        data.append(buffer, n);
    unzCloseCurrentFile(zip);
    if (n < 0)
        return std::nullopt;
    return data;
}

// Column index of a cell reference such as "AB12".
int columnOf(QStringView reference)
{
    int column = 0;
    for (QChar c : reference) {
        if (c < u'A' || c > u'Z')
            break;
        column = column * 26 + (c.unicode() - u'A' + 1);
    }
    return column - 1;
}

int rowOf(QStringView reference)
{
    qsizetype i = 0;
    while (i < reference.size() && reference[i] >= u'A' && reference[i] <= u'Z')
        ++i;
    return reference.mid(i).toInt() - 1;
}

QStringList sharedStrings(const QByteArray& xml)
{
    QStringList strings;
    QXmlStreamReader reader(xml);
    QString current;
    bool inItem = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"si"_s) {
            inItem = true;
            current.clear();
        } else if (reader.isStartElement() && reader.name() == u"t"_s && inItem) {
            current += reader.readElementText();
        } else if (reader.isEndElement() && reader.name() == u"si"_s) {
            strings << current;
            inItem = false;
        }
    }
    return strings;
}

}  // namespace

Result<SheetRows> ReadXlsx(const QString& path)
{
    unzFile zip = unzOpen64(path.toUtf8().constData());
    if (!zip)
        return Status::failure(u"%1 不是电子表格文件"_s.arg(path));
    const auto strings = readMember(zip, "xl/sharedStrings.xml");
    const auto sheet = readMember(zip, "xl/worksheets/sheet1.xml");
    unzClose(zip);
    if (!sheet)
        return Status::failure(u"%1 中没有工作表"_s.arg(path));
    const QStringList shared = strings ? sharedStrings(*strings) : QStringList();

    SheetRows rows;
    QXmlStreamReader reader(*sheet);
    QString reference, type;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        if (reader.name() == u"c"_s) {
            reference = reader.attributes().value(u"r"_s).toString();
            type = reader.attributes().value(u"t"_s).toString();
            continue;
        }
        const bool value = reader.name() == u"v"_s;
        const bool inlineText = reader.name() == u"t"_s && type == u"inlineStr"_s;
        if (!value && !inlineText)
            continue;
        QString text = reader.readElementText();
        if (value && type == u"s"_s)
            text = shared.value(text.toInt());
        const int r = rowOf(reference);
        const int c = columnOf(reference);
        if (r < 0 || c < 0)
            continue;
        while (rows.size() <= r)
            rows.append(QStringList());
        while (rows[r].size() <= c)
            rows[r].append(QString());
        rows[r][c] = text;
    }
    if (reader.hasError())
        return Status::failure(u"%1: %2"_s.arg(path, reader.errorString()));
    return rows;
}

}  // namespace kestrova
