#pragma once
// How a pick list answers the window that opened it. The caller hands the
// pick list what to do with the choice: a `PickAnswer` for a name (a
// warehouse, a unit, a phrase, a handler), a `LineReceiver` for the lines
// an item picker adds. A pick list knows nothing of its callers.

#include <QString>
#include <functional>
#include <optional>

namespace kestrova {

// Receives the chosen text.
using PickAnswer = std::function<void(const QString&)>;

// A line chosen in an item picker.
struct PickedLine {
    QString item;
    QString name;
    QString packing;
    QString unit;
    std::optional<double> unitPrice;      // 物料单价
    std::optional<double> costPrice;      // 成本单价
    std::optional<double> stockQuantity;  // 库存数量 at the time of picking
    QString barcode;                      // 条形码
    std::optional<double> quantity;       // 物品数量, when the line comes with one
    QString remark;                       // 备注
};

// Implemented by the windows that take lines from the item pickers.
class LineReceiver {
public:
    virtual ~LineReceiver() = default;
    virtual bool hasItem(const QString& item) const = 0;
    virtual void appendPickedLine(const PickedLine& line) = 0;
    virtual void enableSave() = 0;
};

}  // namespace kestrova
