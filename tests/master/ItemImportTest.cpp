// Items imported from a sheet: stored names skipped and told, every cell
// that cannot be stored named; saved all or nothing, numbered after the
// category's counter and its stored items.

#include "master/ItemImport.h"
#include "sheet/Xlsx.h"
#include "support/EngineTest.h"
#include "support/Fixtures.h"
#include "support/TempDir.h"

#include "store/Database.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

// Must agree with the category stored in SetUp. Item codes are its code followed by four digits,
// so the first one is 0010001.
const ImportTarget kHardware{u"001"_s, u"五金"_s, u"原料库"_s};

// Runs each import on a database whose one category has no items and no counter yet. The tests go
// in two steps as the program does: CheckImportSheet sorts the rows without saving, and SaveImport
// stores what it let through.
class ItemImport : public test::EngineTest {
protected:
    void SetUp() override
    {
        // Has to come first, because the category is stored through db().
        EngineTest::SetUp();
        ASSERT_TRUE(AddCategory(db(), u"001"_s, u"五金"_s, u"原料库"_s, {u"管理员"_s, {}}));
    }
    // Puts the title row in front, so the first data row is row 2 of the sheet. The row numbers in
    // messages count that way.
    static SheetRows sheet(std::initializer_list<QStringList> data)
    {
        SheetRows rows{kImportColumns};
        for (const QStringList& r : data)
            rows << r;
        return rows;
    }
    // Shows each item as "code name" sorted by code, so one comparison covers numbering and names.
    QStringList items()
    {
        return *db().column(u"SELECT 物品编号 || ' ' || 物品名称 FROM 物品资料表 ORDER BY 物品编号"_s);
    }
};

