#pragma once
// Sums of number columns over a result too long to sum in one statement
// without the window standing still (the journal of every day there is):
// one short SUM per slice of a unique whole-number column, the event loop
// running between the slices, so the list can be scrolled meanwhile and no
// statement holds back other workstations for long. Starting again or
// stopping drops the sums under way.

#include "lists/ListQuery.h"
#include "values/Status.h"

#include <QHash>
#include <QObject>
#include <QStringList>

namespace kestrova {

class Database;

class SlicedSums : public QObject {
    Q_OBJECT
public:
    explicit SlicedSums(QObject* parent = nullptr) : QObject(parent) {}

    // Sums `columns` over `query` (a SELECT without ORDER BY returning them
    // and `sliceColumn`), `width` values of `sliceColumn` a slice, between
    // the least and greatest value that column has in `table`.
    void start(Database& db, const ListQuery& query, const QString& table, const QString& sliceColumn,
               const QStringList& columns, qint64 width = 20000);
    void stop();
    bool running() const { return db_ != nullptr; }
    // The rows summed (counted along with the sums), whole once finished.
    qint64 rows() const { return rows_; }

signals:
    // A slice was read: the values of the slice column summed so far, of all.
    void progressed(qint64 done, qint64 all);
    void finished(const QHash<QString, double>& sums);
    void failed(const Status& status);

private:
    void nextSlice();
    void fail(const Status& status);

    Database* db_ = nullptr;
    ListQuery query_;
    QString sliceColumn_;
    QStringList columns_;
    QHash<QString, double> sums_;
    qint64 rows_ = 0;
    qint64 first_ = 0;
    qint64 next_ = 0;
    qint64 last_ = 0;
    qint64 width_ = 0;
    quint64 run_ = 0;  // a slice queued by an earlier start does nothing
};

}  // namespace kestrova
