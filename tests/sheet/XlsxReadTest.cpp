// Sheets written by other programs, and hostile files: every file is read
// or refused with a message, never a crash or a runaway.

#include "sheet/Xlsx.h"
#include "support/TempDir.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <minizip/zip.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

// Runs a Python script of Debian's interpreter with the arguments given.
void RunPython(const QString& script, const QStringList& arguments)
{
    // The ASSERT macros return from the function they stand in, so this helper must be void, and a
    // failure here doesn't stop the calling test. The caller goes on to ReadXlsx, which then fails
    // on the file that was never saved.
    QProcess p;
    p.start(u"/usr/bin/python3"_s, QStringList{u"-c"_s, script} + arguments);
    // False both when the interpreter could not be started and when it runs longer than 60
    // seconds, so a stuck script can't hang the suite.
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

// An archive of the members given, each deflated.
void WriteZip(const QString& path, const QList<std::pair<QByteArray, QByteArray>>& members)
{
    zipFile zip = zipOpen64(path.toUtf8().constData(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    // Members are stored in the order given, and nothing is added: a test that leaves out the
    // workbook or its relations gets an archive without them.
    for (const auto& [name, data] : members) {
        ASSERT_EQ(zipOpenNewFileInZip64(zip, name.constData(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                        Z_DEFAULT_COMPRESSION, 1),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zip, data.constData(), static_cast<unsigned>(data.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

// The sheet listed first points to rId7, not to the lower id, and the second one is called Sheet1.
// A reader that picks by id or by the usual name gets the wrong sheet.
const QByteArray kWorkbook =
    R"(<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)"
    R"(<sheet name="数据" sheetId="1" r:id="rId7"/><sheet name="Sheet1" sheetId="2" r:id="rId8"/></sheets></workbook>)";
// Listed in the opposite order to the sheets of the workbook, so the first sheet is found only by
// following its id: rId7 leads to worksheets/data.xml, relative to xl/.
const QByteArray kRelations =
    R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId8" Type="worksheet" Target="worksheets/sheet1.xml"/>)"
    R"(<Relationship Id="rId7" Type="worksheet" Target="worksheets/data.xml"/></Relationships>)";

// The rows go in as they are, without escaping or checking, which lets a test pass broken markup
// as well as valid cells.
QByteArray sheetXml(const QByteArray& rows)
{
    return R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
           "<sheetData>" +
           rows + "</sheetData></worksheet>";
}

// A sheet of openpyxl: shared strings, whole and decimal numbers, an empty
// cell, a second worksheet that is not read.
TEST(XlsxRead, ASheetWrittenByAnotherProgram)
{
    test::TempDir dir;
    const QString path = dir.file(u"库存.xlsx"_s);
    // With -c the script's own arguments start at sys.argv[1], here the path to save to.
    RunPython(uR"(
import sys, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.title = "库存资料"
ws.append(["物品名称", "包装规格", "单位", "库存数量", "平均成本"])
ws.append(["六角螺栓 M8×30", "100个/盒", "盒", 12, 2.5])
ws.append(["垫片", None, "片", 0.125, 1e-3])
other = wb.create_sheet("说明")
other["A1"] = "不读这一页"
wb.save(sys.argv[1])
)"_s,
              {path});
    auto rows = ReadXlsx(path);
    ASSERT_TRUE(rows) << rows.message().toStdString();
    ASSERT_EQ(rows->size(), 3);
    EXPECT_EQ(rows->at(0), (QStringList{u"物品名称"_s, u"包装规格"_s, u"单位"_s, u"库存数量"_s, u"平均成本"_s}));
    EXPECT_EQ(rows->at(1), (QStringList{u"六角螺栓 M8×30"_s, u"100个/盒"_s, u"盒"_s, u"12"_s, u"2.5"_s}));
    EXPECT_EQ(rows->at(2).value(0), u"垫片"_s);
    // The None cell must leave an empty place; were it skipped, the unit and the numbers after it
    // would move one column to the left.
    EXPECT_EQ(rows->at(2).value(1), QString());
    // Compared as numbers, since the file may spell 0.001 in another way, such as with an
    // exponent.
    EXPECT_EQ(rows->at(2).value(3).toDouble(), 0.125);
    EXPECT_EQ(rows->at(2).value(4).toDouble(), 0.001);
}

// The first worksheet of the workbook is read whatever its file is called;
// inline strings and cells without their reference take their places.
TEST(XlsxRead, TheFirstWorksheetWhateverItsName)
{
    test::TempDir dir;
    const QString path = dir.file(u"a.xlsx"_s);
    // sheet1.xml is a decoy holding 1. In data.xml the second cell has no reference and follows
    // A1, so it is B1; the second row has no number and follows row 1. C2 then needs two empty
    // cells before it.
    WriteZip(path, {{"xl/workbook.xml", kWorkbook},
                    {"xl/_rels/workbook.xml.rels", kRelations},
                    {"xl/worksheets/sheet1.xml", sheetXml(R"(<row r="1"><c r="A1"><v>1</v></c></row>)")},
                    {"xl/worksheets/data.xml",
                     sheetXml(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>钢板</t></is></c><c><v>3</v></c></row>)"
                              R"(<row><c r="C2"><v>4.5</v></c></row>)")}});
    auto rows = ReadXlsx(path);
    ASSERT_TRUE(rows) << rows.message().toStdString();
    ASSERT_EQ(rows->size(), 2);
    EXPECT_EQ(rows->at(0), (QStringList{u"钢板"_s, u"3"_s}));
    EXPECT_EQ(rows->at(1), (QStringList{QString(), QString(), u"4.5"_s}));
}

// Numbers under a date format, built-in or the workbook's own, are read as
// dates; a format whose letters are quoted text is no date; a workbook
// counting from 1904 is read on its count. Other numbers keep their value,
// in the fewest digits that give it, without exponent.
TEST(XlsxRead, NumbersAndDatesOfAnotherProgram)
{
    // A cell's s counts from 0 through cellXfs alone: 1 is format 14, 2 is 164, 3 is 165, 4 is 4
    // and 5 is 22. The xf under cellStyleXfs is there to be passed over; counting it would shift
    // each style by one. Format 165 has a d only inside the quoted " dozen".
    const QByteArray styles =
        R"(<?xml version="1.0"?><styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
        R"(<numFmts count="3"><numFmt numFmtId="164" formatCode="yyyy&quot;年&quot;m&quot;月&quot;d&quot;日&quot;"/>)"
        R"(<numFmt numFmtId="165" formatCode="0.00&quot; dozen&quot;"/>)"
        R"(<numFmt numFmtId="166" formatCode="[$-F400]h:mm:ss\ AM/PM"/></numFmts>)"
        R"(<cellStyleXfs count="1"><xf numFmtId="14"/></cellStyleXfs>)"
        R"(<cellXfs count="6"><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/><xf numFmtId="165"/>)"
        R"(<xf numFmtId="4"/><xf numFmtId="22"/></cellXfs></styleSheet>)";
    // E1 lies about a millisecond before midnight and has to round up to the next day, shown
    // without a time. G1 has a date style but is text, so its digits stay. H1 and I1 lie on both
    // sides of serial 60, the 29 February 1900 that spreadsheets count though it never existed: 59
    // is 28 February and 61 is 1 March.
    const QByteArray cells = R"(<row r="1"><c r="A1" s="1"><v>40666</v></c><c r="B1" s="2"><v>40666.5</v></c>)"
                             R"(<c r="C1" s="3"><v>40666</v></c><c r="D1" s="4"><v>1234.5</v></c>)"
                             R"(<c r="E1" s="5"><v>40666.99999999</v></c><c r="F1"><v>40666</v></c>)"
                             R"(<c r="G1" s="1" t="str"><v>40666</v></c><c r="H1" s="1"><v>59</v></c>)"
                             R"(<c r="I1" s="1"><v>61</v></c></row>)"
                             R"(<row r="2"><c r="A2"><v>98765.429999999993</v></c><c r="B2" s="4"><v>1E-05</v></c>)"
                             R"(<c r="C2" t="n"><v>1.5E+6</v></c><c r="D2" t="str"><v>1E-05</v></c></row>)";
    // The 1904 count starts 1462 days later, so 39204 here is the same day as 40666 in the other
    // workbook.
    const QByteArray book1904 =
        R"(<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
        R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><workbookPr date1904="1"/>)"
        R"(<sheets><sheet name="数据" sheetId="1" r:id="rId7"/></sheets></workbook>)";
    test::TempDir dir;
    const QString path = dir.file(u"dates.xlsx"_s);
    WriteZip(path, {{"xl/workbook.xml", kWorkbook},
                    {"xl/_rels/workbook.xml.rels", kRelations},
                    {"xl/styles.xml", styles},
                    {"xl/worksheets/data.xml", sheetXml(cells)}});
    auto rows = ReadXlsx(path);
    ASSERT_TRUE(rows) << rows.message().toStdString();
    EXPECT_EQ(rows->value(0), (QStringList{u"2011-05-03"_s, u"2011-05-03 12:00:00"_s, u"40666"_s, u"1234.5"_s,
                                           u"2011-05-04"_s, u"40666"_s, u"40666"_s, u"1900-02-28"_s,
                                           u"1900-03-01"_s}));
    // 98765.429999999993 is the same double as 98765.43, which is the shorter spelling. 1E-05 is
    // written out when it is a number and kept as it stands when the cell is text.
    EXPECT_EQ(rows->value(1), (QStringList{u"98765.43"_s, u"0.00001"_s, u"1500000"_s, u"1E-05"_s}));

    const QString from1904 = dir.file(u"1904.xlsx"_s);
    WriteZip(from1904, {{"xl/workbook.xml", book1904},
                        {"xl/_rels/workbook.xml.rels", kRelations},
                        {"xl/styles.xml", styles},
                        {"xl/worksheets/data.xml", sheetXml(R"(<row r="1"><c r="A1" s="1"><v>39204</v></c></row>)")}});
    rows = ReadXlsx(from1904);
    ASSERT_TRUE(rows) << rows.message().toStdString();
    EXPECT_EQ(rows->value(0), QStringList{u"2011-05-03"_s});
}

// An old binary workbook is refused with the format to save it as.
TEST(XlsxRead, AnOldWorkbookNamesTheFormatToSaveAs)
{
    test::TempDir dir;
    // Both files hold the same bytes, so the .xlsx name must not change the answer.
    for (const QString& name : {u"old.xls"_s, u"renamed.xlsx"_s}) {
        QFile f(dir.file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(504, '\0'));
        f.close();
        auto rows = ReadXlsx(dir.file(name));
        ASSERT_FALSE(rows);
        EXPECT_EQ(rows.message(), kOldWorkbook);
        EXPECT_TRUE(rows.message().contains(u".xlsx"_s));
    }
}

// A member that unpacks into more than a sheet may hold is not unpacked;
// a cell beyond a sheet's rows, and deep or endless markup, are refused or read.
TEST(XlsxRead, BombsAndMonstersAreRefused)
{
    test::TempDir dir;
    const QString bomb = dir.file(u"bomb.xlsx"_s);
    {
        zipFile zip = zipOpen64(bomb.toUtf8().constData(), APPEND_STATUS_CREATE);
        ASSERT_NE(zip, nullptr);
        ASSERT_EQ(zipOpenNewFileInZip64(zip, "xl/worksheets/sheet1.xml", nullptr, nullptr, 0, nullptr, 0, nullptr,
                                        Z_DEFLATED, 9, 1),
                  ZIP_OK);
        // Written in pieces of 1 MiB, so the test itself never holds the 600 MiB that the member
        // unpacks to.
        const QByteArray zeros(1 << 20, ' ');
        for (int i = 0; i < 600; ++i)
            ASSERT_EQ(zipWriteInFileInZip(zip, zeros.constData(), static_cast<unsigned>(zeros.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
        ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
    }
    EXPECT_LT(QFile(bomb).size(), 4 << 20) << "600 MB packed small";
    auto refused = ReadXlsx(bomb);
    ASSERT_FALSE(refused);
    // Blanks are no worksheet either, so a refusal alone would prove little; the message has to
    // speak of the size.
    EXPECT_TRUE(refused.message().contains(u"太大"_s)) << refused.message().toStdString();

    const QString far = dir.file(u"far.xlsx"_s);
    // The archive has no workbook part, but neither has the nested one below, which is read. It is
    // the row number, far above the format's 1048576 rows, that gets this file refused.
    WriteZip(far, {{"xl/worksheets/sheet1.xml", sheetXml(R"(<row r="9999999"><c r="A9999999"><v>1</v></c></row>)")}});
    EXPECT_FALSE(ReadXlsx(far));

    const QString deep = dir.file(u"deep.xlsx"_s);
    WriteZip(deep, {{"xl/worksheets/sheet1.xml",
                     sheetXml(QByteArray("<row r=\"1\"><c r=\"A1\"><v>") + QByteArray(200000, 'x') + "</v></c></row>" +
                              QByteArray(100000, '<') )}});
    auto broken = ReadXlsx(deep);
    EXPECT_FALSE(broken);
    EXPECT_FALSE(broken.message().isEmpty());

    // Elements nested a hundred thousand deep inside a cell: read without recursion.
    const QString nested = dir.file(u"nested.xlsx"_s);
    // The elements stand beside the t of the inline string, and the 7 sits in the innermost one.
    // Only the text of t belongs to the cell, so the 7 must not show up in it.
    QByteArray inner;
    for (int i = 0; i < 100000; ++i)
        inner += "<x>";
    inner += "7";
    for (int i = 0; i < 100000; ++i)
        inner += "</x>";
    WriteZip(nested, {{"xl/worksheets/sheet1.xml", sheetXml("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>深</t>" +
                                                             inner + "</is></c></row>")}});
    auto read = ReadXlsx(nested);
    ASSERT_TRUE(read) << read.message().toStdString();
    EXPECT_EQ(read->value(0).value(0), u"深"_s);
}

// Reading a long sheet reports how far it is, and stops when asked.
TEST(XlsxRead, ReadingReportsAndStops)
{
    test::TempDir dir;
    const QString path = dir.file(u"long.xlsx"_s);
    SheetRows rows;
    for (int i = 0; i < 3000; ++i)
        rows << QStringList{u"物品%1"_s.arg(i), QString::number(i)};
    ASSERT_TRUE(WriteXlsx(path, rows));
    int reports = 0;
    auto whole = ReadXlsx(path, [&reports](qint64 done, qint64 total) {
        ++reports;
        EXPECT_LE(done, total);
        return true;
    });
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->size(), 3000);
    // Three calls for 3000 rows: progress is reported at intervals, not per row. A change of the
    // interval changes this number.
    EXPECT_EQ(reports, 3);
    auto stopped = ReadXlsx(path, [](qint64, qint64) { return false; });
    ASSERT_FALSE(stopped);
    // A stop has its own fixed message, which tells it apart from a file that can't be read.
    EXPECT_EQ(stopped.message(), kStoppedMessage);
}

// A few thousand copies of a valid sheet with bytes flipped, cut short or
// repeated: each is read or refused with a message.
TEST(XlsxRead, MutatedCopiesAreReadOrRefused)
{
    test::TempDir dir;
    const QString valid = dir.file(u"valid.xlsx"_s);
    SheetRows rows{{u"物品名称"_s, u"包装规格"_s, u"单位"_s, u"库存数量"_s, u"平均成本"_s}};
    for (int i = 0; i < 40; ++i)
        rows << QStringList{u"物品%1"_s.arg(i), u"M%1"_s.arg(i), u"个"_s, QString::number(i), u"2.5"_s};
    ASSERT_TRUE(WriteXlsx(valid, rows));
    QFile in(valid);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray original = in.readAll();
    // The fixed seed gives the same draws on each run, so a failing copy can be made again. Adding
    // or removing a draw changes the copies after it.
    QRandomGenerator random(20261213);
    int read = 0, refused = 0;
    const QString copy = dir.file(u"copy.xlsx"_s);
    for (int i = 0; i < 3000; ++i) {
        QByteArray bytes = original;
        switch (i % 3) {
        case 0:  // bytes flipped
            // One to eight bytes are changed, for example four when i is 3. The mask runs from 1
            // to 255 and is never 0, which would leave the byte as it was.
            for (int k = 0; k < 1 + i % 8; ++k)
                bytes[static_cast<qsizetype>(random.bounded(static_cast<int>(bytes.size())))] ^=
                    static_cast<char>(1 + random.bounded(255));
            break;
        case 1:  // cut short
            // The new length is always below the old one and may be 0, so an empty file can occur
            // too.
            bytes.truncate(static_cast<qsizetype>(random.bounded(static_cast<int>(bytes.size()))));
            break;
        default: {  // a stretch repeated in place
            const int at = static_cast<int>(random.bounded(static_cast<int>(bytes.size())));
            // Between 0 and 199 bytes are repeated, fewer near the end of the file. A length of 0
            // leaves the copy intact.
            bytes.insert(at, bytes.mid(at, static_cast<qsizetype>(random.bounded(200))));
        }
        }
        // The same file is used for each copy. It must be truncated and closed before reading, or
        // bytes of a longer earlier copy or unwritten data would blur the result.
        QFile out(copy);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        out.close();
        auto result = ReadXlsx(copy);
        if (result) {
            ++read;
        } else {
            ++refused;
            EXPECT_FALSE(result.message().isEmpty());
        }
    }
    // Either outcome is right for a single copy; at least one refusal shows that the damage does
    // reach the reader.
    EXPECT_GT(refused, 0);
    EXPECT_EQ(read + refused, 3000);
}

}  // namespace
}  // namespace kestrova
