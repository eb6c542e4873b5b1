/*
 * Stores notes in a test database, lays them out with LayOutNote and checks the resulting pages as
 * data: texts, their places and their page breaks. The NoteCase and LongNote tables drive the
 * parameterised tests, while the plain tests cover the delivery note, the source of the totals and
 * the refusals. A test writes through AddNote before it lays out, then reads the pages through the
 * fixture's finders. The print date is passed in as a constant, so no result depends on the day of
 * the run.
 */
#include "NoteFixture.h"
#include "print/NotePrint.h"
#include "values/StoredDate.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <map>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

using test::NoteTables;

const QString kCompany = u"华兴机械有限公司"_s;
const QDate kPrinted(2011, 5, 3);
// The three dates differ so that a field filled from the wrong date column shows up. They go into
// the tables in stored form and are expected in print as 2011-04-28 and the like.
const QString kDate = StoredDate(QDate(2011, 4, 28));
const QString kEarlier = StoredDate(QDate(2011, 4, 20));
const QString kLater = StoredDate(QDate(2011, 5, 10));
// The total of the sample lines as stored, and in words.
constexpr double kTotal = 22523.9064;
// 22523.9064 rounds to 22523.91, hence 玖角 and 壹分 at the end.
const QString kTotalWords = u"贰万贰仟伍佰贰拾叁元玖角壹分"_s;

struct NoteCase {
    // Becomes the last part of the gtest name, so it must be unique and made of letters, digits or
    // underscores.
    const char* id;
    PrintedNote note;
    NoteTables tables;
    QString number;
    // Column names and values of the header row without the number, which AddNote puts in itself.
    NamedValues header;
    QString title;
    // Each label with the text printed right after it, header and signatures.
    std::vector<std::pair<QString, QString>> pairs;
    // Of the three sample prices only this one reaches a thousand, so it alone shows whether the
    // price column groups its digits.
    QString price1250;  // how the line priced 1250.5 shows its price
};

// Keeps failure output to the id instead of a dump of the whole case.
void PrintTo(const NoteCase& c, std::ostream* os) { *os << c.id; }

const QString kPrice = u"1,250.500000"_s;
const QString kPriceUngrouped = u"1250.500000"_s;

