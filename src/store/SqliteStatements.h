#pragma once
// Writes on an SQLite connection straight through SQLite's C API, on the
// handle of the Qt driver's own connection (same transaction, same locks).
// Qt's binding of a value (a name made and looked up per parameter) cost a
// save more than SQLite's own work; statements here are prepared once per
// text and bound by position.

#include <QSqlError>
#include <QString>
#include <QVariant>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace kestrova {

class SqliteStatements {
public:
    explicit SqliteStatements(sqlite3* db) : db_(db) {}
    ~SqliteStatements();
    SqliteStatements(const SqliteStatements&) = delete;
    SqliteStatements& operator=(const SqliteStatements&) = delete;

    // The handle of a Qt SQLite connection; null for another driver.
    static sqlite3* HandleOf(const QVariant& driverHandle);

    enum class Outcome { Done, Failed, NotHandled };
    // Runs a statement that returns no rows with these values, binding them
    // as Qt's driver does (a null text or blob as NULL). NotHandled, with
    // nothing run, for a value of another type or a count of values that
    // is not the statement's: the caller takes Qt's way, which answers it.
    Outcome exec(const QString& sql, const QVariantList& values, QSqlError* error);

    // Finalizes every statement (before the connection closes).
    void clear();

private:
    QSqlError lastError(int code) const;

    sqlite3* db_;
    std::unordered_map<QString, sqlite3_stmt*> statements_;
};

}  // namespace kestrova
