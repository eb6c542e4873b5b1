/*
 * Searches outsourcing notes and totals outsourced goods over a range of days, narrowed by a
 * processor or a handler. OutsourcingSearchForm supplies the dates and the two filter fields, and
 * criteria() hands their values to the query functions. TFindWWNoteForm fills an issue page and a
 * receipt page from one search and opens or prints a note from a row. TCountWWNoteForm runs one
 * grouped query through statistic_, which also keeps the days of that run for the printout, so 统计
 * has to come before 打印.
 */
#include "outsourcing/ui/OutsourcingQueries.h"

#include "outsourcing/Processors.h"
#include "preview/NoteDetailForm.h"
#include "preview/NotePrintPreview.h"
#include "preview/ReportPreviewWindow.h"
#include "stock/ui/HandlerPicker.h"
#include "stock/NoteTypes.h"
#include "lists/QueryModel.h"
#include "ui/AppContext.h"
#include "ui/GridForm.h"
#include "ui/MessageService.h"
#include "ui/QueryFooter.h"
#include "ui/WindowOpener.h"
#include "ui/widgets/FooterGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

// The processors, read-only: a double-click answers the name and closes.
class ProcessorList : public GridForm {
public:
    ProcessorList(AppContext& context, const QString& windowClass, QWidget* parent)
        : GridForm(context, windowClass, u"委外加工单位列表"_s, QSize(600, 380),
                   {u"公司编号"_s, u"公司名称"_s, u"联系人"_s, u"加工类别"_s, u"联系电话"_s, u"公司地址"_s}, parent)
    {
        setHeading(u"委外加工单位列表"_s);
        setHint(u"双击选择列表中对应的加工单位."_s);
        // Widths are taken in step with the six columns passed to GridForm above; the two lists
        // must stay equally long.
        const int widths[] = {60, 150, 70, 90, 100, 160};
        int i = 0;
        for (const QString& c : model()->columns())
            showColumn(c, c, widths[i++]);
        auto* close = addButton(u"BitBtn1"_s, u"关闭"_s);
        connect(close, &QPushButton::clicked, this, &QDialog::reject);
        answerOnPick(u"公司名称"_s, onChosen);
        if (Status s = model()->load(context.db(), ProcessorsQuery()); !s)
            context.messages().failure(s);
        CentreWindow(*this);
    }
    PickAnswer onChosen;
};

// Positions matter: TFindWWNoteForm treats column 3 as the date and columns 4 and 5 as the summed
// ones, for this list and for kReceiptColumns alike.
const ListColumn kIssueColumns[] = {
    {"外委加工单编号", "编号", 100, ""},     {"委托公司", "委托公司", 150, ""},
    {"经办人", "经办人", 60, ""},             {"委托日期", "委托日期", 80, ""},
    {"委托数量", "委托数量", 90, "#,##0.000"}, {"金额合计", "金额合计", 90, "#,##0.00"},
    {"出库仓库", "出库仓库", 90, ""},
};
// Some headings differ from the stored names: 应收日期 is shown as 收货日期 and 实收数量 as 物品数量. Code that
// reads a row must use the stored name.
const ListColumn kReceiptColumns[] = {
    {"外委加工单编号", "编号", 100, ""},     {"委托公司", "委托公司", 150, ""},
    {"经办人", "经办人", 60, ""},             {"应收日期", "收货日期", 80, ""},
    {"实收数量", "物品数量", 90, "##0.000"},  {"金额合计", "金额合计", 90, "##0.00"},
    {"收料仓库", "收料仓库", 90, ""},
};
// The keys are column positions counted from 0: here 4 is 委托数量 and 5 is 金额合计. Moving a column in
// the list above means changing them.
const FooterSums kIssueSums{{4, u"#,##0.000"_s}, {5, u"#,##0.00"_s}};
const FooterSums kReceiptSums{{4, u"##0.000"_s}, {5, u"##0.00"_s}};
const ListColumn kStatisticsColumns[] = {
    {"物品编号", "物品编号", 80, ""},          {"委托公司", "委托公司", 140, ""},
    {"经办人", "经办人", 60, ""},              {"物品名称", "物品名称", 150, ""},
    {"出库数量", "出库数量", 90, "#,##0.000"}, {"出库金额", "出库金额", 90, "#,##0.00"},
    {"入库数量", "入库数量", 90, "#,##0.000"}, {"入库金额", "入库金额", 90, "#,##0.00"},
    {"仓库", "仓库", 80, ""},
};
// Positions 4 to 7 are the issued quantity and amount, then the received quantity and amount.
const FooterSums kStatisticsSums{{4, u"#,##0.000"_s}, {5, u"#,##0.00"_s}, {6, u"#,##0.000"_s}, {7, u"#,##0.00"_s}};
// 1,073,741,824 rows, a batch size no real statistic reaches, so the result is read in one go; the
// value still fits a 32-bit int.
constexpr int kWholeResult = 1 << 30;

}  // namespace

