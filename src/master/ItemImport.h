#pragma once
// Items and their stock rows imported from a sheet. A row whose name is
// already stored is skipped with its message; a row with an empty name
// takes its number but is not saved; names repeated within the sheet are
// all imported. A cell that cannot be stored (a quantity or price that is
// not a finite number within range, text longer than its column) stops the
// import with every such cell named. The rows are saved in one transaction
// or none: items numbered in their category from the greater of its
// 最后编号 and its greatest stored item number, the stock rows of the
// category's warehouse and the category's counter together.

#include "master/MasterData.h"
#include "values/Progress.h"
#include "values/Status.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace kestrova {

class Database;

// Columns of an import sheet, in order; row 1 holds these titles.
inline const QStringList kImportColumns{
    QStringLiteral("物品名称及规格(物品全称)"), QStringLiteral("包装规格"), QStringLiteral("单位"),
    QStringLiteral("库存数量"), QStringLiteral("平均成本"), QStringLiteral("最高库存限额"),
    QStringLiteral("最低库存限额"), QStringLiteral("企业编码")};

struct ImportRow {
    int sheetRow = 0;  // 2 for the first data row
    QString name, packing, unit;
    double quantity = 0, averageCost = 0, upperLimit = 0, lowerLimit = 0;
    QString code;      // 企业编码
};

struct ImportCheck {
    std::vector<ImportRow> rows;  // the rows to import (an empty name among them), when there is no problem
    QStringList skipped;          // a message for each row whose name is stored, in sheet order
    QStringList problems;         // "第N行第M列(title): reason", in sheet order
};

// The message of a sheet row whose name is already an item.
QString StoredNameMessage(const QString& name);

// Reads every data row (from row 2 to the last row holding anything):
// rows whose name is stored are skipped; a number cell that is not a finite
// number within range, or text longer than its column, is a problem.
Result<ImportCheck> CheckImportSheet(Database& db, const QList<QStringList>& sheet, const Progress& progress = {});

struct ImportTarget {
    QString categoryCode;
    QString category;
    QString warehouse;
};

// The category of this name with its code and warehouse; an empty code when there is none.
Result<ImportTarget> ImportTargetOf(Database& db, const QString& category);

// Saves the checked rows; each takes the next number, those with a name are
// saved, and their numbers are returned in row order. A name stored meanwhile, a category whose numbers run out, a stop asked for
// through `progress` or any failure leaves the database as it was.
Result<QStringList> SaveImport(Database& db, const ImportTarget& target, const std::vector<ImportRow>& rows,
                               const Progress& progress = {});

}  // namespace kestrova
