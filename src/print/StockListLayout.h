#pragma once
// The printed list of stock rows "库存物品信息表": A4 landscape, the rows of
// the stock item query's last search, their sums, a page number on every
// page and the moment it was printed.

#include "report_engine/PageModel.h"
#include "lists/ListQuery.h"
#include "values/Status.h"

#include <QDateTime>

namespace kestrova {

class Database;

ReportLayout StockListLayout();
// The rows of `query` (ordered as given) laid out on the list.
Result<PageModel> LayOutStockList(Database& db, const ListQuery& query, const QString& orderBy,
                                  const QDateTime& printed);

}  // namespace kestrova
