/*
 * Opens SQLite and PostgreSQL connections through Qt and runs SQL on them with bound values. A
 * write passes the hook, then the SQLite C interface if that takes the statement, and otherwise a
 * Query; reads go through Query directly. Query borrows prepared statements from the cache of its
 * Database and gives them back when destroyed, so it must not outlive the connection. The
 * connection is known by its name in Qt's registry, and an empty name means closed; close() and
 * replaceWith() depend on that.
 */
#include "store/Database.h"

#include "values/GbkText.h"
#include "store/Schema.h"
#include "store/SqliteStatements.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlRecord>
#include <functional>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

// Qt's registry is keyed by name, and adding a name again replaces the connection held there. The
// counter keeps names distinct within the process: kestrova-0, kestrova-1 and so on.
QString nextConnectionName()
{
    static QAtomicInt counter;
    return u"kestrova-%1"_s.arg(counter.fetchAndAddRelaxed(1));
}

// Binds by position, so values must stand in the order of the question marks. The empty failure is
// just a signal: the caller reads the error from the query, which still holds it.
Status bindAndRun(QSqlQuery& query, const Values& values)
{
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    if (!query.exec())
        return Status::failure({});  // caller fills in the message
    return Status::success();
}

}  // namespace

Database::Database(QString connectionName, std::unique_ptr<Dialect> dialect, QString location, QString filePath)
    : connectionName_(std::move(connectionName)),
      dialect_(std::move(dialect)),
      location_(std::move(location)),
      filePath_(std::move(filePath))
{
}

Database::~Database() { close(); }

// Safe to repeat, as the destructor does after an explicit close: the cleared name ends the second
// call at once. No Query may be alive here, because clearing the cache destroys the statements
// such an object still points to.
void Database::close()
{
    if (connectionName_.isEmpty())
        return;
    cache_.clear();
    // The C API's statements go before the connection they belong to.
    sqliteWrites_.reset();
    sqliteLooked_ = false;
    {
        // The inner scope ends this handle before removeDatabase, which expects that no
        // QSqlDatabase copy or query still uses the connection.
        QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(connectionName_);
    connectionName_.clear();
}

// The object keeps its address while its connection changes, so references held elsewhere stay
// valid. The insert shapes stay too: their text and widths come from names and the Schema, not
// from the connection.
void Database::replaceWith(std::unique_ptr<Database> other)
{
    close();
    server_ = std::move(other->server_);
    connectionName_ = std::move(other->connectionName_);
    // Cleared explicitly so that the destructor of `other` finds an empty name and leaves alone
    // the connection that now belongs here.
    other->connectionName_.clear();
    dialect_ = std::move(other->dialect_);
    location_ = std::move(other->location_);
    filePath_ = std::move(other->filePath_);
    cache_ = std::move(other->cache_);
    other->cache_.clear();
    sqliteWrites_ = std::move(other->sqliteWrites_);
    sqliteLooked_ = other->sqliteLooked_;
    other->sqliteLooked_ = false;
}

// The search is made once per connection. sqliteLooked_ remembers a null answer too, so a server
// connection is not asked again at each write; close() resets it for the next connection.
SqliteStatements* Database::sqliteWrites()
{
    if (!sqliteLooked_ && !connectionName_.isEmpty()) {
        sqliteLooked_ = true;
        const QSqlDatabase db = handle();
        if (sqlite3* raw = db.driver() ? SqliteStatements::HandleOf(db.driver()->handle()) : nullptr)
            sqliteWrites_ = std::make_unique<SqliteStatements>(raw);
    }
    return sqliteWrites_.get();
}

namespace {

// Adds a connection, lets `configure` set it up and opens it; a connection
// that does not open is removed again. The failure carries the driver's
// text (for the log) and the cause its error code tells.
Status openConnection(const QString& driver, const QString& name, const std::function<void(QSqlDatabase&)>& configure,
                      const Dialect& dialect)
{
    // Declared outside the block because the error must be read while the handle exists, yet the
    // name can be removed only after the handle is gone.
    Status failed;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(driver, name);
        configure(db);
        if (db.open())
            return Status::success();
        failed = Status::technical(Database::messageOf(db.lastError()), dialect.causeOf(db.lastError()));
    }
    QSqlDatabase::removeDatabase(name);
    return failed;
}

// Whether anything answers at the server's address within a few seconds:
// a connection the driver could not make to a server that answers failed
// for another reason (its password, its database name).
bool ServerAnswers(const PgSettings& settings)
{
    const int timeoutMs = 3000;
    // The socket is made non-blocking so that connect returns at once with EINPROGRESS and poll
    // sets the time limit. A refused connection also wakes poll, so SO_ERROR has to tell success
    // from failure.
    const auto wait = [&](int fd, const sockaddr* address, socklen_t length) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        if (::connect(fd, address, length) == 0)
            return true;
        if (errno != EINPROGRESS)
            return false;
        pollfd waiting{fd, POLLOUT, 0};
        if (::poll(&waiting, 1, timeoutMs) != 1)
            return false;
        int error = 0;
        socklen_t size = sizeof error;
        return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    };
    // PostgreSQL clients read a host that begins with a slash as the directory of a Unix socket.
    // With port 5432 the socket file in it is .s.PGSQL.5432.
    if (settings.host.startsWith(u'/')) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(settings.host + u"/.s.PGSQL."_s + QString::number(settings.port));
        // A path as long as the field is refused as well: the zeroed byte left after a shorter
        // path serves as its terminator.
        if (path.size() >= static_cast<qsizetype>(sizeof address.sun_path))
            return false;
        std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0)
            return false;
        const bool answered = wait(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        ::close(fd);
        return answered;
    }
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(settings.host.toUtf8().constData(), QByteArray::number(settings.port).constData(), &hints,
                      &found) != 0)
        return false;
    bool answered = false;
    // A name may resolve to several addresses, such as IPv6 and IPv4. The first that answers ends
    // the loop; each silent one costs up to the full 3 seconds.
    for (addrinfo* a = found; a && !answered; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (fd < 0)
            continue;
        answered = wait(fd, a->ai_addr, a->ai_addrlen);
        ::close(fd);
    }
    ::freeaddrinfo(found);
    return answered;
}

}  // namespace

