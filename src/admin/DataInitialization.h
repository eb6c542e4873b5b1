#pragma once
// Data initialization: chosen groups of tables emptied so that a company
// can start over. Operators (操作员信息表) and the company's own data
// (公司信息) are never emptied. The deletes and the log row "清除数据!"
// are one transaction: they all take effect, or none does.

#include "values/Progress.h"
#include "values/Status.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace kestrova {

class Database;

// The groups, in the order they are emptied.
enum class ClearGroup { Stock, Items, Notes, Warehouses, Others };

inline const QString kInitializationSentence = QStringLiteral("清除数据!");
inline const QString kNothingToClearMessage = QStringLiteral("请选择要清除的数据!");
inline const QString kInitializationFailedMessage =
    QStringLiteral("数据初始化没有完成,没有清除任何数据!");
inline const QString kInitializationStoppedMessage = QStringLiteral("数据初始化已取消,没有清除任何数据!");

// The tables of one group, in the order they are emptied.
QStringList GroupTables(ClearGroup group);

// The tables emptied for the chosen groups, in the groups' order. Emptying
// the items empties the stock rows as well: new items would otherwise
// inherit old stock rows under reused numbers.
QStringList TablesToEmpty(const QList<ClearGroup>& groups);

// Empties the tables of the chosen groups and logs "清除数据!" for the
// operator, all in one transaction. No group chosen: refused, nothing
// written. Progress is told after each table; asking to stop rolls
// everything back.
Status InitializeData(Database& db, const QList<ClearGroup>& groups, const QString& operatorName,
                      const QDateTime& now, const Progress& progress = {});

}  // namespace kestrova
