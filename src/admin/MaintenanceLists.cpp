/*
 * Turns the maintenance windows' choices into SQL text with its bound values; nothing is run here.
 * The queries built through Criteria leave the ordering to the caller, while the operator list
 * sorts itself.
 */
#include "admin/MaintenanceLists.h"

#include "lists/Criteria.h"

using namespace Qt::StringLiterals;

namespace kestrova {

ListQuery WholeOperationLogQuery(const Dialect& dialect) { return Criteria(dialect).select(u"操作流水表"_s); }

ListQuery OperationLogQuery(const Dialect& dialect, const QDate& first, const QDate& last,
                            const QString& operatorName)
{
    Criteria c(dialect);
    c.onDays(u"发生时间"_s, first, last);
    // The trimmed text is also the value compared, so " 01 " finds the entries of "01".
    if (const QString name = operatorName.trimmed(); !name.isEmpty())
        c.equals(u"操作员"_s, name);
    return c.select(u"操作流水表"_s);
}

ListQuery LoggedOperatorsQuery()
{
    // GROUP BY folds the many entries of one operator into one row; a NULL name fails the
    // comparison and drops out.
    return {u"SELECT \"操作员\" FROM \"操作流水表\" WHERE \"操作员\" <> '' GROUP BY \"操作员\" ORDER BY \"操作员\""_s,
            {}};
}

ListQuery StockExportQuery(const Dialect& dialect) { return Criteria(dialect).select(u"物品库存表"_s); }

std::span<const ListColumn> StockExportGridColumns()
{
    // Static, because the returned span only points at the array.
    static const ListColumn columns[] = {
        {"物品编号", "物品编号", 70, ""},          {"物品类别", "物品类别", 70, ""},
        {"物品名称", "物品名称", 120, ""},         {"物品型号", "物品规格", 80, ""},
        {"物品单位", "单位", 45, ""},              {"物品数量", "物品数量", 90, "#,##0.000"},
        {"平均成本", "平均成本", 90, "##0.0000"},  {"总成本", "总成本", 100, "#,##0.00"},
        {"仓库", "仓库", 80, ""},
    };
    return columns;
}

}  // namespace kestrova
