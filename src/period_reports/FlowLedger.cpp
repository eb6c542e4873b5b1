/*
 * Turns the flow criteria into a prepared search, counts and orders its rows, and lays them out
 * for printing. SearchFlowLedger comes first: its FlowSearch carries the SQL, the bound values and
 * the key that CountFlowRows, FlowOrder and LayOutFlowLedger then work from. The key matters for
 * more than reading speed, because the printout's page breaks need each item and warehouse to
 * arrive in one run. The average price is not a journal column and is worked out per row just
 * before the layout.
 */
#include "period_reports/FlowLedger.h"

#include "lists/Criteria.h"
#include "store/Database.h"
#include "values/Rounding.h"

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

const QString kJournal = u"业务流水"_s;

// The days and the other two terms take separate lookups, so a caller can steer which index serves
// the query without changing which rows it gives.
ListQuery RowsOf(const Dialect& dialect, const FlowCriteria& criteria, Lookup dates, Lookup others)
{
    Criteria c(dialect);
    c.onDays(u"日期"_s, criteria.from, criteria.to, dates);
    if (!criteria.item.isEmpty())
        c.equalsStored(kJournal, u"物品编号"_s, criteria.item, others);
    if (!criteria.warehouse.isEmpty())
        c.equalsStored(kJournal, u"仓库"_s, criteria.warehouse, others);
    return c.select(kJournal);
}

}  // namespace

const QStringList& FlowColumns()
{
    static const QStringList columns{u"日期"_s,     u"单据编号"_s, u"单据来源"_s, u"物品编号"_s, u"物品名称"_s,
                                     u"物品规格"_s, u"物品单位"_s, u"入库数量"_s, u"入库金额"_s, u"出库数量"_s,
                                     u"出库金额"_s, u"物品单价"_s, u"当时库存"_s, u"当时金额"_s, u"仓库"_s,
                                     u"业务名称"_s, u"部门"_s,     u"备注"_s,     u"经办人"_s};
    return columns;
}

// The balances are left out: each row records a standing stock, so adding them would count the
// same goods repeatedly.
const QStringList& FlowSummedColumns()
{
    static const QStringList columns{u"入库数量"_s, u"入库金额"_s, u"出库数量"_s, u"出库金额"_s};
    return columns;
}

Result<FlowSearch> SearchFlowLedger(Database& db, const FlowCriteria& criteria)
{
    FlowSearch search;
    search.criteria = criteria;
    // Only a warehouse without an item puts 仓库 first, so the fixed column leads the key. Either
    // way the rows of one item in one warehouse stay together.
    if (criteria.warehouse.isEmpty() || !criteria.item.isEmpty())
        search.key = QStringList{u"物品编号"_s, u"仓库"_s, u"自动编号"_s};
    else
        search.key = QStringList{u"仓库"_s, u"物品编号"_s, u"自动编号"_s};
    // With an item given no count is made and `many` stays false, however long the range.
    if (criteria.item.isEmpty()) {
        // How many rows the days hold, counted on the index of 日期 up to a cap.
        Criteria c(db.dialect());
        // The warehouse is not tested here: `many` tells what the days hold, not what the search
        // finds. Days with 30000 rows count as many even if the warehouse has ten of them.
        const ListQuery days = c.onDays(u"日期"_s, criteria.from, criteria.to).select(kJournal, u"1"_s);
        // The limit sits in the subquery, as outside it would only limit the single count row. One
        // row past the cap is enough to decide: 20000 rows give 20000 and are not many, 50000 give
        // 20001 and are.
        auto count = db.scalar(u"SELECT COUNT(*) FROM ("_s + days.sql + u" LIMIT "_s +
                                   QString::number(kManyFlowRows + 1) + u") q"_s,
                               days.values);
        if (!count)
            return count.status();
        search.many = count->toLongLong() > kManyFlowRows;
    }
    // Few days' rows and no item: they are taken by the index of 日期, the
    // warehouse tested on them (its own index would walk its every year).
    const Lookup others = !search.many && criteria.item.isEmpty() ? Lookup::NotByIndex : Lookup::ByIndex;
    // Three cases result. Many rows: the days use no index, the warehouse may. Few rows and no
    // item: the reverse. An item given: every term may use its index.
    search.rows = RowsOf(db.dialect(), criteria, search.many ? Lookup::NotByIndex : Lookup::ByIndex, others);
    // Stays empty for a search that is not many, so `many` has to be tested before using it.
    if (search.many)
        search.sumsQuery = RowsOf(db.dialect(), criteria, Lookup::NotByIndex, Lookup::NotByIndex);
    search.countQuery = RowsOf(db.dialect(), criteria, Lookup::ByIndex, Lookup::ByIndex);
    return search;
}

