#pragma once
// The stock ledger: one row of 物品库存表 per warehouse and item, moved by
// ReceiveIntoStock and IssueFromStock, and one 业务流水 row per movement.

#include "values/Status.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

namespace kestrova {

class Database;

// The 物品资料表 row of a line's item; empty texts and zeros when the item
// is missing from the master.
struct ItemMaster {
    bool found = false;
    QString name;         // 物品名称
    QString brand;        // 物品品牌
    QString category;     // 物品类别
    QString packing;         // 物品规格
    QString unit;         // 物品单位
    double purchasePrice = 0;   // 参考进货价
    double retailPrice = 0;     // 参考销售价
    double wholesalePrice = 0;  // 物品厂价
    QString bin;          // 默认仓位
    QString barcode;      // 条形码
    QString substitute;   // 替换号码
    double upperLimit = 0;   // 最高库存限额
    double lowerLimit = 0;   // 最低库存限额
    double safetyStock = 0;  // 安全库存数量
};

Result<ItemMaster> ReadItemMaster(Database& db, const QString& item);
// The rows of several items at once (a note's items); an item missing from
// the master is missing from the answer.
Result<QHash<QString, ItemMaster>> ReadItemMasters(Database& db, const QStringList& items);

// What one note line gives the stock operations.
struct MovementLine {
    QString item;         // 物品编号
    QString unit;         // the unit shown on the line
    double quantity = 0;  // q
    double unitPrice = 0; // p
    double amount = 0;    // a = RoundTo(p × q, −4)
};

// The stock row's quantity and total cost after a movement, unrounded.
struct StockAfter {
    double quantity = 0;
    double cost = 0;
};

// The quantity of the stock row that moves for (warehouse, item); 0 without one.
Result<double> StockOnHand(Database& db, const QString& warehouse, const QString& item);

Result<StockAfter> ReceiveIntoStock(Database& db, const QString& warehouse, const MovementLine& line,
                                    const ItemMaster& master);
Result<StockAfter> IssueFromStock(Database& db, const QString& warehouse, const MovementLine& line,
                                  const ItemMaster& master);

struct JournalRow {
    QDate date;             // the note's date
    QString warehouse;
    MovementLine line;
    ItemMaster master;
    QString department;     // 部门
    QString summary;        // 备注 := the note's 摘要
    QString handler;        // 经办人
    QString business;       // 业务名称
    double inQuantity = 0;
    double inAmount = 0;
    double outQuantity = 0;
    double outAmount = 0;
    QString noteNumber;     // 单据编号
    QString source;         // 单据来源
    StockAfter after;       // 当时库存, 当时金额
};

Status AppendJournalRow(Database& db, const JournalRow& row);

}  // namespace kestrova
