/*
 * Sums shipped delivery notes per customer, item and warehouse for a range of days and shows,
 * prints or exports the result. The constructor builds the filter fields, the query model and the
 * grid, then ties model and grid together in statistic_. 执行统计 turns the fields into a query and
 * hands it over with the days and summary for the printed heading. 打印 and 导出 work through the same
 * statistic_ and do not read the filter fields again.
 */
#include "sales/ui/DeliveredStatisticsWindow.h"

#include "preview/ReportPreviewWindow.h"
#include "sales/ui/CustomerWindows.h"
#include "sales/SalesLists.h"
#include "stock/ui/PhrasePicker.h"
#include "stock/ui/WarehousePicker.h"
#include "lists/QueryModel.h"
#include "values/StoredDate.h"
#include "ui/AppContext.h"
#include "ui/MessageService.h"
#include "ui/QueryFooter.h"
#include "ui/SpreadsheetExport.h"
#include "ui/WindowOpener.h"
#include "ui/widgets/FooterGrid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

// Each entry starts with the query's column name, then the grid title, which may differ: 物料品数量合计
// is shown as 数量合计. Positions matter as well: counting from 0, the footer sums column 6 (金额总计) and
// the constructor addresses column 1 (商品编号), so moving an entry means changing those numbers.
const ListColumn kColumns[] = {
    {"收货单位", "收货单位", 160, ""},
    {"商品编号", "商品编号", 0, ""},
    {"商品名称", "商品名称", 160, ""},
    {"商品规格", "商品规格", 90, ""},
    {"商品单位", "单位", 50, ""},
    {"物料品数量合计", "数量合计", 100, "##0.000"},
    {"金额总计", "金额总计", 100, "##0.00"},
    {"发货仓库", "发货仓库", 90, ""},
};
const FooterSums kFooterSums{{6, u"##0.00"_s}};
constexpr int kStartDays = -30;
// The statistic is read whole: the printout takes every row.
constexpr int kWholeResult = 1 << 30;

}  // namespace

TCountFaHuoNoteForm::TCountFaHuoNoteForm(AppContext& context, QWidget* parent)
    : ModalForm(context, u"TCountFaHuoNoteForm"_s, u"送货单统计"_s, QSize(900, 560), Frame::HeadingAndStatus, parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setHeading(u"送货单统计"_s);
    setHint(u"选择日期和统计条件，然后按执行统计，只统计已经发货的送货单。"_s);
    auto* layout = new QVBoxLayout(body());
    auto* options = new QGroupBox(u"选项"_s, body());
    auto* rows = new QVBoxLayout(options);
    auto* first = new QHBoxLayout;
    dates_ = AddDateRange(first, options, u"开始日期"_s, u"结束日期"_s, context.clock(), kStartDays);
    cxDateEdit1 = dates_.start;
    cxDateEdit2 = dates_.end;
    cxTextEdit1 = AddTextEdit(first, options, u"cxTextEdit1"_s, u"发货仓库:"_s, 24);
    auto* second = new QHBoxLayout;
    cxTextEdit2 = AddTextEdit(second, options, u"cxTextEdit2"_s, u"收货单位名称:"_s, 50);
    cxTextEdit3 = AddTextEdit(second, options, u"cxTextEdit3"_s, u"摘  要:"_s, 50);
    rows->addLayout(first);
    rows->addLayout(second);
    layout->addWidget(options);

    model_ = new QueryModel(ListColumnNames(kColumns), this);
    model_->setCentredColumns({u"商品单位"_s});
    // 1 << 30 is 1,073,741,824 rows, which still fits a 32-bit int.
    model_->setBatchSize(kWholeResult);
    DBGridEh1 = AddListGrid(layout, body(), model_, kColumns);
    // 商品编号 remains a column of the model but gets width 0 in the grid.
    DBGridEh1->setColumn(1, u"商品编号"_s, 0, {}, false, false);
    DBGridEh1->setFooterText(0, u"总计"_s);
    AddButtonRow(layout, body(),
                 {{&BitBtn1, u"执行统计"_s}, {&BitBtn2, u"退出"_s}, {&BitBtn3, u"打印"_s}, {&BitBtn4, u"导出"_s}});
    connect(BitBtn1, &QPushButton::clicked, this, &TCountFaHuoNoteForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this, &TCountFaHuoNoteForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TCountFaHuoNoteForm::BitBtn4Click);
    ShowReadFailures(*model_, context, this);
    // Built once the model and grid exist, as it needs both. The click handlers use statistic_
    // without checking it, so it must be filled before the constructor ends.
    statistic_.emplace(context, *model_, *DBGridEh1, kFooterSums,
                       StatisticWords{u"请先进行数据统计,再打印送货单统计表!"_s, u"请先进行数据统计,再导出Excel电子表格!"_s,
                                      {}, true});

    // These handlers run long after the constructor, so they go through this->context() and do not
    // capture the constructor's parameter of the same name.
    connect(cxTextEdit1, &TextEdit::doubleClicked, this, [this] {
        TListBoxToOutLibForm picker(this->context(), this);
        picker.onChosen = [this](const QString& name) { cxTextEdit1->setText(name); };
        this->context().opener().exec(picker);
    });
    connect(cxTextEdit2, &TextEdit::doubleClicked, this, [this] {
        PickCustomer(this->context(), this, [this](const QString& name) { cxTextEdit2->setText(name); });
    });
    connect(cxTextEdit3, &TextEdit::doubleClicked, this, [this] {
        TListBinessNoteForm picker(this->context(), this);
        picker.onChosen = [this](const QString& phrase) { cxTextEdit3->setText(phrase); };
        this->context().opener().exec(picker);
    });
    CentreWindow(*this);
}

// 执行统计: the shipped notes of the days and of every criterion filled in.
void TCountFaHuoNoteForm::BitBtn1Click()
{
    // Comes before the dates are read, so the criteria take what it leaves in the two editors.
    dates_.reset();
    // Filled by position: customer (cxTextEdit2) comes before warehouse (cxTextEdit1). Both are
    // strings, so swapping them would compile and filter the wrong columns.
    const DeliveredCriteria criteria{cxDateEdit1->date(), cxDateEdit2->date(), cxTextEdit2->text(), cxTextEdit1->text(),
                                     cxTextEdit3->text()};
    const OrderedQuery query = DeliveredStatisticsQuery(context().db().dialect(), criteria);
    // The heading values are copied at this moment. If the user runs June and then sets the
    // editors to July, the printout still says June. The company is left empty here and filled in
    // when printing.
    statistic_->run(query.rows, query.order,
                    DeliveredPrint{ShortDate(criteria.from), ShortDate(criteria.to), cxTextEdit3->text().trimmed(), {}});
}

// 打印: the statistic shown, under its own days and summary.
void TCountFaHuoNoteForm::BitBtn3Click()
{
    // The callback gets its own copies of the rows and heading, so setting the company does not
    // touch the stored ones. The date passed to the layout is the day of printing, not of the run.
    statistic_->print(u"送货单统计表"_s, this, [this](QList<QVariantMap> rows, DeliveredPrint print, const QString& company) {
        print.company = company;
        return LayOutDeliveredStatistics(std::move(rows), print, context().clock().today());
    });
}

void TCountFaHuoNoteForm::BitBtn4Click() { statistic_->exportGrid(); }

}  // namespace kestrova
