/*
 * Keeps the result of a query as a table that a Qt view can show and edit, each row being a list
 * of cells in the order of the column names given at construction. Rows come from load already
 * marked as stored, while appendNew adds rows that stay unstored until markStored is called. A
 * view's edit passes through flags into setData, which emits edited; setValue writes from code and
 * emits dataChanged alone. The two column sets, the read-only switch and a row's stored mark
 * together decide which cells flags opens.
 */
#include "ui/RecordModel.h"

namespace kestrova {

RecordModel::RecordModel(QStringList columns, QObject* parent) : QAbstractTableModel(parent), columns_(std::move(columns))
{
}

Status RecordModel::load(Database& db, const QString& sql, const Values& values)
{
    Query q(db, sql);
    // A failed query returns before any row is touched, so the model keeps showing what it had.
    if (Status s = q.exec(values); !s)
        return s;
    std::vector<Row> rows;
    while (q.next()) {
        Row row;
        row.cells.reserve(columns_.size());
        for (const QString& c : columns_)
            row.cells << q.value(c);
        rows.push_back(std::move(row));
    }
    // The new rows were built aside, so views see one reset from the old rows to the new ones and
    // never a half-filled model.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
    return Status::success();
}

void RecordModel::clear()
{
    beginResetModel();
    rows_.clear();
    endResetModel();
}

QVariant RecordModel::value(int row, const QString& column) const
{
    // An unknown name gives -1 here, and like a row out of range it yields a null QVariant instead
    // of an error.
    const int c = this->column(column);
    if (row < 0 || row >= rowCount() || c < 0)
        return {};
    return rows_[static_cast<size_t>(row)].cells.at(c);
}

void RecordModel::setValue(int row, const QString& column, const QVariant& value)
{
    const int c = this->column(column);
    if (row < 0 || row >= rowCount() || c < 0)
        return;
    rows_[static_cast<size_t>(row)].cells[c] = value;
    // edited is not emitted, so a slot on that signal can call setValue without being called again
    // by its own change.
    emit dataChanged(index(row, c), index(row, c));
}

int RecordModel::appendNew(const std::vector<std::pair<QString, QVariant>>& values)
{
    const int row = rowCount();
    // Qt needs the range announced before the vector grows. With three rows held, the new one is
    // announced as 3 to 3 and 3 is returned.
    beginInsertRows({}, row, row);
    Row r;
    r.stored = false;
    // Every column gets a null cell first, since the readers index cells by column position;
    // values whose name is not a column are then skipped.
    for (int i = 0; i < columns_.size(); ++i)
        r.cells << QVariant();
    for (const auto& [name, value] : values) {
        const int c = column(name);
        if (c >= 0)
            r.cells[c] = value;
    }
    rows_.push_back(std::move(r));
    endInsertRows();
    return row;
}

bool RecordModel::isNew(int row) const
{
    return row >= 0 && row < rowCount() && !rows_[static_cast<size_t>(row)].stored;
}

void RecordModel::markStored(int row)
{
    if (row >= 0 && row < rowCount()) {
        rows_[static_cast<size_t>(row)].stored = true;
        // The whole row is reported because its new-row columns stop being editable once it is
        // stored, not just because of one value.
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }
}

int RecordModel::newRow() const
{
    for (int r = 0; r < rowCount(); ++r)
        if (isNew(r))
            return r;
    return -1;
}

void RecordModel::removeAt(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    beginRemoveRows({}, row, row);
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
}

void RecordModel::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    // An empty model has no last row to build an index from, so nothing is emitted then.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void RecordModel::setEditableColumns(const QStringList& columns)
{
    editable_.clear();
    // Names become positions here because flags looks cells up by column number; unknown names are
    // left out.
    for (const QString& c : columns)
        if (column(c) >= 0)
            editable_.insert(column(c));
}

void RecordModel::setNewRowColumns(const QStringList& columns)
{
    newRowOnly_.clear();
    for (const QString& c : columns)
        if (column(c) >= 0)
            newRowOnly_.insert(column(c));
}

int RecordModel::rowCount(const QModelIndex& parent) const
{
    // In a table no cell has children, so a valid parent must give 0.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int RecordModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant RecordModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return rows_[static_cast<size_t>(index.row())].cells.at(index.column());
}

bool RecordModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    QVariant& cell = rows_[static_cast<size_t>(index.row())].cells[index.column()];
    // An editor closed without a change counts as accepted but emits nothing, so edited stands for
    // a real difference.
    if (cell == value)
        return true;
    cell = value;
    emit dataChanged(index, index);
    emit edited(index.row(), columns_.at(index.column()));
    return true;
}

Qt::ItemFlags RecordModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // With column 0 in the new-row set and column 2 in the editable set, a stored row opens column
    // 2 alone and an unstored row opens both.
    if (!readOnly_ && (editable_.contains(index.column()) || (newRowOnly_.contains(index.column()) && isNew(index.row()))))
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant RecordModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount())
        return columns_.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace kestrova
