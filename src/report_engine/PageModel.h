#pragma once
// A report laid out into pages, as plain data: per page the items to draw,
// each with its text, face and place in millimetres from the paper's
// top-left corner. The painter draws exactly this; tests read it.

#include "report_engine/ReportLayout.h"
#include "lists/ListQuery.h"
#include "values/Status.h"

#include <QList>
#include <QVariantMap>
#include <QHash>
#include <QDate>
#include <QDateTime>
#include <vector>

namespace kestrova {

struct PageItem {
    ItemKind kind = ItemKind::Text;
    BandKind band = BandKind::Detail;
    QString name;
    int row = -1;  // the detail row an item of a detail band shows
    QRectF rect;   // texts and boxes
    QLineF line;   // lines
    double pen = 0.2;
    QString text;
    ReportFont face;
    Qt::Alignment align = Qt::AlignLeft;
};

struct ReportPage {
    std::vector<PageItem> items;
};

struct PageModel {
    QString name;
    QPageSize::PageSizeId pageSize = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QSizeF paper;  // millimetres
    std::vector<ReportPage> pages;
};

// What a report shows: named one-row records (a note's header, the
// company, values the caller puts in) and the driving rows, one detail
// band each, in the order given.
struct ReportData {
    QHash<QString, QVariantMap> records;
    QList<QVariantMap> rows;
};

// Lays a report out. Detail rows flow onto the next page when the next one
// would reach into the page footer; the title band starts the first page,
// the column header starts every page (or the first only), the summary
// follows the last detail row (on a new page when it does not fit) and the
// page footer closes every page. A band taller than an empty page is put
// on one anyway and reaches past its bottom.
// A layout that names columns in `newPageOnChangeOf` also starts a page
// where one of them changes. `printed` is the moment of printing.
PageModel LayOutReport(const ReportLayout& layout, const ReportData& data, const QDateTime& printed);
PageModel LayOutReport(const ReportLayout& layout, const ReportData& data, const QDate& printDate);

// The rows of a list's statement in `orderBy`, each by column name: the
// detail rows of a printed list.
Result<QList<QVariantMap>> ReadReportRows(Database& db, const ListQuery& query, const QString& orderBy);

}  // namespace kestrova
