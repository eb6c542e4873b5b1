/*
 * Builds a statistics query from a note type, a range of days and either a warehouse and unit or a
 * summary, then shows, prints and exports the result. BitBtn1Click gathers the criteria and hands
 * statistic_ the query together with a StatisticsPrint record of them. Printing and export go
 * through statistic_ and not through the fields, so editing a field afterwards does not change the
 * heading of a printout. The event filter keeps the two kinds of criteria apart by clearing one
 * when the other gets the focus.
 */
#include "period_reports/ui/NoteStatisticsWindow.h"

#include "master/ui/UnitPicker.h"
#include "preview/ReportPreviewWindow.h"
#include "stock/ui/PhrasePicker.h"
#include "stock/ui/WarehousePicker.h"
#include "values/Clock.h"
#include "lists/QueryModel.h"
#include "ui/AppContext.h"
#include "ui/ListParts.h"
#include "ui/MessageService.h"
#include "ui/QueryFooter.h"
#include "ui/SpreadsheetExport.h"
#include "ui/WindowOpener.h"
#include "ui/widgets/FooterGrid.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

const std::span<const ListColumn> kColumns = StatisticsGridColumns();
const FooterSums kFooterSums{{4, u"###.###"_s}, {5, u"###.##"_s}};

constexpr int kStartDays = -30;
// A statistic's result is read in one statement: its totals are grouped
// over the whole period anyway, and the printout takes every row.
constexpr int kWholeResult = 1 << 30;

}  // namespace

