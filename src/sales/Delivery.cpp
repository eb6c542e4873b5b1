/*
 * Reads, saves, edits, selects and ships delivery notes. A note's two flags carry it along:
 * toggleSelection switches 选择标志, loadShipment gathers the notes that are selected and unshipped,
 * and ship issues them and sets 发货标志, after which editing and selecting are refused. saveNew can
 * take the short way and write the stock-out note together with the delivery note. Loading holds
 * no lock while the operator looks at the result, so ship reads the flags again before it writes.
 * Edits, selections and shipments of one note share a lock key, so a flag just checked still holds
 * when the write follows.
 */
#include "sales/Delivery.h"

#include "stock/NoteRead.h"
#include "stock/NoteTypes.h"
#include "store/NoteNumber.h"
#include "store/OperationLog.h"
#include "values/Rounding.h"
#include "store/Transaction.h"

#include <QSet>

#include <algorithm>
#include <map>
#include <tuple>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

const QString kEditLog = u"修改保存送货单,编号是:"_s;
const QString kGoneWhileSelecting = u"该送货单已经不存在或已经发货, 不能再选择!"_s;

// saveEdit, toggleSelection and ship must all build the key here; a different spelling in one of
// them would let it run beside the others on the same note.
QString deliveryKey(const QString& number) { return u"delivery:"_s + number; }

// The flags of a stored delivery note; none when the note does not exist.
struct Flags {
    bool shipped = false;
    bool selected = false;
    QString warehouse;
};

// There are three outcomes: a failed status when the query fails, an empty optional when no row
// matches, and otherwise the flags. Callers therefore test the result first and the optional
// inside it second.
Result<std::optional<Flags>> readFlags(Database& db, const QString& number)
{
    Query q(db, u"SELECT 发货标志, 选择标志, 发货仓库 FROM 销售单主表 WHERE 销售单编号 = ?"_s);
    if (Status s = q.exec({number}); !s)
        return s;
    if (!q.next())
        return std::optional<Flags>();
    return std::optional<Flags>(Flags{q.number(u"发货标志"_s) != 0, q.number(u"选择标志"_s) != 0,
                                      q.text(u"发货仓库"_s)});
}

// The stock-out note of goods delivered: type and use 发货出库, the
// customer as the receiving unit.
NoteHeader stockOutHeader(const NoteHeader& delivery, double amountTotal)
{
    // `others` is replaced, not extended, so extra columns of the delivery header, such as 备注, do
    // not reach the stock-out note.
    NoteHeader out = delivery;
    out.amountTotal = amountTotal;
    out.others = {{u"出库类型"_s, kShipmentOutType}, {u"出库用途"_s, kShipmentOutType}};
    return out;
}

}  // namespace

// An unknown number is not a failure: the result then has an empty header and no lines, and the
// caller must test for that.
Result<StoredDelivery> ReadDeliveryNote(Database& db, const QString& number)
{
    const NoteType& type = NoteTypeOf(NoteKind::Delivery);
    StoredDelivery note;
    auto header = ReadNoteHeader(db, type, number);
    if (!header)
        return NotePoster::forOperator(header.status());
    note.header = *header;
    if (note.header.isEmpty())
        return note;
    const QString warehouse = note.header.value(u"发货仓库"_s).toString();
    const ListQuery lines = NoteLinesQuery(type, number);
    Query q(db, lines.sql);
    if (Status s = q.exec(lines.values); !s)
        return NotePoster::forOperator(s);
    while (q.next())
        note.lines.push_back({q.text(u"商品编号"_s), q.text(u"商品名称"_s), q.text(u"商品规格"_s), q.text(u"商品单位"_s),
                              q.text(u"条形码"_s), q.text(u"备注"_s), q.number(u"商品单价"_s), q.number(u"商品数量"_s),
                              0.0});
    // The stock is looked up after the line query has been read to its end, one query per line. A
    // value that is null or invalid converts to 0.
    for (StoredDelivery::Line& line : note.lines) {
        auto stock = db.scalar(u"SELECT 物品数量 FROM 物品库存表 WHERE 仓库 = ? AND 物品编号 = ?"_s,
                               {warehouse, line.item});
        if (!stock)
            return NotePoster::forOperator(stock.status());
        line.stock = stock->toDouble();
    }
    return note;
}

