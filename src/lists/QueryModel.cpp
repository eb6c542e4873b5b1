/*
 * Shows the result of a SELECT as a table model that reads its rows in batches. start() reads the
 * first batch; fetchMore() and readToEnd() append further ones, and setTotal() adds batches that
 * have a row count but no rows, which rowAt() later fills through readBatch(). A list is read
 * either by its place, with OFFSET, or by a key, where the batches used longest ago are dropped
 * and read again on demand. loaded_, held_, total_ and atEnd_ describe the same batches and must
 * change together.
 */
#include "lists/QueryModel.h"

#include "store/Database.h"
#include "store/Dialect.h"
#include "store/DateColumns.h"
#include "store/Schema.h"
#include "values/StoredDate.h"

#include <QSet>
#include <QSqlRecord>

#include <algorithm>
#include <iterator>
#include <limits>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

// The most rows a list can have (the view counts rows in an int).
constexpr qint64 kMostRows = std::numeric_limits<int>::max() - 1;

// A null makes an SQL row comparison unknown, so a key holding one cannot mark where a batch
// begins or ends.
bool HoldsNull(const Values& key)
{
    return std::any_of(key.begin(), key.end(), [](const QVariant& v) { return v.isNull(); });
}

}  // namespace

QueryModel::QueryModel(QStringList columns, QObject* parent) : QAbstractTableModel(parent), columns_(std::move(columns))
{
}

int QueryModel::heldBatches() const { return held_; }

Status QueryModel::open(Database& db, const ListQuery& query, const QString& orderBy)
{
    return start(db, query, orderBy, {});
}

Status QueryModel::openByKey(Database& db, const ListQuery& query, const QStringList& key)
{
    return start(db, query, {}, key);
}

// Reads the first batch within the reset, so views see the new rows at once. An empty key means
// reading by place in the given order. When the read fails the list stays empty and db_ is null,
// which keeps the later reading methods from touching the database.
Status QueryModel::start(Database& db, const ListQuery& query, const QString& orderBy, const QStringList& key)
{
    beginResetModel();
    db_ = &db;
    query_ = query;
    countQuery_ = {};
    key_ = key;
    // keyOrder() uses both key_ and db_, so they are set before this line.
    orderBy_ = key.isEmpty() ? orderBy : keyOrder();
    firstSums_.clear();
    batches_.clear();
    held_ = 0;
    loaded_ = 0;
    total_ = -1;
    countedAlong_ = -1;
    // rowAt() turns row numbers into batch numbers with this size, so it must stay fixed while the
    // list is open, whatever batch_ becomes.
    openBatch_ = batch_;
    atEnd_ = false;
    Batch first;
    Status s = readNext(first);
    if (!s) {
        db_ = nullptr;
        atEnd_ = true;
    } else if (first.count > 0) {
        loaded_ = first.count;
        ++held_;
        batches_.push_back(std::move(first));
    }
    // The count may have come with the first rows: with batches of 200 and a count of 450, unread
    // batches of 200 and 50 follow the first one. Without a count countedAlong_ is still -1 and
    // the list grows by fetchMore().
    if (s && !atEnd_ && countedAlong_ >= 0)
        addUnreadBatches(static_cast<int>(std::clamp<qint64>(countedAlong_, loaded_, kMostRows)));
    if (atEnd_)
        total_ = loaded_;
    endResetModel();
    return s;
}

// Lengthens the list to the given number of rows without reading them. Only the last batch may be
// shorter than openBatch_, since rowAt() finds a batch by division. The caller tells the views:
// start() by its reset, setTotal() by an insertion.
void QueryModel::addUnreadBatches(int rows)
{
    while (loaded_ < rows) {
        Batch unread;
        unread.count = std::min(openBatch_, rows - loaded_);
        loaded_ += unread.count;
        batches_.push_back(std::move(unread));
    }
    total_ = loaded_;
    atEnd_ = true;
}

