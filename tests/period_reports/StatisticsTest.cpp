// The note statistics over the six note types and the criteria they take,
// the analyses of the journal per unit, handler, item and supplier, and
// the stock analysis's rows, on both engines; and the printed statistics.

#include "period_reports/Analyses.h"
#include "period_reports/NoteStatistics.h"
#include "stock/NotePosting.h"
#include "lists/QueryModel.h"
#include "support/EngineTest.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>
#include <optional>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

// Posts notes through the real poster into an engine's database, runs the statistics and analyses
// on what they left there, and compares each result row as one slash-joined string. The Statistics
// fixture holds the two items, a fixed clock and the helpers that post and query; Analyses extends
// it with a journal that its tests share. Control runs from the fixture's SetUp through post() to
// NotePoster, then through a query builder and a QueryModel back to strings. The printout test
// needs no database: it lays out rows built in memory and checks texts and positions on the page
// model.
const QString kRaw = u"原料库"_s;
const QString kDone = u"成品库"_s;
const QString kBolt = u"0010001"_s;
const QString kWasher = u"0010002"_s;

// Both items must exist before post() names them, so they are added here, after the base class has
// set up the database.
class Statistics : public test::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        test::AddItem(db(), {kBolt, u"螺栓"_s, u"盒"_s, 2});
        test::AddItem(db(), {kWasher, u"垫片"_s, u"片"_s, 1});
    }

    // One note with a single line. Summary and handler default to empty, so an entry may stop
    // after the price; one that needs a handler but no summary passes {} in between. A transfer
    // leaves the partner empty and a direct issue the warehouse.
    struct Post {
        NoteKind kind;
        QDate date;
        QString warehouse;
        QString partner;
        QString item;
        double quantity;
        double price;
        QString summary = {};
        QString handler = {};
    };
    // Every note gets 成品库 as its destination; it shows in the results for the transfer, which
    // moves its goods there. The line amount is derived here, so 10 at 2 is posted as 20. A failed
    // ASSERT leaves only this helper, not the test that called it: the remaining notes are still
    // posted, and later comparisons may fail as a consequence.
    void post(const Post& p)
    {
        NoteHeader h;
        h.date = p.date;
        h.warehouse = p.warehouse;
        h.destination = kDone;
        h.partner = p.partner;
        h.summary = p.summary;
        h.handler = p.handler;
        NamedValues others;
        // Only the receipt carries a brand, passed as an extra named value of the line; the other
        // kinds post with none.
        if (p.kind == NoteKind::StockIn)
            others = {{u"品牌"_s, u"华丰牌"_s}};
        auto number = NotePoster(db(), clock).post(
            p.kind, h, {{p.item, {}, {}, u"个"_s, p.price, p.quantity, p.quantity * p.price, {}, others}},
            u"管理员"_s);
        ASSERT_TRUE(number) << number.message().toStdString();
    }

    // The statistic's rows as "unit/item/warehouse/quantity/amount"; nothing when nothing runs.
    std::optional<QStringList> statistic(int type, QDate from, QDate to, const QString& warehouse = {},
                                         const QString& unit = {}, const QString& summary = {})
    {
        const auto query = NoteStatisticsQuery(db().dialect(), {type, from, to, warehouse, unit, summary});
        if (!query)
            return std::nullopt;
        // The same full column list serves all six types. A column that a type does not have reads
        // as empty text, which is why transfers start with a slash and direct issues have two
        // slashes in the middle.
        QueryModel model(StatisticsColumns());
        EXPECT_TRUE(model.open(db(), query->rows, query->order));
        EXPECT_TRUE(model.readToEnd());
        QStringList rows;
        for (int r = 0; r < model.rowCount(); ++r)
            rows << QStringList{model.text(r, u"部门名称"_s), model.text(r, u"物品编号"_s), model.text(r, u"仓库名称"_s),
                                QString::number(model.value(r, u"物品数量合计"_s).toDouble()),
                                QString::number(model.value(r, u"金额总计"_s).toDouble())}
                        .join(u'/');
        return rows;
    }

    // The columns depend on the analysis, so the shape of a row does too: ByItem has no leading
    // unit or handler. Only columns named by AnalysisTotals() are turned into plain numbers; an
    // item code must stay text, or 0010001 would lose its leading zeros.
    QStringList analysis(JournalAnalysis kind, QDate from, QDate to, const QString& criterion = {})
    {
        const AnalysisQuery query = JournalAnalysisQuery(db().dialect(), kind, from, to, criterion);
        const QStringList columns = AnalysisColumns(kind);
        QueryModel model(columns);
        EXPECT_TRUE(model.open(db(), query.rows, query.order));
        EXPECT_TRUE(model.readToEnd());
        QStringList rows;
        for (int r = 0; r < model.rowCount(); ++r) {
            QStringList cells;
            for (const QString& c : columns) {
                const QVariant v = model.value(r, c);
                cells << (AnalysisTotals().contains(c) ? QString::number(v.toDouble()) : v.toString());
            }
            rows << cells.join(u'/');
        }
        return rows;
    }

    // Stands still after the latest posted note, 1 June 2011, so that no result depends on the day
    // the tests run.
    FixedClock clock{QDateTime(QDate(2011, 6, 10), QTime(9, 0))};
};

