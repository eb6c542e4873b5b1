/*
 * Serves a table view from rows_, which grows by one LIMIT/OFFSET page at a time. open resets the
 * state and reads the first page, then the view drives canFetchMore and fetchMore until atEnd_ is
 * set. The offset is the number of rows held, so pages must be appended in order and the ORDER BY
 * must leave no ties, or rows could repeat or go missing between pages. The Database is kept by
 * pointer and must outlive the open list; summed columns have to be set before open to be read
 * with the first page.
 */
#include "store/QueryModel.h"

#include "store/Database.h"
#include "store/Dialect.h"

#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace kestrova {

QueryModel::QueryModel(QStringList columns, QObject* parent) : QAbstractTableModel(parent), columns_(std::move(columns))
{
}

Status QueryModel::open(Database& db, const ListQuery& query, const QString& orderBy)
{
    beginResetModel();
    db_ = &db;
    query_ = query;
    firstSums_.clear();
    orderBy_ = orderBy;
    // Must be empty before readBatch, which takes both its offset and its "first page" test from
    // rows_.
    rows_.clear();
    atEnd_ = false;
    std::vector<std::vector<QVariant>> first;
    Status s = readBatch(first);
    rows_ = std::move(first);
    // A failed open leaves the list closed and empty, yet still runs on to endResetModel, which
    // has to pair with beginResetModel.
    if (!s) {
        db_ = nullptr;
        rows_.clear();
        atEnd_ = true;
    }
    endResetModel();
    return s;
}

Status QueryModel::sortBy(const QString& orderBy)
{
    if (!db_)
        return Status::success();
    // query_ is passed by reference and assigned to itself inside open, so open must not clear it
    // before that assignment.
    return open(*db_, query_, orderBy);
}

void QueryModel::close()
{
    beginResetModel();
    firstSums_.clear();
    db_ = nullptr;
    rows_.clear();
    atEnd_ = true;
    endResetModel();
}

// One page of the ordered result: the rows after those read so far.
Status QueryModel::readBatch(std::vector<std::vector<QVariant>>& out)
{
    QString select = query_.sql;
    const bool first = rows_.empty() && !summed_.isEmpty();
    if (first) {
        // The sums over the whole result come with the first rows.
        QStringList sums;
        // The window sum is worked out before LIMIT applies, so each row carries the total of the
        // whole result. Aliases go by position, __sum0, __sum1 and so on, independent of the
        // column names.
        for (int i = 0; i < summed_.size(); ++i)
            sums << u"SUM("_s + QuoteName(summed_.at(i)) + u") OVER () AS "_s + QuoteName(u"__sum%1"_s.arg(i));
        select = u"SELECT q.*, "_s + sums.join(u", "_s) + u" FROM ("_s + query_.sql + u") q"_s;
        firstSums_.clear();
        // An empty result never reaches the loop that fills these, so the zeros stand and `sums`
        // still finds its columns.
        for (const QString& c : summed_)
            firstSums_.insert(c, 0.0);
    }
    const QString sql = select + u" ORDER BY "_s + orderBy_ + u" LIMIT "_s + QString::number(batch_) +
                        u" OFFSET "_s + QString::number(rows_.size());
    Query q(*db_, sql);
    if (Status s = q.exec(query_.values); !s)
        return s;
    const QSqlRecord record = q.record();
    std::vector<int> at;
    // A column missing from the result gives -1 and later an empty value, which keeps every row as
    // wide as columns_.
    for (const QString& c : columns_)
        at.push_back(record.indexOf(c));
    int read = 0;
    while (q.next()) {
        if (first && read == 0)
            for (int i = 0; i < summed_.size(); ++i)
                firstSums_[summed_.at(i)] = q.value(u"__sum%1"_s.arg(i)).toDouble();
        std::vector<QVariant> row;
        row.reserve(at.size());
        for (int i : at)
            row.push_back(i >= 0 ? q.value(i) : QVariant());
        out.push_back(std::move(row));
        ++read;
    }
    // A short page means the end. With 256 rows and a batch of 256 the first page is full, so one
    // more read, returning nothing, is needed to find out.
    atEnd_ = read < batch_;
    return Status::success();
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
    // Used only if every requested column was summed; one missing name sends the whole request to
    // the ways below.
    if (read) {
        for (const QString& c : columns)
            out.insert(c, firstSums_.value(c));
        return out;
    }
    // The whole result is already here: it is summed without reading it again.
    bool inHand = atEnd_;
    for (const QString& c : columns)
        inHand = inHand && column(c) >= 0;
    if (inHand) {
        for (const QString& c : columns) {
            const auto at = static_cast<size_t>(column(c));
            double sum = 0;
            for (const auto& row : rows_)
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
    if (row < 0 || row >= loaded() || c < 0)
        return {};
    return rows_[static_cast<size_t>(row)][static_cast<size_t>(c)];
}

// A flat table: a valid parent is a cell, and cells have no children.
int QueryModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : loaded(); }

int QueryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant QueryModel::data(const QModelIndex& index, int role) const
{
    if (index.isValid() && role == Qt::TextAlignmentRole && centred_.contains(columns_.value(index.column())))
        return int(Qt::AlignCenter);
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return rows_[static_cast<size_t>(index.row())][static_cast<size_t>(index.column())];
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
    std::vector<std::vector<QVariant>> more;
    Status s = readBatch(more);
    if (!s) {
        // Stops the view from asking again and again for a page that fails; the rows already shown
        // stay.
        atEnd_ = true;
        emit readFailed(s);
        return;
    }
    // beginInsertRows needs a last row not before the first, so an empty page must not get there.
    // With 256 rows held and 100 more, the range is 256 to 355.
    if (more.empty())
        return;
    const int first = loaded();
    beginInsertRows({}, first, first + static_cast<int>(more.size()) - 1);
    for (auto& row : more)
        rows_.push_back(std::move(row));
    endInsertRows();
}

}  // namespace kestrova
