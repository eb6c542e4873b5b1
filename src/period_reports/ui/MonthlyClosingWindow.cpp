#include "period_reports/ui/MonthlyClosingWindow.h"

#include "preview/ReportPreviewWindow.h"
#include "period_reports/MonthlyClosingLayout.h"
#include "stock/ui/WarehousePicker.h"
#include "lists/QueryModel.h"
#include "ui/AppContext.h"
#include "ui/ListParts.h"
#include "ui/MessageService.h"
#include "ui/QueryFooter.h"
#include "ui/SpreadsheetExport.h"
#include "ui/WindowOpener.h"
#include "ui/widgets/FooterGrid.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

const std::span<const ListColumn> kColumns = ClosingGridColumns();

// The value columns, whose sums the footer shows.
const FooterSums kFooterSums{{5, u"#,##0.00"_s}, {7, u"#,##0.00"_s}, {9, u"#,##0.00"_s}, {11, u"#,##0.00"_s}};

constexpr int kStartDays = -30;

}  // namespace

TCountLibInfoForm::TCountLibInfoForm(AppContext& context, QWidget* parent)
    : ModalForm(context, u"TCountLibInfoForm"_s, u"仓库月结"_s, QSize(1000, 560), Frame::HeadingAndStatus, parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setHeading(u"仓库月结"_s);
    setHint(u"到了月结日期后，停止输入新单。选择月结时间段和仓库，然后进行数据汇总得出月结报表!"_s);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(6, 6, 6, 6);
    auto* row = new QHBoxLayout;
    const QDate today = context.clock().today();
    cxDateEdit1 = AddDateEdit(row, body(), u"cxDateEdit1"_s, u"开始时间"_s, today.addDays(kStartDays));
    cxDateEdit2 = AddDateEdit(row, body(), u"cxDateEdit2"_s, u"结束时间"_s, today);
    row->addWidget(new QLabel(u"仓库名称"_s, body()));
    cxTextEdit1 = new TextEdit(body());
    cxTextEdit1->setObjectName(u"cxTextEdit1"_s);
    cxTextEdit1->setMaxBytes(20);
    row->addWidget(cxTextEdit1, 1);
    layout->addLayout(row);

    model_ = new QueryModel(ListColumnNames(kColumns), this);
    model_->setCentredColumns({u"物品单位"_s});
    model_->setSummedColumns({u"期初库存金额"_s, u"入库金额合计"_s, u"出库金额合计"_s, u"当前总成本"_s});
    DBGridEh1 = AddListGrid(layout, body(), model_, kColumns);
    DBGridEh1->setFooterText(0, u"总计"_s);

    AddButtonRow(layout, body(), {{&BitBtn1, u"汇总数据"_s}, {&BitBtn2, u"打印报表"_s}, {&BitBtn3, u"导出"_s}, {&BitBtn4, u"退出"_s}});
    connect(BitBtn1, &QPushButton::clicked, this, &TCountLibInfoForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TCountLibInfoForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TCountLibInfoForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
    ShowReadFailures(*model_, context, this);
    BitBtn1->installEventFilter(this);

    // An emptied date goes back to its default when left; left for
    // 汇总数据, that press does nothing else.
    for (DateEdit* e : {cxDateEdit1, cxDateEdit2})
        OnLeave(e, [this, e] {
            if (resetWhenEmpty(e) && QApplication::focusWidget() == BitBtn1)
                dateResetOnPress_ = true;
        });
    connect(cxTextEdit1, &TextEdit::doubleClicked, this, &TCountLibInfoForm::openWarehouses);

    // Every warehouse over the default period; only rows holding a quantity
    // or moved in it.
    opening_ = {cxDateEdit1->date(), cxDateEdit2->date(), QString(), true};
    summarise(opening_);
    CentreWindow(*this);
}

bool TCountLibInfoForm::resetWhenEmpty(DateEdit* edit)
{
    if (!edit->text().trimmed().isEmpty())
        return false;
    const QDate today = context().clock().today();
    edit->setDate(edit == cxDateEdit1 ? today.addDays(kStartDays) : today);
    return true;
}

bool TCountLibInfoForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == BitBtn1 && event->type() == QEvent::FocusOut)
        dateResetOnPress_ = false;
    return ModalForm::eventFilter(watched, event);
}

// The summary is kept with the criteria it was made for: they head its printout.
void TCountLibInfoForm::summarise(const ClosingCriteria& criteria)
{
    shown_.reset();
    if (RunWithSums(context(), *model_, *DBGridEh1, kFooterSums, MonthlyClosingQuery(context().db().dialect(), criteria), kClosingOrder))
        shown_ = criteria;
}

// 汇总数据: both dates given, the warehouse trimmed (empty: every warehouse).
void TCountLibInfoForm::BitBtn1Click()
{
    if (dateResetOnPress_) {
        dateResetOnPress_ = false;
        return;
    }
    const bool startEmpty = resetWhenEmpty(cxDateEdit1);
    const bool endEmpty = resetWhenEmpty(cxDateEdit2);
    if (startEmpty || endEmpty)
        return;
    summarise({cxDateEdit1->date(), cxDateEdit2->date(), cxTextEdit1->text().trimmed(), false});
}

// 打印报表: the summary shown, under the period and warehouse it was made for.
void TCountLibInfoForm::BitBtn2Click()
{
    if (!shown_) {
        // The opening summary could not be read then: it is tried again.
        summarise(opening_);
        if (!shown_)
            return;
    }
    PreviewShownRows(context(), *model_, u"仓库月结表"_s, this, [this](QList<QVariantMap> rows, const QString& company) {
        return LayOutMonthlyClosing(rows, {*shown_, context().operatorName(), company, context().clock().today()});
    });
}

// 导出: every row of the summary shown.
void TCountLibInfoForm::BitBtn3Click()
{
    if (!model_->isOpen())
        return context().messages().warning(u"请先进行数据汇总再导出Excel电子表格!"_s);
    while (model_->canFetchMore({}))
        model_->fetchMore({});
    ExportGridToSpreadsheet(*DBGridEh1->view(), context());
}

void TCountLibInfoForm::openWarehouses()
{
    TListBoxToOutLibForm picker(context(), this);
    picker.onChosen = [this](const QString& warehouse) {
        cxTextEdit1->setText(warehouse);
        cxTextEdit1->setFocus();
    };
    context().opener().exec(picker);
}

}  // namespace kestrova