Result<QString> DeliveryService::saveNew(const DeliveryNote& note, bool issueNow, const QString& operatorName,
                                         QString* tried)
{
    const NoteType& delivery = NoteTypeOf(NoteKind::Delivery);
    const NoteType& out = NoteTypeOf(NoteKind::StockOut);
    // The issue takes the goods at their cost, not at the customer's price.
    std::vector<NoteLine> outLines;
    // Example: 3 pieces sold at 12 with a cost price of 8 give a stock-out line of 24, whatever
    // the delivery line says. Cost prices are matched to lines by position, and a line without one
    // is issued at 0. The line's `others` are cleared because they belong to the delivery note,
    // such as 条形码.
    for (std::size_t i = 0; i < note.lines.size(); ++i) {
        NoteLine line = note.lines[i];
        line.unitPrice = i < note.costPrices.size() ? note.costPrices[i] : 0.0;
        line.amount = RoundMoney(line.unitPrice * line.quantity);
        line.others.clear();
        outLines.push_back(std::move(line));
    }
    const NoteHeader outHeader = stockOutHeader(note.header, note.costTotal);
    // Both notes are checked before any transaction starts. The stock-out side is checked even
    // when nothing is issued, so a cost that is not a sensible number refuses a plain save too.
    if (!NotePoster::sensible(note.header, note.lines) || !NotePoster::sensible(outHeader, outLines))
        return Status::failure(NotePoster::kNotANumber);

    NoteHeader header = note.header;
    // A note issued at once is stored as selected and shipped, the same state ship leaves behind.
    // Otherwise both flags are 0 and the note waits for toggleSelection.
    const int shipped = issueNow ? 1 : 0;
    header.others.push_back({u"发货标志"_s, shipped});
    header.others.push_back({u"选择标志"_s, shipped});
    header.others.push_back({u"收款标志"_s, 0});

    QStringList keys;
    // The stock-out number is made by hand inside the body, while SaveNumbered is given the
    // delivery prefix only, so the key for the stock-out prefix has to be added here. Without an
    // issue no stock moves and no extra keys are needed.
    if (issueNow)
        keys = NotePoster::stockKeys(out, outHeader, outLines) << u"note:"_s + out.prefix;
    NotePoster poster(db_, clock_);
    auto saved = SaveNumbered(db_, delivery.prefix, clock_, keys, [&](const QString& number) -> Status {
        // The stock-out note goes first; if it is refused, the body returns before the delivery
        // note is written, and the failure undoes the whole save. It runs under the delivery
        // type's `overStock` setting, whereas ship passes no such option.
        if (issueNow) {
            auto outNumber = MakeNoteNumber(db_, out.prefix, clock_.today());
            if (!outNumber)
                return outNumber.status();
            if (Status s = poster.write(out, *outNumber, outHeader, outLines, operatorName, {delivery.overStock, true});
                !s)
                return s;
        }
        return poster.write(delivery, number, header, note.lines, operatorName);
    }, tried);
    if (!saved)
        return NotePoster::forOperator(saved.status());
    return saved;
}

