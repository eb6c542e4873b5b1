/*
 * Declares the printed vouchers as data: bands of labels, fields and rules at fixed positions,
 * which hold record and column names instead of values. The stock notes go through one builder,
 * fed by a table of what differs between them, while the delivery note is placed by hand. Both
 * results are joined with the table and column names of the note catalogue into one list, built on
 * first use and then searched by note type. Positions count from the top of their own band, and
 * rules of neighbouring bands are drawn to meet, so a band's height and its line positions must
 * change together.
 */
#include "print/NoteLayouts.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

// ---------------------------------------------------------------------------
// The stock-note vouchers: one model (the stock-in note) and a table of
// what each note type prints in it.

struct Pair {
    // Used as a 1-based index into the line's slots; a number beyond them makes pairLine throw.
    // Slots may be left out, but pairs have to be listed from left to right, because a value ends
    // where the next listed label begins.
    int slot;        // place on its line, 1 to 3 (4 on the signature line)
    QString label;
    QString column;  // empty: space for a handwritten signature
    bool date = false;
};

// The note type's name and tables come from the catalogue of note types.
struct StockNoteForm {
    // Key into the catalogue: the printed title, the tables and the number column are all looked
    // up by it.
    NoteKind kind;
    QString className;
    std::vector<Pair> line1;
    std::vector<Pair> line2;
    std::vector<Pair> signature;
    double valuePoints = 9;
    bool underlineSignature = true;
    QString priceFormat = u"#,##0.000000"_s;
    double columnTitlePoints = 11;
    double summaryLabelPoints = 11;
};

// Without the thousands comma of the default format: 1234.5 prints as 1234.500000, not
// 1,234.500000.
const QString kPrice6 = u"##0.000000"_s;