void QueryModel::setTotal(qint64 rows)
{
    if (!db_ || atEnd_)
        return;
    // A count below the rows already shown must not shrink the list, so it is raised to loaded_;
    // one too large for the view is cut to kMostRows.
    const int total = static_cast<int>(std::clamp<qint64>(rows, loaded_, kMostRows));
    if (total > loaded_) {
        beginInsertRows({}, loaded_, total - 1);
        addUnreadBatches(total);
        endInsertRows();
    } else {
        total_ = loaded_;
        atEnd_ = true;
    }
}

Status QueryModel::countRows()
{
    if (!db_ || atEnd_)
        return Status::success();
    // countQuery_, when set, is counted in place of the list's own statement and brings its own
    // bound values. It has to yield as many rows as the list.
    const ListQuery& rows = countQuery_.sql.isEmpty() ? query_ : countQuery_;
    auto count = db_->scalar(u"SELECT COUNT(*) FROM ("_s + rows.sql + u") q"_s, rows.values);
    if (!count)
        return count.status();
    setTotal(count->toLongLong());
    return Status::success();
}

// Makes the whole length known by counting alone; the rows are read when rowAt() asks for them.
// readAll() reads them instead.
bool QueryModel::reachEnd()
{
    const Status s = countRows();
    if (!s)
        emit readFailed(s);
    return s.ok;
}

bool QueryModel::readAll()
{
    const Status s = readToEnd();
    if (!s)
        emit readFailed(s);
    return s.ok;
}

// Turning every key column round mirrors the whole order, which lets readBatch() read from the
// end.
QString QueryModel::keyOrder(bool descending) const
{
    QStringList terms;
    for (const QString& k : key_)
        terms << db_->dialect().orderBy(QuoteName(k), descending);
    return terms.join(u", "_s);
}

// For the key columns a and b this gives (a, b), compared as one value: b decides only where a is
// equal.
QString QueryModel::keyRow() const
{
    QStringList names;
    for (const QString& k : key_)
        names << QuoteName(k);
    return u"("_s + names.join(u", "_s) + u")"_s;
}

Status QueryModel::sortBy(const QString& orderBy)
{
    // Keyed batches are found by comparing keys, so another order would break them; the call
    // succeeds without effect.
    if (!db_ || keyed())
        return Status::success();
    // start() receives query_ as a reference to the member itself, so it must not clear query_
    // before assigning it.
    return open(*db_, query_, orderBy);
}

void QueryModel::close()
{
    beginResetModel();
    firstSums_.clear();
    db_ = nullptr;
    batches_.clear();
    held_ = 0;
    loaded_ = 0;
    total_ = -1;
    atEnd_ = true;
    endResetModel();
}

// Runs one statement and fills the batch with its rows, their first and last key and a new use
// stamp. It leaves held_, loaded_ and batches_ to the caller, which knows whether the batch is new
// or read again.
Status QueryModel::readRows(const QString& sql, const Values& values, Batch& out, QHash<QString, double>* sums) const
{
    Query q(*db_, sql);
    if (Status s = q.exec(values); !s)
        return s;
    const QSqlRecord record = q.record();
    std::vector<int> at;
    // A column the result lacks gets -1 here and a null cell in every row.
    for (const QString& c : columns_)
        at.push_back(record.indexOf(c));
    std::vector<int> keyAt;
    for (const QString& k : key_)
        keyAt.push_back(record.indexOf(k));
    const auto keyOfRow = [&] {
        Values key;
        for (int i : keyAt)
            key << (i >= 0 ? q.value(i) : QVariant());
        return key;
    };
    while (q.next()) {
        // The window sums and the count repeat on each row, so the first row is enough. An empty
        // result has no such row: the sums keep the zeros set by readNext().
        if (sums && out.rows.empty()) {
            for (int i = 0; i < summed_.size(); ++i)
                (*sums)[summed_.at(i)] = q.value(u"__sum%1"_s.arg(i)).toDouble();
            countedAlong_ = q.value(u"__count"_s).toLongLong();
        }
        Row row;
        row.reserve(at.size());
        for (int i : at)
            row.push_back(i >= 0 ? q.value(i) : QVariant());
        if (!keyAt.empty()) {
            if (out.rows.empty())
                out.firstKey = keyOfRow();
            // Overwritten row by row, so after the loop it is the key of the last row.
            out.lastKey = keyOfRow();
        }
        out.rows.push_back(std::move(row));
    }
    out.count = static_cast<int>(out.rows.size());
    out.used = ++clock_;
    return Status::success();
}

