// Outsourcing issue and receipt notes saved on both engines, with their
// stock and journal rows; the query and statistics statements; the
// processors' codes; the printed statistics.

#include "outsourcing/OutsourcingLists.h"
#include "outsourcing/Processors.h"
#include "stock/NotePosting.h"
#include "support/EngineTest.h"
#include "support/Fixtures.h"

#include "values/Clock.h"
#include "store/Database.h"
#include "values/StoredDate.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

// Posts notes through the fixture's post() and then reads the database back, so each check rests
// on stored rows rather than on what the poster returned. Every engine-bound test starts from the
// stock that SetUp lays down and from one fixed clock, which is why note numbers and stock levels
// can be written out as literals. The statistics and list queries are run through rows(), which
// flattens each record into one comparable string. The printout test at the end needs no database
// and feeds its own rows straight to the layout.
const QString kRaw = u"原料库"_s;
const QString kDone = u"成品库"_s;
const QString kSteel = u"0010001"_s;
const QString kPlater = u"精工电镀"_s;

class Outsourcing : public test::EngineTest {
protected:
    // The base SetUp has to run first, because db() is used right after it. The stock starts at 10
    // sheets in 原料库 and none in 成品库: an issue of 4 therefore leaves 6, an issue of 11 is refused,
    // and a receipt of 4 into 成品库 leaves 4.
    void SetUp() override
    {
        EngineTest::SetUp();
        test::AddItem(db(), {kSteel, u"钢板"_s, u"张"_s, 10});
        test::AddStockRow(db(), kRaw, kSteel, 10, 100, 10);
    }

    // Posts a note with a single line, so the header totals equal that line's quantity and amount:
    // 4 at 12.5 gives an amount of 50. Returns the new note's number, or the refusal message for
    // the tests that expect one.
    Result<QString> post(NoteKind kind, QDate date, const QString& warehouse, double quantity, double price,
                         const QString& handler = u"张三"_s, const QString& processor = kPlater)
    {
        NoteHeader h;
        h.date = date;
        h.warehouse = warehouse;
        h.partner = processor;
        h.summary = u"电镀"_s;
        h.handler = handler;
        h.maker = u"管理员"_s;
        h.quantityTotal = quantity;
        h.amountTotal = quantity * price;
        // Columns that belong to one kind of note travel in others as name and value. An issue
        // expects its goods ten days after its date, so 2011-05-02 gives 2011-05-12; a receipt
        // repeats its own date and its quantity.
        if (kind == NoteKind::OutsourcingIssue)
            h.others = {{u"应收日期"_s, StoredDate(date.addDays(10))}};
        else
            h.others = {{u"应收日期"_s, StoredDate(date)}, {u"应收数量"_s, quantity}, {u"实收数量"_s, quantity}};
        return NotePoster(db(), clock).post(kind, h, {{kSteel, u"钢板"_s, {}, u"张"_s, price, quantity, quantity * price, {}, {}}},
                                            u"管理员"_s);
    }
    QVariant value(const QString& sql, const QVariantList& values = {}) { return test::Scalar(db(), sql, values); }
    // Reads the columns by name, so the order of the statement's own select list does not matter.
    // Doubles go through QString::number, which turns 4.0 into "4" and keeps the expected strings
    // free of trailing zeros. Record order is kept, so a comparison also checks the statement's
    // sorting.
    QStringList rows(const OrderedQuery& query, const QStringList& columns)
    {
        const ListQuery whole = query.ordered();
        Query q(db(), whole.sql);
        EXPECT_TRUE(q.exec(whole.values));
        QStringList out;
        while (q.next()) {
            QStringList cells;
            for (const QString& c : columns) {
                const QVariant v = q.value(c);
                cells << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble()) : v.toString());
            }
            out << cells.join(u'/');
        }
        return out;
    }

    // Note numbers take their day from this clock and not from the note's date: a note dated
    // 2011-05-02 is still numbered WO110503001.
    const FixedClock clock{QDateTime(QDate(2011, 5, 3), QTime(9, 30))};
};

// One kind of note with what it must leave behind. The table and column names are plain UTF-8
// literals, converted with fromUtf8 before they are joined into SQL.
struct SaveCase {
    const char* name;
    NoteKind kind;
    const char* header;
    const char* warehouseColumn;
    QString business;
    double in, out;  // journal quantities
    QString warehouse;
    double stockAfter;
    QString log;
};

