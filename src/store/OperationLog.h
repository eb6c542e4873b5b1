#pragma once
// The operation log: one row of 操作流水表 per recorded action.

#include "values/Status.h"

#include <QDateTime>
#include <QString>

namespace kestrova {

class Database;

Status AppendOperationLog(Database& db, const QString& sentence, const QString& operatorName, const QDateTime& now);

}  // namespace kestrova