TEST_P(Statistics, EveryNoteTypeWithTheCriteriaItTakes)
{
    const QDate may1(2011, 5, 1), may31(2011, 5, 31);
    // The data is chosen for the borders. Two washer receipts on 31 May must merge into one row of
    // 4 + 2 = 6, bolts arrive in two warehouses and from two suppliers, and the 100 bolts of 1
    // June must stay out of every May sum.
    for (const Post& p : std::initializer_list<Post>{
             {NoteKind::StockIn, {2011, 5, 1}, kRaw, u"华丰五金"_s, kBolt, 10, 2, u"P001"_s},
             {NoteKind::StockIn, {2011, 5, 3}, kDone, u"华丰五金"_s, kBolt, 5, 2, u"P001"_s},
             {NoteKind::StockIn, {2011, 5, 4}, kRaw, u"宏远"_s, kBolt, 3, 3, u"P002"_s},
             {NoteKind::StockIn, {2011, 5, 31}, kRaw, u"华丰五金"_s, kWasher, 4, 1},
             {NoteKind::StockIn, {2011, 5, 31}, kRaw, u"华丰五金"_s, kWasher, 2, 1},
             {NoteKind::StockIn, {2011, 6, 1}, kRaw, u"华丰五金"_s, kBolt, 100, 2},
             {NoteKind::StockOut, {2011, 5, 5}, kRaw, u"生产部"_s, kBolt, 2, 2, u"P001"_s},
             {NoteKind::StockOut, {2011, 5, 6}, kRaw, u"装配车间"_s, kBolt, 1, 2},
             {NoteKind::Transfer, {2011, 5, 7}, kRaw, {}, kBolt, 2, 2},
             {NoteKind::DirectIssue, {2011, 5, 8}, {}, u"装配车间"_s, kWasher, 6, 1},
             {NoteKind::DirectIssue, {2011, 5, 8}, {}, u"生产部"_s, kWasher, 1, 1},
             {NoteKind::ReturnToSupplier, {2011, 5, 9}, kRaw, u"华丰五金"_s, kBolt, 1, 2},
             {NoteKind::ReturnToStock, {2011, 5, 10}, kRaw, u"生产部"_s, kBolt, 1, 2, u"P001"_s},
         })
        post(p);

    // An empty optional, the expected value where the criteria must yield no query. It never
    // equals QStringList{}, so a case cannot pass by running and finding nothing.
    const std::optional<QStringList> nothing;
    // The type is the bare index that the query takes, 0 to 5, in the order of the groups below.
    // The expected lists also fix the row order: 原料库 comes before 成品库 and 华丰五金 before 宏远, which is
    // the order of their code points; by pinyin 成品库 would come first.
    const struct {
        const char* name;
        int type;
        QDate from, to;
        QString warehouse, unit, summary;
        std::optional<QStringList> want;
    } cases[] = {
        // 入库单: by warehouse, unit, item; the same item in two warehouses is two rows.
        {"stock-in, no criterion", 0, may1, may31, {}, {}, {},
         QStringList{u"华丰五金/0010001/原料库/10/20"_s, u"华丰五金/0010002/原料库/6/6"_s, u"宏远/0010001/原料库/3/9"_s,
                     u"华丰五金/0010001/成品库/5/10"_s}},
        {"stock-in, warehouse", 0, may1, may31, kRaw, {}, {},
         QStringList{u"华丰五金/0010001/原料库/10/20"_s, u"华丰五金/0010002/原料库/6/6"_s, u"宏远/0010001/原料库/3/9"_s}},
        {"stock-in, unit", 0, may1, may31, {}, u"华丰五金"_s, {},
         QStringList{u"华丰五金/0010001/原料库/10/20"_s, u"华丰五金/0010002/原料库/6/6"_s,
                     u"华丰五金/0010001/成品库/5/10"_s}},
        {"stock-in, warehouse and unit", 0, may1, may31, kDone, u"华丰五金"_s, {},
         QStringList{u"华丰五金/0010001/成品库/5/10"_s}},
        {"stock-in, summary", 0, may1, may31, {}, {}, u"P001"_s,
         QStringList{u"华丰五金/0010001/原料库/10/20"_s, u"华丰五金/0010001/成品库/5/10"_s}},
        {"stock-in, a blank warehouse is none", 0, may1, may31, u"  "_s, {}, {},
         QStringList{u"华丰五金/0010001/原料库/10/20"_s, u"华丰五金/0010002/原料库/6/6"_s, u"宏远/0010001/原料库/3/9"_s,
                     u"华丰五金/0010001/成品库/5/10"_s}},
        {"stock-in, summary and warehouse: nothing runs", 0, may1, may31, kRaw, {}, u"P001"_s, nothing},
        {"stock-in, summary and unit: nothing runs", 0, may1, may31, {}, u"宏远"_s, u"P002"_s, nothing},
        {"stock-in, both days included", 0, {2011, 5, 3}, {2011, 5, 4}, {}, {}, {},
         QStringList{u"宏远/0010001/原料库/3/9"_s, u"华丰五金/0010001/成品库/5/10"_s}},
        {"stock-in, the last day", 0, may31, may31, {}, {}, {}, QStringList{u"华丰五金/0010002/原料库/6/6"_s}},
        {"stock-in, days in the wrong order", 0, may31, may1, {}, {}, {}, QStringList{}},
        // 出库单.
        {"stock-out", 1, may1, may31, {}, {}, {},
         QStringList{u"生产部/0010001/原料库/2/4"_s, u"装配车间/0010001/原料库/1/2"_s}},
        {"stock-out, unit", 1, may1, may31, {}, u"装配车间"_s, {}, QStringList{u"装配车间/0010001/原料库/1/2"_s}},
        {"stock-out, summary", 1, may1, may31, {}, {}, u"P001"_s, QStringList{u"生产部/0010001/原料库/2/4"_s}},
        // 调拨单: no unit column; a unit is ignored.
        {"transfer", 2, may1, may31, {}, {}, {}, QStringList{u"/0010001/原料库/2/4"_s}},
        {"transfer, a unit alone is ignored", 2, may1, may31, {}, u"生产部"_s, {}, QStringList{u"/0010001/原料库/2/4"_s}},
        {"transfer, warehouse and unit: the warehouse only", 2, may1, may31, kRaw, u"生产部"_s, {},
         QStringList{u"/0010001/原料库/2/4"_s}},
        {"transfer, another warehouse", 2, may1, may31, kDone, {}, {}, QStringList{}},
        // 直拨单: by unit and item; no warehouse.
        {"direct issue", 3, may1, may31, {}, {}, {},
         QStringList{u"生产部/0010002//1/1"_s, u"装配车间/0010002//6/6"_s}},
        {"direct issue, unit", 3, may1, may31, {}, u"生产部"_s, {}, QStringList{u"生产部/0010002//1/1"_s}},
        // 入库退出单 and 出库退回单.
        {"return to supplier", 4, may1, may31, {}, {}, {}, QStringList{u"华丰五金/0010001/原料库/1/2"_s}},
        {"return to supplier, another unit", 4, may1, may31, {}, u"宏远"_s, {}, QStringList{}},
        {"return to stock", 5, may1, may31, {}, {}, {}, QStringList{u"生产部/0010001/原料库/1/2"_s}},
        {"return to stock, summary", 5, may1, may31, {}, {}, u"P001"_s, QStringList{u"生产部/0010001/原料库/1/2"_s}},
    };
    // The case name is printed on a failure, since the line number is the same for all of them.
    // EXPECT lets the remaining cases run.
    for (const auto& c : cases)
        EXPECT_EQ(statistic(c.type, c.from, c.to, c.warehouse, c.unit, c.summary), c.want) << c.name;
}

