#pragma once
// The read-only list of the query and report grids. It runs one
// parameterised SELECT and reads its rows a batch at a time as the view
// asks for more (`canFetchMore`/`fetchMore`), so a result of years of notes
// opens at once and holds only what was scrolled to. Each batch is a short
// statement of its own (no cursor is left open to hold back other
// workstations' saves). Sorting runs the query again under another ORDER
// BY; footer sums come from one SUM query over the same criterion.

#include "store/ListQuery.h"
#include "store/Status.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace kestrova {

class Database;

class QueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The columns the grid shows, by name, in order.
    explicit QueryModel(QStringList columns, QObject* parent = nullptr);

    // Columns whose sums the footer shows: the first batch reads them along
    // (one pass over the result gives both), `sums` then answers from them.
    void setSummedColumns(const QStringList& columns) { summed_ = columns; }
    // Columns shown centred (units and the like).
    void setCentredColumns(const QStringList& columns) { centred_ = columns; }

    // Rows read per batch.
    void setBatchSize(int rows) { batch_ = rows > 0 ? rows : 1; }
    int batchSize() const { return batch_; }

    // Runs `query` (a SELECT without ORDER BY) in `orderBy`, a complete
    // order; the first batch is read at once.
    Status open(Database& db, const ListQuery& query, const QString& orderBy);
    // The same rows in another order, read again from the first batch.
    Status sortBy(const QString& orderBy);
    // Empties the list (nothing is open any more).
    void close();
    bool isOpen() const { return db_ != nullptr; }
    // Rows read so far; whether more are to come.
    int loaded() const { return static_cast<int>(rows_.size()); }
    bool atEnd() const { return atEnd_; }

    // Sums of number columns over the whole result, by column name (from the
    // rows in hand when the whole result is read, else one SUM query).
    Result<QHash<QString, double>> sums(const QStringList& columns) const;

    const QStringList& columns() const { return columns_; }
    int column(const QString& name) const { return static_cast<int>(columns_.indexOf(name)); }
    QVariant value(int row, const QString& column) const;
    QString text(int row, const QString& column) const { return value(row, column).toString(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

signals:
    // A batch could not be read while scrolling (the list stops there).
    void readFailed(const Status& status);

private:
    // The next page of the ordered result, after the rows read so far.
    Status readBatch(std::vector<std::vector<QVariant>>& out);

    QStringList columns_;
    Database* db_ = nullptr;
    ListQuery query_;
    QString orderBy_;
    std::vector<std::vector<QVariant>> rows_;
    QStringList summed_;
    QStringList centred_;
    QHash<QString, double> firstSums_;
    int batch_ = 256;
    bool atEnd_ = true;
};

}  // namespace kestrova
