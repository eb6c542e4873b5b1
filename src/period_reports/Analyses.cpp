/*
 * Builds the SQL and bound values for the journal totals, the stock rows and the pick lists; no
 * query is run here. For the journal totals, one grouping column chosen from the analysis kind
 * decides the result's columns, the criterion, the GROUP BY and the order, so the four stay in
 * step. The order is returned beside the rows, not inside their SQL. The other queries are
 * independent of that path.
 */
#include "period_reports/Analyses.h"

#include "lists/Criteria.h"
#include "store/Dialect.h"

using namespace Qt::StringLiterals;

namespace kestrova {

// These names must equal the aliases of the sums in JournalAnalysisQuery, since AnalysisColumns
// promises them as result columns.
const QStringList& AnalysisTotals()
{
    static const QStringList totals{u"入库数量合计"_s, u"入库金额合计"_s, u"出库数量合计"_s, u"出库金额合计"_s};
    return totals;
}

namespace {

// The group a row stands for, before its item.
QString GroupColumn(JournalAnalysis analysis)
{
    // Units and suppliers share 部门. Empty means there is no group before the item, and callers
    // test for it.
    switch (analysis) {
    case JournalAnalysis::ByHandler:
        return u"经办人"_s;
    case JournalAnalysis::ByItem:
        return {};
    case JournalAnalysis::ByUnit:
    case JournalAnalysis::BySupplier:
        break;
    }
    return u"部门"_s;
}

}  // namespace

QStringList AnalysisColumns(JournalAnalysis analysis)
{
    QStringList columns;
    if (const QString group = GroupColumn(analysis); !group.isEmpty())
        columns << group;
    columns << u"物品编号"_s << u"物品名称"_s << AnalysisTotals();
    return columns;
}

AnalysisQuery JournalAnalysisQuery(const Dialect& dialect, JournalAnalysis analysis, const QDate& from,
                                   const QDate& to, const QString& criterion)
{
    // Without a group column a criterion has nothing to narrow, so ByItem ignores it.
    const QString group = GroupColumn(analysis);
    Criteria c(dialect);
    c.onDays(u"日期"_s, from, to);
    // The days are read from the index that holds the totals; a handler
    // is tested there, not looked up by its own index (every year of it).
    if (!group.isEmpty() && !criterion.trimmed().isEmpty())
        c.equalsStored(u"业务流水"_s, group, criterion, Lookup::NotByIndex);
    QStringList groups;
    if (!group.isEmpty())
        groups << QuoteName(group);
    groups << QuoteName(u"物品编号"_s) << QuoteName(u"物品名称"_s);
    const QString sums = u"SUM(\"入库数量\") AS \"入库数量合计\", SUM(\"入库金额\") AS \"入库金额合计\", "
                         u"SUM(\"出库数量\") AS \"出库数量合计\", SUM(\"出库金额\") AS \"出库金额合计\""_s;
    AnalysisQuery query;
    // The same list is selected and grouped by, so every column outside a SUM is a grouping one.
    query.rows = {u"SELECT "_s + groups.join(u", "_s) + u", "_s + sums + u" FROM \"业务流水\""_s + c.where() +
                      u" GROUP BY "_s + groups.join(u", "_s),
                  c.values()};
    QStringList order;
    for (const QString& g : groups)
        order << dialect.orderBy(g);
    query.order = order.join(u", "_s);
    return query;
}

ListQuery StockAnalysisQuery(const Dialect& dialect, const QString& warehouse, const QString& category)
{
    Criteria c(dialect);
    // One given value is enough to apply both terms; only with both empty are all stock rows
    // selected.
    if (!warehouse.isEmpty() || !category.isEmpty()) {
        c.equals(u"仓库"_s, warehouse);
        c.equals(u"物品类别"_s, category);
    }
    return c.select(u"物品库存表"_s);
}

ListQuery CategoriesOfWarehouseQuery(const QString& warehouse)
{
    return {u"SELECT * FROM \"物品类别\" WHERE \"所在仓库\" = ? ORDER BY \"物品类别\", \"物品分类编号\""_s, {warehouse}};
}

ListQuery AnalysisUnitsQuery() { return {u"SELECT * FROM \"部门信息\" ORDER BY \"单位编号\", \"类别\""_s, {}}; }

ListQuery AnalysisSuppliersQuery()
{
    return {u"SELECT * FROM \"部门信息\" WHERE \"类别\" = '供应商' ORDER BY \"单位编号\""_s, {}};
}

}  // namespace kestrova
