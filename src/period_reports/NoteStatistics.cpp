/*
 * Builds the grouped statement for one note type and lays its result out as a printed table.
 * StatisticsTypes() drives the statement: the chosen entry gives the view to read, the columns to
 * group by and whether unit and brand exist. NoteStatisticsQuery() turns entry and criteria into
 * SQL with a separate order, and LayOutNoteStatistics() later adds a unit price to the rows and
 * fills NoteStatisticsLayout(). Statement, layout and grid refer to the result's columns by name,
 * so renaming an alias such as 金额总计 means changing all of them.
 */
#include "period_reports/NoteStatistics.h"

#include "lists/Criteria.h"
#include "store/Dialect.h"
#include "values/StoredDate.h"

using namespace Qt::StringLiterals;

namespace kestrova {

const std::vector<StatisticsType>& StatisticsTypes()
{
    const QString w = u"仓库名称"_s, d = u"部门名称"_s, n = u"物品编号"_s, m = u"物品名称"_s, b = u"品牌"_s,
                  u = u"物品单位"_s;
    // StatisticsCriteria::type indexes this list, so its order is part of the interface. The last
    // member serves as both GROUP BY and ORDER BY: it must hold every plain column the statement
    // selects, which is why 部门名称 is in it exactly when `unit` is true and 品牌 exactly when `brand`
    // is.
    static const std::vector<StatisticsType> types{
        {u"入库单"_s, u"入库单统计"_s, u"入库单统计表"_s, true, true, {w, d, n, m, b, u}},
        {u"出库单"_s, u"出库单统计"_s, u"出库单统计表"_s, false, true, {w, d, n, m, u}},
        {u"调拨单"_s, u"调拨单统计"_s, u"调拨单统计表"_s, false, false, {w, n, m, u}},
        {u"直拨单"_s, u"直拨单统计"_s, u"直拨单统计表"_s, false, true, {d, n, w, m, u}},
        {u"入库退出单"_s, u"退出单统计"_s, u"入库退出单统计表"_s, false, true, {w, d, n, m, u}},
        {u"出库退回单"_s, u"出库退回单统计"_s, u"出库退回单统计表"_s, false, true, {w, d, n, m, u}},
    };
    return types;
}

const QStringList& StatisticsColumns()
{
    static const QStringList columns{u"部门名称"_s,     u"物品编号"_s, u"物品名称"_s, u"物品单位"_s,
                                     u"物品数量合计"_s, u"金额总计"_s, u"仓库名称"_s};
    return columns;
}

std::optional<StatisticsQuery> NoteStatisticsQuery(const Dialect& dialect, const StatisticsCriteria& criteria)
{
    // at() throws for an index outside the list; a negative type becomes a huge size_t and throws
    // as well.
    const StatisticsType& type = StatisticsTypes().at(static_cast<size_t>(criteria.type));
    const bool warehouse = !criteria.warehouse.trimmed().isEmpty();
    // A unit given for a transfer does not narrow the statement, but the test below looks at the
    // raw value, so together with a summary it still yields no statement.
    const bool unit = type.unit && !criteria.unit.trimmed().isEmpty();
    const bool summary = !criteria.summary.isEmpty();
    // A summary is never combined with the other two.
    if (summary && (warehouse || (!criteria.unit.trimmed().isEmpty())))
        return std::nullopt;

    // The conditions and their values are collected in one object, so the text from where() and
    // the list from values() belong together and must both go into the query.
    Criteria c(dialect);
    c.onDays(u"日期"_s, criteria.from, criteria.to);
    if (warehouse)
        c.equals(u"仓库名称"_s, criteria.warehouse);
    if (unit)
        c.equals(u"部门名称"_s, criteria.unit);
    if (summary)
        c.equals(u"摘要"_s, criteria.summary);

    // Where the type has a brand, grouping by it splits an item: two brands of one item in the
    // same warehouse and unit give two rows.
    QStringList groups;
    for (const QString& column : type.order)
        groups << QuoteName(column);
    // A transfer's view has no unit to group by. The constant under the same alias keeps the
    // result's columns alike for all types, and a constant needs no place in GROUP BY.
    const QString unitColumn = type.unit ? QuoteName(u"部门名称"_s) : u"'' AS "_s + QuoteName(u"部门名称"_s);
    QStringList select{unitColumn, QuoteName(u"物品编号"_s), QuoteName(u"物品名称"_s)};
    if (type.brand)
        select << QuoteName(u"品牌"_s);
    select << QuoteName(u"物品单位"_s) << QuoteName(u"仓库名称"_s)
           << u"SUM(\"物品数量\") AS \"物品数量合计\""_s << u"SUM(\"金额合计\") AS \"金额总计\""_s;
    StatisticsQuery query;
    query.rows = {u"SELECT "_s + select.join(u", "_s) + u" FROM "_s + QuoteName(type.view) + c.where() +
                      u" GROUP BY "_s + groups.join(u", "_s),
                  c.values()};
    // The same columns as in GROUP BY, but passed through the dialect's ordering. No two result
    // rows agree in all of them, so the order is complete.
    QStringList order;
    for (const QString& column : type.order)
        order << dialect.orderBy(QuoteName(column));
    query.order = order.join(u", "_s);
    return query;
}

namespace {

// The column rules of the header, detail and summary bands.
constexpr double kRules[] = {0.3, 45.5, 64.0, 133.5, 150.5, 183.5, 213.5, 246.4};

}  // namespace

ReportLayout NoteStatisticsLayout()
{
    const ReportFont base{u"Arial"_s, 10};
    ReportLayout layout;
    layout.name = u"TPrintCountNoteForm"_s;
    layout.pageSize = QPageSize::A4;
    layout.orientation = QPageLayout::Landscape;
    layout.margins = QMarginsF(10, 25, 25, 5);
    layout.repeatColumnHeader = true;
    layout.printWhenEmpty = false;

    ReportBand title{BandKind::Title, 19.1};
    title << Field(kStatisticsRecord, u"title"_s).named(u"title"_s).span(101.9, 145.0).top(0).centred().font(
                 {u"华文中宋"_s, 20})
          << Label(u"摘  要："_s).at(6.6, 13.0).font(base)
          << Field(kStatisticsRecord, u"summary"_s).named(u"summary"_s).at(22.0, 13.0).width(70).font(base)
          << DateField(kStatisticsRecord, u"from"_s).named(u"from"_s).span(94.3, 119.3).top(13.0).right().font(base)
          << Label(u"至"_s).at(123.0, 13.0).font(base)
          << DateField(kStatisticsRecord, u"to"_s).named(u"to"_s).at(131.5, 13.0).width(25).font(base)
          << Label(u"仓库："_s).at(199.2, 13.0).font(base)
          << Field(kStatisticsRecord, u"warehouse"_s).named(u"warehouse"_s).at(211.9, 13.0).width(34.5).font(base);

    ReportBand columns{BandKind::ColumnHeader, 7.4};
    columns << Box(0.3, 0, 246.4, 7.4);
    // The first and last rule are left out because the Box draws those edges. The comparison works
    // because both limits repeat the literals in kRules; change them together.
    for (double x : kRules)
        if (x > 0.3 && x < 246.4)
            columns << VLine(x, 0, 7.4);
    const struct {
        const char* text;
        double left;
    } titles[] = {{"单位名称", 14.8}, {"物品编号", 46.0}, {"物品名称", 89.4}, {"单位", 139.2},
                  {"物品数量", 159.8}, {"物品单价", 191.0}, {"金额合计", 222.0}};
    for (const auto& t : titles)
        columns << Label(QString::fromUtf8(t.text)).at(t.left, 1.7).font(base);

    ReportBand detail{BandKind::Detail, 6.6};
    for (double x : kRules)
        detail << VLine(x, 0, 6.6);
    detail << Field(u"部门名称"_s).span(0.8, 45.0).top(1.3).font(base)
           << Field(u"物品编号"_s).span(46.3, 63.5).top(1.3).centred().font(base)
           << Field(u"物品名称"_s).span(65.1, 133.0).top(1.3).font(base)
           << Field(u"物品单位"_s).span(134.9, 149.5).top(1.3).centred().font(base)
           << NumberField(u"物品数量合计"_s, u"#,##0.000"_s).span(151.0, 182.1).top(1.3).right().font(base)
           << NumberField(u"单价"_s, u"##0.0000"_s).span(184.0, 212.0).top(1.3).right().font(base)
           << NumberField(u"金额总计"_s, u"##0.00"_s).span(214.0, 244.2).top(1.3).right().font(base)
           << HLine(0.3, 246.4, 6.6);

    ReportBand summary{BandKind::Summary, 6.6};
    // Quantity and amount are totalled, the unit price is not: a sum of prices of different items
    // would mean nothing.
    summary << Label(u"总    计"_s).at(16.1, 1.3).font(base)
            << Sum(u"物品数量合计"_s, u"##0.000"_s).span(151.0, 182.0).top(1.3).right().font(base)
            << Sum(u"金额总计"_s, u"##0.00"_s).span(214.0, 244.2).top(1.3).right().font(base)
            << HLine(0.3, 246.4, 6.6);

    ReportBand footer{BandKind::PageFooter, 7.7};
    footer << Label(u"制表人："_s).at(5.8, 2.0).font(base)
           << Field(kStatisticsRecord, u"制表人"_s).at(23.3, 2.0).width(60).font(base)
           << PageNumber(u"【第%1页】"_s).span(99.5, 147.7).top(2.0).centred().font(base)
           << Field(kStatisticsRecord, u"公司名称"_s).span(150.0, 234.2).top(2.0).right().font(base);

    layout.bands = {title, columns, detail, summary, footer};
    return layout;
}

PageModel LayOutNoteStatistics(QList<QVariantMap> rows, const StatisticsPrint& print)
{
    ReportData data;
    // The dates are stored values here, since the layout prints them through DateField, which does
    // the formatting.
    data.records.insert(kStatisticsRecord, {{u"title"_s, print.title},
                                            {u"summary"_s, print.summary},
                                            {u"from"_s, StoredDate(print.from)},
                                            {u"to"_s, StoredDate(print.to)},
                                            {u"warehouse"_s, print.warehouse},
                                            {u"制表人"_s, print.operatorName},
                                            {u"公司名称"_s, print.company}});
    // `rows` is the function's own copy, so the price can be added in place. An amount of 125 over
    // a quantity of 50 gives 2.5, printed as 2.5000; a quantity of 0, or an empty one, gives 0
    // instead of a division by zero.
    for (QVariantMap& row : rows) {
        const double quantity = row.value(u"物品数量合计"_s).toDouble();
        row.insert(u"单价"_s, quantity == 0 ? 0.0 : row.value(u"金额总计"_s).toDouble() / quantity);
    }
    data.rows = std::move(rows);
    // The null print date is enough because this layout has no item that shows one.
    return LayOutReport(NoteStatisticsLayout(), data, QDate());
}

std::span<const ListColumn> StatisticsGridColumns()
{
    // The span returned does not own the columns, so they must be static to outlive the call.
    // Their order is that of StatisticsColumns().
    static const ListColumn columns[] = {
        {"部门名称", "单位名称", 150, ""},
        {"物品编号", "物品编号", 80, ""},
        {"物品名称", "物品名称", 160, ""},
        {"物品单位", "单位", 50, ""},
        {"物品数量合计", "物品数量合计", 110, "##0.000"},
        {"金额总计", "金额总计", 110, "##0.00"},
        {"仓库名称", "仓库名称", 100, ""},
    };
    return columns;
}

}  // namespace kestrova
