#pragma once
// The printed delivered statistics (送货单统计表): the rows of a statistic
// that ran, under its own days and summary.

#include "report_engine/PageModel.h"
#include "report_engine/ReportLayout.h"

#include <QDate>
#include <QList>
#include <QVariantMap>

namespace kestrova {

struct DeliveredPrint {
    QString from;     // the days as the date edits showed them
    QString to;
    QString summary;
    QString company;
};

ReportLayout DeliveredStatisticsLayout();
PageModel LayOutDeliveredStatistics(QList<QVariantMap> rows, const DeliveredPrint& print, const QDate& printDate);

}  // namespace kestrova
