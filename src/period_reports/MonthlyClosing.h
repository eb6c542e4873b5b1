#pragma once
// The monthly closing (仓库月结): per stock row (warehouse and item) the
// period's receipts and issues from the business journal, the current
// stock, and the opening figures derived backwards from them
// (opening = current − received + issued).
//
// One read-only statement: the stock rows joined with the sums of the
// period's journal rows. Nothing is ever written to the journal, so any
// number of workstations may summarise while others save notes.

#include "lists/ListColumn.h"
#include "lists/ListQuery.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace kestrova {

class Dialect;

struct ClosingCriteria {
    QDate start;          // 开始时间
    QDate end;            // 结束时间, included whole
    QString warehouse;    // 仓库名称, trimmed; empty for every warehouse
    // The list the window shows when it opens: a row is kept for a stock
    // quantity other than 0; after 汇总数据 a value other than 0 keeps it too.
    bool atOpening = false;
};

// Columns of a closing row (自动编号: the stock row's, last, for a complete order).
const QStringList& ClosingColumns();

// The summary: one row per stock row that moved in the period or holds
// stock, ordered by warehouse and item. Descriptions (名称, 规格, 单位)
// come from the stock row.
ListQuery MonthlyClosingQuery(const Dialect& dialect, const ClosingCriteria& criteria);

// The same order as the statement, for the list model.
inline const QString kClosingOrder = QStringLiteral("\"仓库\", \"物品编号\", \"自动编号\"");

// The columns of the monthly closing's grid (仓库月结).
std::span<const ListColumn> ClosingGridColumns();

}  // namespace kestrova
