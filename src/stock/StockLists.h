#pragma once
// The lists of the stock item picker as statements: one warehouse's stock
// rows by category or by part of the item name, typed values bound.

#include "store/ListQuery.h"

#include <QString>

namespace kestrova {

class Dialect;

// The categories of the warehouse's stock rows.
ListQuery StockCategoriesQuery(const Dialect& dialect, const QString& warehouse);
// The warehouse's stock rows of a category, by item number.
ListQuery StockOfCategoryQuery(const QString& warehouse, const QString& category);
// The warehouse's stock rows whose item name contains the text, by item number.
ListQuery StockSearchQuery(const Dialect& dialect, const QString& warehouse, const QString& nameContains);

}  // namespace kestrova
