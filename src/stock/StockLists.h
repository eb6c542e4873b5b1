#pragma once
// The lists of the stock item picker as statements: one warehouse's stock
// rows by category or by part of the item name, typed values bound.

#include "stock/NoteTypes.h"
#include "lists/ListQuery.h"

#include <QDate>
#include <QStringList>

#include <QString>

namespace kestrova {

class Dialect;

// The categories of the warehouse's stock rows.
ListQuery StockCategoriesQuery(const Dialect& dialect, const QString& warehouse);
// The warehouse's stock rows of a category, by item number.
ListQuery StockOfCategoryQuery(const QString& warehouse, const QString& category);
// The warehouse's stock rows whose item name contains the text, by item number.
ListQuery StockSearchQuery(const Dialect& dialect, const QString& warehouse, const QString& nameContains);

// The stock item query: the rows of a warehouse (or all), of a category,
// whose name contains a text; a company code (代替品编号, matched as a
// substring) is searched alone. Blank criteria count as not given; the
// company code is taken as typed.
ListQuery StockItemSearch(const Dialect& dialect, const QString& name, const QString& category, const QString& code,
                          const QString& warehouse);
// Whether that search is by company code (a sort order is then ignored).
bool StockItemSearchByCode(const QString& code);

// The distinct non-empty 审核人 of the delivery notes, in order.
ListQuery DeliveryApproversQuery();

// Every stock row, by item number (the item lookup picker's opening list).
ListQuery AllStockQuery();
// The stock rows of a category, by item number, whatever their warehouse.
ListQuery StockOfCategoryAnywhereQuery(const QString& category);
// The stock rows whose item name contains the text, by item number.
ListQuery StockNamedAnywhereQuery(const Dialect& dialect, const QString& nameContains);

// The lines of one note type whose item name contains the text, with their
// note's number, date and the header columns named, for notes dated from
// `first` to `last` (both days included). Identical lines of one note show
// once. Without ORDER BY: `NotesByItemOrder` gives it.
ListQuery NotesByItemQuery(const Dialect& dialect, NoteKind kind, const QStringList& headerColumns,
                           const QString& nameContains, const QDate& first, const QDate& last);
QString NotesByItemOrder(NoteKind kind);

}  // namespace kestrova
