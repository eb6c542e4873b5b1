/*
 * Describes a printed stock list band by band and lays it out with rows read from the database.
 * LayOutStockList reads the rows first, then passes them with the fixed description from
 * StockListLayout to the report engine. Horizontal positions are written out separately in the
 * column header, detail and summary bands, so moving a column means changing its numbers in each
 * band where it appears.
 */
#include "print/StockListLayout.h"

using namespace Qt::StringLiterals;

namespace kestrova {

ReportLayout StockListLayout()
{
    const ReportFont base{u"宋体"_s, 9};
    const ReportFont title{u"华文中宋"_s, 18};
    ReportLayout layout;
    layout.name = u"TPrintProduceInfoForm"_s;
    layout.orientation = QPageLayout::Landscape;
    layout.margins = QMarginsF(10, 10, 10, 5);

    ReportBand head{BandKind::Title, 10.6};
    head << Label(u"库存物品信息表"_s).span(116.2, 160.9).top(0).centred().font(title)
         << PrintStamp().at(224.4, 6.3).width(50).font(base);

    ReportBand columns{BandKind::ColumnHeader, 7.1};
    columns << Box(-0.3, 0, 276.2, 7.1);
    const struct {
        const char* title;
        double left;
    } titles[] = {{"物品类别", 8.5}, {"物品编号", 33.9}, {"物品名称", 76.2}, {"物品规格", 126.5}, {"单位", 153.7},
                  {"物品数量", 169.3}, {"平均成本", 196.8}, {"总成本", 222.2}, {"仓库", 254.0}};
    for (const auto& t : titles)
        columns << Label(QString::fromUtf8(t.title)).at(t.left, 1.6).font(base);
    // Eight rules part the nine captions. The left-aligned detail fields start just right of a
    // rule: 27.5 gives 29.6 and 50.8 gives 52.9.
    for (double x : {27.5, 50.8, 114.3, 150.4, 162.0, 190.0, 217.0, 239.5})
        columns << VLine(x, 0, 7.1);

    ReportBand detail{BandKind::Detail, 7.4};
    // The widths keep a field from passing the next rule: 29.6 plus 21 is 50.6, short of 50.8. The
    // column captioned 物品规格 is filled from 物品型号.
    detail << Field(u"物品类别"_s).at(2.1, 1.6).width(25).font(base)
           << Field(u"物品编号"_s).at(29.6, 1.6).width(21).font(base)
           << Field(u"物品名称"_s).at(52.9, 1.6).width(61).font(base)
           << Field(u"物品型号"_s).at(116.4, 1.6).width(34).font(base)
           << Field(u"物品单位"_s).span(150.4, 162.0).top(1.6).centred().font(base)
           << NumberField(u"物品数量"_s, u"##0.000"_s).span(162.0, 186.6).top(1.6).right().font(base)
           << NumberField(u"平均成本"_s, u"##0.000000"_s).span(190.0, 214.1).top(1.6).right().font(base)
           << NumberField(u"总成本"_s, u"##0.00"_s).span(217.0, 237.3).top(1.6).right().font(base)
           << Field(u"仓库"_s).at(241.3, 1.6).width(34).font(base) << HLine(-0.3, 276.2, 7.4);

    ReportBand summary{BandKind::Summary, 7.4};
    summary << Label(u"合   计"_s).at(6.3, 1.6).font(base)
            << Sum(u"物品数量"_s, u"##0.000"_s).span(162.0, 187.1).top(1.6).right().font(base)
            << Sum(u"总成本"_s, u"##0.00"_s).span(217.0, 237.9).top(1.6).right().font(base);

    ReportBand footer{BandKind::PageFooter, 7.7};
    // Label and number share one centred span, so the number falls into the gap between the
    // label's two characters.
    footer << Label(u"第        页"_s).span(128.9, 148.2).top(2).centred().font(base)
           << PageNumber(u"%1"_s).span(128.9, 148.2).top(2).centred().font(base);

    layout.bands = {head, columns, detail, summary, footer};
    return layout;
}

Result<PageModel> LayOutStockList(Database& db, const ListQuery& query, const QString& orderBy,
                                  const QDateTime& printed)
{
    auto rows = ReadReportRows(db, query, orderBy);
    // A failed read returns its status here, before anything is laid out.
    if (!rows)
        return rows.status();
    ReportData data;
    data.rows = std::move(*rows);
    return LayOutReport(StockListLayout(), data, printed);
}

}  // namespace kestrova
