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

Status QueryModel::start(Database& db, const ListQuery& query, const QString& orderBy, const QStringList& key)
{
    beginResetModel();
    db_ = &db;
    query_ = query;
    key_ = key;
    orderBy_ = key.isEmpty() ? orderBy : keyOrder();
    firstSums_.clear();
    batches_.clear();
    held_ = 0;
    loaded_ = 0;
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
    endResetModel();
    return s;
}

QString QueryModel::keyOrder() const
{
    QStringList terms;
    for (const QString& k : key_)
        terms << db_->dialect().orderBy(QuoteName(k));
    return terms.join(u", "_s);
}

Status QueryModel::sortBy(const QString& orderBy)
{
    if (!db_ || keyed())
        return Status::success();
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
    atEnd_ = true;
    endResetModel();
}

Status QueryModel::readRows(const QString& sql, const Values& values, Batch& out, QHash<QString, double>* sums) const
{
    Query q(*db_, sql);
    if (Status s = q.exec(values); !s)
        return s;
    const QSqlRecord record = q.record();
    std::vector<int> at;
    for (const QString& c : columns_)
        at.push_back(record.indexOf(c));
    std::vector<int> keyAt;
    for (const QString& k : key_)
        keyAt.push_back(record.indexOf(k));
    while (q.next()) {
        if (sums && out.rows.empty())
            for (int i = 0; i < summed_.size(); ++i)
                (*sums)[summed_.at(i)] = q.value(u"__sum%1"_s.arg(i)).toDouble();
        Row row;
        row.reserve(at.size());
        for (int i : at)
            row.push_back(i >= 0 ? q.value(i) : QVariant());
        out.rows.push_back(std::move(row));
        if (!keyAt.empty()) {
            out.lastKey.clear();
            for (int i : keyAt)
                out.lastKey << (i >= 0 ? q.value(i) : QVariant());
        }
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
        select = u"SELECT q.*, "_s + sums.join(u", "_s) + u" FROM ("_s + query_.sql + u") q"_s;
        firstSums_.clear();
        for (const QString& c : summed_)
            firstSums_.insert(c, 0.0);
    }
    QString sql;
    if (keyed() && loaded_ > 0 && !HoldsNull(batches_.back().lastKey)) {
        QStringList marks(key_.size(), u"?"_s);
        QStringList names;
        for (const QString& k : key_)
            names << QuoteName(k);
        sql = u"SELECT * FROM ("_s + query_.sql + u") q WHERE ("_s + names.join(u", "_s) + u") > ("_s +
              marks.join(u", "_s) + u") ORDER BY "_s + orderBy_ + u" LIMIT "_s + QString::number(openBatch_);
        values << batches_.back().lastKey;
    } else {
        // Offset reading; a keyed batch after a key holding a null takes its place by count.
        sql = select + u" ORDER BY "_s + orderBy_ + u" LIMIT "_s + QString::number(openBatch_) + u" OFFSET "_s +
              QString::number(loaded_);
    }
    if (Status s = readRows(sql, values, out, first ? &firstSums_ : nullptr); !s)
        return s;
    atEnd_ = out.count < openBatch_;
    return Status::success();
}

// Between the keys that bound it: after the last key of the batch before,
// up to its own last key. Rows gone meanwhile show empty; rows added
// meanwhile push its last ones out, so every batch keeps its count.
void QueryModel::readAgain(int index) const
{
    Batch& batch = batches_[static_cast<size_t>(index)];
    const Values* before = index > 0 ? &batches_[static_cast<size_t>(index) - 1].lastKey : nullptr;
    QString sql;
    Values values = query_.values;
    if ((before && HoldsNull(*before)) || HoldsNull(batch.lastKey)) {
        sql = u"SELECT * FROM ("_s + query_.sql + u") q ORDER BY "_s + orderBy_ + u" LIMIT "_s +
              QString::number(batch.count) + u" OFFSET "_s + QString::number(index * openBatch_);
    } else {
        QStringList names;
        for (const QString& k : key_)
            names << QuoteName(k);
        const QString row = u"("_s + names.join(u", "_s) + u")"_s;
        const QString marks = u"("_s + QStringList(key_.size(), u"?"_s).join(u", "_s) + u")"_s;
        QStringList terms;
        if (before) {
            terms << row + u" > "_s + marks;
            values << *before;
        }
        terms << row + u" <= "_s + marks;
        values << batch.lastKey;
        sql = u"SELECT * FROM ("_s + query_.sql + u") q WHERE "_s + terms.join(u" AND "_s) + u" ORDER BY "_s +
              orderBy_ + u" LIMIT "_s + QString::number(batch.count);
    }
    Batch again;
    const Status s = readRows(sql, values, again, nullptr);
    const int count = batch.count;
    batch.rows = std::move(again.rows);
    batch.rows.resize(static_cast<size_t>(count), Row(static_cast<size_t>(columns_.size())));
    batch.used = ++clock_;
    ++held_;
    if (!s) {
        auto* self = const_cast<QueryModel*>(this);
        QMetaObject::invokeMethod(self, [self, s] { emit self->readFailed(s); }, Qt::QueuedConnection);
    }
    letGoBeyondLimit(index);
}