// Each note writes its header, a line, the stock and a journal row named
// for the processor, and its log row.
TEST_P(Outsourcing, SavesMoveStockAndNameTheProcessor)
{
    const SaveCase cases[] = {
        {"issue", NoteKind::OutsourcingIssue, "委托加工单主表", "出库仓库", u"外委加工出库"_s, 0, 4, kRaw, 6,
         u"保存委外出库单,编号是:WO110503001"_s},
        {"receipt", NoteKind::OutsourcingReceipt, "委托加工入库单主表", "收料仓库", u"委托物品入库"_s, 4, 0, kDone, 4,
         u"保存委外入库单,编号是:WI110503001"_s},
    };
    // Both cases run in the same database. Each kind has its own header table, so the SELECTs
    // without a WHERE find just the one header written in that round.
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString warehouse = c.kind == NoteKind::OutsourcingIssue ? kRaw : kDone;
        auto saved = post(c.kind, {2011, 5, 2}, warehouse, 4, 12.5);
        ASSERT_TRUE(saved) << saved.message().toStdString();
        const QString header = QString::fromUtf8(c.header);
        EXPECT_EQ(value(u"SELECT 委托公司 FROM "_s + header).toString(), kPlater);
        EXPECT_EQ(value(u"SELECT 备注 FROM "_s + header).toString(), u"电镀"_s) << "备注 holds the 摘要";
        EXPECT_EQ(value(u"SELECT "_s + QString::fromUtf8(c.warehouseColumn) + u" FROM "_s + header).toString(), warehouse);
        EXPECT_DOUBLE_EQ(value(u"SELECT 委托数量 FROM "_s + header).toDouble(), 4);
        EXPECT_DOUBLE_EQ(value(u"SELECT 金额合计 FROM "_s + header).toDouble(), 50);
        // The journal row is looked up by the number that post() returned, which also proves that
        // header and journal share it.
        Query j(db(), u"SELECT * FROM 业务流水 WHERE 单据编号 = ?"_s);
        ASSERT_TRUE(j.exec({*saved}));
        ASSERT_TRUE(j.next());
        EXPECT_EQ(j.text(u"业务名称"_s), c.business);
        EXPECT_EQ(j.text(u"部门"_s), kPlater);
        EXPECT_EQ(j.text(u"仓库"_s), warehouse);
        EXPECT_EQ(j.text(u"单据来源"_s), NoteTypeOf(c.kind).source);
        EXPECT_DOUBLE_EQ(j.number(u"入库数量"_s), c.in);
        EXPECT_DOUBLE_EQ(j.number(u"出库数量"_s), c.out);
        // The issue takes 4 from the opening 10 and leaves 6; the receipt puts 4 into a warehouse
        // that held none.
        EXPECT_DOUBLE_EQ(test::ReadStockRow(db(), warehouse, kSteel).quantity, c.stockAfter);
        EXPECT_EQ(test::CountRows(db(), u"操作流水表"_s, u"业务内容 = ?"_s, {c.log}), 1);
    }
    // The receipt's three quantity columns hold the total; its 应收日期 is its own date.
    EXPECT_DOUBLE_EQ(value(u"SELECT 应收数量 FROM 委托加工入库单主表"_s).toDouble(), 4);
    EXPECT_DOUBLE_EQ(value(u"SELECT 实收数量 FROM 委托加工入库单主表"_s).toDouble(), 4);
    EXPECT_EQ(FromStored(value(u"SELECT 应收日期 FROM 委托加工入库单主表"_s)).date(), QDate(2011, 5, 2));
    EXPECT_EQ(FromStored(value(u"SELECT 应收日期 FROM 委托加工单主表"_s)).date(), QDate(2011, 5, 12));
}

// The issue checks the stock inside its transaction; a receipt refuses a
// negative price and takes a price of 0.
TEST_P(Outsourcing, RefusalsWriteNothing)
{
    // Comparing dumps taken before and after both refusals catches a stray row in whatever table
    // the dump covers, not just in the note tables. The accepted note with price 0 has to come
    // after the comparison, since it does write.
    const QStringList before = test::DumpDatabase(db());
    // One more than the 10 sheets in stock.
    auto above = post(NoteKind::OutsourcingIssue, {2011, 5, 2}, kRaw, 11, 10);
    ASSERT_FALSE(above);
    EXPECT_EQ(above.message(), u"您的委外出库单中有一项物品出库数量大于库存数量, 不能保存!"_s);
    auto negative = post(NoteKind::OutsourcingReceipt, {2011, 5, 2}, kDone, 2, -1);
    ASSERT_FALSE(negative);
    EXPECT_EQ(negative.message(), u"您的委外入库单中有一项物品单价为负数, 请修改后再进行保存!"_s);
    EXPECT_EQ(test::DumpDatabase(db()), before);
    // Price 0 is the lower bound that still saves: the stock gains 2 sheets and its cost stays 0.
    ASSERT_TRUE(post(NoteKind::OutsourcingReceipt, {2011, 5, 2}, kDone, 2, 0));
    EXPECT_DOUBLE_EQ(test::ReadStockRow(db(), kDone, kSteel).quantity, 2);
    EXPECT_DOUBLE_EQ(test::ReadStockRow(db(), kDone, kSteel).cost, 0);
}

