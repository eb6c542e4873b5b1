#pragma once
// Rows of one query, held by a window for its grid: read from the
// database once, edited in place, with new rows kept apart until the
// window saves them. Writing back is the window's business, through the
// logic classes.

#include "store/Database.h"
#include "lists/ListQuery.h"
#include "values/Status.h"

#include <QAbstractTableModel>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace kestrova {

class RecordModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordModel(QStringList columns, QObject* parent = nullptr);

    // Replaces the rows with those of a query (columns read by name).
    Status load(Database& db, const QString& sql, const Values& values = {});
    Status load(Database& db, const ListQuery& query) { return load(db, query.sql, query.values); }
    void clear();

    const QStringList& columns() const { return columns_; }
    int column(const QString& name) const { return static_cast<int>(columns_.indexOf(name)); }

    QVariant value(int row, const QString& column) const;
    QString text(int row, const QString& column) const { return value(row, column).toString(); }
    void setValue(int row, const QString& column, const QVariant& value);

    // Appends a row not yet in the database; returns its index.
    int appendNew(const std::vector<std::pair<QString, QVariant>>& values = {});
    bool isNew(int row) const;
    // The row is in the database now.
    void markStored(int row);
    int newRow() const;  // the first row not yet stored, or -1
    void removeAt(int row);

    // Editing: nothing is editable while read-only; otherwise the named
    // columns are, for every row, and the new-row columns for rows not yet stored.
    void setReadOnly(bool readOnly);
    bool readOnly() const { return readOnly_; }
    void setEditableColumns(const QStringList& columns);
    void setNewRowColumns(const QStringList& columns);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // A cell was changed by the user.
    void edited(int row, const QString& column);

private:
    struct Row {
        QVariantList cells;
        bool stored = true;
    };
    QStringList columns_;
    std::vector<Row> rows_;
    QSet<int> editable_;
    QSet<int> newRowOnly_;
    bool readOnly_ = true;
};

}  // namespace kestrova