// The rows after those read so far.
Status QueryModel::readNext(Batch& out)
{
    QString select = query_.sql;
    Values values = query_.values;
    const bool first = loaded_ == 0 && !keyed() && !summed_.isEmpty();
    if (first) {
        // The sums over the whole result come with the first rows.
        QStringList sums;
        for (int i = 0; i < summed_.size(); ++i)
            sums << u"SUM("_s + QuoteName(summed_.at(i)) + u") OVER () AS "_s + QuoteName(u"__sum%1"_s.arg(i));
        // So does the length of the result, at no further cost.
        sums << u"COUNT(*) OVER () AS __count"_s;
        select = u"SELECT q.*, "_s + sums.join(u", "_s) + u" FROM ("_s + query_.sql + u") q"_s;
        firstSums_.clear();
        for (const QString& c : summed_)
            firstSums_.insert(c, 0.0);
    }
    QString sql;
    // batches_.back() is the batch read last: once unread batches are added atEnd_ is true, and
    // callers no longer come here.
    if (keyed() && loaded_ > 0 && !HoldsNull(batches_.back().lastKey)) {
        QStringList marks(key_.size(), u"?"_s);
        sql = u"SELECT * FROM ("_s + query_.sql + u") q WHERE "_s + keyRow() + u" > ("_s + marks.join(u", "_s) +
              u") ORDER BY "_s + orderBy_ + u" LIMIT "_s + QString::number(openBatch_);
        values << batches_.back().lastKey;
    } else {
        // Offset reading; a keyed batch after a key holding a null takes its place by count.
        sql = select + u" ORDER BY "_s + orderBy_ + u" LIMIT "_s + QString::number(openBatch_) + u" OFFSET "_s +
              QString::number(loaded_);
    }
    if (Status s = readRows(sql, values, out, first ? &firstSums_ : nullptr); !s)
        return s;
    // A short batch ends the list. When the length is an exact multiple, say 400 rows in batches
    // of 200, a third read returning nothing finds the end.
    atEnd_ = out.count < openBatch_;
    return Status::success();
}

