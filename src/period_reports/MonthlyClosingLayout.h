#pragma once
// The printed monthly closing "仓库月结表": A4 landscape, one line per row of
// a summary (opening, received, issued and closing figures), the sums of
// every figure, and on every page who made it, the page and the company.

#include "report_engine/PageModel.h"
#include "period_reports/MonthlyClosing.h"
#include "values/Status.h"

#include <QDate>
#include <QList>
#include <QVariantMap>

namespace kestrova {

// The record of the values the report is given, and its fields.
inline const QString kClosingRecord = QStringLiteral("closing");

// What the printout states besides its rows.
struct ClosingPrint {
    ClosingCriteria criteria;  // the period and warehouse the summary was made for
    QString operatorName;      // 制表人
    QString company;           // 公司名称
    QDate printed;             // 打印日期
};

ReportLayout MonthlyClosingLayout();

// The rows laid out; the opening figures are worked out here from each
// row's current stock, receipts and issues.
PageModel LayOutMonthlyClosing(const QList<QVariantMap>& rows, const ClosingPrint& print);

}  // namespace kestrova