// One set of criteria and the rows it must give, in order. The criteria are filled as first day,
// last day, processor, handler, and an empty one does not filter.
struct StatisticsCase {
    const char* name;
    OutsourcingCriteria criteria;
    QStringList rows;  // item/handler/processor/out/outAmount/in/inAmount/warehouse
};

// The view has one row per line of both notes; the statistics sum them per
// item, handler, processor and warehouse.
TEST_P(Outsourcing, StatisticsOfIssuesAndReceipts)
{
    // The issues take 4 + 1 + 1 = 6 sheets, within the opening 10. The March issue shares item,
    // handler, processor and warehouse with the first one, so a wrong lower bound would show as
    // 5/50 instead of 4/40. The issue of 04-30 lies on the last day and must be counted.
    ASSERT_TRUE(post(NoteKind::OutsourcingIssue, {2011, 4, 10}, kRaw, 4, 10));
    ASSERT_TRUE(post(NoteKind::OutsourcingReceipt, {2011, 4, 20}, kDone, 3, 15));
    ASSERT_TRUE(post(NoteKind::OutsourcingIssue, {2011, 4, 30}, kRaw, 1, 10, u"李四"_s, u"华南热处理"_s));
    ASSERT_TRUE(post(NoteKind::OutsourcingIssue, {2011, 3, 31}, kRaw, 1, 10));  // before the days
    const QDate from(2011, 4, 1), to(2011, 4, 30);
    const StatisticsCase cases[] = {
        {"every row",
         {from, to},
         {u"0010001/张三/精工电镀/4/40/0/0/原料库"_s, u"0010001/李四/华南热处理/1/10/0/0/原料库"_s,
          u"0010001/张三/精工电镀/0/0/3/45/成品库"_s}},
        {"one processor",
         {from, to, kPlater},
         {u"0010001/张三/精工电镀/4/40/0/0/原料库"_s, u"0010001/张三/精工电镀/0/0/3/45/成品库"_s}},
        {"one handler", {from, to, {}, u"李四"_s}, {u"0010001/李四/华南热处理/1/10/0/0/原料库"_s}},
        {"the last day alone", {to, to}, {u"0010001/李四/华南热处理/1/10/0/0/原料库"_s}},
    };
    const QStringList columns{u"物品编号"_s, u"经办人"_s, u"委托公司"_s, u"出库数量"_s,
                              u"出库金额"_s, u"入库数量"_s, u"入库金额"_s, u"仓库"_s};
    for (const StatisticsCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto query = OutsourcingStatisticsQuery(db().dialect(), c.criteria);
        ASSERT_TRUE(query);
        EXPECT_EQ(rows(*query, columns), c.rows);
    }
    // A processor and a handler together are refused: no statement is built at all. The issue list
    // below follows the same rule.
    EXPECT_FALSE(OutsourcingStatisticsQuery(db().dialect(), {from, to, kPlater, u"张三"_s}));

    // The query: issues by their date, receipts by 应收日期, their own date.
    const auto issues = OutsourcingIssuesQuery(db().dialect(), {from, to, kPlater});
    // The same day at both ends must still find the receipt of that day, so both bounds are
    // inclusive.
    const auto receipts = OutsourcingReceiptsQuery(db().dialect(), {{2011, 4, 20}, {2011, 4, 20}});
    ASSERT_TRUE(issues && receipts);
    EXPECT_EQ(rows(*issues, {u"外委加工单编号"_s, u"委托公司"_s}), QStringList{u"WO110503001/精工电镀"_s});
    EXPECT_EQ(rows(*receipts, {u"外委加工单编号"_s, u"实收数量"_s}), QStringList{u"WI110503001/3"_s});
    EXPECT_FALSE(OutsourcingIssuesQuery(db().dialect(), {from, to, kPlater, u"张三"_s}));
}

