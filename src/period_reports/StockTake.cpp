/*
 * Selects the stock rows to be counted and lays them out as a sheet to be filled in by hand.
 * StockTakeQuery() gives the statement without an order; LayOutStockTakeSheet() runs such a
 * statement in kStockTakeOrder and puts the rows on StockTakeSheetLayout(). The bands find their
 * values by column name and the operator through kSheetRecord.
 */
#include "period_reports/StockTake.h"

#include "lists/Criteria.h"

using namespace Qt::StringLiterals;

namespace kestrova {

ListQuery StockTakeQuery(const Dialect& dialect, const StockTakeCriteria& criteria)
{
    const QString table = u"物品库存表"_s;
    Criteria c(dialect);
    // Both values are trimmed before the test and the comparison, so blanks typed around a name do
    // not matter and a value of blanks alone does not narrow.
    if (const QString category = criteria.category.trimmed(); !category.isEmpty())
        c.equalsStored(table, u"物品类别"_s, category);
    if (const QString warehouse = criteria.warehouse.trimmed(); !warehouse.isEmpty())
        c.equalsStored(table, u"仓库"_s, warehouse);
    return c.select(table);
}

namespace {

// The column rules of the header and every detail row, in mm from the left margin.
constexpr double kRules[] = {0.0, 23.5, 46.3, 105.0, 132.8, 151.9, 182.3, 209.6, 237.3, 255.9, 276.5};

// A text centred in its column: from `left` to as far before the column's
// right rule as `left` lies after its left rule.
ReportItem& CentredIn(ReportItem& item, double left, double ruleLeft, double ruleRight)
{
    // For the item number, left 28.8 lies 5.3 after the rule at 23.5, so the right edge is 46.3 −
    // 5.3 = 41.0.
    return item.span(left, ruleRight - (left - ruleLeft)).centred();
}

}  // namespace

ReportLayout StockTakeSheetLayout()
{
    const ReportFont base{u"Arial"_s, 10};
    const ReportFont titleFont{u"华文中宋"_s, 20};
    const ReportFont headerFont{u"宋体"_s, 11};
    const ReportFont detailFont{u"宋体"_s, 9};
    const ReportFont pageFont{u"Arial"_s, 11};

    ReportLayout layout;
    layout.name = u"TPrintCheckLibNoteForm"_s;
    layout.pageSize = QPageSize::A4;
    layout.orientation = QPageLayout::Landscape;
    layout.margins = QMarginsF(10, 10, 10, 5);
    layout.repeatColumnHeader = true;
    layout.printWhenEmpty = false;

    ReportBand title{BandKind::Title, 15.6};
    title << Label(u"盘点表"_s).at(127.5, 0).font(titleFont)
          << PrintStamp().span(199.6, 259.6).top(10.6).right().font(base);

    ReportBand columns{BandKind::ColumnHeader, 7.1};
    // Two lines and the eleven rules, whose first and last are the outer edges, make the frame, so
    // no Box is needed.
    columns << HLine(0.3, 276.5, 0) << HLine(0.3, 276.5, 7.1);
    for (double x : kRules)
        columns << VLine(x, 0, 7.1);
    const struct {
        const char* text;
        double left;
    } titles[] = {{"物品类别", 3.7},  {"物品编号", 27.5}, {"物品名称", 66.1}, {"物品规格", 111.7}, {"单位", 137.8},
                  {"仓库", 163.0},    {"帐面数量", 188.4}, {"实际数量", 215.9}, {"差额", 242.4},     {"备注", 262.2}};
    for (const auto& t : titles)
        columns << Label(QString::fromUtf8(t.text)).at(t.left, 1.6).font(headerFont);

    ReportBand detail{BandKind::Detail, 6.9};
    for (double x : kRules)
        detail << VLine(x, 0, 6.9);
    // These are named variables because CentredIn() changes the item it is given through a
    // reference, which a temporary cannot bind to.
    ReportItem category = Field(u"物品类别"_s).top(1.6).font(detailFont);
    ReportItem item = Field(u"物品编号"_s).top(1.6).font(detailFont);
    ReportItem unit = Field(u"物品单位"_s).top(1.6).font(detailFont);
    // The warehouse is centred in its whole column: a box around 164.0 alone
    // is too narrow for a name of three characters.
    ReportItem warehouse = Field(u"仓库"_s).top(1.6).font(detailFont);
    // Only seven of the ten columns get a field. Counted quantity, difference and remark have just
    // their rules, which leaves room for writing.
    detail << CentredIn(category, 5.8, 0.0, 23.5) << CentredIn(item, 28.8, 23.5, 46.3)
           << Field(u"物品名称"_s).span(48.4, 105.0).top(1.6).font(detailFont)
           << Field(u"物品型号"_s).span(107.7, 132.8).top(1.6).font(detailFont)
           << CentredIn(unit, 135.5, 132.8, 151.9) << warehouse.span(151.9, 182.3).centred()
           << NumberField(u"物品数量"_s, u"#,##0.000"_s).span(195.3, 208.3).top(1.6).right().font(detailFont)
           << HLine(0.0, 276.5, 6.9);

    ReportBand footer{BandKind::PageFooter, 9.0};
    footer << Label(u"制表人："_s).at(3.7, 2.0).font(base)
           << Field(kSheetRecord, u"制表人"_s).at(21.2, 2.0).width(60).font(base)
           << PageNumber(u"【第%1页】"_s).span(112.4, 164.6).top(2.0).centred().font(pageFont);

    layout.bands = {title, columns, detail, footer};
    return layout;
}

Result<PageModel> LayOutStockTakeSheet(Database& db, const ListQuery& query, const QString& operatorName,
                                       const QDateTime& printed)
{
    // A failed read returns its status before anything is laid out, so an error is not mistaken
    // for an empty sheet.
    auto rows = ReadReportRows(db, query, kStockTakeOrder);
    if (!rows)
        return rows.status();
    ReportData data;
    data.records.insert(kSheetRecord, {{u"制表人"_s, operatorName}});
    data.rows = std::move(*rows);
    return LayOutReport(StockTakeSheetLayout(), data, printed);
}

}  // namespace kestrova