// One entry for each note kind that is stored in the 物品 line columns. The header part uses column
// names and the pairs use printed labels, and the two often differ: on the stock-in note the
// column 审批人 is printed beside 质量验收人.
std::vector<NoteCase> stockNoteCases()
{
    // Labels are matched exactly, so their small differences matter: some end in an ASCII colon,
    // others in a full-width one, and 摘 要： has a space inside. The two outsourcing notes share
    // their header columns but not their use. The receipt prints 应收日期 as 日期, while the issue
    // prints 委托日期 there and puts 应收日期 beside 收货日期.
    return {
        {"StockIn", PrintedNote::StockIn, {u"入库单主表"_s, u"入库单编号"_s, u"入库单明细表"_s}, u"IL110428001"_s,
         {{u"入库日期"_s, kDate}, {u"交货单位"_s, u"华东五金"_s}, {u"摘要"_s, u"采购入库"_s},
          {u"收料仓库"_s, u"原料库"_s}, {u"总金额"_s, kTotal}, {u"制单人"_s, u"张三"_s}, {u"审批人"_s, u"王五"_s},
          {u"经办人"_s, u"李四"_s}, {u"入库类型"_s, u"材料入库"_s}},
         u"入库单"_s,
         {{u"交货单位："_s, u"华东五金"_s}, {u"入库日期："_s, u"2011-04-28"_s}, {u"入库单编号："_s, u"IL110428001"_s},
          {u"收料仓库："_s, u"原料库"_s}, {u"摘要："_s, u"采购入库"_s}, {u"入库类型："_s, u"材料入库"_s},
          {u"制单人："_s, u"张三"_s}, {u"经办人："_s, u"李四"_s}, {u"质量验收人："_s, u"王五"_s}},
         kPrice},
        {"StockOut", PrintedNote::StockOut, {u"出库单主表"_s, u"出库单编号"_s, u"出库单明细表"_s}, u"OL110428002"_s,
         {{u"出库日期"_s, kDate}, {u"领料部门"_s, u"装配车间"_s}, {u"摘要"_s, u"生产领料"_s},
          {u"出料仓库"_s, u"原料库"_s}, {u"总金额"_s, kTotal}, {u"制单人"_s, u"张三"_s}, {u"经办人"_s, u"李四"_s},
          {u"审核人"_s, u"王五"_s}, {u"出库类型"_s, u"生产领用"_s}},
         u"出库单"_s,
         {{u"领货单位："_s, u"装配车间"_s}, {u"出库日期："_s, u"2011-04-28"_s}, {u"出库单编号："_s, u"OL110428002"_s},
          {u"出货仓库："_s, u"原料库"_s}, {u"摘要："_s, u"生产领料"_s}, {u"出库类型："_s, u"生产领用"_s},
          {u"制单人："_s, u"张三"_s}, {u"经办人："_s, u"李四"_s}, {u"审核人："_s, u"王五"_s}},
         kPrice},
        {"Transfer", PrintedNote::Transfer, {u"调拨单主表"_s, u"调拨单编号"_s, u"调拨单明细表"_s}, u"PT110428003"_s,
         {{u"调拨日期"_s, kDate}, {u"调拨原因"_s, u"库存调整"_s}, {u"制单人"_s, u"张三"_s},
          {u"调出仓库"_s, u"原料库"_s}, {u"调入仓库"_s, u"成品库"_s}, {u"金额合计"_s, kTotal},
          {u"审批人"_s, u"王五"_s}, {u"经办人"_s, u"李四"_s}, {u"摘要"_s, u"月末调拨"_s}},
         u"调拨单"_s,
         {{u"调出仓库："_s, u"原料库"_s}, {u"日期："_s, u"2011-04-28"_s}, {u"调拨单编号："_s, u"PT110428003"_s},
          {u"调入仓库："_s, u"成品库"_s}, {u"摘要："_s, u"月末调拨"_s}, {u"调拨原因："_s, u"库存调整"_s},
          {u"制单人："_s, u"张三"_s}, {u"发货人："_s, u"李四"_s}, {u"审核人："_s, u"王五"_s}},
         kPrice},
        {"DirectIssue", PrintedNote::DirectIssue, {u"直拨单主表"_s, u"直拨单编号"_s, u"直拨单明细表"_s},
         u"PP110428004"_s,
         {{u"直拨日期"_s, kDate}, {u"摘要"_s, u"工地直供"_s}, {u"直拨原因"_s, u"急用"_s}, {u"制单人"_s, u"张三"_s},
          {u"领用部门"_s, u"工程部"_s}, {u"金额合计"_s, kTotal}, {u"审批人"_s, u"王五"_s}, {u"经办人"_s, u"李四"_s}},
         u"直拨单"_s,
         {{u"领用单位："_s, u"工程部"_s}, {u"日期："_s, u"2011-04-28"_s}, {u"直拨单编号："_s, u"PP110428004"_s},
          {u"摘 要："_s, u"工地直供"_s}, {u"直拨原因："_s, u"急用"_s}, {u"制单人:"_s, u"张三"_s},
          {u"经办人:"_s, u"李四"_s}, {u"审批人:"_s, u"王五"_s}},
         kPrice},
        {"ReturnToSupplier", PrintedNote::ReturnToSupplier,
         {u"入库退出单主表"_s, u"退出单编号"_s, u"入库退出单明细表"_s}, u"PO110428005"_s,
         {{u"返还单位"_s, u"华东五金"_s}, {u"摘要"_s, u"质量退货"_s}, {u"出料仓库"_s, u"原料库"_s},
          {u"退出日期"_s, kDate}, {u"目标单编号"_s, u"IL110401001"_s}, {u"总金额"_s, kTotal},
          {u"制单人"_s, u"张三"_s}, {u"经办人"_s, u"李四"_s}, {u"审核人"_s, u"王五"_s}},
         u"入库退出单"_s,
         {{u"返还单位："_s, u"华东五金"_s}, {u"日期："_s, u"2011-04-28"_s}, {u"退出单编号："_s, u"PO110428005"_s},
          {u"退出仓库："_s, u"原料库"_s}, {u"摘要："_s, u"质量退货"_s}, {u"对应入库单："_s, u"IL110401001"_s},
          {u"制单人:"_s, u"张三"_s}, {u"发货人:"_s, u"李四"_s}, {u"审核人:"_s, u"王五"_s}},
         kPriceUngrouped},
        {"ReturnToStock", PrintedNote::ReturnToStock, {u"出库退回单主表"_s, u"退货单编号"_s, u"出库退回单明细表"_s},
         u"PI110428006"_s,
         {{u"退货日期"_s, kDate}, {u"客户名称"_s, u"装配车间"_s}, {u"退货原因"_s, u"领多退回"_s},
          {u"退货金额"_s, kTotal}, {u"制单人"_s, u"张三"_s}, {u"经办人"_s, u"李四"_s}, {u"审核人"_s, u"王五"_s},
          {u"退货仓库"_s, u"原料库"_s}, {u"摘要"_s, u"余料退库"_s}},
         u"出库退回单"_s,
         {{u"退回单位："_s, u"装配车间"_s}, {u"日期："_s, u"2011-04-28"_s}, {u"退回单编号："_s, u"PI110428006"_s},
          {u"收料仓库："_s, u"原料库"_s}, {u"摘要："_s, u"余料退库"_s}, {u"退回原因："_s, u"领多退回"_s},
          {u"制单人："_s, u"张三"_s}, {u"经办人："_s, u"李四"_s}, {u"审核人："_s, u"王五"_s}},
         kPriceUngrouped},
        {"StockTake", PrintedNote::StockTake, {u"盘损盈单主表"_s, u"盘损盈单编号"_s, u"盘损盈单明细表"_s},
         u"PD110428007"_s,
         {{u"盘点日期"_s, kDate}, {u"摘要"_s, u"月末盘点"_s}, {u"盘点盈状态"_s, u"盘盈"_s},
          {u"盘盈损仓库"_s, u"原料库"_s}, {u"总金额"_s, kTotal}, {u"制单人"_s, u"张三"_s}, {u"经办人"_s, u"李四"_s},
          {u"审批人"_s, u"王五"_s}},
         u"盘盈损单"_s,
         {{u"日期："_s, u"2011-04-28"_s}, {u"盘盈损单编号："_s, u"PD110428007"_s}, {u"盘点仓库："_s, u"原料库"_s},
          {u"摘要："_s, u"月末盘点"_s}, {u"盘点类型："_s, u"盘盈"_s}, {u"制单人："_s, u"张三"_s},
          {u"经办人："_s, u"李四"_s}, {u"审核人："_s, u"王五"_s}},
         kPrice},
        {"OutsourcingReceipt", PrintedNote::OutsourcingReceipt,
         {u"委托加工入库单主表"_s, u"外委加工单编号"_s, u"委托加工入库单明细表"_s}, u"WI110428008"_s,
         {{u"摘要"_s, u"加工回库"_s}, {u"委托日期"_s, kEarlier}, {u"应收日期"_s, kDate},
          {u"委托公司"_s, u"精工机械厂"_s}, {u"金额合计"_s, kTotal}, {u"收料仓库"_s, u"成品库"_s},
          {u"出库仓库"_s, u"原料库"_s}, {u"制单人"_s, u"张三"_s}, {u"经办人"_s, u"李四"_s},
          {u"审核人"_s, u"王五"_s}},
         u"委外加工入库单"_s,
         {{u"委托单位："_s, u"精工机械厂"_s}, {u"日期："_s, u"2011-04-28"_s},
          {u"委外入库单编号："_s, u"WI110428008"_s}, {u"收料仓库："_s, u"成品库"_s}, {u"摘要："_s, u"加工回库"_s},
          {u"制单人："_s, u"张三"_s}, {u"收货人："_s, u"李四"_s}, {u"审核人："_s, u"王五"_s}},
         kPrice},
        {"OutsourcingIssue", PrintedNote::OutsourcingIssue,
         {u"委托加工单主表"_s, u"外委加工单编号"_s, u"委托加工单明细表"_s}, u"WO110428009"_s,
         {{u"摘要"_s, u"外发加工"_s}, {u"委托日期"_s, kEarlier}, {u"应收日期"_s, kLater},
          {u"委托公司"_s, u"精工机械厂"_s}, {u"金额合计"_s, kTotal}, {u"收料仓库"_s, u"成品库"_s},
          {u"出库仓库"_s, u"原料库"_s}, {u"制单人"_s, u"张三"_s}, {u"经办人"_s, u"李四"_s},
          {u"审核人"_s, u"王五"_s}},
         u"委外加工出库单"_s,
         {{u"委托单位："_s, u"精工机械厂"_s}, {u"日期："_s, u"2011-04-20"_s},
          {u"委外出库单编号："_s, u"WO110428009"_s}, {u"出货仓库："_s, u"原料库"_s}, {u"摘要："_s, u"外发加工"_s},
          {u"收货日期："_s, u"2011-05-10"_s}, {u"制单人："_s, u"张三"_s}, {u"发货人："_s, u"李四"_s},
          {u"审核人："_s, u"王五"_s}},
         kPrice},
    };
}

