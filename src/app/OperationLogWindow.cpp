/*
 * Shows the operation log in a grid, at first whole and then narrowed by two dates and an operator
 * name. Both kinds of search go through run(), which opens the query by the log's key, counts the
 * rows and puts the cursor on the last one. The model reads rows as they come into view, so a long
 * log need not be loaded in full first. The operator can be typed or taken from a small pick list,
 * which fills in the field but does not start a search.
 */
#include "app/OperationLogWindow.h"

#include "admin/MaintenanceLists.h"
#include "store/Database.h"
#include "lists/QueryModel.h"
#include "ui/AppContext.h"
#include "ui/ListParts.h"
#include "ui/MessageService.h"
#include "ui/WindowOpener.h"
#include "ui/widgets/FooterGrid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrova {

// The description passed here sets up the whole list: rows loads the operators, and answer names
// the column that a choice hands back. The last argument of rows is not needed for this query.
TListWorkerToFindWastbookForm::TListWorkerToFindWastbookForm(AppContext& context, QWidget* parent)
    : PickList(context,
               {.windowClass = u"TListWorkerToFindWastbookForm"_s,
                .title = u"操作员列表"_s,
                .hint = u"双击选择操作员"_s,
                .client = QSize(174, 453),
                .columns = {{u"操作员"_s, u"操作员"_s, 130}},
                .answer = u"操作员"_s,
                .wholeRows = true,
                .rows = [](Database& db, RecordModel& rows, const QString&) { return rows.load(db, LoggedOperatorsQuery()); }},
               parent)
{
}

TListWasterBookForm::TListWasterBookForm(AppContext& context, QWidget* parent)
    : ModalForm(context, u"TListWasterBookForm"_s, u"操作流水查看"_s, QSize(631, 409), Frame::HeadingAndStatus, parent)
{
    setHeading(u"操作流水查看"_s);
    setHint(u"选择时间段和操作员，然后按查找进行查询！双击操作员框可选择操作员。"_s);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(6, 6, 6, 6);
    auto* row = new QHBoxLayout;
    const QDate today = context.clock().today();
    cxDateEdit1 = AddDateEdit(row, body(), u"cxDateEdit1"_s, u"开始时间"_s, today.addDays(-1));
    cxDateEdit2 = AddDateEdit(row, body(), u"cxDateEdit2"_s, u"结束时间"_s, today);
    row->addWidget(new QLabel(u"操作员"_s, body()));
    cxTextEdit1 = new TextEdit(body());
    cxTextEdit1->setObjectName(u"cxTextEdit1"_s);
    cxTextEdit1->setMaxBytes(8);
    row->addWidget(cxTextEdit1, 1);
    BitBtn1 = new QPushButton(u"查找"_s, body());
    BitBtn2 = new QPushButton(u"退出"_s, body());
    BitBtn1->setObjectName(u"BitBtn1"_s);
    BitBtn2->setObjectName(u"BitBtn2"_s);
    for (QPushButton* b : {BitBtn1, BitBtn2}) {
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    layout->addLayout(row);

    // This order fixes the column numbers 0 to 3 that setColumn() uses below, so a change here has
    // to be made there too.
    const QStringList columns{u"流水编号"_s, u"发生时间"_s, u"业务内容"_s, u"操作员"_s};
    model_ = new QueryModel(columns, this);
    DBGridEh1 = new FooterGrid(body());
    DBGridEh1->setObjectName(u"DBGridEh1"_s);
    DBGridEh1->setModel(model_);
    DBGridEh1->setColumn(0, u"流水编号"_s, 70);
    DBGridEh1->setColumn(1, u"发生时间"_s, 140);
    DBGridEh1->setColumn(2, u"业务内容"_s, 290);
    DBGridEh1->setColumn(3, u"操作员"_s, 80);
    QTableView* view = DBGridEh1->view();
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Each row one text line high.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    layout->addWidget(DBGridEh1, 1);

    // An emptied date goes back to its default when left.
    OnLeave(cxDateEdit1, [this] {
        // Written as this->context() because the constructor's parameter hides the method of that
        // name, and the lambda does not capture the parameter.
        if (cxDateEdit1->text().trimmed().isEmpty())
            cxDateEdit1->setDate(this->context().clock().today().addDays(-3));
    });
    OnLeave(cxDateEdit2, [this] {
        if (cxDateEdit2->text().trimmed().isEmpty())
            cxDateEdit2->setDate(this->context().clock().today());
    });
    connect(cxTextEdit1, &TextEdit::doubleClicked, this, &TListWasterBookForm::openOperators);
    connect(cxTextEdit1, &TextEdit::f1Pressed, this, &TListWasterBookForm::openOperators);
    connect(BitBtn1, &QPushButton::clicked, this, &TListWasterBookForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // Hooked up before the first run(), since rows are also read later, while scrolling, when
    // run() is no longer there to report a failure.
    ShowReadFailures(*model_, context, this);

    // The whole log at opening, on its newest entry.
    run(WholeOperationLogQuery(context.db().dialect()));
    CentreWindow(*this);
}

// Counting is tried only when the query has opened, so one message covers a failure of either
// step.
void TListWasterBookForm::run(const ListQuery& query)
{
    // Counted, so the last row is there to go to: it is read from the end,
    // the rows before it when they come into view.
    Status s = model_->openByKey(context().db(), query, {kOperationLogKey});
    if (s)
        s = model_->countRows();
    if (!s)
        context().messages().failure(s);
    // An empty result has no last row to go to. With 120 entries the cursor lands on index 119.
    if (model_->rowCount() > 0) {
        const QModelIndex last = model_->index(model_->rowCount() - 1, 0);
        DBGridEh1->view()->setCurrentIndex(last);
        DBGridEh1->view()->scrollTo(last);
    }
}

// 查找: every entry of the days from 开始时间 to 结束时间, of the operator when one is given.
void TListWasterBookForm::BitBtn1Click()
{
    run(OperationLogQuery(context().db().dialect(), cxDateEdit1->date(), cxDateEdit2->date(), cxTextEdit1->text()));
}

void TListWasterBookForm::openOperators()
{
    TListWorkerToFindWastbookForm picker(context(), this);
    // A choice also moves the focus to the search button, so the search can be started from the
    // keyboard right away.
    picker.onChosen = [this](const QString& name) {
        cxTextEdit1->setText(name);
        BitBtn1->setFocus();
    };
    context().opener().exec(picker);
}

}  // namespace kestrova
