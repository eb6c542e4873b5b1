#pragma once
// Where a pick list puts its choice. A mode word names a field of one open
// window (a text edit found by its object name) and the field that gets the
// focus afterwards; line pickers hand whole lines to a window's lines table.

#include <QHash>
#include <QString>
#include <optional>

namespace kestrova {

class AppContext;

struct FieldTarget {
    QString windowClass;
    QString field;  // object name of the receiving text edit
    QString focus;  // object name of the control focused afterwards; empty: none
};

using FieldTargets = QHash<QString, FieldTarget>;

// Writes `value` into the target of `modeWord`; false when the mode word is
// unknown or its window is not open (then nothing happens).
bool DeliverToField(AppContext& context, const FieldTargets& targets, const QString& modeWord, const QString& value);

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
};

// Implemented by the note windows that take lines from the item pickers.
class LineReceiver {
public:
    virtual ~LineReceiver() = default;
    virtual bool hasItem(const QString& item) const = 0;
    virtual void appendPickedLine(const PickedLine& line) = 0;
    virtual void enableSave() = 0;
};

// The open window of `windowClass` as a line receiver, or null.
LineReceiver* OpenLineReceiver(AppContext& context, const QString& windowClass);

}  // namespace kestrova
