/*
 * Builds the printed form of the delivered statistics and lays its rows out into pages.
 * DeliveredStatisticsLayout describes the bands, and LayOutDeliveredStatistics supplies the data:
 * one named record for the heading and company name, and the rows for the table. The two meet by
 * name alone, so a field name changed on one side must be changed on the other. The row fields
 * carry the column names that DeliveredStatisticsQuery selects.
 */
#include "sales/DeliveredLayout.h"

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {
const QString kRecord = u"delivered"_s;
// The column rules, millimetres from the left margin.
constexpr double kRules[] = {0.3, 45.0, 95.0, 125.0, 140.0, 165.0, 190.0, 220.0};
}  // namespace

// One set of rules positions header, detail and total alike, so moving a rule moves its column in
// all three bands. A4 landscape is 297 mm wide; less 15 mm on either side leaves 267, and the last
// rule stands at 220.
ReportLayout DeliveredStatisticsLayout()
{
    const ReportFont base{u"宋体"_s, 10};
    ReportLayout layout;
    layout.name = u"TCountPrintForm"_s;
    layout.pageSize = QPageSize::A4;
    layout.orientation = QPageLayout::Landscape;
    layout.margins = QMarginsF(15, 15, 15, 10);
    layout.repeatColumnHeader = true;

    ReportBand title{BandKind::Title, 22};
    title << Label(u"送货单统计表"_s).named(u"title"_s).span(kRules[0], kRules[7]).top(0).centred().font(
                 {u"华文中宋"_s, 18})
          << Field(kRecord, u"dates"_s).named(u"dates"_s).at(1.0, 12.0).width(110).font(base)
          << Field(kRecord, u"summary"_s).named(u"summary"_s).at(115.0, 12.0).width(60).font(base)
          << Label(u"打印日期："_s).at(176.0, 12.0).font(base) << PrintDate().at(196.0, 12.0).width(24).font(base);

    ReportBand columns{BandKind::ColumnHeader, 7.4};
    columns << Box(kRules[0], 0, kRules[7], 7.4);
    // The box already draws the first and last rules, so the loop draws just the inner six.
    for (std::size_t i = 1; i + 1 < std::size(kRules); ++i)
        columns << VLine(kRules[i], 0, 7.4);
    const char* titles[] = {"收货单位", "商品名称", "规  格", "单位", "数量合计", "金额合计", "发货仓库"};
    // Title i lies between rules i and i + 1, so there must be one title fewer than rules. The 0.8
    // keeps text off the lines: the second column runs from 45.8 to 94.2.
    for (std::size_t i = 0; i < std::size(titles); ++i)
        columns << Label(QString::fromUtf8(titles[i])).span(kRules[i] + 0.8, kRules[i + 1] - 0.8).top(1.7).centred().font(
            base);

    ReportBand detail{BandKind::Detail, 6.6};
    // The lines are as tall as the band, so they join up from row to row; change both heights
    // together. 商品编号 is not printed, so two items alike in everything else appear as separate,
    // similar rows.
    for (double x : kRules)
        detail << VLine(x, 0, 6.6);
    detail << Field(u"收货单位"_s).span(kRules[0] + 0.8, kRules[1] - 0.8).top(1.3).font(base)
           << Field(u"商品名称"_s).span(kRules[1] + 0.8, kRules[2] - 0.8).top(1.3).font(base)
           << Field(u"商品规格"_s).span(kRules[2] + 0.8, kRules[3] - 0.8).top(1.3).font(base)
           << Field(u"商品单位"_s).span(kRules[3] + 0.8, kRules[4] - 0.8).top(1.3).centred().font(base)
           << NumberField(u"物料品数量合计"_s, u"##0.000"_s).span(kRules[4] + 0.8, kRules[5] - 0.8).top(1.3).right().font(
                  base)
           << NumberField(u"金额总计"_s, u"##0.00"_s).span(kRules[5] + 0.8, kRules[6] - 0.8).top(1.3).right().font(base)
           << Field(u"发货仓库"_s).span(kRules[6] + 0.8, kRules[7] - 0.8).top(1.3).font(base)
           << HLine(kRules[0], kRules[7], 6.6);

    ReportBand summary{BandKind::Summary, 14};
    // The total sits in the span of the amount column above it. The closing line at 6.6 leaves the
    // rest of the 14 mm band for the company name.
    summary << Label(u"总计:"_s).at(2.0, 1.3).font(base)
            << Sum(u"金额总计"_s, u"##0.00"_s).named(u"total"_s).span(kRules[5] + 0.8, kRules[6] - 0.8).top(1.3).right().font(base)
            << HLine(kRules[0], kRules[7], 6.6)
            << Field(kRecord, u"公司名称"_s).span(kRules[4], kRules[7]).top(8.0).right().font(base);

    layout.bands = {title, columns, detail, summary};
    return layout;
}

PageModel LayOutDeliveredStatistics(QList<QVariantMap> rows, const DeliveredPrint& print, const QDate& printDate)
{
    ReportData data;
    data.records.insert(kRecord, {{u"dates"_s, u"开始日期："_s + print.from + u"   结束日期："_s + print.to},
                                  {u"summary"_s, u"摘要："_s + print.summary},
                                  {u"公司名称"_s, print.company}});
    data.rows = std::move(rows);
    return LayOutReport(DeliveredStatisticsLayout(), data, printDate);
}

}  // namespace kestrova
