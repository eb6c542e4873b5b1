#pragma once
// The statements of the sales windows' lists: delivery notes by days and
// criteria, the unshipped ones, the delivered statistics, the customers.
// Every typed value is bound; every list has an order that fixes it.

#include "lists/Criteria.h"
#include "lists/ListQuery.h"

#include <QDate>
#include <QString>

namespace kestrova {

class Dialect;

// The columns the delivery note lists show; the flags read 是 or 否.
inline const QString kDeliveryListColumns = QStringLiteral(
    "销售单编号, 销售日期, 收货单位, 摘要, 总数量, 总金额, 经办人, "
    "CASE WHEN 发货标志 = 1 THEN '是' ELSE '否' END AS 发货标志, "
    "CASE WHEN 选择标志 = 1 THEN '是' ELSE '否' END AS 选择标志, 发货仓库, 备注");

// Delivery notes dated from `from` to `to` (both days whole); a customer
// name is a part of 收货单位 (`customerExact`: the whole of it), a handler the whole of 经办人.
struct DeliveryCriteria {
    QDate from;
    QDate to;
    QString customer;
    bool customerExact = false;
    QString handler;
    bool unshippedOnly = false;
};
OrderedQuery DeliveryNotesQuery(const Dialect& dialect, const DeliveryCriteria& criteria,
                                const QString& order = QStringLiteral("销售单编号, 销售日期"));
// Every unshipped note, whatever its date (the shipment list at opening).
OrderedQuery UnshippedNotesQuery();

// The delivered statistics: shipped notes' lines summed per customer, item and warehouse.
struct DeliveredCriteria {
    QDate from;
    QDate to;
    QString customer;   // exact
    QString warehouse;  // exact
    QString summary;    // exact
};
inline const QString kDeliveredColumns = QStringLiteral(
    "收货单位, 商品编号, 商品名称, 发货仓库, 商品规格, 商品单位, 物料品数量合计, 金额总计");
OrderedQuery DeliveredStatisticsQuery(const Dialect& dialect, const DeliveredCriteria& criteria);

// Customers whose name contains `name` (every customer for none), by number.
OrderedQuery CustomersQuery(const Dialect& dialect, const QString& name = {});

}  // namespace kestrova
