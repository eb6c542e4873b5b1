#pragma once
// Everything that differs between the two engines lives here; nothing else
// in the code asks which engine it runs on.

#include "values/Status.h"

#include <QSqlError>
#include <QString>
#include <memory>

namespace kestrova {

struct ColumnDef;

// What an SQLite result code (primary or extended) tells the user.
Cause SqliteCause(int code);

class Dialect {
public:
    virtual ~Dialect() = default;

    virtual QString name() const = 0;
    virtual QString columnType(const ColumnDef& column) const = 0;

    // Starts a transaction that writes: SQLite takes the write lock up front.
    virtual QString beginWrite() const = 0;
    // Statement taking a transaction-scoped lock on one 64-bit key (one bound
    // value), or empty when the write transaction already excludes others.
    virtual QString lockStatement() const = 0;

    // ORDER BY term with NULLs first in ascending order on both engines.
    virtual QString orderBy(const QString& expression, bool descending = false) const = 0;
    // A term of a WHERE clause that the engine must not look up by an index
    // (SQLite: unary plus), so that it walks the index of the wanted order
    // instead of sorting a long range found by this term.
    virtual QString notByIndex(const QString& expression) const = 0;
    // A column of CREATE INDEX, ordered as orderBy() orders it.
    virtual QString indexColumn(const QString& expression) const = 0;
    // Appended to an ordered SELECT so that it returns its first row only.
    virtual QString firstRowOnly() const = 0;
    // "expr LIKE ? ESCAPE '\'", case-insensitive for ASCII on both engines.
    virtual QString likeTerm(const QString& expression) const = 0;

    virtual bool isUniqueViolation(const QSqlError& error) const = 0;
    // Another writer got in the way (busy, serialisation failure, deadlock).
    virtual bool isTransient(const QSqlError& error) const = 0;
    // What the user can do about a failed statement, from its error code.
    virtual Cause causeOf(const QSqlError& error) const = 0;

    // Names of the base tables and the views of the database.
    virtual QString tablesQuery() const = 0;
    virtual QString viewsQuery() const = 0;
    // Column names of one table (bound value), in stored order.
    virtual QString columnsQuery() const = 0;

    static std::unique_ptr<Dialect> sqlite();
    static std::unique_ptr<Dialect> postgres();
};

// Identifier between double quotes, as both engines accept it.
QString QuoteName(const QString& identifier);

}  // namespace kestrova