// A keyed batch is read after the last key of the batch before it (and up
// to its own last key when it was read before), else before its own last
// key or the first key of the batch after it, in the reverse order; the
// last batch from the end in the reverse order; a batch with no neighbour
// read, or in a list read by its place, by OFFSET from the nearer end.
// Rows gone meanwhile show empty; rows added meanwhile push others out,
// so every batch keeps its count.
void QueryModel::readBatch(int index) const
{
    Batch& batch = batches_[static_cast<size_t>(index)];
    const int count = batch.count;
    // Holds because the batches before this one are full: batch 3 of 200 rows starts at row 600.
    const int first = index * openBatch_;
    const auto usable = [](const Values& key) { return !key.isEmpty() && !HoldsNull(key); };
    const Batch* before = index > 0 ? &batches_[static_cast<size_t>(index) - 1] : nullptr;
    const Batch* after =
        static_cast<size_t>(index) + 1 < batches_.size() ? &batches_[static_cast<size_t>(index) + 1] : nullptr;
    const QString marks = u"("_s + QStringList(key_.size(), u"?"_s).join(u", "_s) + u")"_s;
    QStringList terms;
    Values values = query_.values;
    bool reversed = false;
    bool byPlace = false;
    // The first batch needs no lower bound, as it starts where the list starts.
    if (keyed() && (!before || usable(before->lastKey))) {
        if (before) {
            terms << keyRow() + u" > "_s + marks;
            values << before->lastKey;
        }
        if (usable(batch.lastKey)) {
            terms << keyRow() + u" <= "_s + marks;
            values << batch.lastKey;
        }
    } else if (keyed() && usable(batch.lastKey)) {
        // The batch before has no usable key, but this one's own last key is known: the rows are
        // taken backwards from it, and LIMIT stops at the count.
        terms << keyRow() + u" <= "_s + marks;
        values << batch.lastKey;
        reversed = true;
    } else if (keyed() && after && usable(after->firstKey)) {
        terms << keyRow() + u" < "_s + marks;
        values << after->firstKey;
        reversed = true;
    } else {
        byPlace = true;
        // From the end when it is nearer, in a list whose reverse order is its mirror.
        reversed = keyed() && total_ >= 0 && total_ - first - count < first;
    }
    const int offset = reversed ? total_ - first - count : first;
    const auto statement = [&](bool reverse, bool place) {
        QString sql = u"SELECT * FROM ("_s + query_.sql + u") q"_s;
        if (!place && !terms.isEmpty())
            sql += u" WHERE "_s + terms.join(u" AND "_s);
        // Only a keyed list is ever reversed, since keyOrder() knows nothing of a free orderBy_.
        sql += u" ORDER BY "_s + (reverse ? keyOrder(true) : orderBy_) + u" LIMIT "_s + QString::number(count);
        if (place)
            sql += u" OFFSET "_s + QString::number(std::max(0, reverse ? offset : first));
        return sql;
    };
    Batch again;
    // Reading by place drops the key terms, so their values must go too, or the ? marks and values
    // would not match.
    Status s = readRows(statement(reversed, byPlace), byPlace ? query_.values : values, again, nullptr);
    if (s && reversed && !byPlace && again.count < count && index > 0) {
        // Keys compared in the reverse order leave out rows whose key holds
        // a null: such a batch is read by its place.
        again = Batch();
        reversed = false;
        s = readRows(statement(false, true), query_.values, again, nullptr);
    }
    if (reversed) {
        // readRows() noted the keys in reading order, so they change places along with the rows.
        std::reverse(again.rows.begin(), again.rows.end());
        std::swap(again.firstKey, again.lastKey);
    }
    const size_t got = again.rows.size();
    if (got < static_cast<size_t>(count)) {
        const auto empty = Row(static_cast<size_t>(columns_.size()));
        // Missing rows become rows of null cells. After a reverse read they go in front, because
        // the rows found adjoin the batch's end: 198 of 200 leaves two empty rows at the top. A
        // failed read fills the batch this way too, so it is not tried again for every cell.
        again.rows.insert(reversed ? again.rows.begin() : again.rows.end(), static_cast<size_t>(count) - got, empty);
    }
    batch.rows = std::move(again.rows);
    // When nothing came back the old keys stay, so the neighbouring batches can still be found
    // from them.
    if (got > 0) {
        batch.firstKey = std::move(again.firstKey);
        batch.lastKey = std::move(again.lastKey);
    }
    batch.used = ++clock_;
    // Counts the batch as newly held, which is right only because rowAt() comes here for batches
    // without rows.
    ++held_;
    if (!s) {
        auto* self = const_cast<QueryModel*>(this);
        // Queued, because this can run inside data() while a view is painting; the receivers run
        // after that call has returned.
        QMetaObject::invokeMethod(self, [self, s] { emit self->readFailed(s); }, Qt::QueuedConnection);
    }
    letGoBeyondLimit(index);
}

// Keyed reading holds the batches used last; the others are let go.
void QueryModel::letGoBeyondLimit(int keep) const
{
    // A list read by place keeps all it has read.
    if (!keyed())
        return;
    while (held_ > heldMost_) {
        int oldest = -1;
        for (int i = 0; i < static_cast<int>(batches_.size()); ++i) {
            const Batch& b = batches_[static_cast<size_t>(i)];
            // The batch to keep is the one the caller is about to use, and dropping it would leave
            // rowAt() without its row. Batches without rows are not counted in held_.
            if (i == keep || b.rows.empty())
                continue;
            if (oldest < 0 || b.used < batches_[static_cast<size_t>(oldest)].used)
                oldest = i;
        }
        if (oldest < 0)
            return;
        // Swapping with an empty vector gives the memory back, which clear() would not. The count
        // and keys stay, so readBatch() can fetch the same rows again.
        std::vector<Row>().swap(batches_[static_cast<size_t>(oldest)].rows);
        --held_;
    }
}

