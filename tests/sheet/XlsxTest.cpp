#include "sheet/Xlsx.h"
#include "support/TempDir.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <minizip/unzip.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

TEST(Xlsx, WrittenCellsReadBackAsText)
{
    test::TempDir dir;
    const SheetRows rows{{u"物品编号"_s, u"物品名称"_s, u"数量"_s},
                         {u"0010001"_s, u"螺栓 M8 'A' & <B>"_s, u"12.500"_s},
                         {u"0010002"_s, u""_s, u"-3"_s},
                         {u"0010003"_s, u"一二三四五六七八九十"_s}};
    const QString path = dir.file(u"导出.xlsx"_s);
    ASSERT_TRUE(WriteXlsx(path, rows));
    auto back = ReadXlsx(path);
    ASSERT_TRUE(back) << back.message().toStdString();
    ASSERT_EQ(back->size(), 4);
    EXPECT_EQ(back->at(0), rows.at(0));
    EXPECT_EQ(back->at(1), rows.at(1));
    EXPECT_EQ(back->at(2).value(0), u"0010002"_s);
    EXPECT_EQ(back->at(2).value(1), QString());
    EXPECT_EQ(back->at(2).value(2), u"-3"_s);
    EXPECT_EQ(back->at(3).value(1), u"一二三四五六七八九十"_s);
}

