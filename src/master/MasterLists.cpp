/*
 * Builds the SELECT statements of the master-data lists and pairs each with the values for its
 * placeholders; nothing is run here. The search text travels as a bound pattern, and the dialect
 * supplies the LIKE term.
 */
#include "master/MasterLists.h"

#include "store/Dialect.h"
#include "values/TextMatch.h"

using namespace Qt::StringLiterals;

namespace kestrova {

ListQuery AccountSummariesQuery() { return {u"SELECT 帐务摘要 FROM 帐务摘要 ORDER BY 帐务摘要"_s, {}}; }

ListQuery UnitsOfKindQuery(const QString& kind)
{
    return {u"SELECT * FROM 部门信息 WHERE 类别 = ? ORDER BY 单位编号, 单位名称"_s, {kind}};
}

ListQuery UnitSearchQuery(const Dialect& dialect, const QString& nameContains)
{
    const QString order = u" ORDER BY 单位编号, 类别, 单位名称"_s;
    // Leaving out the WHERE also lists units whose name is NULL, which a LIKE would not match.
    if (nameContains.isEmpty())
        return {u"SELECT * FROM 部门信息"_s + order, {}};
    return {u"SELECT * FROM 部门信息 WHERE "_s + dialect.likeTerm(u"单位名称"_s) + order, {ContainsPattern(nameContains)}};
}

ListQuery CategoriesQuery() { return {u"SELECT * FROM 物品类别 ORDER BY 物品分类编号, 物品类别"_s, {}}; }

ListQuery ItemsOfCategoryQuery(const QString& category)
{
    return {u"SELECT * FROM 物品资料表 WHERE 物品类别 = ? ORDER BY 物品编号"_s, {category}};
}

ListQuery ItemSearchQuery(const Dialect& dialect, const QString& nameContains)
{
    // An empty text is not treated apart here, unlike in UnitSearchQuery: it still goes through
    // the LIKE.
    return {u"SELECT * FROM 物品资料表 WHERE "_s + dialect.likeTerm(u"物品名称"_s) + u" ORDER BY 物品编号"_s,
            {ContainsPattern(nameContains)}};
}

ListQuery WarehousesQuery() { return {u"SELECT * FROM 仓库信息表 ORDER BY 仓库编号"_s, {}}; }

ListQuery WarehouseListQuery() { return {u"SELECT * FROM 仓库信息表 ORDER BY 仓库编号, 仓库名称"_s, {}}; }

ListQuery WarehouseNamesQuery() { return {u"SELECT 仓库编号, 仓库名称 FROM 仓库信息表 ORDER BY 仓库编号, 仓库名称"_s, {}}; }

ListQuery BinsOfWarehouseQuery(const QString& warehouseCode)
{
    // The leading 仓库编号 is the same in all rows found, so 仓位编号 decides the order.
    return {u"SELECT * FROM 仓位信息表 WHERE 仓库编号 = ? ORDER BY 仓库编号, 仓位编号"_s, {warehouseCode}};
}

}  // namespace kestrova
