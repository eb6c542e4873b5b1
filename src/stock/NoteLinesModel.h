#pragma once
// The lines of a note being entered: held in memory by the window until
// the note is saved. The amount of a line is always RoundTo(price × quantity, −4).

#include "stock/NotePosting.h"
#include "lists/PickTarget.h"

#include <QAbstractTableModel>
#include <QSet>
#include <optional>
#include <vector>

namespace kestrova {

class NoteLinesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Item, Name, Packing, Unit, Quantity, Price, Amount, Stock, Remark, Cost, Barcode, ColumnCount };

    struct Line {
        QString item;
        QString name;
        QString packing;
        QString unit;
        std::optional<double> quantity;  // empty counts as 0
        std::optional<double> price;
        std::optional<double> stock;     // 库存数量 when picked from stock
        QString remark;
        std::optional<double> cost;      // 成本单价 (delivery notes)
        QString barcode;
    };

    explicit NoteLinesModel(QObject* parent = nullptr);

    // Columns the user may type into.
    void setEditableColumns(const QSet<int>& columns) { editable_ = columns; }
    // Lines above their stock quantity get a red background.
    void setPaintOverStock(bool paint) { paintOverStock_ = paint; }

    static QString columnName(int column);
    double amount(int row) const;
    // RoundTo(库存数量, −3) < RoundTo(物品数量, −3).
    bool overStock(int row) const;
    const Line& line(int row) const { return lines_[static_cast<size_t>(row)]; }
    int count() const { return static_cast<int>(lines_.size()); }
    bool hasItem(const QString& item) const;

    int append(const PickedLine& picked);
    int appendEmpty();
    void removeLine(int row);
    void clearLines();

    // The rows a save keeps: those with an item and a quantity.
    std::vector<int> savedRows() const;
    // The lines as the posting service takes them.
    std::vector<NoteLine> noteLines() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // The user changed a line (not the window filling one in).
    void edited();

private:
    std::vector<Line> lines_;
    QSet<int> editable_;
    bool paintOverStock_ = false;
};

}  // namespace kestrova