// Keyed reading holds the batches used last; the others are let go.
void QueryModel::letGoBeyondLimit(int keep) const
{
    if (!keyed())
        return;
    while (held_ > heldMost_) {
        int oldest = -1;
        for (int i = 0; i < static_cast<int>(batches_.size()); ++i) {
            const Batch& b = batches_[static_cast<size_t>(i)];
            if (i == keep || b.rows.empty())
                continue;
            if (oldest < 0 || b.used < batches_[static_cast<size_t>(oldest)].used)
                oldest = i;
        }
        if (oldest < 0)
            return;
        std::vector<Row>().swap(batches_[static_cast<size_t>(oldest)].rows);
        --held_;
    }
}

const QueryModel::Row* QueryModel::rowAt(int row) const
{
    if (row < 0 || row >= loaded_ || openBatch_ <= 0)
        return nullptr;
    const int index = row / openBatch_;
    if (index >= static_cast<int>(batches_.size()))
        return nullptr;
    Batch& batch = batches_[static_cast<size_t>(index)];
    if (batch.rows.empty() && batch.count > 0)
        readAgain(index);
    batch.used = ++clock_;
    const size_t at = static_cast<size_t>(row - index * openBatch_);
    return at < batch.rows.size() ? &batch.rows[at] : nullptr;
}

Status QueryModel::readToEnd()
{
    // Held whole anyway: the rest in one statement, not one OFFSET per batch.
    if (!keyed() && canFetchMore({})) {
        const QString sql = query_.sql + u" ORDER BY "_s + orderBy_ + u" LIMIT "_s +
                            QString::number(std::numeric_limits<int>::max()) + u" OFFSET "_s + QString::number(loaded_);
        Batch rest;
        if (Status s = readRows(sql, query_.values, rest, nullptr); !s) {
            atEnd_ = true;
            return s;
        }
        atEnd_ = true;
        if (rest.count == 0)
            return Status::success();
        beginInsertRows({}, loaded_, loaded_ + rest.count - 1);
        for (size_t at = 0; at < rest.rows.size(); at += static_cast<size_t>(openBatch_)) {
            Batch part;
            const size_t end = std::min(rest.rows.size(), at + static_cast<size_t>(openBatch_));
            part.rows.assign(std::make_move_iterator(rest.rows.begin() + static_cast<std::ptrdiff_t>(at)),
                             std::make_move_iterator(rest.rows.begin() + static_cast<std::ptrdiff_t>(end)));
            part.count = static_cast<int>(part.rows.size());
            part.used = ++clock_;
            loaded_ += part.count;
            ++held_;
            batches_.push_back(std::move(part));
        }
        endInsertRows();
        return Status::success();
    }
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
    return Status::success();
}

Result<QList<QVariantMap>> QueryModel::allRows()
{
    if (Status s = readToEnd(); !s)
        return s;
    QList<QVariantMap> rows;
    rows.reserve(loaded_);
    for (int r = 0; r < loaded_; ++r) {
        const Row* cells = rowAt(r);
        QVariantMap row;
        for (int c = 0; c < columns_.size(); ++c)
            row.insert(columns_.at(c), cells ? (*cells)[static_cast<size_t>(c)] : QVariant());
        rows << row;
    }
    return rows;
}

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
    const Row* r = c >= 0 ? rowAt(row) : nullptr;
    return r ? (*r)[static_cast<size_t>(c)] : QVariant();
}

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
    if (role == Qt::TextAlignmentRole && centred_.contains(name))
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const Row* row = rowAt(index.row());
    if (!row)
        return {};
    const QVariant& v = (*row)[static_cast<size_t>(index.column())];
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
        atEnd_ = true;
        emit readFailed(s);
        return;
    }
    if (more.count == 0)
        return;
    const int first = loaded_;
    beginInsertRows({}, first, first + more.count - 1);
    loaded_ += more.count;
    ++held_;
    batches_.push_back(std::move(more));
    letGoBeyondLimit(static_cast<int>(batches_.size()) - 1);
    endInsertRows();
}

}  // namespace kestrova