// Processor codes follow the greatest stored one, are made at saving and
// never repeat; only the processor window's 保存 writes the log.
TEST_P(Outsourcing, ProcessorCodes)
{
    const Actor who{u"管理员"_s, clock.now()};
    EXPECT_EQ(*NextProcessorCode(db()), u"001"_s);
    // Eleven rows take the codes past 009, so the next one shows that counting goes on by number
    // and keeps three digits. The final false leaves the log untouched, as the count of 0
    // confirms.
    for (int i = 1; i <= 11; ++i)
        ASSERT_TRUE(AddProcessor(db(), {{u"公司名称"_s, u"公司%1"_s.arg(i)}}, who, false));
    EXPECT_EQ(*NextProcessorCode(db()), u"012"_s);
    EXPECT_EQ(test::CountRows(db(), u"操作流水表"_s), 0);
    auto twelfth = AddProcessor(db(), {{u"公司名称"_s, kPlater}, {u"加工类别"_s, u"电镀"_s}}, who, true);
    ASSERT_TRUE(twelfth);
    EXPECT_EQ(*twelfth, u"012"_s);
    EXPECT_EQ(test::CountRows(db(), u"操作流水表"_s, u"业务内容 = ?"_s, {u"输入委外加公司,编号是:012"_s}), 1);
    // This insert goes around AddProcessor, so it is the database itself that refuses a second
    // 012.
    EXPECT_FALSE(db().insert(u"委托加工公司"_s, {{u"公司编号"_s, u"012"_s}, {u"公司名称"_s, u"重复"_s}}));
    // A name of one blank counts as no name.
    auto unnamed = AddProcessor(db(), {{u"公司名称"_s, u" "_s}}, who, false);
    ASSERT_FALSE(unnamed);
    EXPECT_EQ(unnamed.message(), u"请输入公司名称后再保存!"_s);
    ASSERT_TRUE(UpdateProcessor(db(), u"012"_s, {{u"公司名称"_s, kPlater}, {u"联系人"_s, u"王五"_s}}, who, false));
    EXPECT_EQ(value(u"SELECT 联系人 FROM 委托加工公司 WHERE 公司编号 = '012'"_s).toString(), u"王五"_s);
    ASSERT_TRUE(DeleteProcessor(db(), u"012"_s));
    EXPECT_EQ(test::CountRows(db(), u"委托加工公司"_s), 11);
    // With 999 stored, no three-digit code is left above the greatest one, and adding fails.
    ASSERT_TRUE(db().insert(u"委托加工公司"_s, {{u"公司编号"_s, u"999"_s}, {u"公司名称"_s, u"最后"_s}}));
    EXPECT_FALSE(AddProcessor(db(), {{u"公司名称"_s, u"多余"_s}}, who, false));
}

// A TEST_P body runs only once it is instantiated; this line does that for the tests of the
// fixture above.
KESTROVA_ON_EVERY_ENGINE(Outsourcing);

// Returns the first item of that name, or nullptr if the page has none. The pointer leads into the
// page's own list, so it is good only while that page lives unchanged.
const PageItem* find(const ReportPage& page, const QString& name)
{
    for (const PageItem& i : page.items)
        if (i.name == name)
            return &i;
    return nullptr;
}

// The printed statistics: its days, the sums, the operator and the company on every page.
TEST(OutsourcingPrintout, TheStatisticsTable)
{
    // Thirty rows are more than one page takes, which is what puts the totals on a second page.
    // They also make the sums easy to check: 30 × 1.5 = 45 in, 30 × 15 = 450 for its amount, 30 ×
    // 2 = 60 out and 30 × 20 = 600. Quantities print with three decimals and amounts with two.
    QList<QVariantMap> rows;
    for (int i = 0; i < 30; ++i)
        rows << QVariantMap{{u"物品编号"_s, u"00100%1"_s.arg(i, 2, 10, QChar(u'0'))}, {u"物品名称"_s, u"钢板"_s},
                            {u"入库数量"_s, 1.5},  {u"入库金额"_s, 15.0},   {u"出库数量"_s, 2.0},
                            {u"出库金额"_s, 20.0}, {u"委托公司"_s, kPlater}, {u"仓库"_s, kRaw},
                            {u"经办人"_s, u"张三"_s}};
    const PageModel model =
        LayOutOutsourcingStatistics(rows, {{2011, 4, 3}, {2011, 5, 3}, u"张三"_s, u"华兴机械有限公司"_s});
    EXPECT_EQ(model.name, u"TPrintCountWWNoteForm"_s);
    ASSERT_EQ(model.pages.size(), 2u);
    const ReportPage& first = model.pages.front();
    EXPECT_EQ(find(first, u"title"_s)->text, u"委外加工统计表"_s);
    EXPECT_EQ(find(first, u"from"_s)->text, u"2011-04-03"_s);
    EXPECT_EQ(find(first, u"to"_s)->text, u"2011-05-03"_s);
    const ReportPage& last = model.pages.back();
    EXPECT_EQ(find(last, u"总计入库数量"_s)->text, u"45.000"_s);
    EXPECT_EQ(find(last, u"总计入库金额"_s)->text, u"450.00"_s);
    EXPECT_EQ(find(last, u"总计出库数量"_s)->text, u"60.000"_s);
    EXPECT_EQ(find(last, u"总计出库金额"_s)->text, u"600.00"_s);
    for (const ReportPage& page : model.pages) {
        EXPECT_EQ(find(page, u"制表人"_s)->text, u"张三"_s);
        EXPECT_EQ(find(page, u"公司名称"_s)->text, u"华兴机械有限公司"_s);
    }
}

}  // namespace
}  // namespace kestrova
