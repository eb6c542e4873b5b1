/*
 * Reads item master rows, moves stock quantities and costs, and writes the journal. A movement
 * takes a line and its master row, goes through moveStock with a sign, and gives back the quantity
 * and cost after it, which a JournalRow carries into AppendJournalRow. Nothing here opens a
 * transaction, so keeping the stock row and the journal row together is up to the caller.
 */
#include "stock/Ledger.h"

#include "store/Database.h"
#include "values/Rounding.h"
#include "values/StoredDate.h"

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

// itemFrom reads these columns by position, 0 for 物品名称 to 13 for 安全库存数量. A column added or moved
// here needs the same change there.
const QString kItemColumns = u"物品名称, 物品品牌, 物品类别, 物品规格, 物品单位, 参考进货价, 参考销售价, 物品厂价, 默认仓位, "
                             u"条形码, 替换号码, 最高库存限额, 最低库存限额, 安全库存数量"_s;

// The columns of kItemColumns, read by position from `first` on.
ItemMaster itemFrom(const Query& q, int first)
{
    // A NULL column becomes an empty text here and 0 in the number reader below.
    const auto text = [&](int i) { return q.value(first + i).toString(); };
    const auto number = [&](int i) { return q.value(first + i).toDouble(); };
    ItemMaster m;
    m.found = true;
    m.name = text(0);
    m.brand = text(1);
    m.category = text(2);
    m.packing = text(3);
    m.unit = text(4);
    m.purchasePrice = number(5);
    m.retailPrice = number(6);
    m.wholesalePrice = number(7);
    m.bin = text(8);
    m.barcode = text(9);
    m.substitute = text(10);
    m.upperLimit = number(11);
    m.lowerLimit = number(12);
    m.safetyStock = number(13);
    return m;
}

}  // namespace

Result<ItemMaster> ReadItemMaster(Database& db, const QString& item)
{
    Query q(db, u"SELECT "_s + kItemColumns + u" FROM 物品资料表 WHERE 物品编号 = ? ORDER BY 物品编号 LIMIT 1"_s);
    if (Status s = q.exec({item}); !s)
        return s;
    // An item missing from the master is not an error: the answer is a default ItemMaster with
    // found still false.
    if (!q.next())
        return ItemMaster{};
    return itemFrom(q, 0);
}

Result<QHash<QString, ItemMaster>> ReadItemMasters(Database& db, const QStringList& items)
{
    // One statement text for every note: a fixed number of places, the last
    // item repeated to fill them.
    constexpr qsizetype kPlaces = 64;
    // Built once, on the first call. 物品编号 comes first in the row, which is why itemFrom is called
    // below with 1 and not 0.
    static const QString sql = [] {
        QStringList marks(kPlaces, u"?"_s);
        return u"SELECT 物品编号, "_s + kItemColumns + u" FROM 物品资料表 WHERE 物品编号 IN ("_s + marks.join(u", "_s) +
               u") ORDER BY 物品编号"_s;
    }();
    QHash<QString, ItemMaster> found;
    QStringList wanted = items;
    wanted.removeDuplicates();
    for (qsizetype from = 0; from < wanted.size(); from += kPlaces) {
        Values values;
        values.reserve(kPlaces);
        // With 70 distinct items the second pass starts at 64: places 0 to 5 take items 64 to 69,
        // and the other 58 repeat item 69. Repeats inside IN add no rows. An empty list never
        // enters the outer loop, so wanted.size() - 1 is never negative here.
        for (qsizetype i = 0; i < kPlaces; ++i)
            values << wanted.at(qMin(from + i, wanted.size() - 1));
        Query q(db, sql);
        if (Status s = q.exec(values); !s)
            return s;
        while (q.next()) {
            const QString code = q.value(0).toString();
            if (!found.contains(code))  // a number stored twice: the first row read
                found.insert(code, itemFrom(q, 1));
        }
    }
    return found;
}