// One entry per stock note, in the order the layouts are listed. What follows the three lines is
// positional: value size, signature underline, price format, column title size, summary label
// size. Setting a late one means writing out those before it, as the outsourcing receipt does with
// 9, true and the default format to reach its two tens. Reordering the members of StockNoteForm
// would therefore change the meaning of these entries.
std::vector<StockNoteForm> stockNoteForms()
{
    return {
        {NoteKind::StockIn, u"TPrintInLibNoteForm"_s,
         {{1, u"交货单位："_s, u"交货单位"_s}, {2, u"入库日期："_s, u"入库日期"_s, true},
          {3, u"入库单编号："_s, u"入库单编号"_s}},
         {{1, u"收料仓库："_s, u"收料仓库"_s}, {2, u"摘要："_s, u"摘要"_s}, {3, u"入库类型："_s, u"入库类型"_s}},
         {{1, u"制单人："_s, u"制单人"_s}, {2, u"经办人："_s, u"经办人"_s}, {3, u"收货人："_s, {}},
          {4, u"质量验收人："_s, u"审批人"_s}}},
        {NoteKind::StockOut, u"TPrintoutLibNoteForm"_s,
         {{1, u"领货单位："_s, u"领料部门"_s}, {2, u"出库日期："_s, u"出库日期"_s, true},
          {3, u"出库单编号："_s, u"出库单编号"_s}},
         {{1, u"出货仓库："_s, u"出料仓库"_s}, {2, u"摘要："_s, u"摘要"_s}, {3, u"出库类型："_s, u"出库类型"_s}},
         {{1, u"制单人："_s, u"制单人"_s}, {2, u"经办人："_s, u"经办人"_s}, {3, u"领料人："_s, {}},
          {4, u"审核人："_s, u"审核人"_s}}},
        {NoteKind::Transfer, u"TPrintAttempNoteForm"_s,
         {{1, u"调出仓库："_s, u"调出仓库"_s}, {2, u"日期："_s, u"调拨日期"_s, true},
          {3, u"调拨单编号："_s, u"调拨单编号"_s}},
         {{1, u"调入仓库："_s, u"调入仓库"_s}, {2, u"摘要："_s, u"摘要"_s}, {3, u"调拨原因："_s, u"调拨原因"_s}},
         {{1, u"制单人："_s, u"制单人"_s}, {2, u"发货人："_s, u"经办人"_s}, {3, u"收货人："_s, {}},
          {4, u"审核人："_s, u"审批人"_s}}},
        {NoteKind::DirectIssue, u"TPrintDirectNoteForm"_s,
         {{1, u"领用单位："_s, u"领用部门"_s}, {2, u"日期："_s, u"直拨日期"_s, true},
          {3, u"直拨单编号："_s, u"直拨单编号"_s}},
         {{1, u"摘 要："_s, u"摘要"_s}, {3, u"直拨原因："_s, u"直拨原因"_s}},
         {{1, u"制单人:"_s, u"制单人"_s}, {2, u"经办人:"_s, u"经办人"_s}, {4, u"审批人:"_s, u"审批人"_s}},
         10, false},
        {NoteKind::ReturnToSupplier, u"TPrintExitLibNoteForm"_s,
         {{1, u"返还单位："_s, u"返还单位"_s}, {2, u"日期："_s, u"退出日期"_s, true},
          {3, u"退出单编号："_s, u"退出单编号"_s}},
         {{1, u"退出仓库："_s, u"出料仓库"_s}, {2, u"摘要："_s, u"摘要"_s},
          {3, u"对应入库单："_s, u"目标单编号"_s}},
         {{1, u"制单人:"_s, u"制单人"_s}, {2, u"发货人:"_s, u"经办人"_s}, {3, u"收货人:"_s, {}},
          {4, u"审核人:"_s, u"审核人"_s}},
         9, true, kPrice6},
        {NoteKind::ReturnToStock, u"TPrintUntreadNoteForm"_s,
         {{1, u"退回单位："_s, u"客户名称"_s}, {2, u"日期："_s, u"退货日期"_s, true},
          {3, u"退回单编号："_s, u"退货单编号"_s}},
         {{1, u"收料仓库："_s, u"退货仓库"_s}, {2, u"摘要："_s, u"摘要"_s}, {3, u"退回原因："_s, u"退货原因"_s}},
         {{1, u"制单人："_s, u"制单人"_s}, {2, u"经办人："_s, u"经办人"_s}, {4, u"审核人："_s, u"审核人"_s}},
         9, true, kPrice6},
        {NoteKind::StockTakeProfit, u"TPrintPanDianNoteForm"_s,
         {{1, u"日期："_s, u"盘点日期"_s, true}, {3, u"盘盈损单编号："_s, u"盘损盈单编号"_s}},
         {{1, u"盘点仓库："_s, u"盘盈损仓库"_s}, {2, u"摘要："_s, u"摘要"_s},
          {3, u"盘点类型："_s, u"盘点盈状态"_s}},
         {{1, u"制单人："_s, u"制单人"_s}, {2, u"经办人："_s, u"经办人"_s}, {4, u"审核人："_s, u"审批人"_s}}},
        {NoteKind::OutsourcingReceipt, u"TPrintWWInLibNoteForm"_s,
         {{1, u"委托单位："_s, u"委托公司"_s}, {2, u"日期："_s, u"应收日期"_s, true},
          {3, u"委外入库单编号："_s, u"外委加工单编号"_s}},
         {{1, u"收料仓库："_s, u"收料仓库"_s}, {2, u"摘要："_s, u"摘要"_s}},
         {{1, u"制单人："_s, u"制单人"_s}, {2, u"收货人："_s, u"经办人"_s}, {3, u"送货人："_s, {}},
          {4, u"审核人："_s, u"审核人"_s}},
         9, true, u"#,##0.000000"_s, 10, 10},
        {NoteKind::OutsourcingIssue, u"TPrintWWOutLibNoteForm"_s,
         {{1, u"委托单位："_s, u"委托公司"_s}, {2, u"日期："_s, u"委托日期"_s, true},
          {3, u"委外出库单编号："_s, u"外委加工单编号"_s}},
         {{1, u"出货仓库："_s, u"出库仓库"_s}, {2, u"摘要："_s, u"摘要"_s},
          {3, u"收货日期："_s, u"应收日期"_s, true}},
         {{1, u"制单人："_s, u"制单人"_s}, {2, u"发货人："_s, u"经办人"_s}, {3, u"领料人："_s, {}},
          {4, u"审核人："_s, u"审核人"_s}},
         9, true, u"#,##0.000000"_s, 10},
    };
}

