/*
 * Reads a stored stock-in note with its lines, then adds to each line the stock on hand of its
 * item in the note's warehouse. The first failing query or lookup ends the read, so a caller gets
 * the whole note or an error, not a part.
 */
#include "stock/StockInForReturn.h"

#include "stock/Ledger.h"
#include "store/Database.h"

using namespace Qt::StringLiterals;

namespace kestrova {

Result<std::optional<StockInForReturn>> ReadStockInForReturn(Database& db, const QString& number)
{
    Query head(db, u"SELECT 交货单位, 摘要, 收料仓库 FROM 入库单主表 WHERE 入库单编号 = ?"_s);
    if (Status s = head.exec({number}); !s)
        return s;
    // An unknown number is a success holding an empty optional, which callers must tell apart from
    // a failed status.
    if (!head.next())
        return std::optional<StockInForReturn>();
    StockInForReturn note;
    note.supplier = head.text(u"交货单位"_s);
    note.summary = head.text(u"摘要"_s);
    note.warehouse = head.text(u"收料仓库"_s);

    Query lines(db, u"SELECT 物品编号, 物品名称, 物品规格, 物品单位, 物品单价, 物品数量, 备注 FROM 入库单明细表 "
                    u"WHERE 入库单编号 = ? ORDER BY 入库单明细编号"_s);
    if (Status s = lines.exec({number}); !s)
        return s;
    while (lines.next()) {
        StockInForReturn::Line l;
        l.item = lines.text(u"物品编号"_s);
        l.name = lines.text(u"物品名称"_s);
        l.packing = lines.text(u"物品规格"_s);
        l.unit = lines.text(u"物品单位"_s);
        l.unitPrice = lines.number(u"物品单价"_s);
        l.quantity = lines.number(u"物品数量"_s);
        l.remark = lines.text(u"备注"_s);
        note.lines.push_back(l);
    }
    // Runs after the line query is read to its end, with one lookup per line. An item on two lines
    // gets the full stock on both, not a share.
    for (StockInForReturn::Line& l : note.lines) {
        auto stock = StockOnHand(db, note.warehouse, l.item);
        if (!stock)
            return stock.status();
        l.stock = *stock;
    }
    return std::optional<StockInForReturn>(std::move(note));
}

}  // namespace kestrova
