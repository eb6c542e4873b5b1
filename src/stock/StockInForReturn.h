#pragma once
// A stock-in note read back for its return to the supplier: its supplier,
// summary and warehouse, and its lines with the warehouse's stock quantity
// of each item as it stands now.

#include "values/Status.h"

#include <QString>
#include <optional>
#include <vector>

namespace kestrova {

class Database;

struct StockInForReturn {
    QString supplier;   // 交货单位
    QString summary;    // 摘要
    QString warehouse;  // 收料仓库
    struct Line {
        QString item, name, packing, unit, remark;
        double unitPrice = 0;  // 物品单价
        double quantity = 0;   // the quantity received
        double stock = 0;      // the warehouse's 物品数量 of the item; 0 without a stock row
    };
    std::vector<Line> lines;  // in the order they were entered
};

// The stock-in note of that number, or nothing when there is none.
Result<std::optional<StockInForReturn>> ReadStockInForReturn(Database& db, const QString& number);

}  // namespace kestrova