// The gtest parameter is taken by the note, so the engines are looped over inside the test.
class StockNoteLayout : public ::testing::TestWithParam<NoteCase> {};

// One page: the title and company, the header fields and signatures
// beside their labels, the lines of this note only in line-id order, the
// total of the lines and the words of the total passed.
TEST_P(StockNoteLayout, PrintsTheNoteOnOnePage)
{
    const NoteCase& c = GetParam();
    for (test::Engine engine : test::Engines()) {
        // Names the engine in each failure message, since a single test covers them all.
        SCOPED_TRACE(test::EngineName(engine));
        test::SchemaDatabase data(engine);
        Database& db = *data.db;
        test::SetCompanyName(db, kCompany);
        test::AddNote(db, c.tables, c.number, c.header, test::SampleLines());
        // A second note that must not leak in. Its number keeps the first eight characters, so
        // IL110428001 gets the neighbour IL110428999, and its two lines would change both the rows
        // and the sum if they were picked up.
        test::AddNote(db, c.tables, c.number.left(8) + u"999"_s, {}, test::ManyLines(2));

        auto print = LayOutNote(db, c.note, c.number, kTotal, kPrinted);
        // Must come before any use of `print->`. An error makes the result false and carries a
        // message, while a note that cannot be printed is a true result with a refusal text.
        ASSERT_TRUE(print) << print.message().toStdString();
        ASSERT_TRUE(print->refusal.isEmpty()) << print->refusal.toStdString();
        const PageModel& model = print->pages;
        ASSERT_EQ(model.pages.size(), 1u);
        const ReportPage& page = model.pages.front();

        const QStringList title = test::BandTexts(page, BandKind::Title);
        EXPECT_TRUE(title.contains(c.title));
        EXPECT_TRUE(title.contains(kCompany));
        // A missing label gives nullopt, which fails the comparison like a wrong value does.
        for (const auto& [label, value] : c.pairs)
            EXPECT_EQ(test::TextRightOf(page, label), value) << label.toStdString();

        // The rows stand in the order they were written, not by code. Quantities have three
        // decimals, prices six and amounts two, so 18669.9064 is expected as 18,669.91. The
        // missing packing is still an empty cell.
        const std::vector<QStringList> expected{
            {u"0030002"_s, u"六角螺栓M8×30"_s, u"盒/100"_s, u"盒"_s, u"12.500"_s, u"8.200000"_s, u"102.50"_s},
            {u"0010001"_s, u"不锈钢板"_s, u"1.5mm"_s, u"张"_s, u"1,234.500"_s, u"15.123456"_s, u"18,669.91"_s},
            {u"0020005"_s, u"油漆"_s, u""_s, u"桶"_s, u"3.000"_s, c.price1250, u"3,751.50"_s}};
        EXPECT_EQ(test::DetailRows(model), expected);

        // The words and the figure stand on the same line after one label: the nearest text is the
        // words, the rightmost the figure.
        EXPECT_EQ(test::TextRightOf(page, u"人民币(大写):"_s), kTotalWords);
        EXPECT_EQ(test::LastOnLineOf(page, u"人民币(大写):"_s), u"22,523.91"_s);
        EXPECT_TRUE(test::FindText(page, u"合  计："_s));
    }
}

