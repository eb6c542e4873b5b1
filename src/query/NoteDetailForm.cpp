/*
 * Shows one note in a dialog: header values as caption and value pairs, the lines in a grid with
 * sums, and the signatures below. viewOf supplies the captions and number patterns of a note kind,
 * while NoteTypeOf supplies the column names and what the queries need. The constructor reads the
 * header first, because the pairs are filled from it and the lines are loaded only if it was
 * found. Printing takes the total from that same header, without reading it again.
 */
#include "query/NoteDetailForm.h"

#include "query/NotePrintPreview.h"
#include "stock/NoteRead.h"
#include "store/StoredDate.h"
#include "ui/AppContext.h"
#include "ui/MessageService.h"
#include "ui/WindowOpener.h"

#include <QGridLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

// A caption and the header column whose value stands beside it. Both point to string literals, so
// they stay valid for the whole run.
struct Pair {
    const char* label;
    const char* column;
};

// The views below fill these members by position, so a new member belongs at the end, with a
// default, or the existing lists shift. The last four have defaults that only the delivery note
// replaces.
struct DetailView {
    const char* title;
    std::vector<Pair> header;
    std::vector<Pair> signatures;
    const char* quantityTitle;
    const char* footerText;
    const char* priceFormat = "##0.000000";
    const char* quantitySum = "##0.000";
    const char* amountSum = "##0.00";
    bool remarkColumn = true;
};

// The views are function-local statics, built on the first call, so the returned reference stays
// valid and the constructor can ask for it repeatedly.
const DetailView& viewOf(NoteKind kind)
{
    static const DetailView in{"入库单",
                               {{"入库单编号:", "入库单编号"}, {"交货单位:", "交货单位"}, {"日期:", "入库日期"},
                                {"入库类型:", "入库类型"}, {"摘  要:", "摘要"}, {"收料仓库:", "收料仓库"}},
                               {{"制单人:", "制单人"}, {"经办人:", "经办人"}, {"质量验收人:", "审批人"}},
                               "入库数量", "总 计"};
    static const DetailView out{"出库单",
                                {{"出库单编号:", "出库单编号"}, {"领用单位:", "领料部门"}, {"日期:", "出库日期"},
                                 {"出库类型:", "出库类型"}, {"摘    要:", "摘要"}, {"出料仓库:", "出料仓库"}},
                                {{"制单人:", "制单人"}, {"经办人:", "经办人"}, {"审核人:", "审核人"}},
                                "出库数量", "总 计"};
    static const DetailView transfer{"调拨单",
                                     {{"调拨单编号:", "调拨单编号"}, {"调出仓库:", "调出仓库"}, {"日期:", "调拨日期"},
                                      {"调入仓库:", "调入仓库"}, {"摘    要:", "摘要"}, {"调拨原因:", "调拨原因"}},
                                     {{"制单员:", "制单人"}, {"经办员:", "经办人"}, {"审核员:", "审批人"}},
                                     "调拨数量", "总 计"};
    static const DetailView direct{"直拨单",
                                   {{"领用部门:", "领用部门"}, {"日期:", "直拨日期"}, {"直拨单编号:", "直拨单编号"},
                                    {"摘    要:", "摘要"}, {"直拨原因:", "直拨原因"}},
                                   {{"制单员:", "制单人"}, {"经办员:", "经办人"}, {"审核员:", "审批人"}},
                                   "数量", "总 计"};
    static const DetailView exit{"入库退出单",
                                 {{"退出单编号:", "退出单编号"}, {"返还单位:", "返还单位"}, {"日期:", "退出日期"},
                                  {"入库单号:", "目标单编号"}, {"摘    要:", "摘要"}, {"出料仓库:", "出料仓库"}},
                                 {{"制单人:", "制单人"}, {"经办人:", "经办人"}, {"审核人:", "审核人"}},
                                 "退出数量", ""};
    static const DetailView untread{"出库退回单",
                                    {{"退回单编号:", "退货单编号"}, {"退回单位:", "客户名称"}, {"日期:", "退货日期"},
                                     {"收料仓库:", "退货仓库"}, {"摘  要:", "摘要"}, {"退回原因:", "退货原因"}},
                                    {{"制单员:", "制单人"}, {"经办员:", "经办人"}, {"审核员:", "审核人"}},
                                    "退回数量", "总 计"};
    static const DetailView stockTake{"盘盈盘损单",
                                      {{"盘盈损单编号:", "盘损盈单编号"}, {"日期:", "盘点日期"},
                                       {"盘点类型:", "盘点盈状态"}, {"摘  要:", "摘要"}, {"盘点仓库:", "盘盈损仓库"}},
                                      {{"制单人：", "制单人"}, {"经办人：", "经办人"}, {"审核人：", "审批人"}},
                                      "数量", "总 计"};
    static const DetailView wwIn{"委外加工入库单",
                                 {{"委外入库单编号:", "外委加工单编号"}, {"委托公司:", "委托公司"}, {"日期:", "应收日期"},
                                  {"摘  要:", "摘要"}, {"收料仓库:", "收料仓库"}},
                                 {{"制单员:", "制单人"}, {"经办员:", "经办人"}, {"审核员:", "审核人"}},
                                 "数量", "总 计"};
    static const DetailView wwOut{"委外加工出库单",
                                  {{"委外出库单编号:", "外委加工单编号"}, {"委托单位:", "委托公司"}, {"日期:", "委托日期"},
                                   {"收货日期:", "应收日期"}, {"摘    要:", "摘要"}, {"出料仓库:", "出库仓库"}},
                                  {{"制单员:", "制单人"}, {"经办员:", "经办人"}, {"审核员:", "审核人"}},
                                  "数量", "总 计"};
    // The only view with its own patterns: unit prices get four decimals instead of six, so 12.5
    // reads 12.5000, and the remark column is left out.
    static const DetailView delivery{"送货单",
                                     {{"送货单编号:", "销售单编号"}, {"日期:", "销售日期"}, {"收货单位:", "收货单位"},
                                      {"摘 要:", "摘要"}, {"发货仓库:", "发货仓库"}, {"备 注:", "备注"}},
                                     {{"制单员:", "制单人"}, {"经办员:", "经办人"}, {"审核员:", "审核人"}},
                                     "数量", "总 计", "##0.0000", "##0.000", "#0.00", false};
    switch (kind) {
    case NoteKind::Delivery:
        return delivery;
    case NoteKind::StockIn:
        return in;
    case NoteKind::StockOut:
        return out;
    case NoteKind::Transfer:
        return transfer;
    case NoteKind::DirectIssue:
        return direct;
    case NoteKind::ReturnToSupplier:
        return exit;
    case NoteKind::ReturnToStock:
        return untread;
    case NoteKind::StockTakeProfit:
    case NoteKind::StockTakeLoss:
        return stockTake;
    case NoteKind::OutsourcingReceipt:
        return wwIn;
    case NoteKind::OutsourcingIssue:
        return wwOut;
    }
    // A kind without a case ends up with the stock-in captions, so a new kind needs both a view
    // and a case above.
    return in;
}