// Two units, two handlers; receipts, issues, returns (negative), a transfer
// and stock-take rows in May; a receipt in June.
class Analyses : public Statistics {
protected:
    void SetUp() override
    {
        Statistics::SetUp();
        // Every kind of journal row that the analyses treat differently occurs at least once, and
        // the handlers alternate so that one item is split between both. 31 May and 1 June each
        // have a single note, which lets the date limits be tested alone.
        for (const Post& p : std::initializer_list<Post>{
                 {NoteKind::StockIn, {2011, 5, 2}, kRaw, u"华丰五金"_s, kBolt, 10, 2, {}, u"张三"_s},
                 {NoteKind::StockIn, {2011, 5, 3}, kRaw, u"宏远"_s, kWasher, 20, 1, {}, u"李四"_s},
                 {NoteKind::StockOut, {2011, 5, 4}, kRaw, u"生产部"_s, kBolt, 4, 2, {}, u"张三"_s},
                 {NoteKind::ReturnToSupplier, {2011, 5, 5}, kRaw, u"华丰五金"_s, kBolt, 1, 2, {}, u"李四"_s},
                 {NoteKind::ReturnToStock, {2011, 5, 6}, kRaw, u"生产部"_s, kBolt, 1, 2, {}, u"张三"_s},
                 {NoteKind::Transfer, {2011, 5, 7}, kRaw, {}, kWasher, 5, 1, {}, u"李四"_s},
                 {NoteKind::StockTakeProfit, {2011, 5, 8}, kRaw, {}, kBolt, 0.5, 2, {}, u"张三"_s},
                 {NoteKind::StockTakeLoss, {2011, 5, 31}, kRaw, {}, kWasher, 1, 1, {}, u"李四"_s},
                 {NoteKind::StockIn, {2011, 6, 1}, kRaw, u"宏远"_s, kBolt, 7, 2, {}, u"李四"_s},
             })
            post(p);
    }
    const QDate may1{2011, 5, 1}, may31{2011, 5, 31};
};