// The ids replace gtest's running numbers, so a case can be filtered by its note kind.
INSTANTIATE_TEST_SUITE_P(Notes, StockNoteLayout, ::testing::ValuesIn(stockNoteCases()),
                         [](const auto& info) { return std::string(info.param.id); });

// The Delivery shape makes AddNote use the 商品 columns and store the barcode.
const NoteTables kDeliveryTables{u"销售单主表"_s, u"销售单编号"_s, u"销售单明细表"_s, test::LineShape::Delivery};

// The stored total of 22600 is deliberately not the 22523.9064 that the sample lines add up to.
// With equal values the test could not tell which of the two was printed.
void addDelivery(Database& db, const QString& number, const std::vector<test::NoteLine>& lines)
{
    test::AddNote(db, kDeliveryTables, number,
                  {{u"销售日期"_s, kDate}, {u"收货单位"_s, u"东方商贸"_s}, {u"摘要"_s, u"五月送货"_s},
                   {u"备注"_s, u"货到付款"_s}, {u"发货仓库"_s, u"成品库"_s}, {u"总金额"_s, 22600.0},
                   {u"制单人"_s, u"张三"_s}, {u"经办人"_s, u"李四"_s}, {u"审核人"_s, u"王五"_s}},
                  lines);
}

// The delivery note prints the header's 总金额 beside the words, not the
// sum of its lines.
TEST(DeliveryNoteLayout, PrintsTheNoteWithTheHeaderTotal)
{
    for (test::Engine engine : test::Engines()) {
        SCOPED_TRACE(test::EngineName(engine));
        test::SchemaDatabase data(engine);
        Database& db = *data.db;
        test::SetCompanyName(db, kCompany);
        addDelivery(db, u"XS110428010"_s, test::SampleLines());
        // Another delivery note, whose line must stay out of the rows below.
        test::AddNote(db, kDeliveryTables, u"XS110428011"_s, {}, test::ManyLines(1));

        auto print = LayOutNote(db, PrintedNote::Delivery, u"XS110428010"_s, 22600, kPrinted);
        ASSERT_TRUE(print) << print.message().toStdString();
        ASSERT_EQ(print->pages.pages.size(), 1u);
        const ReportPage& page = print->pages.pages.front();

        const QStringList title = test::BandTexts(page, BandKind::Title);
        EXPECT_TRUE(title.contains(u"送货单"_s));
        EXPECT_TRUE(title.contains(kCompany));
        // 22600.00 can only come from the header here or from the argument, not from the lines.
        // The date also shows that the stored form is turned into the printed one.
        const std::pair<QString, QString> pairs[] = {
            {u"编号："_s, u"XS110428010"_s}, {u"收货单位："_s, u"东方商贸"_s}, {u"摘要："_s, u"五月送货"_s},
            {u"日期："_s, u"2011-04-28"_s},  {u"备  注:"_s, u"货到付款"_s},   {u"送货人："_s, u"李四"_s},
            {u"制单人："_s, u"张三"_s},      {u"合计(小写)"_s, u"22600.00"_s}, {u"人民币(大写):"_s, u"贰万贰仟陆佰元整"_s}};
        for (const auto& [label, value] : pairs)
            EXPECT_EQ(test::TextRightOf(page, label), value) << label.toStdString();

        // Unlike the stock notes, the first column is the barcode, prices have four decimals
        // (15.123456 becomes 15.1235) and no number groups its thousands.
        const std::vector<QStringList> expected{
            {u"6901234567890"_s, u"六角螺栓M8×30"_s, u"盒/100"_s, u"盒"_s, u"12.500"_s, u"8.2000"_s, u"102.50"_s},
            {u"6901234567891"_s, u"不锈钢板"_s, u"1.5mm"_s, u"张"_s, u"1234.500"_s, u"15.1235"_s, u"18669.91"_s},
            {u"6901234567892"_s, u"油漆"_s, u""_s, u"桶"_s, u"3.000"_s, u"1250.5000"_s, u"3751.50"_s}};
        EXPECT_EQ(test::DetailRows(print->pages), expected);
    }
}