// Reads the batch first if its rows are absent, so even a const call may run SQL. In a keyed list
// the pointer holds only until another batch is read, which may let this one go.
const QueryModel::Row* QueryModel::rowAt(int row) const
{
    if (row < 0 || row >= loaded_ || openBatch_ <= 0)
        return nullptr;
    const int index = row / openBatch_;
    if (index >= static_cast<int>(batches_.size()))
        return nullptr;
    Batch& batch = batches_[static_cast<size_t>(index)];
    if (batch.rows.empty() && batch.count > 0)
        readBatch(index);
    batch.used = ++clock_;
    // With batches of 200, row 450 lies in batch 2 at place 50.
    const size_t at = static_cast<size_t>(row - index * openBatch_);
    return at < batch.rows.size() ? &batch.rows[at] : nullptr;
}

Status QueryModel::readToEnd()
{
    // Held whole anyway: the rest in one statement, not one OFFSET per batch,
    // from the first batch not read yet.
    if (!keyed()) {
        size_t from = 0;
        // Stops at the first batch still to be read. Later ones already held are read again with
        // the rest, since one statement covers everything from here on.
        while (from < batches_.size() && !(batches_[from].rows.empty() && batches_[from].count > 0))
            ++from;
        if (from == batches_.size() && !canFetchMore({}))
            return Status::success();
        const int skip = static_cast<int>(from) * openBatch_;
        // SQLite accepts OFFSET only after a LIMIT, hence the largest int as a limit that cuts
        // nothing.
        const QString sql = query_.sql + u" ORDER BY "_s + orderBy_ + u" LIMIT "_s +
                            QString::number(std::numeric_limits<int>::max()) + u" OFFSET "_s + QString::number(skip);
        Batch rest;
        const Status s = readRows(sql, query_.values, rest, nullptr);
        // Set on failure too, so that views stop asking for more.
        atEnd_ = true;
        if (!s)
            return s;
        auto next = rest.rows.begin();
        const auto take = [&](Batch& into, int count) {
            const auto n = std::min<std::ptrdiff_t>(count, rest.rows.end() - next);
            into.rows.assign(std::make_move_iterator(next), std::make_move_iterator(next + n));
            next += n;
            // If the result has shrunk meanwhile, the batch is filled up with null rows and row
            // numbers stay as the views know them.
            into.rows.resize(static_cast<size_t>(count), Row(static_cast<size_t>(columns_.size())));
            into.used = ++clock_;
        };
        for (size_t i = from; i < batches_.size(); ++i) {
            Batch& b = batches_[i];
            // Batches that already had rows are in held_ and must not be counted twice.
            if (b.rows.empty() && b.count > 0)
                ++held_;
            take(b, b.count);
        }
        const int more = static_cast<int>(rest.rows.end() - next);
        if (more > 0) {
            // Rows beyond the known length are new to the views and have to be announced; those
            // filled in above were already counted.
            beginInsertRows({}, loaded_, loaded_ + more - 1);
            while (next != rest.rows.end()) {
                Batch part;
                take(part, static_cast<int>(std::min<std::ptrdiff_t>(openBatch_, rest.rows.end() - next)));
                part.count = static_cast<int>(part.rows.size());
                loaded_ += part.count;
                ++held_;
                batches_.push_back(std::move(part));
            }
            endInsertRows();
        }
        total_ = loaded_;
        return Status::success();
    }
    // A keyed list goes on batch by batch after the last key. Older batches are let go on the way,
    // so at the end the length is known but not every row is held.
    while (canFetchMore({})) {
        const int before = loaded_;
        Batch more;
        if (Status s = readNext(more); !s) {
            atEnd_ = true;
            return s;
        }
        if (more.count == 0)
            break;
        beginInsertRows({}, before, before + more.count - 1);
        loaded_ += more.count;
        ++held_;
        batches_.push_back(std::move(more));
        letGoBeyondLimit(static_cast<int>(batches_.size()) - 1);
        endInsertRows();
    }
    total_ = loaded_;
    return Status::success();
}

