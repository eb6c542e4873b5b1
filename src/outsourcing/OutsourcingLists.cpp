/*
 * Builds the SELECT statements behind the outsourcing query and statistics windows and lays out
 * the printed statistics. The three query functions share criteriaOf for their conditions and
 * answer nullopt when a processor and a handler are both given, so callers must test the result
 * before using it. A statement carries its bound values, while its sort order travels beside it
 * instead of inside the SQL. For printing, LayOutOutsourcingStatistics joins the rows to
 * OutsourcingStatisticsLayout, whose field names must match the row columns and the keys of the
 * kRecord record.
 */
#include "outsourcing/OutsourcingLists.h"

#include "lists/Criteria.h"
#include "store/Dialect.h"
#include "values/StoredDate.h"

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

const QString kRecord = u"outsourcing"_s;

// `table` names the table whose stored text columns the filters are compared with. It need not be
// the one selected from: the statistics read a view but pass the issue note's table.
Criteria criteriaOf(const Dialect& dialect, const QString& dateColumn, const QString& table,
                    const OutsourcingCriteria& c)
{
    Criteria where(dialect);
    where.onDays(dateColumn, c.from, c.to);
    // A filter of blanks alone counts as none, the same test as bothGiven() makes. As the callers
    // check that first, at most one of these two conditions is added.
    if (!c.handler.trimmed().isEmpty())
        where.equalsStored(table, u"经办人"_s, c.handler.trimmed());
    if (!c.processor.trimmed().isEmpty())
        where.equalsStored(table, u"委托公司"_s, c.processor.trimmed());
    return where;
}

std::optional<OrderedQuery> notes(const Dialect& dialect, const QString& table, const QString& dateColumn,
                                  const OutsourcingCriteria& c)
{
    if (c.bothGiven())
        return std::nullopt;
    return OrderedQuery{criteriaOf(dialect, dateColumn, table, c).select(table), u"外委加工单编号"_s};
}

}  // namespace

std::optional<OrderedQuery> OutsourcingIssuesQuery(const Dialect& dialect, const OutsourcingCriteria& criteria)
{
    return notes(dialect, u"委托加工单主表"_s, u"委托日期"_s, criteria);
}

std::optional<OrderedQuery> OutsourcingReceiptsQuery(const Dialect& dialect, const OutsourcingCriteria& criteria)
{
    return notes(dialect, u"委托加工入库单主表"_s, u"应收日期"_s, criteria);
}

std::optional<OrderedQuery> OutsourcingStatisticsQuery(const Dialect& dialect, const OutsourcingCriteria& c)
{
    if (c.bothGiven())
        return std::nullopt;
    // The view's text columns come from the note headers: 委托公司 and 经办人 as the issue note stores them.
    const Criteria where = criteriaOf(dialect, u"日期"_s, u"委托加工单主表"_s, c);
    // Handler, processor and warehouse are part of the grouping, so one item can take several
    // rows: issued from two warehouses by the same handler to the same processor, it gives two.
    const QString sql =
        u"SELECT 物品编号, 物品名称, 经办人, 委托公司, SUM(出库数量合计) AS 出库数量, SUM(出库金额合计) AS 出库金额, "
        u"SUM(入库数量合计) AS 入库数量, SUM(入库金额合计) AS 入库金额, 仓库 FROM 委外加工统计"_s +
        where.where() + u" GROUP BY 物品编号, 物品名称, 经办人, 委托公司, 仓库"_s;
    // The order the window states, completed so that it fixes the order of every row.
    const QString order = c.handler.trimmed().isEmpty() ? u"物品编号, 仓库, 物品名称, 经办人, 委托公司"_s
                                                        : u"物品编号, 物品名称, 委托公司, 仓库"_s;
    return OrderedQuery{{sql, where.values()}, order};
}

