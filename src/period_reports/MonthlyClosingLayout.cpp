/*
 * Describes the printed monthly closing as a set of bands and fills it with data.
 * MonthlyClosingLayout() fixes where each text, figure and rule stands; LayOutMonthlyClosing()
 * puts the heading values into the kClosingRecord record, adds the two opening figures to each row
 * and hands both to the report engine. The two functions are joined only by strings, so a field
 * name in the layout must match a record key or a row column exactly. Detail and summary take
 * their figures from one table, which keeps a total under its column.
 */
#include "period_reports/MonthlyClosingLayout.h"

#include "values/StoredDate.h"


using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

// The vertical rules between the columns, shared by every band below the title.
const double kRules[] = {15.1, 55.6, 70.1, 96.6, 122.0, 147.4, 174.4, 201.6, 229.1, 252.9};

// The figures: column, pattern in the detail band and in the summary band,
// left rule and right edge of the text.
struct Figure {
    const char* column;
    const char* pattern;
    const char* sumPattern;
    double left;
    double right;
};

const Figure kFigures[] = {
    {"期初库存数量", "#,##0.000", "#,##0.000", 70.1, 95.2}, {"期初库存金额", "#,##0.00", "#,##0.00", 96.6, 121.7},
    {"入库数量合计", "#,##0.000", "#,##0.000", 122.0, 146.3}, {"入库金额合计", "#,##0.00", "#,##0.00", 147.4, 173.8},
    {"出库数量合计", "#,##0.000", "##0.000", 174.4, 200.8},   {"出库金额合计", "#,##0.00", "#,##0.00", 201.6, 228.6},
    {"当前库存数量", "#,##0.000", "#,##0.000", 229.1, 251.9}, {"当前总成本", "#,##0.00", "#,##0.00", 252.9, 276.0},
};

// Ten rules part the line into eleven columns. `outer` adds the left and right edges, which the
// header does without because its Box already draws a frame.
void AddRules(ReportBand& band, bool outer)
{
    for (double x : kRules)
        band << VLine(x, 0, band.height);
    if (outer)
        band << VLine(0.0, 0, band.height) << VLine(276.2, 0, band.height);
}

}  // namespace