TEST_P(Analyses, PerUnitHandlerItemAndSupplier)
{
    // The transfer's rows carry the source warehouse as their unit, the
    // stock-take's the fixed words; returns stay negative in their pair.
    const QStringList byUnit{u"华丰五金/0010001/螺栓/9/18/0/0"_s, u"原料库/0010002/垫片/5/5/5/5"_s,
                             u"宏远/0010002/垫片/20/20/0/0"_s,    u"生产部/0010001/螺栓/0/0/3/6"_s,
                             u"盘点/0010002/垫片/0/0/1/1"_s,      u"盘点仓库/0010001/螺栓/0.5/1/0/0"_s};
    EXPECT_EQ(analysis(JournalAnalysis::ByUnit, may1, may31), byUnit);
    EXPECT_EQ(analysis(JournalAnalysis::ByUnit, may1, may31, u"生产部"_s), QStringList{u"生产部/0010001/螺栓/0/0/3/6"_s});
    // Without a criterion the supplier analysis gives the very rows of the unit analysis,
    // departments and stock-take included; only a supplier's name narrows it.
    EXPECT_EQ(analysis(JournalAnalysis::BySupplier, may1, may31), byUnit);
    EXPECT_EQ(analysis(JournalAnalysis::BySupplier, may1, may31, u"华丰五金"_s),
              QStringList{u"华丰五金/0010001/螺栓/9/18/0/0"_s});
    EXPECT_TRUE(analysis(JournalAnalysis::BySupplier, may1, may31, u"无此单位"_s).isEmpty());

    // 张三 has 10 + 0.5 = 10.5 bolts in and 4 - 1 = 3 out. 李四 only returned a bolt to the supplier,
    // so his receipts are -1 and -2: a negative sum is kept, not dropped. The outer parentheses
    // are needed because the macro would otherwise split its arguments at the commas inside the
    // braces.
    EXPECT_EQ(analysis(JournalAnalysis::ByHandler, may1, may31),
              (QStringList{u"张三/0010001/螺栓/10.5/21/3/6"_s, u"李四/0010001/螺栓/-1/-2/0/0"_s,
                           u"李四/0010002/垫片/25/25/6/6"_s}));
    EXPECT_EQ(analysis(JournalAnalysis::ByHandler, may1, may31, u"李四"_s),
              (QStringList{u"李四/0010001/螺栓/-1/-2/0/0"_s, u"李四/0010002/垫片/25/25/6/6"_s}));

    // Adds up the handlers: bolts 10.5 - 1 = 9.5 in, washers 20 + 5 = 25 in and 5 + 1 = 6 out. The
    // transfer changes no total stock, yet it raises both sides by 5.
    EXPECT_EQ(analysis(JournalAnalysis::ByItem, may1, may31),
              (QStringList{u"0010001/螺栓/9.5/19/3/6"_s, u"0010002/垫片/25/25/6/6"_s}));
    // Both days included: June alone, then the last of May alone.
    EXPECT_EQ(analysis(JournalAnalysis::ByItem, {2011, 6, 1}, {2011, 6, 1}), QStringList{u"0010001/螺栓/7/14/0/0"_s});
    // The single note of that day is the stock-take loss of one washer, so the receipt pair is
    // zero but the row still appears.
    EXPECT_EQ(analysis(JournalAnalysis::ByItem, may31, may31), QStringList{u"0010002/垫片/0/0/1/1"_s});
    EXPECT_TRUE(analysis(JournalAnalysis::ByItem, {2012, 1, 1}, {2012, 1, 31}).isEmpty());
}

