/*
 * Searches the journal by days, item and warehouse and serves one result to the grid, the footer,
 * the printout and the export. BitBtn1Click runs the search and keeps it in shown_; printing,
 * export and the double-click refuse to work while shown_ is empty. The footer is filled by one of
 * two routes: a short result is summed before the click returns, while a long one is handed to
 * sums_, whose finished signal delivers the sums and the row total later. A new search therefore
 * stops sums_ before it touches anything else.
 */
#include "period_reports/ui/FlowLedgerWindow.h"

#include "master/ui/LedgerWarehousePicker.h"
#include "preview/NoteDetailForm.h"
#include "query/NotesByItemForm.h"
#include "preview/ReportPreviewWindow.h"
#include "sheet/Xlsx.h"
#include "stock/NoteTypes.h"
#include "values/Clock.h"
#include "lists/QueryModel.h"
#include "lists/SlicedSums.h"
#include "ui/AppContext.h"
#include "ui/ListParts.h"
#include "ui/MessageService.h"
#include "ui/SpreadsheetExport.h"
#include "ui/WindowOpener.h"
#include "ui/widgets/FooterGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

// The model's column names and the grid's columns both come from this list, and the numbers in
// kSums are positions in it, so a column moved there needs its number changed here too.
const std::span<const ListColumn> kColumns = FlowGridColumns();

// The footer's sums: 入库数量, 入库金额, 出库数量, 出库金额.
const struct {
    int column;
    // showSums looks the sum up under this text; a name missing from the hash would show as 0,
    // QHash's default for a double, and not as an error.
    const char* name;
    const char* pattern;
} kSums[] = {{7, "入库数量", "##0.000"}, {8, "入库金额", "##0.00"}, {9, "出库数量", "##0.000"}, {10, "出库金额", "##0.00"}};

constexpr int kStartDays = -30;

}  // namespace

TFlowNoteForm::TFlowNoteForm(AppContext& context, QWidget* parent)
    : ModalForm(context, u"TFlowNoteForm"_s, u"出入库流水帐"_s, QSize(1010, 600), Frame::HeadingAndStatus, parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setHeading(u"出入库流水帐"_s);
    setHint(u"双击表中记录可显示相应原始凭证单据."_s);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(6, 6, 6, 6);
    auto* row = new QHBoxLayout;
    // cxDateEdit1 and cxDateEdit2 point at the same editors as dates_, so BitBtn1Click reads them
    // only after dates_.reset().
    dates_ = AddDateRange(row, body(), u"开始时间"_s, u"结束时间"_s, context.clock(), kStartDays);
    cxDateEdit1 = dates_.start;
    cxDateEdit2 = dates_.end;
    cxTextEdit1 = AddTextEdit(row, body(), u"cxTextEdit1"_s, u"物品编号"_s, 8);
    cxTextEdit2 = AddTextEdit(row, body(), u"cxTextEdit2"_s, u"仓库"_s, 24);
    layout->addLayout(row);

    model_ = new QueryModel(ListColumnNames(kColumns), this);
    model_->setCentredColumns({u"物品单位"_s, u"经办人"_s});
    DBGridEh1 = AddListGrid(layout, body(), model_, kColumns);
    sums_ = new SlicedSums(this);

    AddButtonRow(layout, body(), {{&BitBtn1, u"汇总"_s}, {&BitBtn2, u"打印"_s}, {&BitBtn3, u"导出"_s}, {&BitBtn4, u"退出"_s}});
    connect(BitBtn1, &QPushButton::clicked, this, &TFlowNoteForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFlowNoteForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFlowNoteForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGridEh1, &FooterGrid::doubleClicked, this, &TFlowNoteForm::rowDoubleClicked);
    ShowReadFailures(*model_, context, this);
    connect(sums_, &SlicedSums::finished, this, [this](const QHash<QString, double>& sums) {
        // The slices counted the rows too: the list has all of them now.
        model_->setTotal(sums_->rows());
        showSums(sums);
    });
    // After a failure the footer stays blank, but shown_ and the rows are kept. this->context()
    // names the member function; a bare context would be the constructor's parameter, which the
    // lambda does not capture.
    connect(sums_, &SlicedSums::failed, this, [this](const Status& s) { this->context().messages().failure(s); });

    // The picker lives on the stack for the length of exec. A choice only fills the field; the
    // grid keeps the last result until 汇总 is pressed.
    connect(cxTextEdit1, &TextEdit::doubleClicked, this, [this] {
        TListProduceForm picker(this->context(), this);
        picker.ModeWord = u"出入库流水"_s;
        picker.onChosen = [this](const QString& item) { cxTextEdit1->setText(item); };
        this->context().opener().exec(picker);
    });
    connect(cxTextEdit2, &TextEdit::doubleClicked, this, [this] {
        TListLibBoxForm picker(this->context(), this);
        picker.onChosen = [this](const QString& warehouse) { cxTextEdit2->setText(warehouse); };
        this->context().opener().exec(picker);
    });
    CentreWindow(*this);
}