TCountNoteForm::TCountNoteForm(AppContext& context, QWidget* parent)
    : ModalForm(context, u"TCountNoteForm"_s, u"帐单统计"_s, QSize(900, 580), Frame::HeadingAndStatus, parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setHeading(u"帐单统计"_s);
    setHint(u"选择要统计的帐单类型，然后输入仓库名称和选择日期，不输入仓库则为全部仓库。"_s);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(6, 6, 6, 6);

    auto* options = new QGroupBox(u"选项"_s, body());
    auto* types = new QHBoxLayout(options);
    int n = 1;
    for (const StatisticsType& type : StatisticsTypes()) {
        auto* radio = new QRadioButton(type.caption, options);
        // Names count from 1 but positions from 0: RadioButton1 is RadioButtons[0] and stands for
        // the first entry of StatisticsTypes(). BitBtn1Click relies on both lists having the same
        // order.
        radio->setObjectName(u"RadioButton%1"_s.arg(n++));
        types->addWidget(radio);
        RadioButtons.push_back(radio);
    }
    // Needs at least one statistics type, as front() of an empty list is undefined. Radio buttons
    // with the same parent exclude each other, so from here on one stays checked.
    RadioButtons.front()->setChecked(true);
    layout->addWidget(options);

    auto* dates = new QHBoxLayout;
    dates_ = AddDateRange(dates, body(), u"开始日期"_s, u"结束日期"_s, context.clock(), kStartDays);
    cxDateEdit1 = dates_.start;
    cxDateEdit2 = dates_.end;
    const auto textEdit = [&](QHBoxLayout* row, const QString& name, const QString& caption, int bytes) {
        TextEdit* e = AddTextEdit(row, body(), name, caption, bytes);
        e->installEventFilter(this);
        return e;
    };
    cxTextEdit1 = textEdit(dates, u"cxTextEdit1"_s, u"仓库名称"_s, 24);
    layout->addLayout(dates);
    auto* units = new QHBoxLayout;
    cxTextEdit2 = textEdit(units, u"cxTextEdit2"_s, u"单位名称"_s, 50);
    cxTextEdit3 = textEdit(units, u"cxTextEdit3"_s, u"摘要(工程项目、生产单号)"_s, 50);
    layout->addLayout(units);

    model_ = new QueryModel(ListColumnNames(kColumns), this);
    model_->setCentredColumns({u"物品单位"_s});
    // 1 << 30 is 1,073,741,824, the largest power of two a 32-bit int holds, so one batch takes in
    // the whole result.
    model_->setBatchSize(kWholeResult);
    DBGridEh1 = AddListGrid(layout, body(), model_, kColumns);

    AddButtonRow(layout, body(),
                 {{&BitBtn1, u"执行统计"_s}, {&BitBtn2, u"打印"_s}, {&BitBtn3, u"导出"_s}, {&BitBtn4, u"退出"_s}});
    connect(BitBtn1, &QPushButton::clicked, this, &TCountNoteForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TCountNoteForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TCountNoteForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
    ShowReadFailures(*model_, context, this);
    // Comes after the model and the grid because it works on both, and before any click because
    // the button handlers use statistic_ without testing that it was built.
    statistic_.emplace(context, *model_, *DBGridEh1, kFooterSums,
                       StatisticWords{u"请先按执行统计按钮，然后再按打印!"_s, u"请先按执行统计按钮，然后再导出Excel!"_s});

    // The pickers write their choice into the field and focus it.
    const auto answer = [](TextEdit* field) {
        // The returned function holds its own copy of the field pointer, so it outlives this call.
        // Its setFocus also reaches eventFilter: a warehouse chosen from the list clears the
        // summary just as clicking into the field does.
        return [field](const QString& value) {
            field->setText(value);
            field->setFocus();
        };
    };
    connect(cxTextEdit1, &TextEdit::doubleClicked, this, [this, answer] {
        TListBoxToOutLibForm picker(this->context(), this);
        picker.onChosen = answer(cxTextEdit1);
        this->context().opener().exec(picker);
    });
    connect(cxTextEdit2, &TextEdit::doubleClicked, this, [this, answer] {
        TListDeptInfoForm picker(this->context(), this);
        picker.setHeading(u"单位清单"_s);
        picker.onChosen = answer(cxTextEdit2);
        this->context().opener().exec(picker);
    });
    connect(cxTextEdit3, &TextEdit::doubleClicked, this, [this, answer] {
        TListBinessNoteForm picker(this->context(), this);
        picker.onChosen = answer(cxTextEdit3);
        this->context().opener().exec(picker);
    });
    CentreWindow(*this);
}

// Entering the warehouse or the unit clears the summary; entering the
// summary clears both: a summary is never combined with them.
bool TCountNoteForm::eventFilter(QObject* watched, QEvent* event)
{
    // Focus alone is enough, with nothing typed: tabbing into the summary empties a warehouse and
    // unit already filled in. The event is then passed on to the base class, so the field still
    // receives its focus.
    if (event->type() == QEvent::FocusIn) {
        if (watched == cxTextEdit1 || watched == cxTextEdit2) {
            cxTextEdit3->clear();
        } else if (watched == cxTextEdit3) {
            cxTextEdit1->clear();
            cxTextEdit2->clear();
        }
    }
    return ModalForm::eventFilter(watched, event);
}

// Gives the position of the checked button, which is also the index into StatisticsTypes(); 0, the
// first type, is the answer should none be checked.
int TCountNoteForm::checkedType() const
{
    for (size_t i = 0; i < RadioButtons.size(); ++i)
        if (RadioButtons[i]->isChecked())
            return static_cast<int>(i);
    return 0;
}

// 执行统计: the totals of the type and criteria; with a summary and a
// warehouse or unit together nothing runs and the last statistic stays.
void TCountNoteForm::BitBtn1Click()
{
    dates_.reset();
    const StatisticsCriteria criteria{checkedType(), cxDateEdit1->date(), cxDateEdit2->date(), cxTextEdit1->text(),
                                      cxTextEdit2->text(), cxTextEdit3->text()};
    const auto query = NoteStatisticsQuery(context().db().dialect(), criteria);
    if (!query)
        return;
    const StatisticsType& type = StatisticsTypes().at(static_cast<size_t>(criteria.type));
    // The record keeps the criteria as they were at this run. The unit is not part of it, and the
    // operator and company are filled in by BitBtn2Click.
    statistic_->run(query->rows, query->order,
                    StatisticsPrint{type.title, criteria.from, criteria.to, criteria.warehouse, criteria.summary, {}, {}});
}

// 打印: the statistic shown, under its own title, days, warehouse and summary.
void TCountNoteForm::BitBtn2Click()
{
    // The preview is named after the type of the statistic shown.
    const QString title = statistic_->shown() ? statistic_->shown()->title : QString();
    // Called even when nothing is shown and the title is empty, since statistic_ was given the
    // message for that case. The callback gets print by value, so the operator and company go into
    // this printout's copy only.
    statistic_->print(title, this, [this](QList<QVariantMap> rows, StatisticsPrint print, const QString& company) {
        print.operatorName = context().operatorName();
        print.company = company;
        return LayOutNoteStatistics(std::move(rows), print);
    });
}

// 导出: every row shown (a transfer's unit column stays empty).
void TCountNoteForm::BitBtn3Click()
{
    // No check is needed here: statistic_ also holds the message for an export before the first
    // run.
    statistic_->exportGrid();
}

}  // namespace kestrova
