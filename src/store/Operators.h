#pragma once
// Operator accounts: login, the administrator check, adding operators and
// changing one's own password. Passwords are stored as typed and compared
// with letter case; every value reaches SQL bound.

#include "values/Status.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace kestrova {

class Database;

inline const QString kAdministrator = QStringLiteral("管理员");

// The name of the operator with this code, if there is one.
Result<std::optional<QString>> OperatorNameByCode(Database& db, const QString& code);

// The operator's name when exactly one row has this code and this password
// (letter case included).
Result<std::optional<QString>> CheckLogin(Database& db, const QString& code, const QString& password);

// Whether the operator found by name is of the kind "管理员", exactly.
// An operator no longer found is not an administrator.
Result<bool> IsAdministrator(Database& db, const QString& operatorName);

// The code a new operator gets: the greatest code plus 1, four digits;
// "0001" for the first one.
Result<QString> NextOperatorCode(Database& db);

struct NewOperator {
    QString code;
    QString name;
    QString password;
    QString kind;
};

// Adds the operator and its log row in one transaction. A name or code
// already in use is refused: the name identifies the operator everywhere.
Status AddOperator(Database& db, const NewOperator& op, const QString& loggedIn, const QDateTime& now);

// Whether `password` is the operator's current password.
Result<bool> PasswordMatches(Database& db, const QString& operatorName, const QString& password);

// Writes the log row and the new password, in one transaction.
Status ChangePassword(Database& db, const QString& operatorName, const QString& newPassword, const QDateTime& now);

}  // namespace kestrova