bool TFlowNoteForm::summing() const { return sums_->running(); }

void TFlowNoteForm::clearSums()
{
    for (const auto& s : kSums)
        DBGridEh1->clearFooter(s.column);
}

void TFlowNoteForm::showSums(const QHash<QString, double>& sums)
{
    for (const auto& s : kSums)
        DBGridEh1->setFooterValue(s.column, sums.value(QString::fromUtf8(s.name)), QString::fromUtf8(s.pattern));
}

// 汇总: the last result goes first, so a search that fails leaves nothing
// older for 打印 and 导出.
void TFlowNoteForm::BitBtn1Click()
{
    // A sum still running for the previous search would otherwise finish later and put its totals
    // under the new rows.
    sums_->stop();
    shown_.reset();
    model_->close();
    clearSums();
    dates_.reset();
    Database& db = context().db();
    auto search = SearchFlowLedger(db, {cxDateEdit1->date(), cxDateEdit2->date(), cxTextEdit1->text(), cxTextEdit2->text()});
    if (!search)
        return context().messages().failure(search.status());
    if (Status s = model_->openByKey(db, search->rows, search->key); !s)
        return context().messages().failure(s);
    model_->setCountQuery(search->countQuery);
    // Set only once the rows are open. If the counting or summing below fails, it stays set: the
    // footer is blank, yet the rows can still be printed and exported.
    shown_ = *search;
    if (search->many) {
        sums_->start(db, search->sumsQuery, u"业务流水"_s, u"自动编号"_s, FlowSummedColumns());
        return;
    }
    // Few rows: counted at once, so the list has all of them from the start.
    if (Status s = model_->countRows(); !s)
        return context().messages().failure(s);
    auto sums = model_->sums(FlowSummedColumns());
    if (!sums)
        return context().messages().failure(sums.status());
    showSums(*sums);
}

// 打印: the rows of the last 汇总, read again in its order.
void TFlowNoteForm::BitBtn2Click()
{
    if (!shown_)
        return context().messages().plain(u"请先按汇总按钮，然后再执行打印!"_s);
    auto pages = LayOutFlowLedger(context().db(), *shown_, context().clock().now());
    if (!pages) {
        if (pages.status().fromDatabase())
            return context().messages().failure(pages.status());
        return context().messages().warning(pages.status());
    }
    ShowReportPreview(context(), std::move(*pages), u"物品出入库流水帐"_s, this);
}

// 导出: every row of the last 汇总.
void TFlowNoteForm::BitBtn3Click()
{
    if (!shown_)
        return context().messages().plain(u"请先按汇总按钮，然后再导出Excel!"_s);
    // A worksheet holds so many rows; years of every item's journal may not fit.
    if (shown_->many) {
        // Only a search marked many is counted. One row above the limit is enough to decide: were
        // the limit 100, a count of 101 is refused and 100 passes.
        auto count = CountFlowRows(context().db(), *shown_, kMostSheetRows + 1);
        if (!count)
            return context().messages().failure(count.status());
        if (*count > kMostSheetRows)
            return context().messages().warning(
                u"要导出的流水帐超过%1行，电子表格放不下，请缩小时间范围或指定物品后再导出!"_s.arg(kMostSheetRows));
    }
    ExportGridToSpreadsheet(*DBGridEh1->view(), context());
}

// A row opens the note it came from, by its 单据来源; other words open nothing.
void TFlowNoteForm::rowDoubleClicked(const QModelIndex& index)
{
    if (!shown_)
        return context().messages().plain(u"请先按汇总按钮，然后再查看单据!"_s);
    // A search that found nothing still sets shown_, so an empty list has to be caught here.
    if (!index.isValid() || model_->rowCount() == 0)
        return;
    const auto kind = NoteKindOfSource(model_->text(index.row(), u"单据来源"_s));
    if (!kind)
        return;
    OpenNoteDetail(context(), *kind, model_->text(index.row(), u"单据编号"_s), this);
}

}  // namespace kestrova
