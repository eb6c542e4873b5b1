#pragma once
// Items and their stock rows imported from a sheet. The whole sheet is
// checked first and every bad row is listed with its row number and the
// reason; then all rows are saved in one transaction or none: items
// numbered in their category from the greater of its 最后编号 and its
// greatest stored item number, the stock rows of the category's warehouse
// and the category's counter together.

#include "master/MasterData.h"
#include "store/Progress.h"
#include "store/Status.h"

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
    std::vector<ImportRow> rows;  // the rows to import, when there is no problem
    QStringList problems;         // "第N行: reason", in sheet order
};

// Checks every data row (from row 2 on; wholly empty rows are skipped):
// the name empty, already stored or repeated within the sheet, a number
// cell that is not a finite number within range, text longer than its column.
Result<ImportCheck> CheckImportSheet(Database& db, const QList<QStringList>& sheet, const Progress& progress = {});

struct ImportTarget {
    QString categoryCode;
    QString category;
    QString warehouse;
};

// The category of this name with its code and warehouse; an empty code when there is none.
Result<ImportTarget> ImportTargetOf(Database& db, const QString& category);

// Saves the checked rows; returns the item numbers given, in row order. A
// name stored meanwhile, a category whose numbers run out, a stop asked for
// through `progress` or any failure leaves the database as it was.
Result<QStringList> SaveImport(Database& db, const ImportTarget& target, const std::vector<ImportRow>& rows,
                               const Progress& progress = {});

}  // namespace kestrova
