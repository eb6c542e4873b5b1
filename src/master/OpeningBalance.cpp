/*
 * Reads an item's stock figures and creates its first stock row from an opening quantity and unit
 * cost. ReadItemStock and OpeningRowOfItem fill the same structure, one from the stock table and
 * the other from the item's master row. Absent figures travel as empty optionals and are stored as
 * null. SaveOpeningBalance tests the figures before touching the database, then reads the item,
 * locks it and writes the stock row with its log row in one transaction.
 */
#include "master/OpeningBalance.h"

#include "store/Database.h"
#include "store/OperationLog.h"
#include "values/Rounding.h"
#include "store/Transaction.h"

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

std::optional<double> figure(const Query& row, const QString& column)
{
    const QVariant value = row.value(column);
    if (value.isNull())
        return std::nullopt;
    return value.toDouble();
}

QVariant stored(const std::optional<double>& value) { return value ? QVariant(*value) : QVariant(); }

// An absent figure passes; only a given one is tested.
bool sensible(const std::optional<double>& value) { return !value || IsSensibleFigure(*value); }


Status itemMissing(const QString& item) { return Status::failure(u"找不到物品%1,可能已被删除."_s.arg(item)); }

}  // namespace

Result<std::optional<OpeningRow>> ReadItemStock(Database& db, const QString& item)
{
    // An item can have stock rows in several warehouses. The first by warehouse is taken, and 自动编号
    // settles the choice between rows of the same warehouse.
    Query row(db, u"SELECT * FROM 物品库存表 WHERE 物品编号 = ? ORDER BY "_s + db.dialect().orderBy(u"仓库"_s) +
                      u", 自动编号"_s + db.dialect().firstRowOnly());
    if (Status s = row.exec({item}); !s)
        return s;
    // No stock row is a success holding an empty optional, so callers have to test both the Result
    // and the optional in it.
    if (!row.next())
        return std::optional<OpeningRow>();
    OpeningRow r;
    r.item = row.text(u"物品编号"_s);
    r.name = row.text(u"物品名称"_s);
    r.brand = row.text(u"物品品牌"_s);
    r.category = row.text(u"物品类别"_s);
    r.specification = row.text(u"物品型号"_s);
    r.unit = row.text(u"物品单位"_s);
    r.warehouse = row.text(u"仓库"_s);
    r.unitCost = figure(row, u"平均成本"_s);
    r.quantity = figure(row, u"物品数量"_s);
    r.totalCost = figure(row, u"总成本"_s);
    r.upperLimit = figure(row, u"最高库存限额"_s);
    r.lowerLimit = figure(row, u"最低库存限额"_s);
    r.safetyStock = figure(row, u"安全库存数量"_s);
    return std::optional<OpeningRow>(std::move(r));
}

Result<OpeningRow> OpeningRowOfItem(Database& db, const QString& item)
{
    Query row(db, u"SELECT * FROM 物品资料表 WHERE 物品编号 = ? ORDER BY 物品编号"_s + db.dialect().firstRowOnly());
    if (Status s = row.exec({item}); !s)
        return s;
    if (!row.next())
        return itemMissing(item);
    // Unit cost, quantity and total cost stay unset here, as they are not read from the master
    // row.
    OpeningRow r;
    r.item = row.text(u"物品编号"_s);
    r.name = row.text(u"物品名称"_s);
    r.brand = row.text(u"物品品牌"_s);
    r.category = row.text(u"物品类别"_s);
    r.specification = row.text(u"物品规格"_s);
    r.unit = row.text(u"物品单位"_s);
    r.warehouse = row.text(u"默认仓库"_s);
    r.upperLimit = figure(row, u"最高库存限额"_s);
    r.lowerLimit = figure(row, u"最低库存限额"_s);
    r.safetyStock = figure(row, u"安全库存数量"_s);
    return r;
}

// Rounds once, after multiplying, so the factors keep their full precision.
double OpeningTotalCost(double unitCost, double quantity) { return RoundMoney(unitCost * quantity); }

Status SaveOpeningBalance(Database& db, const QString& item, const OpeningValues& values, const Actor& who)
{
    if (!IsSensibleFigure(values.unitCost) || !IsSensibleFigure(values.quantity) || !sensible(values.upperLimit) ||
        !sensible(values.lowerLimit) || !sensible(values.safetyStock))
        return Status::failure(kOpeningNotANumber);
    const double total = OpeningTotalCost(values.unitCost, values.quantity);
    // Two acceptable factors can still multiply to a figure out of range, so the total needs its
    // own test.
    if (!IsSensibleFigure(total))
        return Status::failure(kOpeningTotalTooLarge);

    WriteTransaction tx(db);
    if (Status s = tx.begin(); !s)
        return s;
    Query master(db, u"SELECT * FROM 物品资料表 WHERE 物品编号 = ? ORDER BY 物品编号"_s + db.dialect().firstRowOnly());
    if (Status s = master.exec({item}); !s)
        return s;
    if (!master.next())
        return itemMissing(item);
    const QString warehouse = master.text(u"默认仓库"_s);
    // A row without a warehouse is one no note could ever reach.
    if (warehouse.trimmed().isEmpty())
        return Status::failure(kNoDefaultWarehouse);
    // The stock key needs the warehouse, so the master row is read before locking. The second key
    // covers the item in whichever warehouse, as the count below does.
    if (Status s = tx.lock({WriteTransaction::stockKey(warehouse, item), u"opening:"_s + item}); !s)
        return s;

    // Read again under the lock: what the window saw may be out of date.
    auto rows = db.scalar(u"SELECT COUNT(*) FROM 物品库存表 WHERE 物品编号 = ?"_s, {item});
    if (!rows)
        return rows.status();
    // One stock row in some warehouse is enough to refuse; the separate refusal code lets callers
    // tell this from a failure.
    if (rows->toLongLong() > 0)
        return Status::refused(Refusal::AlreadyOpened, kAlreadyOpened);

    const auto text = [&](const char* column) { return master.text(QString::fromUtf8(column)); };
    // Only the unit and the figures come from the caller; the descriptive columns are copied from
    // the master row.
    if (Status s = db.insert(u"物品库存表"_s, {{u"物品编号"_s, item},
                                              {u"物品名称"_s, text("物品名称")},
                                              {u"物品品牌"_s, text("物品品牌")},
                                              {u"物品类别"_s, text("物品类别")},
                                              {u"物品型号"_s, text("物品规格")},
                                              {u"物品单位"_s, values.unit},
                                              {u"生产商"_s, text("生产商")},
                                              {u"仓位"_s, text("默认仓位")},
                                              {u"仓库"_s, warehouse},
                                              {u"代替品编号"_s, text("替换号码")},
                                              {u"最高库存限额"_s, stored(values.upperLimit)},
                                              {u"最低库存限额"_s, stored(values.lowerLimit)},
                                              {u"安全库存数量"_s, stored(values.safetyStock)},
                                              {u"平均成本"_s, values.unitCost},
                                              {u"物品数量"_s, values.quantity},
                                              {u"总成本"_s, total}});
        !s)
        return s;
    if (Status s = AppendOperationLog(db, u"初始化期初余额,物品编号是:"_s + item, who.operatorName, who.now); !s)
        return s;
    // The earlier returns leave without reaching this commit.
    return tx.commit();
}

}  // namespace kestrova