// A result equal to `upTo` means at least that many rows. To learn whether there are more than n,
// ask for n + 1, as LayOutFlowLedger does.
Result<qint64> CountFlowRows(Database& db, const FlowSearch& search, qint64 upTo)
{
    auto count = db.scalar(u"SELECT COUNT(*) FROM ("_s + search.rows.sql + u" LIMIT "_s + QString::number(upTo) +
                               u") q"_s,
                           search.rows.values);
    if (!count)
        return count.status();
    return count->toLongLong();
}

QString FlowOrder(Database& db, const FlowSearch& search)
{
    QStringList terms;
    for (const QString& column : search.key)
        terms << db.dialect().orderBy(QuoteName(column));
    return terms.join(u", "_s);
}

double FlowAveragePrice(const QVariant& balanceQuantity, const QVariant& balanceValue)
{
    // A null balance reads as 0 and so gives the price 0.
    const double quantity = balanceQuantity.toDouble();
    // The rounded quantity only decides whether there is a balance; the division uses the
    // unrounded one. A quantity of 0.0004 gives 0 instead of a huge price, while 12.5 worth 100
    // gives 8.
    if (RoundQuantity(quantity) == 0)
        return 0;
    return balanceValue.toDouble() / quantity;
}

ReportLayout FlowLedgerLayout()
{
    const ReportFont base{u"宋体"_s, 11};
    ReportFont value = base;
    value.underline = true;
    const ReportFont title{u"楷体_GB2312"_s, 20, false, true};

    ReportLayout layout;
    layout.name = u"TPrintFlowNoteForm"_s;
    layout.pageSize = QPageSize::A4;
    layout.orientation = QPageLayout::Landscape;
    layout.margins = QMarginsF(10, 5, 10, 5);
    layout.repeatColumnHeader = true;
    layout.printWhenEmpty = false;
    // One item in one warehouse under each page heading.
    layout.newPageOnChangeOf = {u"物品编号"_s, u"仓库"_s};

    // The heading shows one item and warehouse for the whole page, which holds because a change of
    // either starts a new page.
    ReportBand head{BandKind::PageHeader, 20.6};
    head << Label(u"物品出入库流水帐"_s).span(111.1, 170.6).top(0).centred().font(title);
    const struct {
        const char* label;
        double labelLeft;
        const char* column;
        double valueLeft;
        double valueRight;  // 0: to the right margin
    } pairs[] = {{"物品编号：", 2.6, "物品编号", 23.3, 48.2},   {"物品名称：", 48.7, "物品名称", 69.8, 132.8},
                 {"物品规格：", 133.3, "物品规格", 156.6, 192.1}, {"单位：", 192.6, "物品单位", 205.3, 228.1},
                 {"仓库：", 228.6, "仓库", 241.3, 0}};
    for (const auto& p : pairs) {
        head << Label(QString::fromUtf8(p.label)).at(p.labelLeft, 13.2).font(base);
        ReportItem field = Field(QString::fromUtf8(p.column)).at(p.valueLeft, 13.2).font(value);
        // Only 仓库, the last pair, has no right edge and keeps just its left position.
        if (p.valueRight > 0)
            field.span(p.valueLeft, p.valueRight);
        head << field;
    }

    ReportBand columns{BandKind::ColumnHeader, 6.6};
    columns << Box(-0.5, 0, 275.5, 6.6);
    // The titles are placed by their left edge, apart from the spans of the detail figures. Moving
    // a column means changing both tables: the title 入库数量 at 108.5 stands over the figures from
    // 101.5 to 128.8.
    const struct {
        const char* text;
        double left;
    } titles[] = {{"日期", 6.6},       {"凭证号码", 28.3}, {"摘  要", 59.0},   {"物品单价", 83.1},
                  {"入库数量", 108.5}, {"入库金额", 134.7}, {"出库数量", 160.1}, {"出库金额", 184.9},
                  {"结存数量", 209.6}, {"结存金额", 233.4}, {"均价", 259.3}};
    for (const auto& t : titles)
        columns << Label(QString::fromUtf8(t.text)).at(t.left, 1.0).font(base);

    ReportBand detail{BandKind::Detail, 7.1};
    detail << DateField({}, u"日期"_s).at(0.5, 1.4).width(27.3).font(base)
           << Field(u"单据编号"_s).span(28.3, 51.0).top(1.4).centred().font(base)
           << Field(u"单据来源"_s).span(51.3, 80.0).top(1.4).font(base);
    // Each span starts 0.5 after the previous one ends (101.0, then 101.5), which keeps
    // right-aligned figures off the next column. 均价 exists only because LayOutFlowLedger adds it
    // to the rows.
    const struct {
        const char* column;
        const char* pattern;
        double left;
        double right;
    } figures[] = {{"物品单价", "##0.00", 80.5, 101.0},   {"入库数量", "##0.000", 101.5, 128.8},
                   {"入库金额", "##0.00", 129.3, 154.7},  {"出库数量", "##0.000", 155.2, 180.1},
                   {"出库金额", "##0.00", 180.6, 205.3},  {"当时库存", "##0.000", 205.8, 229.4},
                   {"当时金额", "##0.00", 229.9, 252.4},  {"均价", "##0.000", 252.9, 274.3}};
    for (const auto& f : figures)
        detail << NumberField(QString::fromUtf8(f.column), QString::fromUtf8(f.pattern))
                      .span(f.left, f.right)
                      .top(1.4)
                      .right()
                      .font(base);
    detail << HLine(-0.5, 275.5, 7.1);

    ReportBand footer{BandKind::PageFooter, 7.4};
    // The label and the page number share one span and both are centred, so the number falls into
    // the gap between 第 and 页.
    footer << Label(u"第        页"_s).span(128.6, 153.7).top(1.5).centred().font(base)
           << PageNumber(u"%1"_s).span(128.6, 153.7).top(1.5).centred().font(base);

    layout.bands = {head, columns, detail, footer};
    return layout;
}

