/*
 * Builds the read-only selections over the stock table 物品库存表: the alarm as hand-written SQL, the
 * lists by warehouse or category through Criteria. The statements carry no order; it stands in the
 * header's constants.
 */
#include "period_reports/StockStatus.h"

#include "lists/Criteria.h"

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {
const QString kStock = u"物品库存表"_s;
}

ListQuery StockAlarmQuery()
{
    // Without COALESCE an empty value would make the comparison unknown and drop the row. Limits
    // of 10 and 100 report a quantity of 5 or 101, but not 10 or 100; equal limits, such as two
    // empty ones, report nothing.
    const QString quantity = u"COALESCE(\"物品数量\", 0)"_s;
    const QString most = u"COALESCE(\"最高库存限额\", 0)"_s;
    const QString least = u"COALESCE(\"最低库存限额\", 0)"_s;
    return {u"SELECT * FROM "_s + QuoteName(kStock) + u" WHERE ("_s + quantity + u" < "_s + least + u" OR "_s +
                quantity + u" > "_s + most + u") AND "_s + most + u" <> "_s + least,
            {}};
}

ListQuery WarehouseStockQuery(const Dialect& dialect, const QString& warehouse)
{
    return Criteria(dialect).equals(u"仓库"_s, warehouse).select(kStock);
}

ListQuery CategoryStockQuery(const Dialect& dialect, const QString& category)
{
    return Criteria(dialect).equals(u"物品类别"_s, category).select(kStock);
}

std::span<const ListColumn> StockAlarmGridColumns()
{
    static const ListColumn columns[] = {
        {"物品类别", "物品类别", 80, ""},
        {"物品编号", "物品编号", 70, ""},
        {"物品名称", "物品名称", 140, ""},
        {"物品型号", "物品规格", 80, ""},
        {"物品单位", "单位", 40, ""},
        {"物品数量", "物品数量", 90, "#,##0.000"},
        {"最高库存限额", "最高库存限额", 90, ""},
        {"最低库存限额", "最低库存限额", 90, ""},
        {"安全库存数量", "安全库存数量", 90, ""},
        {"仓库", "仓库", 80, ""},
    };
    return columns;
}

}  // namespace kestrova
