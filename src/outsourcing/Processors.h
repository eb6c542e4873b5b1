#pragma once
// Processors (委托加工公司): the outside companies outsourced processing
// goes to. A new processor's code is made inside its save's transaction
// from the greatest stored one ("001" to "999"); codes are unique.

#include "master/MasterData.h"
#include "store/Database.h"
#include "lists/ListQuery.h"
#include "values/Status.h"

#include <QString>

namespace kestrova {

inline const QString kProcessorNameMissing = QStringLiteral("请输入公司名称后再保存!");
// The log sentence of the processor window's 保存 (the pick lists' 保存 writes none).
inline const QString kProcessorSavedLog = QStringLiteral("输入委外加公司,编号是:");

// The code 新增 proposes: the greatest stored one plus 1 ("001" for none).
Result<QString> NextProcessorCode(Database& db);
// Stores a new processor (its columns by name, 公司编号 left out) under a
// code made now and returns the code; with `log`, also the log row.
Result<QString> AddProcessor(Database& db, const NamedValues& columns, const Actor& who, bool log);
Status UpdateProcessor(Database& db, const QString& code, const NamedValues& columns, const Actor& who, bool log);
// Deletes processor `code`; the notes that name it keep its name.
Status DeleteProcessor(Database& db, const QString& code);
// Every processor, by code.
ListQuery ProcessorsQuery();

}  // namespace kestrova