// A stored value as the view shows it: dates by their day.
QString display(const QVariant& value)
{
    // A valid conversion alone is not enough: the text must also have a dash at index 4.
    // 2024-03-05 10:20:00 is cut to its day, while 20240305 stays as stored. The length test must
    // come before at(4), which may not be called past the end.
    const QDateTime moment = FromStored(value);
    if (moment.isValid() && value.toString().size() >= 10 && value.toString().at(4) == u'-')
        return ShortDate(moment.date());
    return value.toString();
}

QStringList lineColumnsOf(const NoteType& type)
{
    // The footer calls in the constructor count on this order: quantity is index 4 and amount is
    // index 6. Inserting a column before them means changing those numbers too.
    const LineColumns& c = type.lineColumns;
    return {c.item, c.name, c.packing, c.unit, c.quantity, c.unitPrice, c.amount, u"备注"_s};
}

}  // namespace

NoteDetailForm::NoteDetailForm(AppContext& context, NoteKind kind, const QString& number, QWidget* parent)
    : GridForm(context, NoteTypeOf(kind).detailView, QString::fromUtf8(viewOf(kind).title), QSize(760, 520),
               lineColumnsOf(NoteTypeOf(kind)), parent),
      kind_(kind),
      number_(number)
{
    // No title-bar buttons: the way out is 退出.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    const DetailView& view = viewOf(kind);
    const NoteType& type = NoteTypeOf(kind);
    setHeading(QString::fromUtf8(view.title));
    setHint(u"按打印打印本单，按退出关闭。"_s);

    // A failed read is reported but does not stop the window: header_ stays empty, the values are
    // blank, and both the line loading and printing test for that.
    auto header = ReadNoteHeader(context.db(), type, number);
    if (!header)
        context.messages().failure(header.status());
    else
        header_ = *header;

    auto* title = new QLabel(QString::fromUtf8(view.title), body());
    title->setObjectName(u"title"_s);
    QFont font(u"华文中宋"_s);
    font.setPointSize(20);
    font.setUnderline(true);
    title->setFont(font);
    title->setAlignment(Qt::AlignCenter);
    auto* pairs = new QGridLayout;
    // Puts pair i on row i / perLine, its caption in an even grid column and its value in the odd
    // one after it. With two per line, i = 3 lands on row 1 in columns 2 and 3.
    const auto place = [&](QGridLayout* grid, const std::vector<Pair>& list, int perLine) {
        int i = 0;
        for (const Pair& p : list) {
            const QString label = QString::fromUtf8(p.label);
            auto* name = new QLabel(label, body());
            auto* value = new QLabel(display(header_.value(QString::fromUtf8(p.column))), body());
            QFont underlined = value->font();
            underlined.setUnderline(true);
            value->setFont(underlined);
            // A long value wraps in its own column instead of running into the next caption.
            value->setWordWrap(true);
            // Ignored takes the text's own width out of the layout, so the stretch below shares
            // the room among the value columns while the captions, without stretch, keep their
            // natural width.
            value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            grid->setColumnStretch((i % perLine) * 2 + 1, 1);
            value->setObjectName(label);
            // Keyed by caption, so two pairs with the same caption in one view would overwrite
            // each other here.
            shown_.insert(label, value->text());
            grid->addWidget(name, i / perLine, (i % perLine) * 2);
            grid->addWidget(value, i / perLine, (i % perLine) * 2 + 1);
            ++i;
        }
    };
    place(pairs, view.header, 2);
    bodyLayout()->insertWidget(0, title);
    bodyLayout()->insertLayout(1, pairs);
    auto* signatures = new QGridLayout;
    place(signatures, view.signatures, 3);
    // Inserted at count - 1, which puts the signatures just before the item that is last at this
    // moment. The title and the header pairs are already counted.
    bodyLayout()->insertLayout(bodyLayout()->count() - 1, signatures);

    const LineColumns& c = type.lineColumns;
    showColumn(c.item, c.item, 80);
    showColumn(c.name, c.name, 170);
    showColumn(c.packing, u"规格"_s, 90);
    showColumn(c.unit, u"单位"_s, 50);
    showColumn(c.quantity, QString::fromUtf8(view.quantityTitle), 80, u"##0.000"_s);
    showColumn(c.unitPrice, u"单价"_s, 90, QString::fromUtf8(view.priceFormat));
    showColumn(c.amount, u"金额合计"_s, 90, u"##0.00"_s);
    if (view.remarkColumn)
        showColumn(u"备注"_s, u"备注"_s, 120);
    hideOtherColumns();
    const bool outsourcingIssue = kind == NoteKind::OutsourcingIssue;
    grid()->setFooterText(0, QString::fromUtf8(view.footerText));
    // The outsourcing issue takes its sum patterns from here, not from its view: 12345.5 reads
    // 12,345.500 instead of 12345.500. Changing the patterns in wwOut has no effect on these two
    // sums.
    grid()->setFooterSum(4, outsourcingIssue ? u"#,##0.000"_s : QString::fromUtf8(view.quantitySum));
    grid()->setFooterSum(6, outsourcingIssue ? u"#,##0.00"_s : QString::fromUtf8(view.amountSum));
    if (!header_.isEmpty())
        if (Status s = model()->load(context.db(), NoteLinesQuery(type, number)); !s)
            context.messages().failure(s);

    BitBtn1 = addButton(u"BitBtn1"_s, u"打印"_s);
    BitBtn2 = addButton(u"BitBtn2"_s, u"退出"_s);
    connect(BitBtn1, &QPushButton::clicked, this, &NoteDetailForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    CentreWindow(*this);
}

// The label must match the displayed caption exactly, colon included; the stock-take signatures
// end in a full-width colon. An unknown label gives an empty string.
QString NoteDetailForm::shown(const QString& label) const { return shown_.value(label); }

// The note as stored: its number and its stored total; a note that no
// longer exists prints nothing.
void NoteDetailForm::BitBtn1Click()
{
    if (header_.isEmpty())
        return;
    const NoteType& type = NoteTypeOf(kind_);
    // The total is the header value read when the window was built, not the footer sum of the
    // lines.
    OpenNotePrintPreview(context(), type.layout, number_, header_.value(type.totalColumn).toDouble(), this);
}

void OpenNoteDetail(AppContext& context, NoteKind kind, const QString& number, QWidget* owner)
{
    // The dialog is a local object and is destroyed once exec returns, so nothing may keep a
    // pointer to it.
    NoteDetailForm view(context, kind, number, owner);
    context.opener().exec(view);
}

}  // namespace kestrova