// The words come from the total the caller passes; the figure beside
// them is the sum of the printed lines.
TEST(NoteTotals, WordsFollowThePassedTotalAndTheFigureTheLines)
{
    test::SchemaDatabase data(test::Engine::Sqlite);
    const NoteTables tables{u"入库单主表"_s, u"入库单编号"_s, u"入库单明细表"_s};
    // The stored total is 100, the passed one -100 and the lines add up to 22523.9064. Three
    // different values show where each printed text comes from.
    test::AddNote(*data.db, tables, u"IL110428001"_s, {{u"总金额"_s, 100.0}}, test::SampleLines());
    auto print = LayOutNote(*data.db, PrintedNote::StockIn, u"IL110428001"_s, -100, kPrinted);
    ASSERT_TRUE(print);
    const ReportPage& page = print->pages.pages.front();
    EXPECT_EQ(test::TextRightOf(page, u"人民币(大写):"_s), u"负壹佰元整"_s);
    // The sum of the lines keeps its sign and size although the passed total is negative.
    EXPECT_EQ(test::LastOnLineOf(page, u"人民币(大写):"_s), u"22,523.91"_s);
    // No company row: the place stays empty.
    EXPECT_FALSE(test::FindText(page, kCompany));
}

// A note longer than a page: the lines flow on, every page starts with
// the column titles, the title band is on the first page only and the
// summary follows the last line.
struct LongNote {
    const char* id;
    PrintedNote note;
    NoteTables tables;
    QString number;
    QString title;
    // Marks the column header band on each page, and differs between the kinds: 物品编号 or 条形码.
    QString firstColumnTitle;
    // Tied to the height of the rows and bands: a change in the layout that moves the page breaks
    // may need another count here.
    int lines;  // enough for three pages
};

