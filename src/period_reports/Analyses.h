#pragma once
// The analyses of the business journal over a range of days: totals of
// receipts and issues per unit (部门统计, 供销商统计), per handler
// (经办人统计) or per item (物品统计), each with its item; and the stock
// rows the stock analysis draws. Nothing here writes.

#include "lists/ListQuery.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace kestrova {

class Dialect;

enum class JournalAnalysis {
    ByUnit,      // 部门统计: per 部门 and item, the unit optional
    ByHandler,   // 经办人统计: per 经办人 and item, the handler optional
    ByItem,      // 物品统计: per item
    BySupplier,  // 供销商统计: per 部门 and item, the supplier optional
};

// The four totals, in the grids' order.
const QStringList& AnalysisTotals();
// The result's columns: the grouping ones, then the four totals.
QStringList AnalysisColumns(JournalAnalysis analysis);

// The totals of the days (both included) per group; a criterion not blank
// narrows to that unit, handler or supplier exactly. With a complete order:
// by unit or handler, then item number and name.
struct AnalysisQuery {
    ListQuery rows;
    QString order;
};
AnalysisQuery JournalAnalysisQuery(const Dialect& dialect, JournalAnalysis analysis, const QDate& from,
                                   const QDate& to, const QString& criterion = {});

// The stock rows of one warehouse and category, or every stock row when
// both are empty, by item.
ListQuery StockAnalysisQuery(const Dialect& dialect, const QString& warehouse = {}, const QString& category = {});
inline const QString kStockAnalysisOrder = QStringLiteral("\"物品编号\", \"仓库\", \"自动编号\"");

// The categories kept in a warehouse (物品类别.所在仓库), by name.
ListQuery CategoriesOfWarehouseQuery(const QString& warehouse);

// The units for the pickers: every one, or the suppliers only, by number.
ListQuery AnalysisUnitsQuery();
ListQuery AnalysisSuppliersQuery();

}  // namespace kestrova