// A member of the written archive.
QByteArray Member(const QString& path, const char* name)
{
    QByteArray data;
    unzFile zip = unzOpen64(path.toUtf8().constData());
    if (!zip)
        return data;
    if (unzLocateFile(zip, name, 0) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
        char buffer[65536];
        int n = 0;
        while ((n = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0)
            data.append(buffer, n);
        unzCloseCurrentFile(zip);
    }
    unzClose(zip);
    return data;
}

// A cell of the worksheet XML as stored: its type, style and value.
struct StoredCell {
    QString type;  // t="…": "" for a number
    int style = 0;
    QString value;  // <v>, the index of a shared string for "s"
};

// The worksheet and style parts of a written file, read as a spreadsheet
// program reads them.
struct WrittenSheet {
    explicit WrittenSheet(const QString& path)
    {
        QXmlStreamReader sheet(Member(path, "xl/worksheets/sheet1.xml"));
        QString at;
        while (!sheet.atEnd()) {
            sheet.readNext();
            if (!sheet.isStartElement())
                continue;
            const QXmlStreamAttributes a = sheet.attributes();
            if (sheet.name() == u"c"_s) {
                at = a.value(u"r"_s).toString();
                cells[at] = {a.value(u"t"_s).toString(), a.value(u"s"_s).toInt(), {}};
            } else if (sheet.name() == u"v"_s) {
                cells[at].value = sheet.readElementText();
            } else if (sheet.name() == u"pane"_s) {
                pane = {a.value(u"ySplit"_s).toString(), a.value(u"xSplit"_s).toString(),
                        a.value(u"topLeftCell"_s).toString(), a.value(u"state"_s).toString()};
            } else if (sheet.name() == u"col"_s) {
                widths[a.value(u"min"_s).toInt()] = a.value(u"width"_s).toDouble();
            }
        }
        EXPECT_FALSE(sheet.hasError()) << sheet.errorString().toStdString();

        QXmlStreamReader styles(Member(path, "xl/styles.xml"));
        QHash<int, QString> codes{{0, u"General"_s}, {14, u"m/d/yyyy"_s}, {22, u"m/d/yyyy h:mm"_s}};
        bool inFonts = false, inCellStyles = false;
        while (!styles.atEnd()) {
            styles.readNext();
            const QStringView name = styles.name();
            if (styles.isEndElement()) {
                inFonts = inFonts && name != u"fonts"_s;
                inCellStyles = inCellStyles && name != u"cellXfs"_s;
                continue;
            }
            if (!styles.isStartElement())
                continue;
            const QXmlStreamAttributes a = styles.attributes();
            if (name == u"numFmt"_s)
                codes[a.value(u"numFmtId"_s).toInt()] = a.value(u"formatCode"_s).toString();
            else if (name == u"fonts"_s)
                inFonts = true;
            else if (name == u"font"_s && inFonts)
                boldFonts << false;
            else if (name == u"b"_s && inFonts)
                boldFonts.last() = true;
            else if (name == u"cellXfs"_s)
                inCellStyles = true;
            else if (name == u"xf"_s && inCellStyles)
                styleList << std::pair{a.value(u"numFmtId"_s).toInt(), a.value(u"fontId"_s).toInt()};
        }
        EXPECT_FALSE(styles.hasError()) << styles.errorString().toStdString();
        for (auto& [format, font] : styleList)
            formatCodes << codes.value(format, u"?"_s);
    }
    QString format(const QString& cell) const { return formatCodes.value(cells.value(cell).style); }
    bool bold(const QString& cell) const { return boldFonts.value(styleList.value(cells.value(cell).style).second); }

    QHash<QString, StoredCell> cells;
    QStringList pane;
    QHash<int, double> widths;
    QList<std::pair<int, int>> styleList;  // numFmtId, fontId per cell style
    QStringList formatCodes;
    QList<bool> boldFonts;
};

// A typed sheet: numbers are numbers in the grid's pattern, rounded as the
// grid shows them; dates are date serials; codes and names stay text; the
// bold title row stays in view; widths follow the grid's pixels. Read back,
// the cells are text an import takes.
TEST(Xlsx, ATypedSheetHoldsNumbersDatesAndText)
{
    test::TempDir dir;
    using Kind = SheetColumn::Kind;
    Sheet sheet;
    sheet.columns = {{u"物品编号"_s, Kind::Text, {}, 70},
                     {u"物品名称"_s, Kind::Text, {}, 140},
                     {u"物品数量"_s, Kind::Number, u"#,##0.000"_s, 90},
                     {u"金额"_s, Kind::Number, u"##0.00"_s, 85},
                     {u"日期"_s, Kind::Date, {}, 80},
                     {u"单价"_s, Kind::Number, u"##0.###"_s, 0}};
    sheet.rows = {
        {u"0010001"_s, u"六角螺栓 M8×30"_s, 1234.5, 0.1 + 0.2, QDate(2011, 5, 3), 2.5},
        {u"0010002"_s, QVariant(), -98765.4321, 2.675, QDateTime(QDate(2011, 5, 3), QTime(9, 30)), 1.0 / 3},
        {u"13912345678"_s, u""_s, QVariant(), u"合计"_s, QDateTime(QDate(2011, 5, 4), QTime(0, 0)), qQNaN()},
    };
    const QString path = dir.file(u"导出.xlsx"_s);
    ASSERT_TRUE(WriteXlsx(path, sheet));
    const WrittenSheet written(path);

    // Titles: shared strings in bold; the panes frozen below row 1.
    for (const QString& cell : {u"A1"_s, u"C1"_s, u"F1"_s}) {
        EXPECT_EQ(written.cells.value(cell).type, u"s"_s) << cell.toStdString();
        EXPECT_TRUE(written.bold(cell)) << cell.toStdString();
    }
    EXPECT_FALSE(written.bold(u"A2"_s));
    EXPECT_EQ(written.pane, (QStringList{u"1"_s, QString(), u"A2"_s, u"frozen"_s}));

    // Numbers: no type (t="n" by default), the value rounded as the pattern shows it.
    const struct {
        const char* cell;
        const char* value;
        const char* format;
    } numbers[] = {{"C2", "1234.5", "#,##0.000"}, {"D2", "0.3", "0.00"},     {"C3", "-98765.432", "#,##0.000"},
                   {"D3", "2.68", "0.00"},        {"F2", "2.5", "General"}, {"F3", "0.333", "General"}};
    for (const auto& n : numbers) {
        const StoredCell cell = written.cells.value(QString::fromLatin1(n.cell));
        EXPECT_TRUE(cell.type.isEmpty()) << n.cell << " is stored as " << cell.type.toStdString();
        EXPECT_EQ(cell.value.toDouble(), QString::fromLatin1(n.value).toDouble()) << n.cell;
        EXPECT_EQ(written.format(QString::fromLatin1(n.cell)), QString::fromLatin1(n.format)) << n.cell;
    }
    // Dates: serials counted from 1899-12-30, with the time as a fraction of the day.
    EXPECT_TRUE(written.cells.value(u"E2"_s).type.isEmpty());
    EXPECT_EQ(written.cells.value(u"E2"_s).value.toDouble(), 40666);
    EXPECT_EQ(written.format(u"E2"_s), u"yyyy-mm-dd"_s);
    EXPECT_NEAR(written.cells.value(u"E3"_s).value.toDouble(), 40666 + 9.5 / 24, 1e-9);
    EXPECT_EQ(written.format(u"E3"_s), u"yyyy-mm-dd hh:mm:ss"_s);
    EXPECT_EQ(written.format(u"E4"_s), u"yyyy-mm-dd"_s) << "midnight is a date";
    // Text: codes and phone numbers stay text; blanks are no cells.
    for (const QString& cell : {u"A2"_s, u"A4"_s, u"B2"_s, u"D4"_s, u"F4"_s})
        EXPECT_EQ(written.cells.value(cell).type, u"s"_s) << cell.toStdString();
    for (const QString& cell : {u"B3"_s, u"B4"_s, u"C4"_s})
        EXPECT_FALSE(written.cells.contains(cell)) << cell.toStdString();
    // Widths: about a character per 7 pixels; a column without one keeps the default.
    EXPECT_NEAR(written.widths.value(1), 10, 1);
    EXPECT_NEAR(written.widths.value(2), 20, 1);
    EXPECT_NEAR(written.widths.value(3), 90 / 7.0, 1);
    EXPECT_FALSE(written.widths.contains(6));

    auto back = ReadXlsx(path);
    ASSERT_TRUE(back) << back.message().toStdString();
    ASSERT_EQ(back->size(), 4);
    EXPECT_EQ(back->at(0), (QStringList{u"物品编号"_s, u"物品名称"_s, u"物品数量"_s, u"金额"_s, u"日期"_s, u"单价"_s}));
    EXPECT_EQ(back->at(1), (QStringList{u"0010001"_s, u"六角螺栓 M8×30"_s, u"1234.5"_s, u"0.3"_s, u"2011-05-03"_s,
                                        u"2.5"_s}));
    EXPECT_EQ(back->at(2), (QStringList{u"0010002"_s, QString(), u"-98765.432"_s, u"2.68"_s, u"2011-05-03 09:30:00"_s,
                                        u"0.333"_s}));
    EXPECT_EQ(back->at(3), (QStringList{u"13912345678"_s, QString(), QString(), u"合计"_s, u"2011-05-04"_s,
                                        u"NAN"_s}));
}

// The spreadsheet format of each display pattern shows the rounded value
// as the grid does; optional decimals have none (a spreadsheet would show
// "12." for 12) and are shown in the general format.
TEST(Xlsx, NumberFormatsOfTheGridPatterns)
{
    const struct {
        const char* pattern;
        const char* format;
    } cases[] = {
        {"#,##0.00", "#,##0.00"},   {"#,##0.000", "#,##0.000"}, {"##0.00", "0.00"},     {"##0.000", "0.000"},
        {"#0.00", "0.00"},          {"0.00", "0.00"},           {"0", "0"},             {"0000", "0000"},
        {"###.00", "#.00"},         {"#,###", "#,##0"},         {"###", "0"},           {"0.00##", "0.00##"},
        {"##0.###", "General"},     {"#,###.###", "General"},   {"", "General"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpreadsheetNumberFormat(QString::fromLatin1(c.pattern)), QString::fromLatin1(c.format)) << c.pattern;
}

TEST(Xlsx, ANonSpreadsheetIsRefused)
{
    test::TempDir dir;
    QFile f(dir.file(u"x.xlsx"_s));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a zip");
    f.close();
    EXPECT_FALSE(ReadXlsx(dir.file(u"x.xlsx"_s)));
    EXPECT_FALSE(ReadXlsx(dir.file(u"missing.xlsx"_s)));
}

}  // namespace
}  // namespace kestrova