namespace {

// The one stock operation; receipts and issues differ only in the sign.
Result<StockAfter> moveStock(Database& db, int sign, const QString& warehouse, const MovementLine& line,
                             const ItemMaster& master)
{
    // More than one row for a warehouse and item is possible only through
    // other writers; the oldest one is the row that moves.
    Query find(db, u"SELECT 自动编号, 物品数量, 总成本 FROM 物品库存表 WHERE 仓库 = ? AND 物品编号 = ? "
                   u"ORDER BY 自动编号 LIMIT 1"_s);
    if (Status s = find.exec({warehouse, line.item}); !s)
        return s;
    if (find.next()) {
        const QVariant id = find.value(0);
        // A row of 10 pieces costing 50 that issues 4 pieces for 20 is left with 6 pieces costing
        // 30, and the average stored below is 5.
        const StockAfter after{find.value(1).toDouble() + sign * line.quantity,
                               find.value(2).toDouble() + sign * line.amount};
        // Only the stored values are rounded; the caller gets the unrounded sums in after.
        const double quantity = RoundQuantity(after.quantity);
        const double cost = RoundMoney(after.cost);
        // The rounded quantity is tested because it is also the divisor. At zero there is no
        // average to compute, so 平均成本 keeps its last value.
        Status s = quantity != 0.0
                       ? db.exec(u"UPDATE 物品库存表 SET 物品数量 = ?, 总成本 = ?, 平均成本 = ? WHERE 自动编号 = ?"_s,
                                 {quantity, cost, cost / quantity, id})
                       : db.exec(u"UPDATE 物品库存表 SET 物品数量 = ?, 总成本 = ? WHERE 自动编号 = ?"_s,
                                 {quantity, cost, id});
        if (!s)
            return s;
        return after;
    }

    // Without a row the movement itself is the opening balance. An issue of 3 pieces for 12 starts
    // the row at -3 and -12, as this function does not check what is on hand.
    const StockAfter after{sign * line.quantity, sign * line.amount};
    // The master is used only on this path, to describe the new row; if the item is missing there,
    // the texts are empty and the limits zero. The unit is the line's, and the line's price is the
    // first average cost.
    Status s = db.insert(u"物品库存表"_s, {{u"仓库"_s, warehouse},
                                           {u"物品编号"_s, line.item},
                                           {u"物品名称"_s, master.name},
                                           {u"物品品牌"_s, master.brand},
                                           {u"物品类别"_s, master.category},
                                           {u"物品型号"_s, master.packing},
                                           {u"物品单位"_s, line.unit},
                                           {u"物品数量"_s, after.quantity},
                                           {u"平均成本"_s, line.unitPrice},
                                           {u"总成本"_s, Money4(after.cost)},
                                           {u"进货单价"_s, Money4(master.purchasePrice)},
                                           {u"参考零售价"_s, Money4(master.retailPrice)},
                                           {u"参考批发价"_s, Money4(master.wholesalePrice)},
                                           {u"仓位"_s, master.bin},
                                           {u"条形码"_s, master.barcode},
                                           {u"代替品编号"_s, master.substitute},
                                           {u"最高库存限额"_s, master.upperLimit},
                                           {u"最低库存限额"_s, master.lowerLimit},
                                           {u"安全库存数量"_s, master.safetyStock}});
    if (!s)
        return s;
    return after;
}

}  // namespace

// Picks the row with the lowest 自动编号, as moveStock does, so a quantity checked here belongs to the
// row that will move.
Result<double> StockOnHand(Database& db, const QString& warehouse, const QString& item)
{
    Query find(db, u"SELECT 物品数量 FROM 物品库存表 WHERE 仓库 = ? AND 物品编号 = ? ORDER BY 自动编号 LIMIT 1"_s);
    if (Status s = find.exec({warehouse, item}); !s)
        return s;
    return find.next() ? find.value(0).toDouble() : 0.0;
}

Result<StockAfter> ReceiveIntoStock(Database& db, const QString& warehouse, const MovementLine& line,
                                    const ItemMaster& master)
{
    return moveStock(db, +1, warehouse, line, master);
}

// The line carries plain quantities and amounts, not negated ones; the sign is applied in
// moveStock. Whether enough is on hand has to be tested beforehand, for example with StockOnHand.
Result<StockAfter> IssueFromStock(Database& db, const QString& warehouse, const MovementLine& line,
                                  const ItemMaster& master)
{
    return moveStock(db, -1, warehouse, line, master);
}

// The in and out figures are written as given and not derived from the line, so the caller fills
// the pair that fits the movement. 物品单位 is the master's unit here, while a new stock row takes the
// line's.
Status AppendJournalRow(Database& db, const JournalRow& r)
{
    return db.insert(u"业务流水"_s, {{u"物品编号"_s, r.line.item},
                                     {u"物品名称"_s, r.master.name},
                                     {u"仓库"_s, r.warehouse},
                                     {u"入库数量"_s, r.inQuantity},
                                     {u"入库金额"_s, r.inAmount},
                                     {u"出库数量"_s, r.outQuantity},
                                     {u"出库金额"_s, r.outAmount},
                                     {u"日期"_s, StoredDate(r.date)},
                                     {u"业务名称"_s, r.business},
                                     {u"部门"_s, r.department},
                                     {u"经办人"_s, r.handler},
                                     {u"品牌"_s, r.master.brand},
                                     {u"物品类别"_s, r.master.category},
                                     {u"物品规格"_s, r.master.packing},
                                     {u"物品单位"_s, r.master.unit},
                                     {u"物品单价"_s, r.line.unitPrice},
                                     {u"备注"_s, r.summary},
                                     {u"单据编号"_s, r.noteNumber},
                                     {u"单据来源"_s, r.source},
                                     {u"当时库存"_s, r.after.quantity},
                                     {u"当时金额"_s, r.after.cost}});
}

}  // namespace kestrova
