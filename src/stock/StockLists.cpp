#include "stock/StockLists.h"

#include "store/Dialect.h"
#include "store/TextMatch.h"

using namespace Qt::StringLiterals;

namespace kestrova {

ListQuery StockCategoriesQuery(const Dialect& dialect, const QString& warehouse)
{
    return {u"SELECT 物品类别 FROM 物品库存表 WHERE 仓库 = ? GROUP BY 物品类别 ORDER BY "_s + dialect.orderBy(u"物品类别"_s),
            {warehouse}};
}

ListQuery StockOfCategoryQuery(const QString& warehouse, const QString& category)
{
    return {u"SELECT * FROM 物品库存表 WHERE 物品类别 = ? AND 仓库 = ? ORDER BY 物品编号, 自动编号"_s, {category, warehouse}};
}

ListQuery StockSearchQuery(const Dialect& dialect, const QString& warehouse, const QString& nameContains)
{
    return {u"SELECT * FROM 物品库存表 WHERE 仓库 = ? AND "_s + dialect.likeTerm(u"物品名称"_s) +
                u" ORDER BY 物品编号, 自动编号"_s,
            {warehouse, ContainsPattern(nameContains)}};
}

}  // namespace kestrova
