#pragma once
// The lists over the stock rows as they stand: the stock alarm (仓库告警)
// and the stock of one warehouse (仓库情况表) or of one item category
// over every warehouse (物品明细表). Nothing here writes.

#include "lists/ListColumn.h"
#include "lists/ListQuery.h"

#include <QString>

namespace kestrova {

class Dialect;

// Stock rows whose limits differ and whose quantity lies strictly below
// the minimum or above the maximum; an empty quantity or limit counts as 0.
ListQuery StockAlarmQuery();
inline const QString kStockAlarmOrder = QStringLiteral("\"物品编号\", \"物品类别\", \"自动编号\"");

// The stock rows of one warehouse (by name) or one item category, exact.
ListQuery WarehouseStockQuery(const Dialect& dialect, const QString& warehouse);
ListQuery CategoryStockQuery(const Dialect& dialect, const QString& category);
// By item, then (in a category) warehouse: a complete order.
inline const QString kStockStatusOrder = QStringLiteral("\"物品编号\", \"仓库\", \"自动编号\"");

// The columns of the stock alarm's grid (仓库告警).
std::span<const ListColumn> StockAlarmGridColumns();

}  // namespace kestrova