// Shared by the writable and the read-only opening, which differ in their connection options.
Result<std::unique_ptr<Database>> Database::openSqliteFile(const QString& path, const QString& connectOptions)
{
    const QString name = nextConnectionName();
    const auto dialect = Dialect::sqlite();
    Status opened = openConnection(u"QSQLITE"_s, name, [&](QSqlDatabase& db) {
        db.setDatabaseName(path);
        db.setConnectOptions(connectOptions);
    }, *dialect);
    if (!opened)
        return opened;
    const QString file = QFileInfo(path).absoluteFilePath();
    // From here the object owns the connection, so returning on a failed probe also closes it and
    // removes its name.
    std::unique_ptr<Database> result(new Database(name, Dialect::sqlite(), file, file));
    // A file that is not a database fails here, not at the first real read.
    auto probe = result->scalar(u"SELECT count(*) FROM sqlite_master"_s);
    if (!probe)
        return probe.status();
    return result;
}

Result<std::unique_ptr<Database>> Database::openSqlite(const QString& path)
{
    // Several workstations may write: wait for the write lock instead of failing.
    return openSqliteFile(path, u"QSQLITE_BUSY_TIMEOUT=60000"_s);
}

Result<std::unique_ptr<Database>> Database::openSqliteReadOnly(const QString& path)
{
    // Tested first so that a missing file gets its own message instead of the driver's text.
    if (!QFileInfo(path).isFile())
        return Status::failure(u"文件不存在: %1"_s.arg(path));
    return openSqliteFile(path, u"QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=60000"_s);
}

// Parts are split at spaces, so a value cannot contain one. Given "host=db port=5433", host and
// port are replaced, while user, password and database keep what `settings` brought in; unknown
// keys are passed over.
PgSettings ReadPgSettings(const QString& connection, PgSettings settings)
{
    for (const QString& part : connection.split(u' ', Qt::SkipEmptyParts)) {
        const QString key = part.section(u'=', 0, 0);
        const QString value = part.section(u'=', 1);
        if (key == u"host"_s)
            settings.host = value;
        else if (key == u"port"_s)
            settings.port = value.toInt();
        else if (key == u"user"_s)
            settings.user = value;
        else if (key == u"password"_s)
            settings.password = value;
        else if (key == u"dbname"_s)
            settings.database = value;
    }
    return settings;
}

Result<std::unique_ptr<Database>> Database::openPostgres(const PgSettings& settings)
{
    const QString name = nextConnectionName();
    const auto dialect = Dialect::postgres();
    Status opened = openConnection(u"QPSQL"_s, name, [&](QSqlDatabase& db) {
        db.setHostName(settings.host);
        db.setPort(settings.port);
        db.setDatabaseName(settings.database);
        db.setUserName(settings.user);
        db.setPassword(settings.password);
        db.setConnectOptions(u"connect_timeout=10"_s);
    }, *dialect);
    if (!opened) {
        // The address is probed only when the driver's error leaves the cause open. If nothing
        // answers, the cause becomes Unreachable; if something does, it stays Unknown, since the
        // server was there and the fault lies elsewhere.
        if (opened.cause == Cause::Unknown && !ServerAnswers(settings))
            opened.cause = Cause::Unreachable;
        return opened;
    }
    const QString location = u"%1:%2/%3"_s.arg(settings.host).arg(settings.port).arg(settings.database);
    std::unique_ptr<Database> result(new Database(name, Dialect::postgres(), location, QString()));
    result->server_ = settings;
    // Warnings from the server (such as "there is no transaction in progress") are not errors here.
    if (Status s = result->execDirect(u"SET client_min_messages TO error"_s); !s)
        return s;
    // Statements are prepared once per connection; each run is planned for
    // its own values, or a date range of one month would keep its plan for
    // a range of ten years.
    if (Status s = result->execDirect(u"SET plan_cache_mode TO force_custom_plan"_s); !s)
        return s;
    return result;
}