ReportLayout MonthlyClosingLayout()
{
    const ReportFont base{u"Arial"_s, 10};
    const ReportFont small{u"宋体"_s, 9};
    const ReportFont sums{u"宋体"_s, 8};
    ReportLayout layout;
    layout.name = u"TPrintMonthReportForm"_s;
    layout.orientation = QPageLayout::Landscape;
    layout.margins = QMarginsF(10, 10, 10, 5);
    // Unlike the statistics and stock-take sheets, this one asks to be printed without rows too.
    layout.printWhenEmpty = true;

    ReportBand title{BandKind::Title, 18.3};
    title << Label(u"仓库月结表"_s).at(120.4, 0).font({u"华文中宋"_s, 20})
          << Label(u"打印日期："_s).at(2.1, 12.7).font(base) << PrintDate().at(24.9, 12.7).width(30).font(base)
          << Field(kClosingRecord, u"start"_s).span(100.0, 134.6).top(12.7).right().font(base)
          << Label(u"至"_s).at(136.3, 12.7).font(base)
          << Field(kClosingRecord, u"end"_s).at(142.6, 12.7).width(30).font(base)
          << Field(kClosingRecord, u"warehouse"_s).span(180.0, 264.5).top(12.4).right().font(base);

    ReportBand header{BandKind::ColumnHeader, 7.1};
    header << Box(0.3, 0, 276.8, 7.1);
    // One title for each of the eleven columns, placed by hand: moving a rule in kRules means
    // moving the titles here and the edges in kFigures as well.
    const struct {
        const char* title;
        double left;
    } titles[] = {{"物品编号", 1.3},      {"物品名称", 27.5},     {"单位", 60.1},     {"期初库存数量", 74.3},
                  {"期初库存金额", 100.0}, {"入库数量", 128.1},    {"入库金额", 154.8}, {"出库数量", 181.2},
                  {"出库金额", 209.3},     {"期末库存数量", 232.0}, {"期末库存金额", 255.1}};
    for (const auto& t : titles)
        header << Label(QString::fromUtf8(t.title)).at(t.left, 1.6).font(small);
    AddRules(header, false);

    ReportBand detail{BandKind::Detail, 7.1};
    detail << Field(u"物品编号"_s).span(1.3, 15.1).top(1.6).centred().font(small)
           << Field(u"物品名称"_s).span(16.1, 55.6).top(1.6).font(small)
           << Field(u"物品单位"_s).span(57.1, 70.1).top(1.6).centred().font(small);
    // The text starts 0.5 after its left rule and ends at the given right edge: the first figure
    // runs from 70.6 to 95.2, short of the next rule at 96.6.
    for (const Figure& f : kFigures)
        detail << NumberField(QString::fromUtf8(f.column), QString::fromUtf8(f.pattern))
                      .span(f.left + 0.5, f.right)
                      .top(1.6)
                      .right()
                      .font(small);
    AddRules(detail, true);
    detail << HLine(0.0, 276.2, 7.1);

    ReportBand summary{BandKind::Summary, 7.1};
    summary << Label(u"总计"_s).at(3.7, 1.6).font(small);
    // The two opening totals depend on LayOutMonthlyClosing() having added those columns to the
    // rows.
    for (const Figure& f : kFigures)
        summary << Sum(QString::fromUtf8(f.column), QString::fromUtf8(f.sumPattern))
                       .span(f.left + 0.5, f.right)
                       .top(1.8)
                       .right()
                       .font(sums);
    AddRules(summary, true);
    summary << HLine(0.0, 276.2, 7.1);

    ReportBand footer{BandKind::PageFooter, 7.7};
    footer << Label(u"制表人："_s).at(3.7, 2).font(base)
           << Field(kClosingRecord, u"operator"_s).at(21.2, 2).width(40).font(base)
           << PageNumber(u"【第%1页】"_s).span(99.3, 129.3).top(2).centred().font(base)
           << Field(kClosingRecord, u"company"_s).span(160.0, 267.0).top(2).right().font(base);

    layout.bands = {title, header, detail, summary, footer};
    return layout;
}

PageModel LayOutMonthlyClosing(const QList<QVariantMap>& rows, const ClosingPrint& print)
{
    ReportData data;
    // The dates go in as finished text, so plain fields print them. The 仓库: prefix is added only
    // to a named warehouse, so a closing over every warehouse shows no lone prefix.
    data.records.insert(kClosingRecord, {{u"start"_s, ShortDate(print.criteria.start)},
                                         {u"end"_s, ShortDate(print.criteria.end)},
                                         {u"warehouse"_s, print.criteria.warehouse.isEmpty()
                                                              ? QString()
                                                              : u"仓库:"_s + print.criteria.warehouse},
                                         {u"operator"_s, print.operatorName},
                                         {u"company"_s, print.company}});
    // Each row is copied, so the caller's rows stay without the added columns.
    for (QVariantMap row : rows) {
        const auto n = [&row](const QString& column) { return row.value(column).toDouble(); };
        // Worked back from the current stock: 120 in stock, 50 received and 30 issued give 120 −
        // 50 + 30 = 100 at the start.
        row.insert(u"期初库存数量"_s, n(u"当前库存数量"_s) - n(u"入库数量合计"_s) + n(u"出库数量合计"_s));
        row.insert(u"期初库存金额"_s, n(u"当前总成本"_s) - n(u"入库金额合计"_s) + n(u"出库金额合计"_s));
        data.rows << row;
    }
    return LayOutReport(MonthlyClosingLayout(), data, print.printed);
}

}  // namespace kestrova