const ReportFont kBase{u"宋体"_s, 11};
const ReportFont kTitle{u"华文中宋"_s, 20};

// Where the model puts the pairs of a line. A label that is wider or
// narrower than the model's moves its value along, except in the last
// place of a header line, where the value keeps its place and the label
// moves instead.
struct Slot {
    double labelX;
    double valueX;  // 0: the model has no value here
    QString modelLabel;
    bool valueStays;
};

// The labels in these slots are used for measuring and are not printed; the printed text comes
// from the Pair.
const std::vector<Slot> kHeaderLine1{{2.6, 22.5, u"交货单位："_s, false},
                                     {78.1, 99.0, u"入库日期："_s, false},
                                     {138.1, 162.5, u"入库单编号："_s, true}};
// The middle slot starts further left than on the line above, which leaves the 摘要 value room from
// 73.0 to 141.3 when the third label is as wide as the model's.
const std::vector<Slot> kHeaderLine2{{2.6, 22.5, u"收料仓库："_s, false},
                                     {61.4, 73.0, u"摘要："_s, false},
                                     {142.3, 163.0, u"入库类型："_s, true}};
// The third slot has no value position of its own, so pairLine derives one from the width of the
// model's label. None of the slots holds its value in place, so here a wider label pushes its
// value to the right.
const std::vector<Slot> kSignatureLine{{4.2, 19.1, u"制单人："_s, false},
                                       {50.8, 65.6, u"经办人："_s, false},
                                       {97.4, 0, u"收货人："_s, false},
                                       {146.1, 169.3, u"质量验收人："_s, false}};

// The ruled table: the column rules of the lines, shared by the column
// header, the summary row and the frame of the header fields, so that
// every rule runs straight down and the edges line up.
const std::vector<double> kRules{0.3, 22.2, 76.5, 99.2, 113.8, 137.6, 162.2, 187.1};
// Space between a row's closing line and the next band.
constexpr double kRowGap = 7.9 - 6.9;

// Label and value items of one line of pairs; the value of a pair runs up
// to the next label, the last one up to `lineEnd`.
std::vector<ReportItem> pairLine(const std::vector<Pair>& pairs, const std::vector<Slot>& places, double top,
                                 const ReportFont& labelFont, const ReportFont& valueFont, double lineEnd)
{
    // Positions are settled for the whole line before any item is made, since a value's right end
    // depends on the next label, which may itself have moved.
    struct Placed {
        const Pair* pair;
        double labelX;
        double valueX;
    };
    std::vector<Placed> placed;
    for (const Pair& pair : pairs) {
        const Slot& slot = places.at(pair.slot - 1);
        // Positive for a label wider than the model's. The model is measured in the 11-point base
        // font whatever `labelFont` is, so the 10-point signature labels of the outsourcing
        // receipt give a smaller difference and draw their values left with them.
        const double delta = TextWidth(pair.label, labelFont) - TextWidth(slot.modelLabel, kBase);
        const double valueX = slot.valueX > 0 ? slot.valueX : slot.labelX + TextWidth(slot.modelLabel, kBase) + 1;
        // 盘盈损单编号： is one character longer than the model's 入库单编号：, so its label starts one
        // character left of 138.1 while the number stays at 162.5. In the other slots the label
        // stays at its place and the value takes the shift.
        if (slot.valueStays)
            placed.push_back({&pair, slot.labelX - delta, valueX});
        else
            placed.push_back({&pair, slot.labelX, valueX + delta});
    }
    std::vector<ReportItem> items;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Placed& p = placed[i];
        // The next listed pair counts, not the next slot: on the second line of the direct issue,
        // slot 2 is left out and the 摘要 value runs on to the label in slot 3. The 1 keeps a gap
        // between them.
        const double end = i + 1 < placed.size() ? placed[i + 1].labelX - 1 : lineEnd;
        items.push_back(Label(p.pair->label).at(p.labelX, top).width(TextWidth(p.pair->label, labelFont) + 2)
                            .font(labelFont));
        // A signature space prints its label alone, yet that label still limits the value before
        // it: with 收货人： at 97.4, the 经办人 value ends at 96.4.
        if (p.pair->column.isEmpty())
            continue;
        // Header pairs read the note's header record, so `column` must be a column name of that
        // note's header table.
        ReportItem value = p.pair->date ? DateField(kHeaderRecord, p.pair->column)
                                        : Field(kHeaderRecord, p.pair->column);
        items.push_back(value.top(top).span(p.valueX, end).font(valueFont));
    }
    return items;
}