// A sheet written by another program imports exactly its rows.
TEST_P(ItemImport, ASheetOfAnotherProgram)
{
    test::TempDir dir;
    const QString path = dir.file(u"导入.xlsx"_s);
    QProcess p;
    // The delimiter py is needed: the column title ending in 全称)" would close a raw string without
    // one. No shell is involved, and the path reaches the script as sys.argv[1].
    p.start(u"/usr/bin/python3"_s, {u"-c"_s, uR"py(
import sys, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.title = "仓库资料"
ws.append(["物品名称及规格(物品全称)", "包装规格", "单位", "库存数量", "平均成本", "最高库存限额", "最低库存限额", "企业编码"])
ws.append(["六角螺栓 M8×30", "100个/盒", "盒", 12, 2.5, 100, 10.12345, "A01"])
ws.append(["垫片", None, "片", 0.5, None, None, None, None])
ws.append([None, None, None, None, None, None, None, None])
wb.save(sys.argv[1])
)py"_s, path});
    // Also fails when the interpreter could not be started, before the exit code is looked at.
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    auto read = ReadXlsx(path);
    ASSERT_TRUE(read) << read.message().toStdString();
    auto check = CheckImportSheet(db(), *read);
    ASSERT_TRUE(check);
    EXPECT_TRUE(check->problems.isEmpty()) << check->problems.join(u'\n').toStdString();
    ASSERT_EQ(check->rows.size(), 2u) << "the empty row is no data";
    auto saved = SaveImport(db(), kHardware, check->rows);
    ASSERT_TRUE(saved) << saved.message().toStdString();
    // With no counter and no stored items the numbers start at 0001.
    EXPECT_EQ(*saved, (QStringList{u"0010001"_s, u"0010002"_s}));
    EXPECT_EQ(items(), (QStringList{u"0010001 六角螺栓 M8×30"_s, u"0010002 垫片"_s}));
    Query stock(db(), u"SELECT * FROM 物品库存表 WHERE 物品编号 = '0010001'"_s);
    ASSERT_TRUE(stock.exec() && stock.next());
    EXPECT_EQ(stock.text(u"仓库"_s), u"原料库"_s);
    EXPECT_EQ(stock.text(u"物品类别"_s), u"五金"_s);
    // Two columns are stored under other names: 包装规格 as 物品型号, and 企业编码, below, as 代替品编号.
    EXPECT_EQ(stock.text(u"物品型号"_s), u"100个/盒"_s);
    EXPECT_EQ(stock.text(u"代替品编号"_s), u"A01"_s);
    EXPECT_DOUBLE_EQ(stock.number(u"物品数量"_s), 12);
    // The sheet gives an average cost and the stock keeps the total: 12 × 2.5 = 30.
    EXPECT_DOUBLE_EQ(stock.number(u"总成本"_s), 30);
    // 10.12345 is kept to three decimals.
    EXPECT_DOUBLE_EQ(stock.number(u"最低库存限额"_s), 10.123);
    EXPECT_EQ(db().scalar(u"SELECT 最后编号 FROM 物品类别"_s)->toString(), u"0002"_s);
}

// The rows leave out the title row, which the loop adds. The problems are compared as a whole
// list, so their number and order count too.
struct BadSheetCase {
    const char* name;
    std::vector<QStringList> rows;
    QStringList problems;
};

// One cell that cannot be stored stops the whole import, and every such
// cell is named by its row and column.
TEST_P(ItemImport, BadCellsImportNothing)
{
    test::AddItem(db(), {u"0019999"_s, u"已有物品"_s});
    // A comma is not a decimal point, and "nan" and "inf" are refused although many number parsers
    // take them. 1e400 is beyond a double; -1e300 fits one and is still refused. The row of a
    // stored name is skipped before its cells are read, so 很多 is not reported. 26 characters are
    // fewer than 50, so the length limit goes by bytes.
    const std::vector<BadSheetCase> cases = {
        {"a bad cell in row 5",
         {{u"甲"_s, {}, u"个"_s, u"1"_s}, {u"乙"_s, {}, u"个"_s, u"2"_s}, {u"丙"_s, {}, u"个"_s, u"3"_s},
          {u"丁"_s, {}, u"个"_s, u"3,5"_s}},
         {u"第5行第4列(库存数量): \"3,5\"不是有效的数字"_s}},
        {"no number, and cells beyond the numbers' range",
         {{u"甲"_s, {}, u"个"_s, u"nan"_s, u"inf"_s}, {{}, u"规格"_s, {}, {}, {}, u"1e400"_s, u"-1e300"_s}},
         {u"第2行第4列(库存数量): \"nan\"不是有效的数字"_s, u"第2行第5列(平均成本): \"inf\"不是有效的数字"_s,
          u"第3行第6列(最高库存限额): \"1e400\"不是有效的数字"_s,
          u"第3行第7列(最低库存限额): \"-1e300\"不是有效的数字"_s}},
        {"a stored name's row is not read",
         {{u"已有物品"_s, {}, u"个"_s, u"很多"_s}, {u"乙"_s, {}, u"个"_s, u"x"_s}},
         {u"第3行第4列(库存数量): \"x\"不是有效的数字"_s}},
        {"too long", {{QString(26, u'长')}}, {u"第2行第1列(物品名称及规格(物品全称)): \""_s + QString(26, u'长') + u"\"超过了50个字节"_s}},
    };
    for (const BadSheetCase& c : cases) {
        SCOPED_TRACE(c.name);
        SheetRows rows{kImportColumns};
        for (const QStringList& r : c.rows)
            rows << r;
        auto check = CheckImportSheet(db(), rows);
        ASSERT_TRUE(check);
        EXPECT_EQ(check->problems, c.problems);
        // Even the good rows are held back, so a caller cannot save part of a faulty sheet.
        EXPECT_TRUE(check->rows.empty());
    }
}

// A stored name is skipped with its message and takes no number; an empty
// name takes its number but is not saved; a name twice in the sheet is
// imported twice. With 最后编号 0041 by hand: 甲 0042, the empty name 0043,
// 甲 again 0044, 乙 0045.
TEST_P(ItemImport, StoredNamesSkippedEmptyNamesNumberedRepeatsImported)
{
    test::AddItem(db(), {u"0010041"_s, u"已有物品"_s});
    ASSERT_TRUE(db().exec(u"UPDATE 物品类别 SET 最后编号 = '0041'"_s));
    // Eight rows: two have a stored name, one of them with spaces around it that do not count; the
    // last two are empty and dropped; four remain. The row without a name but with other cells
    // filled stays among them.
    auto check = CheckImportSheet(db(), sheet({{u"已有物品"_s, {}, u"个"_s, u"1"_s},
                                               {u"甲"_s, {}, u"个"_s, u"1"_s},
                                               {{}, u"规格"_s, u"个"_s, u"2"_s},
                                               {u"甲"_s, {}, u"个"_s, u"3"_s},
                                               {u" 已有物品 "_s},
                                               {u"乙"_s, {}, u"个"_s, u"4"_s, u"1.5"_s},
                                               {},
                                               {{}, {}, {}}}));
    ASSERT_TRUE(check);
    EXPECT_TRUE(check->problems.isEmpty()) << check->problems.join(u'\n').toStdString();
    EXPECT_EQ(check->skipped, (QStringList{u"导入的Excel表中名称:=已有物品 的物品已存在于物品资料表中,不能导入!"_s,
                                           u"导入的Excel表中名称:=已有物品 的物品已存在于物品资料表中,不能导入!"_s}));
    ASSERT_EQ(check->rows.size(), 4u) << "the rows after the last used one are no data";
    auto saved = SaveImport(db(), kHardware, check->rows);
    ASSERT_TRUE(saved) << saved.message().toStdString();
    // 0010043 went to the row without a name and is left out of both the result and the table.
    EXPECT_EQ(*saved, (QStringList{u"0010042"_s, u"0010044"_s, u"0010045"_s}));
    EXPECT_EQ(items(), (QStringList{u"0010041 已有物品"_s, u"0010042 甲"_s, u"0010044 甲"_s, u"0010045 乙"_s}));
    // The stored item was added without a stock row, so these three come from the import.
    EXPECT_EQ(test::CountRows(db(), u"物品库存表"_s), 3);
    // The counter ends at the last number given out, not at the number of items saved.
    EXPECT_EQ(db().scalar(u"SELECT 最后编号 FROM 物品类别"_s)->toString(), u"0045"_s);
    // 4 × 1.5 = 6.
    EXPECT_DOUBLE_EQ(db().scalar(u"SELECT 总成本 FROM 物品库存表 WHERE 物品编号 = '0010045'"_s)->toDouble(), 6);
}

// Numbers follow the greater of the counter and the stored items; a
// category without enough numbers left takes nothing.
TEST_P(ItemImport, NumberingAfterTheCounterAndTheStoredItems)
{
    // No items are stored yet, so the counter alone decides: 42, 43 and 44 follow 41.
    ASSERT_TRUE(db().exec(u"UPDATE 物品类别 SET 最后编号 = '0041'"_s));
    auto check = CheckImportSheet(db(), sheet({{u"甲"_s}, {u"乙"_s}, {u"丙"_s}}));
    ASSERT_TRUE(check);
    auto saved = SaveImport(db(), kHardware, check->rows);
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, (QStringList{u"0010042"_s, u"0010043"_s, u"0010044"_s}));
    EXPECT_EQ(db().scalar(u"SELECT 最后编号 FROM 物品类别"_s)->toString(), u"0044"_s);

    // A counter behind the stored items (set back, or items added elsewhere).
    ASSERT_TRUE(db().exec(u"UPDATE 物品类别 SET 最后编号 = '0010'"_s));
    check = CheckImportSheet(db(), sheet({{u"丁"_s}}));
    ASSERT_TRUE(check);
    saved = SaveImport(db(), kHardware, check->rows);
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, QStringList{u"0010045"_s});

    // After 9998 there is just 9999 left. Two rows need two numbers, and the import is refused as
    // a whole instead of taking the first.
    test::AddItem(db(), {u"0019998"_s, u"末尾"_s});
    check = CheckImportSheet(db(), sheet({{u"戊"_s}, {u"己"_s}}));
    ASSERT_TRUE(check);
    const QStringList before = test::DumpDatabase(db());
    saved = SaveImport(db(), kHardware, check->rows);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.message(), u"物品类别五金的物品编号只剩1个,不能导入2个物品!"_s);
    EXPECT_EQ(test::DumpDatabase(db()), before);
}