ReportLayout OutsourcingStatisticsLayout()
{
    const ReportFont base{u"宋体"_s, 10};
    ReportLayout layout;
    layout.name = u"TPrintCountWWNoteForm"_s;
    layout.pageSize = QPageSize::A4;
    layout.orientation = QPageLayout::Landscape;
    layout.margins = QMarginsF(12, 15, 12, 8);
    layout.repeatColumnHeader = true;

    // Ten x positions bound nine columns: column i runs from rules[i] to rules[i + 1], with its
    // text inset by 0.8 on both sides. Column 2 lies between 70 and 97 and prints from 70.8 to
    // 96.2. Headings, detail and sums all take their places from here.
    const double rules[] = {0.3, 22.0, 70.0, 97.0, 124.0, 151.0, 178.0, 218.0, 243.0, 272.0};
    ReportBand title{BandKind::Title, 18};
    title << Label(u"委外加工统计表"_s).named(u"title"_s).span(rules[0], rules[9]).top(0).centred().font(
                 {u"华文中宋"_s, 18})
          << DateField(kRecord, u"from"_s).named(u"from"_s).span(100.0, 130.0).top(11.0).right().font(base)
          << Label(u"至"_s).at(133.0, 11.0).font(base)
          << DateField(kRecord, u"to"_s).named(u"to"_s).at(140.0, 11.0).width(30).font(base);

    ReportBand columns{BandKind::ColumnHeader, 7.4};
    columns << Box(rules[0], 0, rules[9], 7.4);
    // The box already draws the outer edges, so only the inner rules 1 to 8 are added.
    for (int i = 1; i < 9; ++i)
        columns << VLine(rules[i], 0, 7.4);
    // Same order as the detail fields, received before issued. A column moved here must be moved
    // in the detail and summary bands too.
    const char* titles[] = {"物品编号", "物品名称", "入库数量", "入库金额", "出库数量", "出库金额", "委托公司", "仓 库", "经办人"};
    for (int i = 0; i < 9; ++i)
        columns << Label(QString::fromUtf8(titles[i])).span(rules[i] + 0.8, rules[i + 1] - 0.8).top(1.7).centred().font(base);

    ReportBand detail{BandKind::Detail, 6.6};
    // A row draws its side rules and its bottom line; its top edge is the line that closes the
    // band above.
    for (double x : rules)
        detail << VLine(x, 0, 6.6);
    const auto text = [&](const char* column, int i) {
        return Field(QString::fromUtf8(column)).span(rules[i] + 0.8, rules[i + 1] - 0.8).top(1.3).font(base);
    };
    const auto number = [&](const char* column, const char* pattern, int i) {
        return NumberField(QString::fromUtf8(column), QString::fromUtf8(pattern))
            .span(rules[i] + 0.8, rules[i + 1] - 0.8)
            .top(1.3)
            .right()
            .font(base);
    };
    detail << text("物品编号", 0) << text("物品名称", 1) << number("入库数量", "#,##0.000", 2)
           << number("入库金额", "#,##0.00", 3) << number("出库数量", "#,##0.000", 4) << number("出库金额", "#,##0.00", 5)
           << text("委托公司", 6) << text("仓库", 7) << text("经办人", 8) << HLine(rules[0], rules[9], 6.6);

    ReportBand summary{BandKind::Summary, 6.6};
    // The name gets the prefix 总计, as in 总计入库数量, which tells the sum apart from the detail column
    // it adds up.
    const auto sum = [&](const char* column, const char* pattern, int i) {
        return Sum(QString::fromUtf8(column), QString::fromUtf8(pattern))
            .named(u"总计"_s + QString::fromUtf8(column))
            .span(rules[i] + 0.8, rules[i + 1] - 0.8)
            .top(1.3)
            .right()
            .font(base);
    };
    summary << Label(u"总  计"_s).at(4.0, 1.3).font(base) << sum("入库数量", "##0.000", 2) << sum("入库金额", "##0.00", 3)
            << sum("出库数量", "##0.000", 4) << sum("出库金额", "##0.00", 5) << HLine(rules[0], rules[9], 6.6);

    ReportBand footer{BandKind::PageFooter, 7.7};
    footer << Label(u"制表人："_s).at(5.8, 2.0).font(base)
           << Field(kRecord, u"制表人"_s).named(u"制表人"_s).at(23.3, 2.0).width(60).font(base)
           << PageNumber(u"【第%1页】"_s).span(110.0, 160.0).top(2.0).centred().font(base)
           << Field(kRecord, u"公司名称"_s).named(u"公司名称"_s).span(170.0, rules[9]).top(2.0).right().font(base);

    layout.bands = {title, columns, detail, summary, footer};
    return layout;
}

PageModel LayOutOutsourcingStatistics(QList<QVariantMap> rows, const OutsourcingPrint& print)
{
    ReportData data;
    data.records.insert(kRecord, {{u"from"_s, StoredDate(print.from)},
                                  {u"to"_s, StoredDate(print.to)},
                                  {u"制表人"_s, print.operatorName},
                                  {u"公司名称"_s, print.company}});
    data.rows = std::move(rows);
    return LayOutReport(OutsourcingStatisticsLayout(), data, QDate());
}

}  // namespace kestrova