QSqlDatabase Database::handle() const { return QSqlDatabase::database(connectionName_, false); }

QString Database::messageOf(const QSqlError& error)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    return text;
}

// The kind is what callers can act on: a unique violation is tested first, then a transient error,
// and the rest count as plain database failures.
Status Database::failure(const QSqlError& error) const
{
    const Failure kind = dialect_->isUniqueViolation(error) ? Failure::Duplicate
                         : dialect_->isTransient(error)      ? Failure::Conflict
                                                             : Failure::Database;
    return Status::technical(messageOf(error), dialect_->causeOf(error), kind);
}

// Has three outcomes: a free cached statement, a new one that enters the cache, or a borrowed one
// the caller's release() must delete. The result is never null, even when preparing fails, so
// release() can treat all of them alike.
QSqlQuery* Database::acquire(const QString& sql, bool* borrowed, QSqlError* prepareError)
{
    auto it = cache_.find(sql);
    if (it != cache_.end() && !it->second.inUse) {
        it->second.inUse = true;
        *borrowed = false;
        return it->second.query.get();
    }
    auto query = std::make_unique<QSqlQuery>(handle());
    query->setForwardOnly(true);
    if (!query->prepare(sql)) {
        *prepareError = query->lastError();
        *borrowed = true;
        return query.release();
    }
    // An entry that exists at this point is in use, as when a loop over rows runs the same SQL
    // again inside. The second statement then stays out of the cache, or it would disturb the rows
    // still being read.
    if (it == cache_.end()) {
        Cached entry;
        entry.query = std::move(query);
        entry.inUse = true;
        // Taken before the move. The pointer stays valid when the map grows, because the entry
        // owns the query on the heap.
        QSqlQuery* raw = entry.query.get();
        cache_.emplace(sql, std::move(entry));
        *borrowed = false;
        return raw;
    }
    *borrowed = true;
    return query.release();
}

void Database::release(const QString& sql, QSqlQuery* query, bool borrowed)
{
    // Ends the result set first, so an idle cached statement does not hold a read open on the
    // connection, and can be run again with other values.
    query->finish();
    if (borrowed) {
        delete query;
        return;
    }
    auto it = cache_.find(sql);
    if (it != cache_.end())
        it->second.inUse = false;
}

// The hook comes before either way of running, so it sees a write whichever path would take it. It
// looks at the first word: "insert into t" is matched as INSERT, while a statement beginning with
// WITH is not.
Status Database::exec(const QString& sql, const Values& values)
{
    if (writeHook_) {
        const QString verb = sql.trimmed().section(u' ', 0, 0).toUpper();
        if (verb == u"INSERT"_s || verb == u"UPDATE"_s || verb == u"DELETE"_s)
            if (Status s = writeHook_(sql); !s) {
                if (!s.fromDatabase())
                    s.kind = Failure::Database;  // stands in for the statement's own failure
                return s;
            }
    }
    // Done and Failed are final. NotHandled falls through to the Qt statement below, which is also
    // the path on a server.
    if (SqliteStatements* direct = sqliteWrites()) {
        QSqlError error;
        switch (direct->exec(sql, values, &error)) {
        case SqliteStatements::Outcome::Done:
            return Status::success();
        case SqliteStatements::Outcome::Failed:
            return failure(error);
        case SqliteStatements::Outcome::NotHandled:
            break;
        }
    }
    Query q(*this, sql);
    return q.exec(values);
}

// Uses a query of its own that is gone on return, so nothing of it remains in the cache.
Status Database::execDirect(const QString& sql)
{
    QSqlQuery query(handle());
    if (!query.exec(sql))
        return failure(query.lastError());
    return Status::success();
}

// A width of 0 or less means no limit applies. Nulls and values that are not strings pass
// unchanged, so a null does not turn into empty text.
QVariant Database::fitted(const QString& table, const QString& column, const QVariant& value)
{
    const int width = Schema::instance().textWidth(table, column);
    if (width <= 0 || value.isNull() || value.typeId() != QMetaType::QString)
        return value;
    return FitGbk(value.toString(), width);
}

