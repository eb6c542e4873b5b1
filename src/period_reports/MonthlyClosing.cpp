#include "period_reports/MonthlyClosing.h"

#include "store/Dialect.h"
#include "values/StoredDate.h"

using namespace Qt::StringLiterals;

namespace kestrova {

const QStringList& ClosingColumns()
{
    static const QStringList columns{
        u"物品编号"_s,     u"物品名称"_s,     u"仓库"_s,         u"入库数量合计"_s, u"入库金额合计"_s,
        u"出库数量合计"_s, u"出库金额合计"_s, u"当前库存数量"_s, u"当前总成本"_s,   u"物品规格"_s,
        u"物品单位"_s,     u"期初库存数量"_s, u"期初库存金额"_s, u"自动编号"_s};
    return columns;
}

ListQuery MonthlyClosingQuery(const Dialect& dialect, const ClosingCriteria& criteria)
{
    // The period's movements summed per stock row; only the period's rows
    // are read (the journal's index on 日期), however long the journal is.
    // A warehouse is tested on those rows, not looked up by its index: that
    // would walk the warehouse's movements of every year.
    QString moved = u"SELECT j.\"仓库\", j.\"物品编号\", SUM(j.\"入库数量\") AS i_qty, SUM(j.\"入库金额\") AS i_amt, "
                    u"SUM(j.\"出库数量\") AS o_qty, SUM(j.\"出库金额\") AS o_amt FROM \"业务流水\" j "
                    u"WHERE j.\"日期\" >= ? AND j.\"日期\" <= ?"_s;
    Values values{RangeStart(criteria.start), RangeEnd(criteria.end)};
    if (!criteria.warehouse.isEmpty()) {
        moved += u" AND "_s + dialect.notByIndex(u"j.\"仓库\""_s) + u" = ?"_s;
        values << criteria.warehouse;
    }
    moved += u" GROUP BY j.\"仓库\", j.\"物品编号\""_s;

    const QString in = u"COALESCE(m.i_qty, 0)"_s, inAmount = u"COALESCE(m.i_amt, 0)"_s;
    const QString out = u"COALESCE(m.o_qty, 0)"_s, outAmount = u"COALESCE(m.o_amt, 0)"_s;
    QString sql = u"SELECT s.\"自动编号\", s.\"物品编号\", s.\"物品名称\", s.\"仓库\", "_s + in + u" AS \"入库数量合计\", "_s + inAmount +
                  u" AS \"入库金额合计\", "_s + out + u" AS \"出库数量合计\", "_s + outAmount +
                  u" AS \"出库金额合计\", s.\"物品数量\" AS \"当前库存数量\", s.\"总成本\" AS \"当前总成本\", "
                  u"s.\"物品型号\" AS \"物品规格\", s.\"物品单位\", "
                  u"s.\"物品数量\" - "_s + in + u" + "_s + out + u" AS \"期初库存数量\", s.\"总成本\" - "_s + inAmount +
                  u" + "_s + outAmount + u" AS \"期初库存金额\" FROM \"物品库存表\" s LEFT JOIN ("_s + moved +
                  u") m ON m.\"仓库\" = s.\"仓库\" AND m.\"物品编号\" = s.\"物品编号\" WHERE "_s;
    // Every stock row takes part in a period that has days at all (the
    // zero movement each row gets on the end date).
    if (criteria.end < criteria.start)
        sql += u"1 = 0"_s;
    else
        sql += u"("_s + in + u" <> 0 OR "_s + out + u" <> 0 OR s.\"物品数量\" <> 0"_s +
               (criteria.atOpening ? u")"_s : u" OR s.\"总成本\" <> 0)"_s);
    if (!criteria.warehouse.isEmpty()) {
        sql += u" AND s.\"仓库\" = ?"_s;
        values << criteria.warehouse;
    }
    // Wrapped, so that the list model orders by the result's own names.
    return {u"SELECT * FROM ("_s + sql + u") c"_s, values};
}

std::span<const ListColumn> ClosingGridColumns()
{
    static const ListColumn columns[] = {
        {"物品编号", "物品编号", 70, ""},
        {"物品名称", "物品名称", 120, ""},
        {"物品规格", "物品规格", 80, ""},
        {"物品单位", "单位", 40, ""},
        {"期初库存数量", "期初库存数量", 90, "#,##0.000"},
        {"期初库存金额", "期初库存金额", 95, "#,##0.00"},
        {"入库数量合计", "入库数量合计", 90, "#,##0.000"},
        {"入库金额合计", "入库金额合计", 95, "#,##0.00"},
        {"出库数量合计", "出库数量合计", 90, "#,##0.000"},
        {"出库金额合计", "出库金额合计", 95, "#,##0.00"},
        {"当前库存数量", "当前库存数量", 90, "#,##0.000"},
        {"当前总成本", "当前总成本", 95, "#,##0.00"},
        {"仓库", "仓库", 80, ""},
    };
    return columns;
}

}  // namespace kestrova