// A save stopped midway, or meeting a name stored meanwhile, leaves nothing.
TEST_P(ItemImport, AStoppedSaveLeavesNothing)
{
    // More than a thousand rows, so that the stop below falls in the middle of the save.
    SheetRows rows{kImportColumns};
    for (int i = 0; i < 1200; ++i)
        rows << QStringList{u"物品%1"_s.arg(i), {}, u"个"_s, u"1"_s, u"2"_s};
    auto check = CheckImportSheet(db(), rows);
    ASSERT_TRUE(check);
    ASSERT_EQ(check->rows.size(), 1200u);
    const QStringList before = test::DumpDatabase(db());
    // The callback gets the rows done so far, and returning false ends the save. Rows already
    // written must then be taken back.
    auto stopped = SaveImport(db(), kHardware, check->rows, [](qint64 done, qint64) { return done < 1000; });
    ASSERT_FALSE(stopped);
    EXPECT_EQ(stopped.message(), kStoppedMessage);
    EXPECT_EQ(test::DumpDatabase(db()), before);

    // Stores the name between check and save, so the result of the check is out of date and
    // SaveImport has to look again. 物品0 is in row 2 of the sheet, after the title, so 物品7 is in
    // row 9.
    test::AddItem(db(), {u"0020001"_s, u"物品7"_s});
    auto met = SaveImport(db(), kHardware, check->rows);
    ASSERT_FALSE(met);
    EXPECT_EQ(met.message(), u"第9行: 物品名称\"物品7\"已存在于物品资料表中"_s);
    // The seven rows before the clash, 物品0 to 物品6, leave no stock behind either.
    EXPECT_EQ(test::CountRows(db(), u"物品库存表"_s), 0);
}