// Columns are compared in order, so the lists (A, B) and (B, A) make two shapes. The reference
// points into the table's vector and holds until the next call for that table, which may add or
// erase a shape.
const Database::InsertShape& Database::insertShape(const QString& table, const NamedValues& values)
{
    std::vector<InsertShape>& shapes = insertShapes_[table];
    for (const InsertShape& shape : shapes) {
        if (shape.columns.size() != values.size())
            continue;
        size_t i = 0;
        while (i < values.size() && shape.columns[i] == values[i].first)
            ++i;
        if (i == values.size())
            return shape;
    }
    // Builds the text and the widths in one pass, keeping widths[i], columns[i] and the i-th
    // question mark in step. Two columns give two names and the marks "?, ?".
    InsertShape shape;
    QString sql = u"INSERT INTO "_s + QuoteName(table) + u" ("_s;
    QString marks;
    for (const auto& [name, value] : values) {
        if (!shape.columns.empty()) {
            sql += u", "_s;
            marks += u", "_s;
        }
        sql += QuoteName(name);
        marks += u'?';
        shape.columns.push_back(name);
        shape.widths.push_back(Schema::instance().textWidth(table, name));
    }
    shape.sql = sql + u") VALUES ("_s + marks + u')';
    // A caller building its column lists freely would grow this without end.
    if (shapes.size() >= 64)
        shapes.erase(shapes.begin());
    shapes.push_back(std::move(shape));
    return shapes.back();
}

Status Database::insert(const QString& table, const NamedValues& values)
{
    const InsertShape& shape = insertShape(table, values);
    Values bound;
    bound.reserve(static_cast<qsizetype>(values.size()));
    // Applies the same rule as fitted(), but with the widths kept in the shape, which saves a
    // Schema lookup for each value of each row.
    for (size_t i = 0; i < values.size(); ++i) {
        const QVariant& value = values[i].second;
        const int width = shape.widths[i];
        if (width <= 0 || value.typeId() != QMetaType::QString || value.isNull())
            bound << value;
        else
            bound << QVariant(FitGbk(value.toString(), width));
    }
    return exec(shape.sql, bound);
}

Status Database::update(const QString& table, const NamedValues& values, const QString& keyColumn, const QVariant& key)
{
    // Without this an empty list would produce an UPDATE with nothing after SET, which is not
    // valid SQL.
    if (values.empty())
        return Status::success();
    QStringList sets;
    Values bound;
    bound.reserve(static_cast<qsizetype>(values.size()) + 1);
    for (const auto& [name, value] : values) {
        sets << QuoteName(name) + u" = ?"_s;
        bound << fitted(table, name, value);
    }
    // The key is bound last because its question mark follows those of the SET list. It is not cut
    // to a width, so it must match the stored value as given.
    bound << key;
    return exec(u"UPDATE "_s + QuoteName(table) + u" SET "_s + sets.join(u", "_s) + u" WHERE "_s + QuoteName(keyColumn) +
                    u" = ?"_s,
                bound);
}

// A missing row and a stored NULL both come back as a null value; a caller that must tell them
// apart needs another query.
Result<QVariant> Database::scalar(const QString& sql, const Values& values)
{
    Query q(*this, sql);
    if (Status s = q.exec(values); !s)
        return s;
    return q.next() ? q.value(0) : QVariant();
}

Result<QStringList> Database::column(const QString& sql, const Values& values)
{
    Query q(*this, sql);
    if (Status s = q.exec(values); !s)
        return s;
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// A constructor cannot return a Status, so a statement that does not prepare is remembered here
// and reported by exec().
Query::Query(Database& db, QString sql) : db_(db), sql_(std::move(sql))
{
    query_ = db_.acquire(sql_, &borrowed_, &prepareError_);
}

Query::~Query() { db_.release(sql_, query_, borrowed_); }

Status Query::exec(const Values& values)
{
    if (prepareError_.isValid())
        return db_.failure(prepareError_);
    if (!bindAndRun(*query_, values))
        return db_.failure(query_->lastError());
    return Status::success();
}

bool Query::next() { return query_->next(); }

// Reads the current row, so next() must have returned true first. Rows are read forward only, and
// a passed row cannot be revisited.
QVariant Query::value(int index) const { return query_->value(index); }

QVariant Query::value(const QString& column) const { return query_->value(column); }

QString Query::text(const QString& column) const { return query_->value(column).toString(); }

double Query::number(const QString& column) const { return query_->value(column).toDouble(); }

QSqlRecord Query::record() const { return query_->record(); }

}  // namespace kestrova