// Builds the voucher of one stock note from its form. The geometry is common to all of them; the
// form changes texts, columns, font sizes, the price format and the signature underline.
ReportLayout stockNoteReport(const StockNoteForm& form)
{
    ReportLayout layout;
    layout.name = form.className;

    // Title: centred where the model's title stands.
    ReportBand title{BandKind::Title, 24.9};
    // Half the width of the model's title is added to its left edge to find the centre. The label
    // then spans 60 to either side, so a longer or shorter note name stays centred on the same
    // point.
    const double titleCentre = 84.1 + TextWidth(u"入库单"_s, kTitle) / 2;
    title << Label(NoteTypeOf(form.kind).name).named(u"title"_s).at(titleCentre - 60, 0.8).width(120).centred().font(kTitle)
          << Field(kCompanyRecord, u"公司名称"_s).top(5.8).span(124.4, 186.0).right().font(kBase)
          << Box(kRules.front(), 10.8, kRules.back(), 13.8);
    // Both header lines stop 1 short of the right edge, at 186.1, so that the last value stays
    // inside the frame.
    for (const ReportItem& item : pairLine(form.line1, kHeaderLine1, 12.7, kBase, kBase, kRules.back() - 1.0))
        title << item;
    for (const ReportItem& item : pairLine(form.line2, kHeaderLine2, 18.8, kBase, kBase, kRules.back() - 1.0))
        title << item;

    ReportBand header{BandKind::ColumnHeader, 8.5};
    header << Box(kRules.front(), 0, kRules.back(), 7.7);
    // Inner rules only; the first and last belong to the box.
    for (std::size_t i = 1; i + 1 < kRules.size(); ++i)
        header << VLine(kRules[i], 0, 7.7);
    const ReportFont titleFont{u"宋体"_s, form.columnTitlePoints};
    const struct {
        const char16_t* text;
        double x;
    } columnTitles[] = {{u"物品编号", 3.7}, {u"物品名称", 42.9}, {u"规 格", 84.1}, {u"单位", 103.2},
                        {u"数 量", 120.7},  {u"单 价", 145.8},   {u"金额合计", 167.2}};
    // Each title runs from its own start to 0.3 before the rule that closes its column, so 物品编号
    // spans 3.7 to 21.9. Seven titles need the eight entries of `kRules`; a new column needs an
    // entry in both, in the same order.
    for (std::size_t i = 0; i < std::size(columnTitles); ++i)
        header << Label(QString::fromUtf16(columnTitles[i].text))
                      .top(2.4)
                      .span(columnTitles[i].x, kRules[i + 1] - 0.3)
                      .font(titleFont);

    // One ruled row per line. Its rules reach up to the line above, which
    // closes the row before (or the column header), so they run unbroken
    // and nothing sticks out below the last row. Numbers keep their right
    // edge and may use the whole cell to the left of it.
    ReportBand detail{BandKind::Detail, 7.9};
    // The band is 7.9 high and its closing line lies at 6.9. Starting at -1 puts a rule at 6.9 of
    // the row above, right on that row's line. Below the column header, 8.5 high, the same start
    // falls at 7.5, just inside the frame that ends at 7.7.
    for (double x : kRules)
        detail << VLine(x, -kRowGap, 6.9);
    detail << HLine(kRules.front(), kRules.back(), 6.9);
    const ReportFont valueFont{u"宋体"_s, form.valuePoints};
    // Fields without a record name read the current line of the note, so the line table of each
    // stock note has to supply these column names. The spans repeat positions of `kRules` as plain
    // numbers, such as 76.5 for the third rule, and must be moved together with it.
    detail << Field(u"物品编号"_s).top(1.6).span(5.3, 18.3).centred().font(valueFont)
           << Field(u"物品名称"_s).top(1.6).span(24.3, 76.5 - 0.8).font(valueFont)
           << Field(u"物品规格"_s).top(1.6).span(78.1, 99.2 - 0.8).font(valueFont)
           << Field(u"物品单位"_s).top(1.6).span(100.5, 113.5).centred().font(valueFont)
           << NumberField(u"物品数量"_s, u"#,##0.000"_s).top(1.6).span(113.8 + 0.8, 136.0).font(valueFont)
           << NumberField(u"物品单价"_s, form.priceFormat).top(1.6).span(137.6 + 0.8, 160.9).font(valueFont)
           << NumberField(u"金额合计"_s, u"#,##0.00"_s).top(1.6).span(162.2 + 0.8, 185.2).font(valueFont);

    // Summary: the total row and the signature line.
    ReportBand summary{BandKind::Summary, 14.6};
    // The rules between the name, specification, unit and quantity columns are left out, which
    // gives the amount in words one wide cell up to 136.8.
    for (double x : {kRules[0], kRules[1], kRules[5], kRules[6], kRules[7]})
        summary << VLine(x, -kRowGap, 6.9);
    summary << HLine(kRules.front(), kRules.back(), 6.9);
    const ReportFont summaryLabel{u"宋体"_s, form.summaryLabelPoints};
    summary << Label(u"合  计："_s).at(4.0, 1.2).width(18).font(summaryLabel)
            << Label(u"人民币(大写):"_s).at(24.3, 1.2).width(26.8).font(summaryLabel)
            << Field(kWordsRecord, kAmountWordsField).top(1.2).span(51.1, kRules[5] - 0.8).font(kBase)
            << Sum(u"金额合计"_s, u"#,##0.00"_s).top(1.6).span(163.5, 185.2).font({u"宋体"_s, 9});
    // The underline goes on the values alone; the labels beside them keep the plain summary font.
    ReportFont signatureValue = kBase;
    signatureValue.underline = form.underlineSignature;
    // The signatures stand below the table frame, so their last value may run to the edge of the
    // printable width instead of stopping at the last rule.
    for (const ReportItem& item :
         pairLine(form.signature, kSignatureLine, 9.5, summaryLabel, signatureValue, layout.printableWidth()))
        summary << item;

    layout.bands = {title, header, detail, summary};
    return layout;
}