void PrintTo(const LongNote& c, std::ostream* os) { *os << c.id; }

class LongNoteLayout : public ::testing::TestWithParam<LongNote> {};

TEST_P(LongNoteLayout, FlowsOntoMorePagesWithTheColumnTitlesRepeated)
{
    const LongNote& c = GetParam();
    test::SchemaDatabase data(test::Engine::Sqlite);
    Database& db = *data.db;
    test::SetCompanyName(db, kCompany);
    const int kLines = c.lines;
    // The header has little in it because only the flow of the lines is checked.
    test::AddNote(db, c.tables, c.number, {{u"制单人"_s, u"张三"_s}}, test::ManyLines(kLines));

    // 4970 is the sum for 70 lines, 2 × (1 + … + 70). The words themselves are not compared in
    // this test, only the page their label is on.
    auto print = LayOutNote(db, c.note, c.number, 4970, kPrinted);
    ASSERT_TRUE(print);
    const PageModel& model = print->pages;
    // Three pages give a first, a middle and a last one, so the middle page shows that neither
    // title nor summary is repeated.
    ASSERT_EQ(model.pages.size(), 3u);

    std::vector<QStringList> rows = test::DetailRows(model);
    // Shows that no line is lost or doubled at a page break, and guards the indexing in the loop
    // below.
    ASSERT_EQ(rows.size(), std::size_t(kLines));
    const auto lines = test::ManyLines(kLines);
    // The list is searched for a whole text, so 物品1 does not match 物品10. Comparing by index also
    // proves that the order holds across pages.
    for (int i = 0; i < kLines; ++i)
        EXPECT_TRUE(rows[i].contains(lines[i].name)) << i;

    for (std::size_t p = 0; p < model.pages.size(); ++p) {
        const ReportPage& page = model.pages[p];
        SCOPED_TRACE(p);
        EXPECT_EQ(test::BandTexts(page, BandKind::Title).contains(c.title), p == 0);
        EXPECT_EQ(test::BandTexts(page, BandKind::ColumnHeader).count(c.firstColumnTitle), 1);
        EXPECT_EQ(test::FindText(page, u"人民币(大写):"_s) != nullptr, p + 1 == model.pages.size());
        // Column titles above the lines; nothing reaches into the bottom margin.
        const PageItem* columnTitle = test::FindText(page, c.firstColumnTitle);
        // Stops here if the title is missing, because the loop below reads its position.
        ASSERT_TRUE(columnTitle);
        for (const PageItem& item : page.items) {
            if (item.band == BandKind::Detail) {
                // Ruled lines keep their place in `line` and other items in `rect`, so the kind
                // decides which one is read.
                EXPECT_GT(item.kind == ItemKind::Line ? item.line.y1() : item.rect.top(), columnTitle->rect.top());
            }
            // The page height of 297 less the margin of 5 puts the limit at 292 for every item,
            // whatever its band.
            EXPECT_LE(std::max(item.rect.bottom(), item.line.y2()), 297.0 - 5.0);
        }
    }
    // Every page but the last is full: one more line would reach into the
    // bottom margin.
    for (std::size_t p = 0; p + 1 < model.pages.size(); ++p) {
        // Top of the highest text in each detail row. The map is ordered by row number, so its
        // first two entries are neighbouring rows.
        std::map<int, double> rowTop;
        double bottom = 0;
        for (const PageItem& item : model.pages[p].items) {
            if (item.band != BandKind::Detail)
                continue;
            // The count is needed because reading a new key through the map would create it with
            // 0, and the minimum would then stay 0. Since C++17 the right side is evaluated before
            // the left one inserts the key.
            if (item.kind == ItemKind::Text)
                rowTop[item.row] = rowTop.count(item.row) ? std::min(rowTop[item.row], item.rect.top()) : item.rect.top();
            // Either end of a ruled line may be the lower one, so both are looked at.
            bottom = std::max(bottom, item.kind == ItemKind::Line ? std::max(item.line.y1(), item.line.y2())
                                                                  : item.rect.bottom());
        }
        // The pitch needs two rows, and stepping past a single entry would read the end of the
        // map.
        ASSERT_GE(rowTop.size(), 2u);
        const double pitch = std::next(rowTop.begin())->second - rowTop.begin()->second;
        // With a pitch of 6, a page ending at 287 is full since 293 is over 292, but one ending at
        // 285 had room for another line and fails.
        EXPECT_GT(bottom + pitch, 297.0 - 5.0) << "page " << p;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Notes, LongNoteLayout,
    ::testing::Values(LongNote{"StockIn", PrintedNote::StockIn, {u"入库单主表"_s, u"入库单编号"_s, u"入库单明细表"_s},
                               u"IL110428001"_s, u"入库单"_s, u"物品编号"_s, 70},
                      LongNote{"Delivery", PrintedNote::Delivery, kDeliveryTables, u"XS110428010"_s, u"送货单"_s,
                               u"条形码"_s, 80}),
    [](const auto& info) { return std::string(info.param.id); });

// Nothing to print: a number without its header, or a note without lines.
TEST(NoteRefusals, AMissingNoteOrOneWithoutLinesIsNotLaidOut)
{
    test::SchemaDatabase data(test::Engine::Sqlite);
    Database& db = *data.db;
    const NoteTables tables{u"出库单主表"_s, u"出库单编号"_s, u"出库单明细表"_s};
    // An empty list of lines leaves a header that stands alone.
    test::AddNote(db, tables, u"OL110428001"_s, {{u"领料部门"_s, u"装配车间"_s}}, {});
    // Lines whose header is gone.
    ASSERT_TRUE(db.insert(u"出库单明细表"_s, {{u"出库单编号"_s, u"OL110428002"_s}, {u"物品编号"_s, u"0010001"_s}}));

    // An empty number and one of blanks are both expected to count as no choice. A number with no
    // header is repeated at the end of its text, even though lines for it exist.
    const struct {
        QString number;
        QString refusal;
    } cases[] = {{u"OL110428001"_s, kNoteWithoutLinesText},
                 {u"OL110428002"_s, kNoteNotFoundText + u"OL110428002"_s},
                 {QString(), kNoNoteChosenText},
                 {u"  "_s, kNoNoteChosenText}};
    for (const auto& c : cases) {
        auto print = LayOutNote(db, PrintedNote::StockOut, c.number, 0, kPrinted);
        // A refusal is not an error: the result is true, the text says why, and there are no
        // pages.
        ASSERT_TRUE(print);
        EXPECT_EQ(print->refusal, c.refusal);
        EXPECT_TRUE(print->pages.pages.empty());
    }
}

}  // namespace
}  // namespace kestrova