Status DeliveryService::saveEdit(const QString& number, const DeliveryNote& note, const QString& operatorName)
{
    if (!NotePoster::sensible(note.header, note.lines))
        return Status::failure(NotePoster::kNotANumber);
    const NoteType& delivery = NoteTypeOf(NoteKind::Delivery);
    // The body reads the flags and builds the row anew on each run, so it can be repeated after a
    // failed try without carrying over stale state.
    const auto write = [&]() -> Status {
        auto flags = readFlags(db_, number);
        if (!flags)
            return flags.status();
        if (!*flags)
            return Status::failure(kNoteGone);
        // This is tested inside the transaction because the note may have been shipped while its
        // edit window was open.
        if ((*flags)->shipped)
            return Status::failure(kShippedNoEdit);
        NamedValues row = NotePoster::headerRow(delivery, number, note.header);
        // Relies on headerRow putting the number column first; if another column came first, its
        // change would be lost here.
        row.erase(row.begin());  // the number stays
        // An edited note waits to be selected again; whether it was shipped is never written here.
        row.push_back({u"选择标志"_s, 0});
        row.push_back({u"收款标志"_s, 0});
        if (Status s = db_.update(delivery.headerTable, row, delivery.numberColumn, number); !s)
            return s;
        // Replacing all lines avoids matching old ones to new ones. A failure among the inserts
        // also undoes this delete, so the stored note keeps its former lines.
        if (Status s = db_.exec(u"DELETE FROM 销售单明细表 WHERE 销售单编号 = ?"_s, {number}); !s)
            return s;
        for (const NoteLine& line : note.lines)
            if (Status s = db_.insert(delivery.lineTable, NotePoster::lineRow(delivery, number, line)); !s)
                return s;
        return AppendOperationLog(db_, kEditLog + number, operatorName, clock_.now());
    };
    Status last;
    // The assignment in the condition is intended: the loop ends on success or on a failure that
    // is not retryable. After four tries the last status is the one reported.
    for (int i = 0; i < 4; ++i)
        if ((last = InTransaction(db_, {deliveryKey(number)}, write)) || !last.retryable())
            break;
    return NotePoster::forOperator(last);
}

Result<bool> DeliveryService::toggleSelection(const QString& number, QString& warehouse)
{
    // Results are held in locals and handed out after the transaction succeeds, so a refused
    // toggle leaves the caller's `warehouse` as it was.
    QString noteWarehouse;
    bool selected = false;
    const Status s = InTransaction(db_, {deliveryKey(number)}, [&]() -> Status {
        auto flags = readFlags(db_, number);
        if (!flags)
            return flags.status();
        if (!*flags || (*flags)->shipped)
            return Status::failure(kGoneWhileSelecting);
        noteWarehouse = (*flags)->warehouse;
        // Example: with `warehouse` empty, a note of warehouse A is accepted and sets it to A; a
        // note of B is then refused. Deselecting passes the same test and does not empty
        // `warehouse`; that is up to the caller.
        if (!warehouse.isEmpty() && noteWarehouse != warehouse)
            return Status::failure(kOtherWarehouse);
        selected = !(*flags)->selected;
        return db_.exec(u"UPDATE 销售单主表 SET 选择标志 = ? WHERE 销售单编号 = ?"_s, {selected ? 1 : 0, number});
    });
    if (!s)
        return NotePoster::forOperator(s);
    warehouse = noteWarehouse;
    return selected;
}

