/*
 * Builds the statements behind the sales lists; it runs none of them. Where a list has criteria, a
 * Criteria object collects the conditions together with their values, and the text and values must
 * be taken from the same object to stay in step. The order is returned beside the statement, not
 * written into it.
 */
#include "sales/SalesLists.h"

#include "store/Dialect.h"

using namespace Qt::StringLiterals;

namespace kestrova {

OrderedQuery DeliveryNotesQuery(const Dialect& dialect, const DeliveryCriteria& c, const QString& order)
{
    Criteria where(dialect);
    where.onDays(u"销售日期"_s, c.from, c.to);
    if (c.unshippedOnly)
        where.equals(u"发货标志"_s, 0);
    const QString customer = c.customer.trimmed();
    // Names are trimmed first, so a field of blanks counts as empty and adds no condition.
    if (!customer.isEmpty()) {
        if (c.customerExact)
            where.equalsStored(u"销售单主表"_s, u"收货单位"_s, customer);
        else
            where.contains(u"收货单位"_s, customer);
    }
    const QString handler = c.handler.trimmed();
    if (!handler.isEmpty())
        where.equalsStored(u"销售单主表"_s, u"经办人"_s, handler);
    return {where.select(u"销售单主表"_s, kDeliveryListColumns), order};
}

OrderedQuery UnshippedNotesQuery()
{
    // The flag is a constant in the text, so there are no values to bind.
    return {{u"SELECT "_s + kDeliveryListColumns + u" FROM 销售单主表 WHERE 发货标志 = 0"_s, {}},
            u"销售单编号, 销售日期"_s};
}

OrderedQuery DeliveredStatisticsQuery(const Dialect& dialect, const DeliveredCriteria& c)
{
    // The criteria name header columns only, which the lines do not have.
    Criteria where(dialect);
    where.onDays(u"销售日期"_s, c.from, c.to);
    where.equals(u"发货标志"_s, 1);
    if (!c.customer.trimmed().isEmpty())
        where.equalsStored(u"销售单主表"_s, u"收货单位"_s, c.customer.trimmed());
    if (!c.warehouse.trimmed().isEmpty())
        where.equalsStored(u"销售单主表"_s, u"发货仓库"_s, c.warehouse.trimmed());
    if (!c.summary.trimmed().isEmpty())
        where.equalsStored(u"销售单主表"_s, u"摘要"_s, c.summary.trimmed());
    // Each selected column that is not summed must also stand here, or the grouped select is
    // invalid. Example: lines of 2 and 3 that agree in all six columns give one row of 5.
    const QString groups = u"h.收货单位, d.商品编号, d.商品名称, d.商品规格, d.商品单位, h.发货仓库"_s;
    return {{u"SELECT h.收货单位 AS 收货单位, d.商品编号 AS 商品编号, d.商品名称 AS 商品名称, h.发货仓库 AS 发货仓库, "
             u"d.商品规格 AS 商品规格, d.商品单位 AS 商品单位, SUM(d.商品数量) AS 物料品数量合计, "
             u"SUM(d.金额合计) AS 金额总计 FROM 销售单主表 h JOIN 销售单明细表 d ON h.销售单编号 = d.销售单编号"_s +
                 where.where() + u" GROUP BY "_s + groups,
             where.values()},
            u"收货单位, 商品编号, 商品名称, 商品规格, 商品单位, 发货仓库"_s};
}

OrderedQuery CustomersQuery(const Dialect& dialect, const QString& name)
{
    Criteria where(dialect);
    // The name is not trimmed here, so blanks alone still make a condition.
    if (!name.isEmpty())
        where.contains(u"客户名称"_s, name);
    return {where.select(u"客户信息表"_s,
                         u"客户编号, 客户名称, 联系人, 职务, 联系电话, 联系地址, 主要产品, 电子邮箱, 所在区域, 客户类型"_s),
            u"客户编号"_s};
}

}  // namespace kestrova
