/*
 * Empties the tables of the chosen groups and records the act in the operation log. The choice is
 * first turned into a flat list of tables, which sets both the order of the deletes and the number
 * of progress steps. The deletes and the log row then run inside one write transaction. A failure
 * or a request to stop returns before the commit, so the deletes do not take effect.
 */
#include "admin/DataInitialization.h"

#include "store/Database.h"
#include "store/OperationLog.h"
#include "store/Schema.h"
#include "store/Transaction.h"

#include <QDebug>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

// The order comes from here, not from the caller's list, and a group left out of this array would
// never be emptied.
constexpr ClearGroup kOrder[] = {ClearGroup::Stock, ClearGroup::Items, ClearGroup::Notes, ClearGroup::Warehouses,
                                 ClearGroup::Others};

// A failure in the system's words; the driver's text goes to the log.
Status failed(const Status& cause)
{
    qWarning().noquote() << "data initialization:" << cause.logged();
    return Status::failure(kInitializationFailedMessage);
}

}  // namespace

QStringList GroupTables(ClearGroup group)
{
    switch (group) {
    case ClearGroup::Stock:
        return {u"物品库存表"_s};
    case ClearGroup::Items:
        return {u"物品资料表"_s, u"物品品牌"_s, u"物品类别"_s};
    case ClearGroup::Notes:
        return {u"业务流水"_s,         u"操作流水表"_s,         u"出库单主表"_s,       u"出库单明细表"_s,
                u"出库退回单主表"_s,   u"出库退回单明细表"_s,   u"调拨单主表"_s,       u"调拨单明细表"_s,
                u"盘损盈单主表"_s,     u"盘损盈单明细表"_s,     u"入库单主表"_s,       u"入库单明细表"_s,
                u"入库退出单主表"_s,   u"入库退出单明细表"_s,   u"直拨单主表"_s,       u"直拨单明细表"_s,
                u"委托加工单明细表"_s, u"委托加工单主表"_s,     u"委托加工入库单明细表"_s, u"委托加工入库单主表"_s,
                u"销售单主表"_s,       u"销售单明细表"_s,       u"采购单主表"_s,       u"采购单明细表"_s,
                u"工程预算单主表"_s,   u"工程预算单子表"_s};
    case ClearGroup::Warehouses:
        return {u"仓库信息表"_s, u"仓位信息表"_s};
    case ClearGroup::Others:
        return {u"委托加工公司"_s, u"帐务摘要"_s, u"部门信息"_s, u"客户信息表"_s};
    }
    // Reached only for a value outside the enumeration, as each named group returns above.
    return {};
}

QStringList TablesToEmpty(const QList<ClearGroup>& groups)
{
    QStringList tables;
    for (ClearGroup group : kOrder) {
        // Items alone yields four tables, the stock table first. Choosing Stock as well yields the
        // same four, since each group is visited once.
        const bool chosen = groups.contains(group) ||
                            (group == ClearGroup::Stock && groups.contains(ClearGroup::Items));
        if (chosen)
            tables << GroupTables(group);
    }
    return tables;
}

Status InitializeData(Database& db, const QList<ClearGroup>& groups, const QString& operatorName,
                      const QDateTime& now, const Progress& progress)
{
    const QStringList tables = TablesToEmpty(groups);
    if (tables.isEmpty())
        return Status::failure(kNothingToClearMessage);
    WriteTransaction transaction(db);
    if (Status s = transaction.begin(); !s)
        return failed(s);
    // The extra step stands for the log row and the commit: four tables make five steps, told as 0
    // to 4 and then 5.
    const qint64 steps = tables.size() + 1;
    if (!Report(progress, 0, steps))
        return Status::failure(kInitializationStoppedMessage);
    qint64 done = 0;
    for (const QString& table : tables) {
        if (Status s = db.exec(u"DELETE FROM "_s + QuoteName(table)); !s)
            return failed(s);
        if (!Report(progress, ++done, steps))
            return Status::failure(kInitializationStoppedMessage);
    }
    // Written after the deletes, so none of them can remove this row.
    if (Status s = AppendOperationLog(db, kInitializationSentence, operatorName, now); !s)
        return failed(s);
    if (Status s = transaction.commit(); !s)
        return failed(s);
    // The answer is ignored because the commit is done and stopping can no longer undo anything.
    Report(progress, steps, steps);
    return Status::success();
}

}  // namespace kestrova