// Takes no locks and changes nothing; what it returns is a snapshot that ship checks again.
Result<ShipmentLoad> DeliveryService::loadShipment()
{
    ShipmentLoad load;
    std::map<QString, QStringList> byWarehouse;
    {
        Query q(db_, u"SELECT 销售单编号, 发货仓库, 收货单位 FROM 销售单主表 WHERE 发货标志 = 0 AND 选择标志 = 1 "
                     u"ORDER BY 销售单编号"_s);
        if (Status s = q.exec(); !s)
            return NotePoster::forOperator(s);
        QSet<QString> customers;
        while (q.next()) {
            load.notes << q.text(u"销售单编号"_s);
            byWarehouse[q.text(u"发货仓库"_s)] << load.notes.back();
            customers.insert(q.text(u"收货单位"_s).trimmed());
        }
        // Names are compared trimmed, so a trailing blank does not make a second customer.
        if (customers.size() == 1)
            load.customer = *customers.cbegin();
    }
    if (load.notes.isEmpty())
        return Status::failure(kNothingSelected);
    // toggleSelection compares a note with the caller's own list, so selections made from
    // different lists can still mix warehouses. The message names the notes under each warehouse
    // so the operator can see which to deselect.
    if (byWarehouse.size() > 1) {
        QStringList listed;
        for (const auto& [warehouse, notes] : byWarehouse)
            listed << u"%1: %2"_s.arg(warehouse.isEmpty() ? u"(没有仓库)"_s : warehouse, notes.join(u", "_s));
        return Status::failure(u"选择的送货单属于不同的发货仓库, 不能合成一张出库单出库:\n"_s + listed.join(u'\n') +
                               u"\n请在发货处理中按F1键取消其他仓库的送货单的选择, 然后再进行出库处理!"_s);
    }
    // Exactly one entry is left here: the checks above have ruled out none and several.
    load.warehouse = byWarehouse.begin()->first;

    // The goods of the notes summed per item, in the order of the item.
    std::map<std::tuple<QString, QString, QString, QString>, double> goods;
    // Example: 3 and 5 of one item on two notes become one line of 8. Name, packing and unit are
    // part of the key, so if the notes differ in the unit, two lines of 3 and 5 result.
    for (const QString& number : load.notes) {
        Query q(db_, u"SELECT 商品编号, 商品名称, 商品规格, 商品单位, 商品数量 FROM 销售单明细表 "
                     u"WHERE 销售单编号 = ?"_s);
        if (Status s = q.exec({number}); !s)
            return NotePoster::forOperator(s);
        while (q.next())
            goods[{q.text(u"商品编号"_s), q.text(u"商品名称"_s), q.text(u"商品规格"_s), q.text(u"商品单位"_s)}] +=
                q.number(u"商品数量"_s);
    }
    for (const auto& [key, quantity] : goods) {
        ShipmentLoad::Line line;
        std::tie(line.item, line.name, line.packing, line.unit) = key;
        line.quantity = quantity;
        // The lookup goes by item and warehouse alone, so two lines of the same item each show its
        // whole stock, not a share of it. Without a stock row both figures keep their 0.
        Query q(db_, u"SELECT 平均成本, 物品数量 FROM 物品库存表 WHERE 物品编号 = ? AND 仓库 = ?"_s);
        if (Status s = q.exec({line.item, load.warehouse}); !s)
            return NotePoster::forOperator(s);
        if (q.next()) {
            line.cost = q.number(u"平均成本"_s);
            line.stock = q.number(u"物品数量"_s);
        }
        load.lines.push_back(std::move(line));
    }
    return load;
}

Result<QString> DeliveryService::ship(const QStringList& notes, const NoteHeader& header,
                                      const std::vector<NoteLine>& lines, const QString& operatorName, QString* tried)
{
    if (notes.isEmpty() || lines.empty())
        return Status::failure(kNothingSelected);
    // The total is passed back unchanged; the call is made to set the stock-out type and use.
    const NoteHeader outHeader = stockOutHeader(header, header.amountTotal);
    if (!NotePoster::sensible(outHeader, lines))
        return Status::failure(NotePoster::kNotANumber);
    const NoteType& out = NoteTypeOf(NoteKind::StockOut);
    // The locks cover the stock and every note to be marked, so neither can change between the
    // check below and the writes.
    QStringList keys = NotePoster::stockKeys(out, outHeader, lines);
    for (const QString& number : notes)
        keys << deliveryKey(number);
    NotePoster poster(db_, clock_);
    auto saved = SaveNumbered(db_, out.prefix, clock_, keys, [&](const QString& number) -> Status {
        // What was loaded must still wait for this shipment.
        for (const QString& note : notes) {
            auto flags = readFlags(db_, note);
            if (!flags)
                return flags.status();
            // An edit sets 选择标志 back to 0, so this test also refuses a note whose goods were
            // changed after loading. One such note stops the whole shipment before any stock is
            // posted.
            if (!*flags || (*flags)->shipped || !(*flags)->selected)
                return Status::failure(u"送货单%1已经发货或已取消选择, 本次出库没有保存, 请关闭本窗口后重新进行发货处理!"_s
                                           .arg(note));
        }
        if (Status s = poster.write(out, number, outHeader, lines, operatorName); !s)
            return s;
        // Only 发货标志 is written; 选择标志 stays 1, and loadShipment passes these notes over because
        // they are shipped.
        for (const QString& note : notes)
            if (Status s = db_.exec(u"UPDATE 销售单主表 SET 发货标志 = 1 WHERE 销售单编号 = ?"_s, {note}); !s)
                return s;
        return Status::success();
    }, tried);
    if (!saved)
        return NotePoster::forOperator(saved.status());
    return saved;
}

}  // namespace kestrova
