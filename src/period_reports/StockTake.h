#pragma once
// The warehouse stock-take (仓库盘点): the stock rows of one warehouse
// and/or one item category, listed on screen and printed as the count sheet
// "盘点表" with the book quantity and empty columns for the counted
// quantity, the difference and a remark. Nothing here writes.

#include "report_engine/PageModel.h"
#include "lists/ListQuery.h"
#include "values/Status.h"

#include <QDateTime>
#include <QString>

namespace kestrova {

class Database;
class Dialect;

// What the stock rows are narrowed to; an empty (or blank) value does not
// narrow. Both given: the rows of that category in that warehouse.
struct StockTakeCriteria {
    QString category;   // 物品类别, exact
    QString warehouse;  // 仓库, exact
};

// The stock rows of the criteria (no order; see kStockTakeOrder).
ListQuery StockTakeQuery(const Dialect& dialect, const StockTakeCriteria& criteria);

// 仓库, 物品编号, 物品类别, then the stock row's own number: a complete order.
inline const QString kStockTakeOrder = QStringLiteral("\"仓库\", \"物品编号\", \"物品类别\", \"自动编号\"");

// The record of the sheet's values: 制表人.
inline const QString kSheetRecord = QStringLiteral("sheet");

ReportLayout StockTakeSheetLayout();

// The rows of `query` in kStockTakeOrder laid out on the sheet; no page
// at all when there is no row.
Result<PageModel> LayOutStockTakeSheet(Database& db, const ListQuery& query, const QString& operatorName,
                                       const QDateTime& printed);

}  // namespace kestrova