OutsourcingSearchForm::OutsourcingSearchForm(AppContext& context, const QString& windowClass, const QString& title,
                                             int startDays, const QString& processorList, const QString& handlerList,
                                             QWidget* parent)
    : ModalForm(context, windowClass, title, QSize(860, 540), Frame::HeadingAndStatus, parent),
      processorList_(processorList),
      handlerList_(handlerList)
{
    // With CustomizeWindowHint the title bar shows only what is asked for, here the title without
    // a close button. The derived windows therefore wire their 退出 button to reject.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setHeading(title);
    layout_ = new QVBoxLayout(body());
    auto* row = new QHBoxLayout;
    dates_ = AddDateRange(row, body(), u"开始日期"_s, u"结束日期"_s, context.clock(), startDays);
    cxDateEdit1 = dates_.start;
    cxDateEdit2 = dates_.end;
    // Each call adds a caption and its field to the same row as the dates. The limit counts bytes,
    // so Chinese text reaches it with fewer characters than ASCII text does.
    const auto edit = [&](const QString& name, const QString& caption, int bytes) {
        row->addWidget(new QLabel(caption, body()));
        auto* e = new TextEdit(body());
        e->setObjectName(name);
        e->setMaxBytes(bytes);
        row->addWidget(e, 1);
        return e;
    };
    cxTextEdit1 = edit(u"cxTextEdit1"_s, u"委托公司"_s, 50);
    cxTextEdit2 = edit(u"cxTextEdit2"_s, u"经办人"_s, 8);
    layout_->addLayout(row);
    connect(cxTextEdit1, &TextEdit::doubleClicked, this, &OutsourcingSearchForm::pickProcessor);
    connect(cxTextEdit1, &TextEdit::f1Pressed, this, &OutsourcingSearchForm::pickProcessor);
    connect(cxTextEdit2, &TextEdit::doubleClicked, this, &OutsourcingSearchForm::pickHandler);
    connect(cxTextEdit2, &TextEdit::f1Pressed, this, &OutsourcingSearchForm::pickHandler);
}

void OutsourcingSearchForm::pickProcessor()
{
    // Cleared before the list opens, so the handler stays empty even when the list is closed
    // without a choice. Typing can still fill both fields, which is why the query functions test
    // bothGiven().
    cxTextEdit2->clear();
    ProcessorList list(context(), processorList_, this);
    list.onChosen = [this](const QString& name) {
        cxTextEdit1->setText(name);
        // Optional: TCountWWNoteForm points this at its 统计 button, so a picked processor can be
        // run straight away; TFindWWNoteForm does not set it.
        if (afterProcessor)
            afterProcessor->setFocus();
    };
    context().opener().exec(list);
}

void OutsourcingSearchForm::pickHandler()
{
    // The mirror of pickProcessor: opening the handler list drops the processor, whether or not a
    // handler is then chosen.
    cxTextEdit1->clear();
    TListWordToFindInLibForm list(context(), handlerList_, this);
    list.onChosen = [this](const QString& name) { cxTextEdit2->setText(name); };
    context().opener().exec(list);
}

