#pragma once
// The in/out flow ledger (出入库流水帐): the business journal's rows of a
// range of days, for every item or one, in every warehouse or one, each
// with the balance it recorded; and its printout "物品出入库流水帐", one
// item and warehouse per page heading. Nothing here writes.

#include "lists/ListColumn.h"
#include "report_engine/PageModel.h"
#include "lists/ListQuery.h"
#include "values/Status.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace kestrova {

class Database;

// What 汇总 searches by. An empty item or warehouse does not narrow; a
// given one is matched exactly (a blank is given: it finds nothing).
struct FlowCriteria {
    QDate from;         // 开始时间, included
    QDate to;           // 结束时间, included whole
    QString item;       // 物品编号
    QString warehouse;  // 仓库
};

// One search of the journal, ready to be read by key.
struct FlowSearch {
    FlowCriteria criteria;
    ListQuery rows;  // the journal rows of the criteria (no order)
    // The order, a key ending in the unique 自动编号: by item, warehouse
    // and entry; with a warehouse and no item by warehouse, item and entry.
    // A given item or warehouse is fixed, so with an item the rows go by
    // warehouse and entry, with both by entry alone.
    QStringList key;
    // The days hold many rows (and no item narrows them): the journal is
    // walked in the order of the key rather than sorted, and the footer is
    // summed in slices (`sumsQuery`, whose terms use no index).
    bool many = false;
    ListQuery sumsQuery;
    // The same rows with every term looked up by its index: what counts
    // them fastest (the days on the index of 日期, which holds nothing else).
    ListQuery countQuery;
};

// Rows in the days above which a search counts as many.
inline constexpr int kManyFlowRows = 20000;

// The journal's columns, in the grid's order.
const QStringList& FlowColumns();
// The columns the footer sums: 入库数量, 入库金额, 出库数量, 出库金额.
const QStringList& FlowSummedColumns();

// Makes the search of the criteria (counting, up to a cap, the rows the
// days hold when no item narrows them).
Result<FlowSearch> SearchFlowLedger(Database& db, const FlowCriteria& criteria);
// How many rows the search gives, counted up to `upTo` (more: upTo).
Result<qint64> CountFlowRows(Database& db, const FlowSearch& search, qint64 upTo);
// The key as an ORDER BY clause.
QString FlowOrder(Database& db, const FlowSearch& search);

// The printout. Every detail row also carries 均价, the balance's value per
// unit: 0 when the balance rounded to 3 decimals is 0.
ReportLayout FlowLedgerLayout();
// Rows a printout takes at most (beyond that the preview would hold
// thousands of pages).
inline constexpr int kMostPrintedFlowRows = 20000;
// The rows of the search laid out; no page when there is none. Refused
// with a message beyond kMostPrintedFlowRows rows.
Result<PageModel> LayOutFlowLedger(Database& db, const FlowSearch& search, const QDateTime& printed);
// 均价 of a row.
double FlowAveragePrice(const QVariant& balanceQuantity, const QVariant& balanceValue);

// The columns of the flow ledger's grid (出入库流水帐).
std::span<const ListColumn> FlowGridColumns();

}  // namespace kestrova