TEST_P(Analyses, TheStockAnalysisChartsAWarehousesCategory)
{
    // Each category is tied to one warehouse through 所在仓库. That link is what the warehouse's
    // category list at the end reads.
    ASSERT_TRUE(db().insert(u"物品类别"_s, {{u"物品分类编号"_s, u"001"_s}, {u"物品类别"_s, u"五金"_s}, {u"所在仓库"_s, kRaw}}));
    ASSERT_TRUE(db().insert(u"物品类别"_s, {{u"物品分类编号"_s, u"002"_s}, {u"物品类别"_s, u"电料"_s}, {u"所在仓库"_s, kDone}}));
    // Gives all stock rows the category 五金, whatever posting wrote there. The filter for 电料 in 成品库
    // must then find nothing, although that warehouse holds 5 washers.
    ASSERT_TRUE(db().exec(u"UPDATE 物品库存表 SET 物品类别 = '五金'"_s));
    // Takes a finished query, so that the same rendering serves the unfiltered and the filtered
    // form; the order is the constant that belongs to this analysis.
    const auto rows = [&](const ListQuery& query) {
        QueryModel model({u"物品编号"_s, u"仓库"_s, u"物品数量"_s});
        EXPECT_TRUE(model.open(db(), query, kStockAnalysisOrder));
        QStringList out;
        for (int r = 0; r < model.rowCount(); ++r)
            out << model.text(r, u"物品编号"_s) + u'/' + model.text(r, u"仓库"_s) + u'/' +
                       QString::number(model.value(r, u"物品数量"_s).toDouble());
        return out;
    };
    // Every stock row at opening; then 原料库's 五金 only.
    EXPECT_EQ(rows(StockAnalysisQuery(db().dialect())),
              (QStringList{u"0010001/原料库/13.5"_s, u"0010002/原料库/14"_s, u"0010002/成品库/5"_s}));
    EXPECT_EQ(rows(StockAnalysisQuery(db().dialect(), kRaw, u"五金"_s)),
              (QStringList{u"0010001/原料库/13.5"_s, u"0010002/原料库/14"_s}));
    EXPECT_TRUE(rows(StockAnalysisQuery(db().dialect(), kDone, u"电料"_s)).isEmpty());
    ListQuery kept = CategoriesOfWarehouseQuery(kRaw);
    // Narrows the list query to the category name, so that the result compares directly with a
    // list of names. The replacement edits kept.sql in place and relies on the query being written
    // with exactly SELECT *.
    auto categories = db().column(kept.sql.replace(u"SELECT *"_s, u"SELECT \"物品类别\""_s), kept.values);
    ASSERT_TRUE(categories);
    EXPECT_EQ(*categories, QStringList{u"五金"_s});
}

