#pragma once
// The note statistics (帐单统计): for one note type and a range of days,
// the quantity and amount of every item per warehouse and counterparty
// unit, read from the type's statistics view (one row per note line), and
// the printed statistics table titled after the type. Nothing here writes.

#include "lists/ListColumn.h"
#include "report_engine/PageModel.h"
#include "lists/ListQuery.h"
#include "values/Status.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace kestrova {

class Dialect;

// One note type the statistics offer.
struct StatisticsType {
    QString caption;  // the radio button: "入库单"
    QString view;     // "入库单统计"
    QString title;    // the printed title: "入库单统计表"
    bool brand;       // the view has 品牌, grouped by
    bool unit;        // the view's 部门名称 is the note's unit (a transfer has none)
    QStringList order;  // the result's order: a complete one
};

// The six types, in the order of their radio buttons.
const std::vector<StatisticsType>& StatisticsTypes();

struct StatisticsCriteria {
    int type = 0;       // index into StatisticsTypes()
    QDate from;         // 开始日期, included
    QDate to;           // 结束日期, included whole
    QString warehouse;  // 仓库名称: given when not blank
    QString unit;       // 单位名称: given when not blank; a transfer ignores it
    QString summary;    // 摘要: given when not empty
};

// The result's columns, in the grid's order; a transfer's 部门名称 is empty.
const QStringList& StatisticsColumns();

// The statement of the criteria with its complete order, or nothing when
// a summary is given together with a warehouse or a unit (such a
// statistic runs nothing).
struct StatisticsQuery {
    ListQuery rows;
    QString order;
};
std::optional<StatisticsQuery> NoteStatisticsQuery(const Dialect& dialect, const StatisticsCriteria& criteria);

// What a printout states besides its rows: those of the statistic that ran.
struct StatisticsPrint {
    QString title;     // "入库单统计表"
    QDate from, to;
    QString warehouse;
    QString summary;
    QString operatorName;  // 制表人
    QString company;       // 公司名称
};

// The record of those values in the report.
inline const QString kStatisticsRecord = QStringLiteral("statistics");

ReportLayout NoteStatisticsLayout();
// The rows laid out; each row's unit price is its amount over its
// quantity, 0 when the quantity is 0. No page without rows.
PageModel LayOutNoteStatistics(QList<QVariantMap> rows, const StatisticsPrint& print);

// The columns of the note statistics' grid (帐单统计).
std::span<const ListColumn> StatisticsGridColumns();

}  // namespace kestrova
