/*
 * Runs writes on the SQLite handle that Qt's driver already holds, keeping one prepared statement
 * per SQL text. exec() checks the value types, finds or prepares the statement, checks the count,
 * then binds, steps and resets, so NotHandled is returned only before anything has run. The handle
 * is borrowed and never closed here; clear() has to run while it is still open.
 */
#include "store/SqliteStatements.h"

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

// Must list the same types as bind(). A type accepted here but unknown there would end in Failed
// instead of being left to Qt.
bool bindable(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return true;
    default:
        return false;
    }
}

int bind(sqlite3_stmt* statement, int at, const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return sqlite3_bind_null(statement, at);
    case QMetaType::Bool:
    case QMetaType::Int:
        return sqlite3_bind_int(statement, at, value.toInt());
    // Bound as 64 bits, since an unsigned 3000000000 does not fit a signed 32-bit int.
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(statement, at, value.toLongLong());
    case QMetaType::Double:
        return sqlite3_bind_double(statement, at, value.toDouble());
    case QMetaType::QString: {
        const QString* text = static_cast<const QString*>(value.constData());
        if (text->isNull())
            return sqlite3_bind_null(statement, at);
        // The length is in bytes, two per UTF-16 unit. SQLITE_STATIC means SQLite keeps the
        // pointer without copying, so the value must outlive the binding; exec() clears the
        // bindings before it returns. An empty text that is not null stays an empty text.
        return sqlite3_bind_text16(statement, at, text->utf16(), static_cast<int>(text->size() * 2), SQLITE_STATIC);
    }
    case QMetaType::QByteArray: {
        const QByteArray* bytes = static_cast<const QByteArray*>(value.constData());
        if (bytes->isNull())
            return sqlite3_bind_null(statement, at);
        return sqlite3_bind_blob(statement, at, bytes->constData(), static_cast<int>(bytes->size()), SQLITE_STATIC);
    }
    default:
        return SQLITE_MISUSE;
    }
}

}  // namespace

SqliteStatements::~SqliteStatements() { clear(); }

sqlite3* SqliteStatements::HandleOf(const QVariant& driverHandle)
{
    if (!driverHandle.isValid() || qstrcmp(driverHandle.typeName(), "sqlite3*") != 0)
        return nullptr;
    // The variant stores the pointer itself, so its data is the address of a sqlite3*.
    return *static_cast<sqlite3* const*>(driverHandle.constData());
}

void SqliteStatements::clear()
{
    for (auto& [sql, statement] : statements_)
        sqlite3_finalize(statement);
    // Emptying the map makes a second call harmless, as when the destructor follows an explicit
    // clear().
    statements_.clear();
}

QSqlError SqliteStatements::lastError(int code) const
{
    // As Qt's driver reports it, so that the dialect reads the same codes.
    return QSqlError(u"Unable to execute statement"_s, QString::fromUtf8(sqlite3_errmsg(db_)),
                     QSqlError::StatementError, QString::number(code));
}

SqliteStatements::Outcome SqliteStatements::exec(const QString& sql, const QVariantList& values, QSqlError* error)
{
    for (const QVariant& v : values)
        if (!bindable(v))
            return Outcome::NotHandled;
    auto found = statements_.find(sql);
    if (found == statements_.end()) {
        sqlite3_stmt* prepared = nullptr;
        const int rc = sqlite3_prepare16_v3(db_, sql.utf16(), static_cast<int>(sql.size() * 2),
                                            SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
        // Text holding only blanks or a comment prepares without error but yields no statement,
        // hence the second test. Finalizing null does nothing.
        if (rc != SQLITE_OK || !prepared) {
            sqlite3_finalize(prepared);
            return Outcome::NotHandled;  // Qt's way prepares it again and reports the failure its way
        }
        found = statements_.emplace(sql, prepared).first;
    }
    sqlite3_stmt* statement = found->second;
    // SQLite would run unbound parameters as NULL, so a differing count is turned away first.
    if (sqlite3_bind_parameter_count(statement) != values.size())
        return Outcome::NotHandled;
    // SQLite counts parameters from 1, the list from 0.
    for (int i = 0; i < values.size(); ++i)
        if (const int rc = bind(statement, i + 1, values.at(i)); rc != SQLITE_OK) {
            *error = lastError(sqlite3_extended_errcode(db_));
            sqlite3_clear_bindings(statement);
            return Outcome::Failed;
        }
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    }
    // The reset gives back the statement's error code; the handle's message says what it was.
    const int code = rc == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db_);
    // The message is read before the reset and further calls on the handle can replace it.
    if (code != SQLITE_OK)
        *error = lastError(code);
    // A cached statement must be reset before it can be bound again. Clearing the bindings then
    // drops the pointers into the caller's values.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return code == SQLITE_OK ? Outcome::Done : Outcome::Failed;
}

}  // namespace kestrova