// ---------------------------------------------------------------------------
// The delivery note (送货单): its own voucher.

ReportLayout deliveryReport()
{
    // Shares no geometry with the stock notes: its labels are fixed texts, so their positions are
    // written down directly and pairLine's shifting is not needed.
    ReportLayout layout;
    layout.name = u"TPrintFahuoNoteForm"_s;
    const ReportFont big{u"宋体"_s, 18, true};
    const ReportFont line12{u"宋体"_s, 12};
    const ReportFont line12Bold{u"宋体"_s, 12, true};
    const std::vector<double> rules{0.3, 34.9, 88.9, 111.1, 123.6, 143.9, 165.1, 187.6};

    // The closing line at 28.6 equals the band's height, so it falls on the top edge of the column
    // header's frame.
    ReportBand title{BandKind::Title, 28.6};
    title << Field(kCompanyRecord, u"公司名称"_s).top(0.5).span(14.8, 173.8).centred().font(big)
          << Label(u"送货单"_s).named(u"title"_s).at(84.9, 10.1).width(TextWidth(u"送货单"_s, big) + 2).font(big)
          << Label(u"编号："_s).at(150.0, 16.1).width(13).font(line12)
          << Field(kHeaderRecord, u"销售单编号"_s).top(16.1).span(162.7, rules.back()).font(line12)
          << Label(u"收货单位："_s).at(1.1, 22.0).width(22).font(line12Bold)
          << Field(kHeaderRecord, u"收货单位"_s).top(22.0).span(24.1, 85.3).font(line12)
          << Label(u"摘要："_s).at(86.3, 22.0).width(13).font(line12)
          << Field(kHeaderRecord, u"摘要"_s).top(22.0).span(99.0, 149.0).font(line12)
          << Label(u"日期："_s).at(150.0, 22.0).width(13).font(line12)
          << DateField(kHeaderRecord, u"销售日期"_s).top(22.0).span(162.7, rules.back()).font(line12)
          << HLine(rules.front(), rules.back(), 28.6);

    // The frame leaves the same space below it as a row leaves below its
    // closing line, so the first row is as tall as the others.
    constexpr double rowGap = 6.9 - 5.8;
    ReportBand header{BandKind::ColumnHeader, 7.4};
    // The frame ends at 6.3, and a row's rules start 1.1 above their band, which is the same 6.3,
    // so the two join without a gap.
    header << Box(rules.front(), 0, rules.back(), 7.4 - rowGap);
    for (std::size_t i = 1; i + 1 < rules.size(); ++i)
        header << VLine(rules[i], 0, 7.4 - rowGap);
    // Centred across its whole column, unlike the titles in the table below, which start at a
    // given position.
    header << Label(u"条形码"_s).top(1.5).span(rules[0], rules[1]).centred().font(kBase);
    const struct {
        const char16_t* text;
        double x;
    } columnTitles[] = {{u"商品名称", 54.5}, {u"规  格", 94.5}, {u"单位", 113.8},
                        {u"数量", 130.4},    {u"单价", 151.1},  {u"金  额", 170.7}};
    // The table begins with the second column, hence the offset of 2: 商品名称 is closed by rules[2]
    // and ends at 88.6.
    for (std::size_t i = 0; i < std::size(columnTitles); ++i)
        header << Label(QString::fromUtf16(columnTitles[i].text))
                      .top(1.5)
                      .span(columnTitles[i].x, rules[i + 2] - 0.3)
                      .font(kBase);

    // Rows ruled like the stock notes': the rules reach up to the line above.
    ReportBand detail{BandKind::Detail, 6.9};
    for (double x : rules)
        detail << VLine(x, -rowGap, 5.8);
    detail << HLine(rules.front(), rules.back(), 5.8);
    const ReportFont v9{u"宋体"_s, 9};
    const ReportFont v10{u"宋体"_s, 10};
    // The spans are taken from `rules`, so these values follow when a rule is moved; the column
    // titles keep their own starting positions.
    detail << Field(u"条形码"_s).top(0.8).span(rules[0] + 0.8, rules[1] - 0.8).centred().font(v9)
           << Field(u"商品名称"_s).top(0.4).span(rules[1] + 1.6, rules[2] - 0.8).font(kBase)
           << Field(u"商品规格"_s).top(0.6).span(rules[2] + 0.8, rules[3] - 0.8).centred().font(v10)
           << Field(u"商品单位"_s).top(0.8).span(rules[3] + 0.8, rules[4] - 0.8).centred().font(v9)
           << NumberField(u"商品数量"_s, u"#0.000"_s).top(0.6).span(rules[4] + 0.8, rules[5] - 0.8).font(v10)
           << NumberField(u"商品单价"_s, u"##0.0000"_s).top(0.6).span(rules[5] + 0.8, rules[6] - 0.8).font(v10)
           << NumberField(u"金额合计"_s, u"##0.00"_s).top(0.6).span(rules[6] + 0.8, rules[7] - 0.8).font(v10);

    ReportBand summary{BandKind::Summary, 26.5};
    for (double x : {rules[0], rules[1], rules[5], rules[6], rules[7]})
        summary << VLine(x, -rowGap, 5.8);
    // The figure is read from the header row and not added up from the lines, while the words come
    // from the total given by the caller. The two agree only if the caller passes the same amount
    // as 总金额.
    summary << HLine(rules.front(), rules.back(), 5.8)
            << Label(u"合  计："_s).at(10.3, 0.6).width(18).font(kBase)
            << Label(u"人民币(大写):"_s).at(36.8, 0.6).width(26.5).font(kBase)
            << Field(kWordsRecord, kAmountWordsField).top(0.6).span(63.5, rules[5] - 0.8).font(kBase)
            << Label(u"合计(小写)"_s).at(145.0, 0.6).width(20).font(kBase)
            << NumberField(kHeaderRecord, u"总金额"_s, u"##0.00"_s).top(0.8).span(166.7, 187.1).font(v10);
    // The remark row, ruled like the total row above it.
    for (double x : {rules[0], rules[1], rules[7]})
        summary << VLine(x, 5.8, 12.7);
    // The row runs from 5.8 to 12.7, the 6.9 of a detail row, and has no rules to the right of its
    // label cell, so the remark can use the full width. The copies line and the signatures follow
    // below the frame.
    summary << HLine(rules.front(), rules.back(), 12.7)
            << Label(u"备  注:"_s).at(10.3, 6.7).width(18).font(kBase)
            << Field(kHeaderRecord, u"备注"_s).top(6.7).span(36.8, rules[7] - 0.8).font(kBase)
            << Label(u"第一联: 存根（白色）  第二联: 收款（红色）  第三联: 顾客（蓝色）  第四联: 统计（黄色） "_s)
                   .named(u"copies"_s)
                   .top(14.0)
                   .span(8.2, layout.printableWidth())
                   .font(kBase);
    ReportFont signature = line12;
    signature.underline = true;
    summary << Label(u"收货单位签名："_s).at(3.2, 19.8).width(32).font(line12)
            << Label(u"送货人："_s).at(110.1, 19.8).width(19).font(line12)
            << Field(kHeaderRecord, u"经办人"_s).top(19.8).span(129.1, 155.6).font(signature)
            << Label(u"制单人："_s).at(156.6, 19.8).width(19).font(line12)
            << Field(kHeaderRecord, u"制单人"_s).top(19.8).span(173.6, layout.printableWidth()).font(signature);

    layout.bands = {title, header, detail, summary};
    return layout;
}