Result<QList<QVariantMap>> QueryModel::allRows()
{
    if (Status s = readToEnd(); !s)
        return s;
    QList<QVariantMap> rows;
    rows.reserve(loaded_);
    for (int r = 0; r < loaded_; ++r) {
        // May read a dropped batch again, so the cells are copied before the next row is asked
        // for.
        const Row* cells = rowAt(r);
        QVariantMap row;
        for (int c = 0; c < columns_.size(); ++c)
            row.insert(columns_.at(c), cells ? (*cells)[static_cast<size_t>(c)] : QVariant());
        rows << row;
    }
    return rows;
}

// Takes the cheapest source that covers all the columns: the sums read on opening, the rows in
// memory, or a SUM over the statement.
Result<QHash<QString, double>> QueryModel::sums(const QStringList& columns) const
{
    QHash<QString, double> out;
    if (!db_ || columns.isEmpty())
        return out;
    // Read along with the first batch.
    bool read = !firstSums_.isEmpty();
    for (const QString& c : columns)
        read = read && firstSums_.contains(c);
    if (read) {
        for (const QString& c : columns)
            out.insert(c, firstSums_.value(c));
        return out;
    }
    // The whole result is in hand: it is summed without reading it again.
    bool inHand = atEnd_ && held_ == static_cast<int>(batches_.size());
    for (const QString& c : columns)
        inHand = inHand && column(c) >= 0;
    if (inHand) {
        for (const QString& c : columns) {
            const auto at = static_cast<size_t>(column(c));
            double sum = 0;
            for (const Batch& b : batches_)
                for (const Row& row : b.rows)
                    sum += row[at].toDouble();
            out.insert(c, sum);
        }
        return out;
    }
    QStringList parts;
    for (const QString& c : columns)
        parts << u"SUM("_s + QuoteName(c) + u')';
    Query q(*db_, u"SELECT "_s + parts.join(u", "_s) + u" FROM ("_s + query_.sql + u") q"_s);
    if (Status s = q.exec(query_.values); !s)
        return s;
    if (q.next())
        for (int i = 0; i < columns.size(); ++i)
            out.insert(columns.at(i), q.value(i).toDouble());
    return out;
}

QVariant QueryModel::value(int row, const QString& column) const
{
    const int c = this->column(column);
    // An unknown column returns null without causing a batch to be read.
    const Row* r = c >= 0 ? rowAt(row) : nullptr;
    return r ? (*r)[static_cast<size_t>(c)] : QVariant();
}

// Includes rows not read yet, so the scroll bar can show the full length. A table has no child
// rows, hence 0 under a valid parent.
int QueryModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : loaded_; }

int QueryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant QueryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const QString& name = columns_.at(index.column());
    // Answered before rowAt(), so asking for the alignment never reads a batch.
    if (role == Qt::TextAlignmentRole && centred_.contains(name))
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const Row* row = rowAt(index.row());
    if (!row)
        return {};
    const QVariant& v = (*row)[static_cast<size_t>(index.column())];
    // Only the displayed value becomes a date; the edit role keeps the stored text, and so does
    // text that is no valid date.
    if (role == Qt::DisplayRole && v.typeId() == QMetaType::QString &&
        (dates_.contains(name) || DateColumnNames().contains(name))) {
        const QDateTime when = FromStored(v);
        if (when.isValid())
            return when;
    }
    return v;
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return columns_.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool QueryModel::canFetchMore(const QModelIndex& parent) const { return !parent.isValid() && db_ && !atEnd_; }

void QueryModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    Batch more;
    if (Status s = readNext(more); !s) {
        // Without this the view would ask again at once and repeat the failing read.
        atEnd_ = true;
        emit readFailed(s);
        return;
    }
    // Comes before the return for an empty batch, which may be the very read that finds the end.
    if (atEnd_)
        total_ = loaded_ + more.count;
    if (more.count == 0)
        return;
    const int first = loaded_;
    beginInsertRows({}, first, first + more.count - 1);
    loaded_ += more.count;
    ++held_;
    batches_.push_back(std::move(more));
    // Keeps the batch just added, as the view is about to show it.
    letGoBeyondLimit(static_cast<int>(batches_.size()) - 1);
    endInsertRows();
}

}  // namespace kestrova
