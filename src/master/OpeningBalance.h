#pragma once
// Opening balances: an item's first stock row, typed in before any note
// moves it, in the item's default warehouse. An item that has a stock row
// in any warehouse gets no opening balance any more, so the entry is made
// once per item and never changed here. No note and no journal row.

#include "master/MasterData.h"
#include "values/Status.h"

#include <QString>
#include <optional>

namespace kestrova {

class Database;

inline const QString kAlreadyOpened =
    QStringLiteral("该物品已经有期初余额,不能进行期初设置了!否则会造成数据不正确!");
inline const QString kNoDefaultWarehouse = QStringLiteral("该物品没有默认仓库,请先在物品资料中设置默认仓库!");
inline const QString kOpeningNotANumber =
    QStringLiteral("物品单价、物品数量和库存限额必须是有效的数字,请修改后再保存!");
inline const QString kOpeningTotalTooLarge = QStringLiteral("金额合计太大,请检查物品单价和物品数量!");

// A stock row as the opening-balance window shows it; a figure the row
// does not hold is empty.
struct OpeningRow {
    QString item, name, brand, category, specification, unit, warehouse;
    std::optional<double> unitCost, quantity, totalCost;
    std::optional<double> upperLimit, lowerLimit, safetyStock;
};

// The item's first stock row in any warehouse; none when it has no stock row.
Result<std::optional<OpeningRow>> ReadItemStock(Database& db, const QString& item);
// The row an opening balance of the item starts from: the item master's
// copies and limits, no cost and no quantity yet.
Result<OpeningRow> OpeningRowOfItem(Database& db, const QString& item);

// What the operator types for the opening balance.
struct OpeningValues {
    QString unit;
    double unitCost = 0;
    double quantity = 0;
    std::optional<double> upperLimit, lowerLimit, safetyStock;
};

// 总成本 of an opening balance: RoundTo(unit cost × quantity, −4).
double OpeningTotalCost(double unitCost, double quantity);

// Writes the item's stock row in its default warehouse and the log row,
// in one transaction. Refused, with nothing written, when a figure is not
// a number within bounds, when the item has no default warehouse, and when
// it has a stock row in any warehouse by then (another workstation may
// have saved one meanwhile).
Status SaveOpeningBalance(Database& db, const QString& item, const OpeningValues& values, const Actor& who);

}  // namespace kestrova
