/*
 * Holds the lines of a note in memory as a table that a view shows and the user edits. Rows arrive
 * through append and appendEmpty, typed changes come in through setData, and noteLines turns the
 * rows worth saving into the records the posting service takes. Amounts and the over-stock colour
 * are worked out on request and not stored, so they follow the quantity, price and stock of the
 * line. The line accessors do not check the row, so callers must pass one from 0 to count() - 1.
 */
#include "stock/NoteLinesModel.h"

#include "values/Rounding.h"

#include <QColor>
#include <cmath>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

// An empty value becomes an invalid QVariant, so the cell stays blank and does not show 0.
QVariant optionalValue(const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); }

// A typed number: empty is no value; text that is not a number, and an
// infinite or undefined value, are refused and the line keeps its value.
bool readNumber(const QVariant& value, std::optional<double>* out)
{
    if (value.isNull() || value.toString().trimmed().isEmpty()) {
        out->reset();
        return true;
    }
    bool ok = false;
    const double d = value.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return false;
    *out = d;
    return true;
}

}  // namespace

NoteLinesModel::NoteLinesModel(QObject* parent) : QAbstractTableModel(parent)
{
    // The default set until setEditableColumns replaces it as a whole; columns are not merged.
    editable_ = {Quantity, Price, Remark};
}

QString NoteLinesModel::columnName(int column)
{
    // The position in this list is the column number, so the order must stay that of the Column
    // enum. A number outside the list gives an empty string.
    static const QStringList names{u"物品编号"_s, u"物品名称"_s, u"物品规格"_s, u"单位"_s,   u"物品数量"_s, u"物料单价"_s,
                                   u"金额合计"_s, u"库存数量"_s, u"备注"_s,     u"成本单价"_s, u"条形码"_s};
    return names.value(column);
}

double NoteLinesModel::amount(int row) const
{
    const Line& l = line(row);
    // A missing price or quantity counts as 0. For example 3 × 1.23456 = 3.70368 becomes 3.7037.
    return RoundMoney(l.price.value_or(0.0) * l.quantity.value_or(0.0));
}

bool NoteLinesModel::overStock(int row) const
{
    const Line& l = line(row);
    // Both sides are rounded first, so a tiny remainder does not count as a shortage: 4.9996 in
    // stock covers a quantity of 5, while 4.999 does not. A line without a stock figure is
    // compared as if it had 0.
    return RoundQuantity(l.stock.value_or(0.0)) < RoundQuantity(l.quantity.value_or(0.0));
}

bool NoteLinesModel::hasItem(const QString& item) const
{
    for (const Line& l : lines_)
        if (l.item == item)
            return true;
    return false;
}

int NoteLinesModel::append(const PickedLine& picked)
{
    const int row = count();
    // The begin and end calls must enclose the change to lines_, or attached views lose track of
    // the rows. The new row's index is the old count.
    beginInsertRows({}, row, row);
    Line l;
    l.item = picked.item;
    l.name = picked.name;
    l.packing = picked.packing;
    l.unit = picked.unit;
    l.price = picked.unitPrice;
    l.stock = picked.stockQuantity;
    l.cost = picked.costPrice;
    l.barcode = picked.barcode;
    l.quantity = picked.quantity;
    l.remark = picked.remark;
    lines_.push_back(std::move(l));
    endInsertRows();
    return row;
}

int NoteLinesModel::appendEmpty()
{
    const int row = count();
    beginInsertRows({}, row, row);
    lines_.push_back({});
    endInsertRows();
    return row;
}

void NoteLinesModel::removeLine(int row)
{
    if (row < 0 || row >= count())
        return;
    beginRemoveRows({}, row, row);
    lines_.erase(lines_.begin() + row);
    endRemoveRows();
}

void NoteLinesModel::clearLines()
{
    beginResetModel();
    lines_.clear();
    endResetModel();
}

std::vector<int> NoteLinesModel::savedRows() const
{
    std::vector<int> rows;
    for (int r = 0; r < count(); ++r) {
        const Line& l = line(r);
        // Lines without an item or a quantity are not saved.
        if (!l.item.isEmpty() && l.quantity.value_or(0.0) != 0.0)
            rows.push_back(r);
    }
    return rows;
}

std::vector<NoteLine> NoteLinesModel::noteLines() const
{
    std::vector<NoteLine> out;
    for (const int r : savedRows()) {
        const Line& l = line(r);
        // The quantity can be dereferenced because savedRows leaves out lines where it is empty. A
        // missing price is passed on as 0.
        out.push_back({l.item, l.name, l.packing, l.unit, l.price.value_or(0.0), *l.quantity, amount(r), l.remark, {}});
    }
    return out;
}

int NoteLinesModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

int NoteLinesModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant NoteLinesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::TextAlignmentRole && index.column() == Unit)
        return int(Qt::AlignCenter);
    // The column is not looked at, so the whole row turns red.
    if (role == Qt::BackgroundRole)
        return paintOverStock_ && overStock(index.row()) ? QVariant(QColor(Qt::red)) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const Line& l = line(index.row());
    switch (index.column()) {
    case Item:
        return l.item;
    case Name:
        return l.name;
    case Packing:
        return l.packing;
    case Unit:
        return l.unit;
    case Quantity:
        return optionalValue(l.quantity);
    case Price:
        return optionalValue(l.price);
    case Amount:
        return amount(index.row());
    case Stock:
        return optionalValue(l.stock);
    case Remark:
        return l.remark;
    case Cost:
        return optionalValue(l.cost);
    case Barcode:
        return l.barcode;
    }
    return {};
}

bool NoteLinesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Refused here as well as in the view, so a column outside editable_ cannot be changed by a
    // direct call.
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    Line& l = lines_[static_cast<size_t>(index.row())];
    switch (index.column()) {
    case Quantity:
        if (!readNumber(value, &l.quantity))
            return false;
        break;
    case Price:
        if (!readNumber(value, &l.price))
            return false;
        break;
    case Cost:
        if (!readNumber(value, &l.cost))
            return false;
        break;
    case Remark:
        l.remark = value.toString();
        break;
    case Barcode:
        l.barcode = value.toString();
        break;
    // Item, name, packing, unit, amount and stock are refused even if they are listed as editable.
    default:
        return false;
    }
    // The whole row is announced, because a new quantity or price also changes the amount cell and
    // perhaps the background of every cell.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnCount - 1));
    emit edited();
    return true;
}

Qt::ItemFlags NoteLinesModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (editable_.contains(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant NoteLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return columnName(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace kestrova