// The template is the title row; read back it holds no data rows.
TEST_P(ItemImport, TheTemplateRoundTrip)
{
    test::TempDir dir;
    const QString path = dir.file(u"模板.xlsx"_s);
    ASSERT_TRUE(WriteXlsx(path, {kImportColumns}));
    auto read = ReadXlsx(path);
    ASSERT_TRUE(read);
    // value(0) gives an empty row if nothing was read, which fails the comparison instead of
    // indexing past the end.
    EXPECT_EQ(read->value(0), kImportColumns);
    auto check = CheckImportSheet(db(), *read);
    ASSERT_TRUE(check);
    EXPECT_TRUE(check->rows.empty());
    EXPECT_TRUE(check->problems.isEmpty());
}

// Mutated copies of a valid sheet go the whole way: each is imported
// exactly as checked, or refused with a message and nothing written.
TEST_P(ItemImport, MutatedSheetsImportWholeOrNothing)
{
    test::TempDir dir;
    SheetRows rows{kImportColumns};
    for (int i = 0; i < 12; ++i)
        rows << QStringList{u"物品%1"_s.arg(i), u"M%1"_s.arg(i), u"个"_s, QString::number(i), u"2.5"_s};
    const QString valid = dir.file(u"valid.xlsx"_s);
    ASSERT_TRUE(WriteXlsx(valid, rows));
    QFile in(valid);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray original = in.readAll();
    // A fixed seed gives the same changes in each run, so a failing copy can be made again.
    QRandomGenerator random(1213);
    const QString copy = dir.file(u"copy.xlsx"_s);
    int imported = 0, refused = 0;
    for (int i = 0; i < 150; ++i) {
        // One to four changes per copy, depending on i. The XOR value lies between 1 and 255,
        // never 0, so each change alters the byte it hits.
        QByteArray bytes = original;
        for (int k = 0; k < 1 + i % 4; ++k)
            bytes[static_cast<qsizetype>(random.bounded(static_cast<int>(bytes.size())))] ^=
                static_cast<char>(1 + random.bounded(255));
        QFile out(copy);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        // Closed before reading, so that the bytes are out of the buffer and in the file.
        out.close();
        const QStringList before = test::DumpDatabase(db());
        const qlonglong items = test::CountRows(db(), u"物品资料表"_s);
        auto sheet = ReadXlsx(copy);
        // A copy that cannot be read becomes a failed check with the reader's status, so both
        // kinds of refusal go through the branch below.
        auto check = sheet ? CheckImportSheet(db(), *sheet) : Result<ImportCheck>(sheet.status());
        if (!check || !check->problems.isEmpty() || check->rows.empty()) {
            ++refused;
            // A failed check must say why. Otherwise the copy was turned down for its problems or
            // for having no rows, and nothing more is asked.
            EXPECT_TRUE(!check ? !check.message().isEmpty() : true);
            EXPECT_EQ(test::DumpDatabase(db()), before);
            continue;
        }
        auto saved = SaveImport(db(), kHardware, check->rows);
        // The save may still refuse rows that passed the check; then too nothing may be written.
        if (!saved) {
            ++refused;
            EXPECT_FALSE(saved.message().isEmpty());
            EXPECT_EQ(test::DumpDatabase(db()), before);
            continue;
        }
        ++imported;
        // Rows without a name are numbered but not saved, so just the named ones are expected in
        // the table and in the result.
        qsizetype named = 0;
        for (const ImportRow& r : check->rows)
            named += r.name.isEmpty() ? 0 : 1;
        EXPECT_EQ(test::CountRows(db(), u"物品资料表"_s), items + static_cast<qlonglong>(named));
        EXPECT_EQ(saved->size(), named);
        // The next copy meets these names as stored; start each from an empty category.
        ASSERT_TRUE(db().exec(u"DELETE FROM 物品资料表"_s));
        // The category's counter is not set back, so numbers go on rising from copy to copy: 150
        // copies of 12 names need 1800 of the 9999.
        ASSERT_TRUE(db().exec(u"DELETE FROM 物品库存表"_s));
    }
    // At least one copy has to be refused, or the changes would not have tested the refusal at
    // all. The sum then shows that each copy ended in exactly one of the two ways.
    EXPECT_GT(refused, 0);
    EXPECT_EQ(imported + refused, 150);
}

// Without this line the TEST_P bodies above would be compiled but not run.
KESTROVA_ON_EVERY_ENGINE(ItemImport);

}  // namespace
}  // namespace kestrova
