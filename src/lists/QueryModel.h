#pragma once
// The read-only list of the query and report grids. It runs one
// parameterised SELECT and reads its rows a batch at a time as they come
// into view, so a result of years of notes opens at once. Each batch is a
// short statement of its own (no cursor is left open to hold back other
// workstations' saves). Sorting runs the query again under another ORDER
// BY; footer sums come from one SUM query over the same criterion.
//
// While the length of the result is not known, the list grows a batch at a
// time as the view scrolls down (`canFetchMore`/`fetchMore`). Once it is
// known (counted along with the footer's sums, handed in by `setTotal`, or
// counted when the user goes to the end: `reachEnd`), the list has all its
// rows at once and each batch is read when a row of it is first shown: the
// last screen straight after the first, any place the scroll bar is
// dragged to, without the batches before it.
//
// Two ways of reading:
// - `open`: each batch is its place in the ordered result (LIMIT and
//   OFFSET); every row read stays in hand. For lists of moderate length.
// - `openByKey`: the order is a key whose last column is unique; a batch is
//   read after the key of the batch before it, or before the key of the
//   batch after it (the last one from the end, in the reverse order), so no
//   row is skipped over by OFFSET unless the view jumps far from every batch
//   read; only the batches used last are held: one the view comes back to
//   is read again between the keys that bound it. For the journal's
//   millions of rows.
#include "lists/ListQuery.h"
#include "values/Status.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QVariantMap>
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
    // Offset reading only: a keyed result is summed by its window.
    void setSummedColumns(const QStringList& columns) { summed_ = columns; }
    // Columns shown centred (units and the like).
    void setCentredColumns(const QStringList& columns) { centred_ = columns; }
    // Columns holding dates: shown as dates (SQLite hands them back as text).
    void setDateColumns(const QStringList& columns) { dates_ = columns; }

    // Rows read per batch.
    void setBatchSize(int rows) { batch_ = rows > 0 ? rows : 1; }
    int batchSize() const { return batch_; }
    // Batches a keyed result holds at most (at least two).
    void setHeldBatches(int batches) { heldMost_ = batches > 2 ? batches : 2; }
    int heldBatches() const;

    // Runs `query` (a SELECT without ORDER BY) in `orderBy`, a complete
    // order; the first batch is read at once.
    Status open(Database& db, const ListQuery& query, const QString& orderBy);
    // Runs `query` (a SELECT without ORDER BY that returns the key columns)
    // in the order of `key`, whose last column is unique; the first batch
    // is read at once.
    Status openByKey(Database& db, const ListQuery& query, const QStringList& key);
    // The same rows in another order, read again from the first batch.
    Status sortBy(const QString& orderBy);
    // Empties the list (nothing is open any more).
    void close();
    bool isOpen() const { return db_ != nullptr; }
    // Whether every row of the result is in the list (read or to be read).
    bool atEnd() const { return atEnd_; }
    // The length of the result when known, else -1.
    int total() const { return total_; }
    // The length of the result, counted elsewhere (along with the footer's
    // sums): the list takes all its rows. Ignored once the length is known.
    void setTotal(qint64 rows);
    // Counts the result when its length is not known yet, so that the list
    // has all its rows and its last ones can be shown at once.
    Status countRows();
    // The same rows as the list's statement, written so that they are
    // counted best (the days by their index, where the list walks another
    // one in its order); until the next open.
    void setCountQuery(const ListQuery& query) { countQuery_ = query; }
    // Reads every remaining batch (export, printing the list shown).
    Status readToEnd();
    // Every row of the result, read to the end, each by column name.
    Result<QList<QVariantMap>> allRows();

    // Sums of number columns over the whole result, by column name (from the
    // rows in hand when the whole result is held, else one SUM query).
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

    // For views that know no more of the model than its type's methods: the
    // grid calls it when the user goes to the end (Ctrl+End, the scroll bar
    // dragged or set to the bottom) and before it exports every row. A
    // failure is told through readFailed.
    Q_INVOKABLE bool reachEnd();
    Q_INVOKABLE bool readAll();

signals:
    // A batch could not be read while scrolling (the list stops there), or
    // could not be read again (its rows show empty).
    void readFailed(const Status& status);

private:
    using Row = std::vector<QVariant>;
    struct Batch {
        std::vector<Row> rows;  // empty while let go
        int count = 0;
        Values firstKey;  // keyed reading: the keys of its first and last rows
        Values lastKey;
        quint64 used = 0;
    };

    Status start(Database& db, const ListQuery& query, const QString& orderBy, const QStringList& key);
    // The batch after those read so far.
    Status readNext(Batch& out);
    // A batch not held (never read, or let go), read by its neighbours' keys
    // or by its place.
    void readBatch(int batch) const;
    // Reads the rows of one batch; `sums` takes the sums (and the count)
    // read along, if any.
    Status readRows(const QString& sql, const Values& values, Batch& out, QHash<QString, double>* sums) const;
    // Batches of the rows from `loaded_` up to `rows`, to be read when shown.
    void addUnreadBatches(int rows);
    // The batch holding `row`, read again when it was let go; null when out of range.
    const Row* rowAt(int row) const;
    void letGoBeyondLimit(int keep) const;
    bool keyed() const { return !key_.isEmpty(); }
    QString keyOrder(bool descending = false) const;
    QString keyRow() const;

    QStringList columns_;
    Database* db_ = nullptr;
    ListQuery query_;
    ListQuery countQuery_;
    QString orderBy_;
    QStringList key_;
    mutable std::vector<Batch> batches_;
    mutable int held_ = 0;
    mutable quint64 clock_ = 0;
    int loaded_ = 0;  // rows the list has, read or to be read
    int total_ = -1;
    mutable qint64 countedAlong_ = -1;
    int openBatch_ = 256;
    QStringList summed_;
    QStringList centred_;
    QStringList dates_;
    QHash<QString, double> firstSums_;
    int batch_ = 256;
    int heldMost_ = 64;
    bool atEnd_ = true;
};

}  // namespace kestrova
