#pragma once
// Delivery notes (送货单) and their shipment. A delivery note records goods
// for a customer; saving it moves no stock. Stock leaves either at once,
// when the note is saved with 同时出库, or later when a shipment merges the
// selected notes of one warehouse into one stock-out note of type 发货出库.
// Every save here is one transaction: a delivery note issued at once writes
// the note, the stock-out note, stock, journal, flags and both log rows or
// nothing; a shipment issues exactly the notes it loaded and marks exactly
// those shipped, after checking them again under its locks.

#include "stock/NotePosting.h"
#include "values/Clock.h"
#include "store/Database.h"
#include "values/Status.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

namespace kestrova {

// The stock-out notes made from delivery notes are of this type and use.
inline const QString kShipmentOutType = QStringLiteral("发货出库");

// A delivery note as the entry and edit windows hand it over.
struct DeliveryNote {
    NoteHeader header;             // warehouse: 发货仓库, partner: 收货单位, others: 备注
    std::vector<NoteLine> lines;   // sale price and amount; 条形码 among the line's others
    std::vector<double> costPrices;  // 成本单价 per line (a note issued at once)
    double costTotal = 0;          // 成本金额 total as the footer shows it (2 decimals)
};

// The selected, unshipped delivery notes of one warehouse and their goods
// summed per item, as a shipment window loads them.
struct ShipmentLoad {
    QString warehouse;
    QStringList notes;  // the delivery notes the shipment issues
    QString customer;   // the 收货单位 every one of them names; empty when they differ
    struct Line {
        QString item, name, packing, unit;
        double quantity = 0;  // 发货数量: the notes' quantities summed
        double cost = 0;      // 平均成本 of the stock row, 0 without one
        double stock = 0;     // 物品数量 of the stock row, 0 without one
    };
    std::vector<Line> lines;
};

// A stored delivery note read back for editing: its header row by column
// name, and its lines with the stock the warehouse holds of each item now.
struct StoredDelivery {
    QVariantMap header;  // empty: no note has the number
    struct Line {
        QString item, name, packing, unit, barcode, remark;
        double price = 0;
        double quantity = 0;
        double stock = 0;  // 物品数量 of the warehouse's stock row, 0 without one
    };
    std::vector<Line> lines;
};
Result<StoredDelivery> ReadDeliveryNote(Database& db, const QString& number);

class DeliveryService {
public:
    static inline const QString kShippedNoEdit = QStringLiteral("该送货单已经发货不能再修改!");
    static inline const QString kNoteGone = QStringLiteral("该送货单已经不存在, 修改没有保存!");
    static inline const QString kNothingSelected =
        QStringLiteral("没有选择要发货的送货单, 请先按F1键选择送货单再进行出库处理!");
    static inline const QString kOtherWarehouse = QStringLiteral("您选择的发货单所对应的仓库不一样, 不能这样出库!");

    DeliveryService(Database& db, const Clock& clock) : db_(db), clock_(clock) {}

    // Saves a new note under a fresh number and returns it; with `issueNow`
    // also its stock-out note, stock and journal, and marks it shipped.
    Result<QString> saveNew(const DeliveryNote& note, bool issueNow, const QString& operatorName,
                            QString* tried = nullptr);
    // Saves an edited note over the stored one: header (the shipped flag
    // untouched), its lines replaced. Refused when it was shipped meanwhile.
    Status saveEdit(const QString& number, const DeliveryNote& note, const QString& operatorName);

    // F1 in the shipment list: selects an unselected note and deselects a
    // selected one. `warehouse` is the list's selection warehouse: taken from
    // the first note toggled, and a note of another warehouse is refused.
    // Returns whether the note is selected now.
    Result<bool> toggleSelection(const QString& number, QString& warehouse);

    // The notes a shipment issues: every selected, unshipped note. Refused
    // with nothing selected, or when they belong to more than one warehouse.
    Result<ShipmentLoad> loadShipment();
    // Issues the loaded notes as one stock-out note and marks exactly them
    // shipped; refused when one of them is no longer selected or was shipped
    // meanwhile. Returns the stock-out note's number.
    Result<QString> ship(const QStringList& notes, const NoteHeader& header, const std::vector<NoteLine>& lines,
                         const QString& operatorName, QString* tried = nullptr);

private:
    Database& db_;
    const Clock& clock_;
};

}  // namespace kestrova