Result<PageModel> LayOutFlowLedger(Database& db, const FlowSearch& search, const QDateTime& printed)
{
    // Counting one past the limit tells a full printout from one too long: 20000 rows are printed,
    // 20001 are refused. This comes before the rows are read, so a refused printout never loads
    // them.
    auto count = CountFlowRows(db, search, kMostPrintedFlowRows + 1);
    if (!count)
        return count.status();
    if (*count > kMostPrintedFlowRows)
        return Status::failure(u"要打印的流水帐超过%1行，太多了，请缩小时间范围或指定物品后再打印!"_s.arg(kMostPrintedFlowRows));
    // The order is required, not cosmetic: unsorted rows would change item or warehouse again and
    // again, each time starting a new page.
    auto rows = ReadReportRows(db, search.rows, FlowOrder(db, search));
    if (!rows)
        return rows.status();
    ReportData data;
    data.rows = std::move(*rows);
    // Added under the name that the detail band's last figure looks up.
    for (QVariantMap& row : data.rows)
        row.insert(u"均价"_s, FlowAveragePrice(row.value(u"当时库存"_s), row.value(u"当时金额"_s)));
    return LayOutReport(FlowLedgerLayout(), data, printed);
}

std::span<const ListColumn> FlowGridColumns()
{
    // The first text is the journal column, the second the heading shown, so 当时库存 appears as 结存数量.
    // The array is static because the returned span only points to it. 物品单价 shows four decimals
    // here but two on the printout.
    static const ListColumn columns[] = {
        {"日期", "日期", 80, ""},
        {"单据编号", "单据编号", 92, ""},
        {"单据来源", "单据来源", 90, ""},
        {"物品编号", "物品编号", 70, ""},
        {"物品名称", "物品名称", 110, ""},
        {"物品规格", "物品规格", 70, ""},
        {"物品单位", "单位", 40, ""},
        {"入库数量", "入库数量", 80, "##0.000"},
        {"入库金额", "入库金额", 85, "##0.00"},
        {"出库数量", "出库数量", 80, "##0.000"},
        {"出库金额", "出库金额", 85, "##0.00"},
        {"物品单价", "物品单价", 80, "##0.0000"},
        {"当时库存", "结存数量", 80, "##0.000"},
        {"当时金额", "结存金额", 85, "##0.00"},
        {"仓库", "仓库", 70, ""},
        {"业务名称", "业务名称", 70, ""},
        {"部门", "单位名称", 90, ""},
        {"备注", "摘要", 110, ""},
        {"经办人", "经办人", 60, ""},
    };
    return columns;
}

}  // namespace kestrova