// Joins each report with its catalogue entry. The values are given in the member order of
// NoteLayout, and several neighbours are plain strings, so a swapped pair would still compile.
std::vector<NoteLayout> declareLayouts()
{
    std::vector<NoteLayout> out;
    for (const StockNoteForm& form : stockNoteForms()) {
        const NoteType& t = NoteTypeOf(form.kind);
        out.push_back({t.layout, t.name, t.headerTable, t.numberColumn, t.lineTable, t.lineIdColumn,
                       stockNoteReport(form)});
    }
    // The delivery note has no StockNoteForm and is therefore added by itself, after the stock
    // notes.
    const NoteType& delivery = NoteTypeOf(NoteKind::Delivery);
    out.push_back({delivery.layout, delivery.name, delivery.headerTable, delivery.numberColumn, delivery.lineTable,
                   delivery.lineIdColumn, deliveryReport()});
    return out;
}

}  // namespace

// The list is built at the first call and kept until the program ends, so references into it stay
// valid. The constants above are initialised at run time too; a call from another file's static
// initialiser could come before them.
const std::vector<NoteLayout>& NoteLayouts()
{
    static const std::vector<NoteLayout> layouts = declareLayouts();
    return layouts;
}

// Returns a reference into the shared list, found by a linear search.
const NoteLayout& NoteLayoutOf(PrintedNote note)
{
    for (const NoteLayout& layout : NoteLayouts())
        if (layout.note == note)
            return layout;
    // Reached when a note type has neither a form in the table nor the delivery layout, which is a
    // programming error and not something the user can cause by choosing a number.
    throw std::logic_error("no layout for this note type");
}

}  // namespace kestrova
