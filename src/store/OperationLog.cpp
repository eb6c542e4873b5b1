/*
 * Stores one row from the caller's time, sentence and operator, opening no transaction itself, so
 * a caller can include it in its own.
 */
#include "store/OperationLog.h"

#include "store/Database.h"
#include "values/StoredDate.h"

using namespace Qt::StringLiterals;

namespace kestrova {

Status AppendOperationLog(Database& db, const QString& sentence, const QString& operatorName, const QDateTime& now)
{
    return db.insert(u"操作流水表"_s,
                     {{u"发生时间"_s, StoredDateTime(now)}, {u"业务内容"_s, sentence}, {u"操作员"_s, operatorName}});
}

}  // namespace kestrova
