#pragma once
// The statements of the outsourcing query and statistics, and the printed
// 委外加工统计表. A processor and a handler are each matched whole; both
// at once is not a search these windows run.

#include "report_engine/PageModel.h"
#include "report_engine/ReportLayout.h"
#include "lists/ListQuery.h"

#include <QDate>
#include <QString>
#include <optional>

namespace kestrova {

class Dialect;

struct OutsourcingCriteria {
    QDate from;
    QDate to;
    QString processor;  // 委托公司
    QString handler;    // 经办人
    bool bothGiven() const { return !processor.trimmed().isEmpty() && !handler.trimmed().isEmpty(); }
};

inline const QString kOutsourcingBothGiven =
    QStringLiteral("委托公司和经办人只能选择其中一个作为统计条件, 请清除其中一个后再统计!");

// The issue notes by their date, the receipt notes by 应收日期 (their own
// date); none when both filters are given.
std::optional<OrderedQuery> OutsourcingIssuesQuery(const Dialect& dialect, const OutsourcingCriteria& criteria);
std::optional<OrderedQuery> OutsourcingReceiptsQuery(const Dialect& dialect, const OutsourcingCriteria& criteria);
// Issued and received per item, handler, processor and warehouse, from the
// view 委外加工统计: by item and warehouse, or by item first when a handler is given.
std::optional<OrderedQuery> OutsourcingStatisticsQuery(const Dialect& dialect, const OutsourcingCriteria& criteria);

struct OutsourcingPrint {
    QDate from;
    QDate to;
    QString operatorName;
    QString company;
};
ReportLayout OutsourcingStatisticsLayout();
PageModel LayOutOutsourcingStatistics(QList<QVariantMap> rows, const OutsourcingPrint& print);

}  // namespace kestrova
