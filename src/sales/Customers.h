#pragma once
// Customers (客户信息表): the receiving units the delivery notes name.
// A new customer's number is made inside its save's transaction from the
// greatest stored one, so two workstations adding at once get two numbers;
// the numbers are unique in the table, four digits, "0001" to "9999".

#include "master/MasterData.h"
#include "store/Database.h"
#include "values/Status.h"

#include <QString>

namespace kestrova {

inline const QString kCustomerNameMissing = QStringLiteral("请输入客户名称后再保存!");

// The number 新增 proposes: the greatest stored one plus 1 ("0001" for none).
Result<QString> NextCustomerNumber(Database& db);
// Stores a new customer (its columns by name, 客户编号 left out) under a
// number made now, and returns the number.
Result<QString> AddCustomer(Database& db, const NamedValues& columns, const Actor& who);
// Stores the changed columns of customer `number`.
Status UpdateCustomer(Database& db, const QString& number, const NamedValues& columns, const Actor& who);
// Deletes customer `number`; the delivery notes that name it stay as they are.
Status DeleteCustomer(Database& db, const QString& number, const QString& name, const Actor& who);

}  // namespace kestrova
