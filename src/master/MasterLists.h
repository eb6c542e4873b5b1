#pragma once
// The lists of the master-data windows as statements: each complete in
// its order, typed values bound, so the windows only load them.

#include "lists/ListQuery.h"

#include <QString>

namespace kestrova {

class Dialect;

// 帐务摘要, alphabetically.
ListQuery AccountSummariesQuery();

// The units of one kind (部门信息.类别: departments, suppliers, ...), by code
// and name.
ListQuery UnitsOfKindQuery(const QString& kind);
// Units of every kind whose name contains the text, every unit when the
// text is empty. Departments and suppliers may share a code: the kind and
// name complete the order.
ListQuery UnitSearchQuery(const Dialect& dialect, const QString& nameContains);

// Item categories, by code and name.
ListQuery CategoriesQuery();
// The items filed under a category name, by number.
ListQuery ItemsOfCategoryQuery(const QString& category);
// The items whose name contains the text, by number.
ListQuery ItemSearchQuery(const Dialect& dialect, const QString& nameContains);

// Every warehouse row, by code (the warehouse window).
ListQuery WarehousesQuery();
// Every warehouse row, by code and name (the warehouse pick lists).
ListQuery WarehouseListQuery();
// Code and name of every warehouse, by code and name.
ListQuery WarehouseNamesQuery();
// The bins of one warehouse (by its code), in the order they were made.
ListQuery BinsOfWarehouseQuery(const QString& warehouseCode);

}  // namespace kestrova