// A TEST_P runs only for fixtures that are instantiated, so each fixture needs its own line here,
// derived ones too.
KESTROVA_ON_EVERY_ENGINE(Statistics);
KESTROVA_ON_EVERY_ENGINE(Analyses);

// The printed statistics: the title, days, warehouse and summary given,
// every row with its unit price (0 without a quantity), the totals, and on
// every page who made it, the page and the company; at the places of the
// printed table (A4 landscape, margins 10 left and 25 top).
TEST(StatisticsPrintout, TheTableOfAStatistic)
{
    QList<QVariantMap> rows;
    // Item codes run from 0010000 to 0010029. Row 1 alone has no quantity but keeps its amount,
    // which forces the case of a price that cannot be divided out.
    for (int i = 0; i < 30; ++i)
        rows << QVariantMap{{u"部门名称"_s, u"华丰五金"_s},
                            {u"物品编号"_s, u"00100%1"_s.arg(i, 2, 10, QChar(u'0'))},
                            {u"物品名称"_s, u"螺栓"_s},
                            {u"物品单位"_s, u"盒"_s},
                            {u"物品数量合计"_s, i == 1 ? 0.0 : 4.0},
                            {u"金额总计"_s, 10.0},
                            {u"仓库名称"_s, kRaw}};
    const StatisticsPrint print{u"出库单统计表"_s, {2011, 5, 1}, {2011, 5, 31}, kRaw, u"P001"_s, u"张三"_s, u"星河机械厂"_s};
    const PageModel model = LayOutNoteStatistics(rows, print);
    EXPECT_EQ(model.name, u"TPrintCountNoteForm"_s);
    EXPECT_EQ(model.orientation, QPageLayout::Landscape);
    // 30 rows need 30 x 6.6 = 198 mm, more than the 180 mm of one page, so a second page must
    // follow. ASSERT stops here because the code below indexes pages[1].
    ASSERT_EQ(model.pages.size(), 2u) << "30 rows of 6.6 mm on 180 mm of a landscape page";
    // Returns the first item of that name, or null. The pointer leads into the page's own list, so
    // it is valid only as long as the model lives. Detail items repeat their names on each row and
    // are therefore collected by row further down.
    const auto find = [](const ReportPage& page, const QString& name) -> const PageItem* {
        for (const PageItem& i : page.items)
            if (i.name == name)
                return &i;
        return nullptr;
    };
    const ReportPage& first = model.pages[0];
    // Positions are given relative to the margins, as on the printed table; the loop adds 10 to
    // the left and 25 to the top. The title at 101.9 is thus expected at 111.9 on the page.
    const struct {
        const char* name;
        const char* text;
        double left, top;
    } title[] = {{"title", "出库单统计表", 101.9, 0},   {"摘  要：", "摘  要：", 6.6, 13.0},
                 {"summary", "P001", 22.0, 13.0},     {"至", "至", 123.0, 13.0},
                 {"to", "2011-05-31", 131.5, 13.0},   {"仓库：", "仓库：", 199.2, 13.0},
                 {"warehouse", "原料库", 211.9, 13.0}};
    for (const auto& t : title) {
        const PageItem* item = find(first, QString::fromUtf8(t.name));
        ASSERT_NE(item, nullptr) << t.name;
        EXPECT_EQ(item->text, QString::fromUtf8(t.text)) << t.name;
        EXPECT_NEAR(item->rect.left(), 10 + t.left, 1e-9) << t.name;
        EXPECT_NEAR(item->rect.top(), 25 + t.top, 1e-9) << t.name;
    }
    const PageItem* from = find(first, u"from"_s);
    ASSERT_NE(from, nullptr);
    EXPECT_EQ(from->text, u"2011-05-01"_s);
    // The start day is checked by its right edge, 129.3 mm on the page, just left of the word 至 at
    // 133. Its left edge is not fixed by this test.
    EXPECT_NEAR(from->rect.right(), 10 + 119.3, 1e-9);
    EXPECT_EQ(find(first, u"title"_s)->face.family, u"华文中宋"_s);
    EXPECT_EQ(find(first, u"title"_s)->face.points, 20);
    EXPECT_EQ(find(model.pages[1], u"title"_s), nullptr) << "the title band on the first page only";
    EXPECT_NE(find(model.pages[1], u"物品数量"_s), nullptr) << "the column header on every page";

    // Row 0: 4 for 10.00 at 2.5000; row 1 has no quantity: its price is 0.
    QHash<int, QHash<QString, const PageItem*>> detail;
    for (const PageItem& i : first.items)
        if (i.band == BandKind::Detail)
            detail[i.row][i.name] = &i;
    EXPECT_EQ(detail[0][u"物品数量合计"_s]->text, u"4.000"_s);
    EXPECT_EQ(detail[0][u"单价"_s]->text, u"2.5000"_s);
    // Numeric columns are checked at their right edge and the unit's name at its left.
    EXPECT_NEAR(detail[0][u"单价"_s]->rect.right(), 10 + 212.0, 1e-9);
    EXPECT_EQ(detail[0][u"金额总计"_s]->text, u"10.00"_s);
    EXPECT_NEAR(detail[0][u"金额总计"_s]->rect.right(), 10 + 244.2, 1e-9);
    EXPECT_EQ(detail[1][u"单价"_s]->text, u"0.0000"_s);
    EXPECT_EQ(detail[0][u"部门名称"_s]->text, u"华丰五金"_s);
    EXPECT_NEAR(detail[0][u"部门名称"_s]->rect.left(), 10 + 0.8, 1e-9);

    const ReportPage& last = model.pages[1];
    EXPECT_NE(find(last, u"总    计"_s), nullptr);
    // 29 rows of 4 make 116, as row 1 has none, while all 30 amounts of 10 count and make 300. The
    // totals are looked up on the last page and cover the rows of both pages.
    EXPECT_EQ(find(last, u"SUM(物品数量合计)"_s)->text, u"116.000"_s);
    EXPECT_EQ(find(last, u"SUM(金额总计)"_s)->text, u"300.00"_s);
    for (const ReportPage& page : model.pages) {
        // The label with the colon and the name without it are two separate items.
        EXPECT_NE(find(page, u"制表人："_s), nullptr);
        EXPECT_EQ(find(page, u"制表人"_s)->text, u"张三"_s);
        EXPECT_EQ(find(page, u"公司名称"_s)->text, u"星河机械厂"_s);
        EXPECT_NEAR(find(page, u"公司名称"_s)->rect.right(), 10 + 234.2, 1e-9);
    }
    EXPECT_EQ(find(last, u"PageNumber"_s)->text, u"【第2页】"_s);
    EXPECT_TRUE(LayOutNoteStatistics({}, print).pages.empty()) << "no rows, no page";
}

}  // namespace
}  // namespace kestrova
