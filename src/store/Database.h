#pragma once
// The one connection of a program run, with the dialect of its engine.
// Every value reaches SQL as a bound parameter; statements are prepared
// once and kept for the life of the connection.

#include "store/Dialect.h"
#include "values/Status.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kestrova {

class SqliteStatements;

struct PgSettings {
    QString host = QStringLiteral("127.0.0.1");
    int port = 5432;
    QString database;
    QString user;
    QString password;
};

// The settings named by a connection string "host=… port=… user=…
// password=… dbname=…" (tests and benchmarks are told their server so),
// the others taken from `defaults`.
PgSettings ReadPgSettings(const QString& connection, PgSettings defaults = PgSettings());

using Values = QVariantList;
using NamedValues = std::vector<std::pair<QString, QVariant>>;

class Database {
public:
    // Opens (and creates when missing) an SQLite file. Does not touch the schema.
    static Result<std::unique_ptr<Database>> openSqlite(const QString& path);
    // Opens an existing SQLite file for reading only (a file to check before it is used).
    static Result<std::unique_ptr<Database>> openSqliteReadOnly(const QString& path);
    static Result<std::unique_ptr<Database>> openPostgres(const PgSettings& settings);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const Dialect& dialect() const { return *dialect_; }
    QSqlDatabase handle() const;
    // Where the data lives, for messages: the file or host/database.
    QString location() const { return location_; }
    // The file of an SQLite database; empty on a server.
    QString filePath() const { return filePath_; }
    // The server's settings; empty for a file.
    const std::optional<PgSettings>& server() const { return server_; }

    // Runs a statement that returns no rows.
    Status exec(const QString& sql, const Values& values = {});
    // Runs a statement outside the prepared cache (DDL, transaction control).
    Status execDirect(const QString& sql);

    // Appends one row; text is cut to the declared column width.
    Status insert(const QString& table, const NamedValues& values);
    // Sets these columns of the rows whose `keyColumn` holds `key`; text is
    // cut to the declared column width. Nothing to set does nothing.
    Status update(const QString& table, const NamedValues& values, const QString& keyColumn, const QVariant& key);

    // First column of the first row, or a null value when there is none.
    Result<QVariant> scalar(const QString& sql, const Values& values = {});
    // First column of every row.
    Result<QStringList> column(const QString& sql, const Values& values = {});

    // Text cut to the declared width of a column (unchanged for other columns).
    static QVariant fitted(const QString& table, const QString& column, const QVariant& value);

    // The database's own message for a failed statement.
    static QString messageOf(const QSqlError& error);
    Status failure(const QSqlError& error) const;

    // Called before every INSERT, UPDATE or DELETE; a failure it returns is
    // that statement's failure. Lets tests fail a save at any of its writes.
    using WriteHook = std::function<Status(const QString& sql)>;
    void setWriteHook(WriteHook hook) { writeHook_ = std::move(hook); }

    // Closes the connection (before a whole-file copy); the object is unusable
    // until `replaceWith` gives it another connection.
    void close();
    bool isClosed() const { return connectionName_.isEmpty(); }

    // Takes over the connection of `other` (the working database opened
    // again, or another account set), so that everyone holding this object
    // goes on with it. The write hook stays.
    void replaceWith(std::unique_ptr<Database> other);

private:
    friend class Query;
    Database(QString connectionName, std::unique_ptr<Dialect> dialect, QString location, QString filePath);
    // A database file opened with the driver's connection options.
    static Result<std::unique_ptr<Database>> openSqliteFile(const QString& path, const QString& connectOptions);
    // A prepared statement from the cache, or a fresh one when the cached one is in use.
    // A statement that does not prepare comes back borrowed, with its error in `prepareError`.
    QSqlQuery* acquire(const QString& sql, bool* borrowed, QSqlError* prepareError);
    void release(const QString& sql, QSqlQuery* query, bool borrowed);

    struct Cached {
        std::unique_ptr<QSqlQuery> query;
        bool inUse = false;
    };
    // An INSERT of one table and column list: its text and the width of
    // each column, made once, found again by comparing the column names.
    struct InsertShape {
        std::vector<QString> columns;
        std::vector<int> widths;
        QString sql;
    };
    const InsertShape& insertShape(const QString& table, const NamedValues& values);
    // The C API's statements on an SQLite connection; null on a server.
    SqliteStatements* sqliteWrites();

    WriteHook writeHook_;
    std::optional<PgSettings> server_;
    QString connectionName_;
    std::unique_ptr<Dialect> dialect_;
    QString location_;
    QString filePath_;
    std::unordered_map<QString, Cached> cache_;
    std::unordered_map<QString, std::vector<InsertShape>> insertShapes_;
    std::unique_ptr<SqliteStatements> sqliteWrites_;
    bool sqliteLooked_ = false;
};

// A read over a prepared statement: exec, then next()/value() over the rows.
// The statement is finished when the Query goes out of scope.
class Query {
public:
    Query(Database& db, QString sql);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Status exec(const Values& values = {});
    bool next();
    QVariant value(int index) const;
    QVariant value(const QString& column) const;
    QString text(const QString& column) const;    // null reads as ""
    double number(const QString& column) const;   // null reads as 0
    QSqlRecord record() const;

private:
    Database& db_;
    QString sql_;
    QSqlQuery* query_ = nullptr;
    bool borrowed_ = false;
    QSqlError prepareError_;
};

}  // namespace kestrova