OutsourcingCriteria OutsourcingSearchForm::criteria()
{
    dates_.reset();
    // The order must be that of the OutsourcingCriteria members, processor before handler. Both
    // are strings, so swapping them would compile and filter the wrong columns. The text goes in
    // untrimmed; the query functions trim it.
    return {cxDateEdit1->date(), cxDateEdit2->date(), cxTextEdit1->text(), cxTextEdit2->text()};
}

TFindWWNoteForm::TFindWWNoteForm(AppContext& context, QWidget* parent)
    : OutsourcingSearchForm(context, u"TFindWWNoteForm"_s, u"委外加工单查询"_s, -3, u"TListWWUnitToFindWWNoteForm"_s,
                            u"TListWorkerToFindWWNoteForm"_s, parent)
{
    setHint(u"选择不同的时间段，并选择相关的条件，然后按执行查询进行查询！"_s);
    PageControl1 = new QTabWidget(body());
    PageControl1->setObjectName(u"PageControl1"_s);
    // `model` is a reference to the member pointer, so the calls below set issues_ and receipts_
    // as well as returning the grid. The window is the parent of both models and deletes them.
    const auto page = [&](const QString& caption, QueryModel*& model, std::span<const ListColumn> columns) {
        auto* tab = new QWidget(PageControl1);
        auto* box = new QVBoxLayout(tab);
        model = new QueryModel(ListColumnNames(columns), this);
        model->setSummedColumns({QString::fromUtf8(columns[4].column), QString::fromUtf8(columns[5].column)});
        model->setDateColumns({QString::fromUtf8(columns[3].column)});
        FooterGrid* grid = AddListGrid(box, tab, model, columns);
        grid->setFooterText(0, u"总 计"_s);
        PageControl1->addTab(tab, caption);
        ShowReadFailures(*model, this->context(), this);
        return grid;
    };
    DBGridEh1 = page(u"委处加工出库单"_s, issues_, kIssueColumns);
    DBGridEh2 = page(u"委外加工入库单"_s, receipts_, kReceiptColumns);
    DBGridEh2->setObjectName(u"DBGridEh2"_s);
    searchLayout()->addWidget(PageControl1, 1);
    // The button pointers are filled through their addresses here, so the connections have to come
    // after this call.
    AddButtonRow(searchLayout(), body(),
                 {{&BitBtn1, u"查询"_s}, {&BitBtn2, u"打印出库单"_s}, {&BitBtn3, u"打印入库单"_s}, {&BitBtn4, u"退出"_s}});
    connect(BitBtn1, &QPushButton::clicked, this, &TFindWWNoteForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, [this] { print(DBGridEh1, issues_, true); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { print(DBGridEh2, receipts_, false); });
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
    // The row supplies just the note's number; the detail window is opened by that number and the
    // kind of note.
    connect(DBGridEh1, &FooterGrid::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            OpenNoteDetail(this->context(), NoteKind::OutsourcingIssue,
                           issues_->text(index.row(), u"外委加工单编号"_s), this);
    });
    connect(DBGridEh2, &FooterGrid::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            OpenNoteDetail(this->context(), NoteKind::OutsourcingReceipt,
                           receipts_->text(index.row(), u"外委加工单编号"_s), this);
    });
    CentreWindow(*this);
}

