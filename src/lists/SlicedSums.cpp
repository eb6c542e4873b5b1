/*
 * Adds up columns one slice at a time: start reads the bounds of the slice column, then each
 * nextSlice sums one range, queues the next through a zero timer and returns to the event loop.
 * The run number ties a queued slice to the start that queued it. A failure ends the run before it
 * is told.
 */
#include "lists/SlicedSums.h"

#include "store/Database.h"
#include "store/Dialect.h"

#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kestrova {

void SlicedSums::start(Database& db, const ListQuery& query, const QString& table, const QString& sliceColumn,
                       const QStringList& columns, qint64 width)
{
    stop();
    const QString c = QuoteName(sliceColumn);
    // Two subqueries: each is one look into the index (MIN and MAX side by
    // side would read the whole table).
    const QString from = u" FROM "_s + QuoteName(table);
    Query bounds(db, u"SELECT (SELECT MIN("_s + c + u")"_s + from + u"), (SELECT MAX("_s + c + u")"_s + from + u")"_s);
    if (Status s = bounds.exec(); !s)
        return fail(s);
    if (!bounds.next())
        return fail(Status::failure(u"无法读取数据"_s));
    db_ = &db;
    query_ = query;
    sliceColumn_ = sliceColumn;
    columns_ = columns;
    sums_.clear();
    rows_ = 0;
    for (const QString& column : columns)
        sums_.insert(column, 0.0);
    next_ = bounds.value(0).toLongLong();
    last_ = bounds.value(1).toLongLong();
    width_ = width > 0 ? width : 1;
    // MIN and MAX are null for an empty table; 1 and 0 put next_ past last_, so the first slice
    // finishes at once with sums of 0.
    if (bounds.value(0).isNull()) {
        next_ = 1;
        last_ = 0;
    }
    first_ = next_;
    // A queued shot is not taken back; after a stop or a new start its number differs and it does
    // nothing.
    const quint64 run = ++run_;
    QTimer::singleShot(0, this, [this, run] {
        if (run == run_)
            nextSlice();
    });
}

void SlicedSums::stop()
{
    db_ = nullptr;
    ++run_;
}

void SlicedSums::fail(const Status& status)
{
    stop();
    emit failed(status);
}

void SlicedSums::nextSlice()
{
    if (!db_)
        return;
    if (next_ > last_) {
        // Copied before stop and emitted after it: a slot of finished finds running() false and
        // may start again, which clears sums_.
        const QHash<QString, double> sums = sums_;
        stop();
        emit finished(sums);
        return;
    }
    QStringList parts;
    for (const QString& column : columns_)
        parts << u"SUM("_s + QuoteName(column) + u')';
    parts << u"COUNT(*)"_s;
    const QString c = QuoteName(sliceColumn_);
    Query q(*db_, u"SELECT "_s + parts.join(u", "_s) + u" FROM ("_s + query_.sql + u") q WHERE "_s + c +
                      u" >= ? AND "_s + c + u" < ?"_s);
    Values values = query_.values;
    // Bound after the query's own values, whose placeholders stand earlier in the text. From 1 to
    // 45000 by 20000 the slices begin at 1, 20001 and 40001; the upper bound is left out, so no
    // value counts twice.
    values << next_ << next_ + width_;
    if (Status s = q.exec(values); !s)
        return fail(s);
    if (q.next()) {
        for (int i = 0; i < columns_.size(); ++i)
            sums_[columns_.at(i)] += q.value(i).toDouble();
        rows_ += q.value(static_cast<int>(columns_.size())).toLongLong();
    }
    next_ += width_;
    const quint64 run = run_;  // a slot of progressed() may start again or stop
    // The last slice may reach past last_, so the figure is capped: 60001 becomes 45001, and less
    // 1 that is 45000 of 45000.
    emit progressed(std::min(next_, last_ + 1) - first_, last_ + 1 - first_);
    QTimer::singleShot(0, this, [this, run] {
        if (run == run_)
            nextSlice();
    });
}

}  // namespace kestrova
