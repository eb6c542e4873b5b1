#pragma once
// The lists of the maintenance windows as statements: the operation log
// by days and operator, the operators that occur in it, and every stock
// row for the export. Typed values are bound.

#include "lists/ListColumn.h"
#include "lists/ListQuery.h"

#include <QDate>
#include <QString>

namespace kestrova {

class Dialect;

// The log viewer's order: as the entries were written (the newest last).
inline const QString kOperationLogOrder = QStringLiteral("\"流水编号\"");
// The log's own unique key, in which the viewer reads it from either end.
inline const QString kOperationLogKey = QStringLiteral("流水编号");

// The whole log (without ORDER BY).
ListQuery WholeOperationLogQuery(const Dialect& dialect);
// The entries written on the days from `first` to `last`, both whole days
// included; of one operator when the name (trimmed) is not blank, matched
// exactly. Without ORDER BY.
ListQuery OperationLogQuery(const Dialect& dialect, const QDate& first, const QDate& last,
                            const QString& operatorName);
// Each operator name of the log once, in order.
ListQuery LoggedOperatorsQuery();

// The export's order: by item number, rows of one item as they were made.
inline const QString kStockExportOrder = QStringLiteral("\"物品编号\", \"自动编号\"");
// Every stock row (without ORDER BY).
ListQuery StockExportQuery(const Dialect& dialect);

// The columns of the stock export's grid (仓库库存数据导出).
std::span<const ListColumn> StockExportGridColumns();

}  // namespace kestrova