// 查询: both pages at once; a processor and a handler together run nothing.
void TFindWWNoteForm::BitBtn1Click()
{
    const OutsourcingCriteria c = criteria();
    const auto issues = OutsourcingIssuesQuery(context().db().dialect(), c);
    const auto receipts = OutsourcingReceiptsQuery(context().db().dialect(), c);
    // Both queries come from the same criteria, so they are empty together. Returning here leaves
    // the pages showing the previous search.
    if (!issues || !receipts)
        return;
    // A failure on one page is reported and does not keep the other from being read.
    if (Status s = issues_->open(context().db(), issues->rows, issues->order); !s)
        context().messages().failure(s);
    if (Status s = receipts_->open(context().db(), receipts->rows, receipts->order); !s)
        context().messages().failure(s);
    ShowFooterSums(*DBGridEh1, *issues_, kIssueSums, issues_->isOpen());
    ShowFooterSums(*DBGridEh2, *receipts_, kReceiptSums, receipts_->isOpen());
    // Makes the first row current on each page that has rows, because print() works on the current
    // row and does nothing without one.
    for (auto [grid, model] : {std::pair{DBGridEh1, issues_}, std::pair{DBGridEh2, receipts_}})
        if (model->rowCount() > 0)
            grid->view()->setCurrentIndex(model->index(0, 0));
}

// The current note of a page, with its stored total.
void TFindWWNoteForm::print(FooterGrid* grid, QueryModel* model, bool issue)
{
    const QModelIndex current = grid->view()->currentIndex();
    if (!current.isValid())
        return;
    // NoteType supplies the layout and the column names, so one function prints both kinds. The
    // total is read from the row and not added up again from the note's lines.
    const NoteType& type = NoteTypeOf(issue ? NoteKind::OutsourcingIssue : NoteKind::OutsourcingReceipt);
    OpenNotePrintPreview(context(), type.layout, model->text(current.row(), type.numberColumn),
                         model->value(current.row(), type.totalColumn).toDouble(), this);
}

TCountWWNoteForm::TCountWWNoteForm(AppContext& context, QWidget* parent)
    : OutsourcingSearchForm(context, u"TCountWWNoteForm"_s, u"委外加工统计"_s, -30, u"TListWWUnitToCountForm"_s,
                            u"TListWorkToCountWWForm"_s, parent)
{
    setHint(u"选择统计的时间段，并选择委托公司或经办人，然后按统计进行统计！"_s);
    model_ = new QueryModel(ListColumnNames(kStatisticsColumns), this);
    model_->setBatchSize(kWholeResult);
    DBGridEh1 = AddListGrid(searchLayout(), body(), model_, kStatisticsColumns);
    AddButtonRow(searchLayout(), body(), {{&BitBtn1, u"统计"_s}, {&BitBtn2, u"打印"_s}, {&BitBtn3, u"退出"_s}});
    afterProcessor = BitBtn1;
    // Takes the model and the grid, so both must exist first. The button handlers go through it,
    // so it has to be set before the window can be used.
    statistic_.emplace(context, *model_, *DBGridEh1, kStatisticsSums,
                       StatisticWords{u"请先进行统计然后再打印报表!"_s, {}, u"没有统计数据可供打印输出!"_s});
    connect(BitBtn1, &QPushButton::clicked, this, &TCountWWNoteForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TCountWWNoteForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    ShowReadFailures(*model_, context, this);
    CentreWindow(*this);
}

// 统计: one processor or one handler, or neither; both is told, not run.
void TCountWWNoteForm::BitBtn1Click()
{
    const OutsourcingCriteria c = criteria();
    const auto query = OutsourcingStatisticsQuery(context().db().dialect(), c);
    // The warning returns before run(), so a statistic already on screen stays there and can still
    // be printed.
    if (!query)
        return context().messages().warning(kOutsourcingBothGiven);
    // The days are fixed at the moment of the run: after a statistic for 1 to 31 May, changing the
    // date fields to June still prints May. Operator and company stay empty until printing.
    statistic_->run(query->rows, query->order, OutsourcingPrint{c.from, c.to, {}, {}});
}

// 打印: the statistic shown, under its own days.
void TCountWWNoteForm::BitBtn2Click()
{
    statistic_->print(u"委外加工统计表"_s, this,
                      [this](QList<QVariantMap> rows, OutsourcingPrint print, const QString& company) {
                          // `print` is the callback's own copy, so filling in the names does not
                          // alter the one it was copied from.
                          print.operatorName = context().operatorName();
                          print.company = company;
                          return LayOutOutsourcingStatistics(std::move(rows), print);
                      });
}

}  // namespace kestrova
