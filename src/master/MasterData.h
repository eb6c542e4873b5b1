#pragma once
// Master data: item categories and items, warehouses and storage bins,
// departments and suppliers. Every change that touches more than one row
// (an item with its stock and journal copies, a deletion with its log row)
// runs in one transaction.

#include "values/Status.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace kestrova {

class Database;

// Who and when, for the operation log.
struct Actor {
    QString operatorName;
    QDateTime now;
};

// ---- Item categories ----
Result<QString> NextCategoryCode(Database& db);
Result<bool> WarehouseNameExists(Database& db, const QString& name);
// Refused when another category has the same name (compared trimmed).
Status AddCategory(Database& db, const QString& code, const QString& name, const QString& warehouse, const Actor& who);
// Items filed under the category name.
Result<bool> CategoryHasItems(Database& db, const QString& name);
// Refused while items of the category exist.
Status DeleteCategory(Database& db, const QString& code, const QString& name, const Actor& who);

// ---- Items ----
// The item columns the item window edits, by column name of 物品资料表.
using ItemValues = std::vector<std::pair<QString, QVariant>>;

struct NewItemNumber {
    QString number;    // category code + sequence
    QString sequence;  // the 4 digits, the category's next 最后编号
};
// One more than the greater of the category's 最后编号 and the greatest item
// number stored under the category's code.
Result<NewItemNumber> NextItemNumber(Database& db, const QString& categoryCode);

// An existing item with this full name, if any (its number).
Result<QString> ItemNumberByName(Database& db, const QString& name);

// Adds the item, moves the category's 最后编号 on and logs it.
Status AddItem(Database& db, const QString& categoryCode, const NewItemNumber& number, const ItemValues& values,
               const Actor& who);
// Changes the item and carries the change into its stock rows and journal
// rows (old notes keep their copies).
Status UpdateItem(Database& db, const QString& number, const ItemValues& values, const Actor& who);
// Deletes the item with its stock rows in every warehouse.
Status DeleteItem(Database& db, const QString& number, const QString& name, const Actor& who);

// ---- Warehouses and bins ----
Result<QString> NextWarehouseCode(Database& db);
struct WarehouseValues {
    QString code, name, shortName, address, purpose, keeper;
};
// Refused when another warehouse has the same name (compared trimmed).
Status AddWarehouse(Database& db, const WarehouseValues& w, const Actor& who);
// The name stays: notes, stock rows and categories refer to it.
Status UpdateWarehouse(Database& db, const WarehouseValues& w);
Status DeleteWarehouse(Database& db, const QString& code, const Actor& who);

struct BinValues {
    QVariant id;  // 仓位编号; null for a new bin
    QString warehouseCode, warehouseName, name, description;
};
Status SaveBin(Database& db, const BinValues& bin);
Status DeleteBin(Database& db, const QVariant& id);

// ---- Departments and suppliers ----
inline const QString kDepartmentKind = QStringLiteral("内部部门");
inline const QString kSupplierKind = QStringLiteral("供应商");

Result<QString> NextUnitCode(Database& db, const QString& kind);
struct UnitValues {
    QString kind, code, name, shortName, contact, phone, fax, account, address;
};
// Adding, or renaming to, the name of another unit of the same kind
// (compared trimmed) is refused.
Status AddUnit(Database& db, const UnitValues& u, const Actor& who);
Status UpdateUnit(Database& db, const UnitValues& u);
Status DeleteUnit(Database& db, const QString& kind, const QString& code, const QString& name, const Actor& who);
// Rows that never received a name.
Status DeleteUnnamedUnits(Database& db);

}  // namespace kestrova
