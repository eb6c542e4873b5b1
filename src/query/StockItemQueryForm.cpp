/*
 * Searches the stock rows by four criteria, shows them in a grid that fetches its rows in parts,
 * sorts them by a clicked title, prints and exports them; a small picker supplies the category.
 * Every search goes through run(), which reads the edits, chooses the order and keeps both.
 * Printing works from that kept pair and export from the grid's own model, so neither looks at the
 * edits again. An event filter empties criteria that do not go with the one clicked. The order of
 * kColumns ties together model, titles, footer sums and sorting.
 */
#include "query/StockItemQueryForm.h"

#include "master/MasterLists.h"
#include "print/StockListLayout.h"
#include "preview/ReportPreviewWindow.h"
#include "stock/ui/WarehousePicker.h"
#include "stock/StockLists.h"
#include "store/Database.h"
#include "lists/QueryModel.h"
#include "ui/AppContext.h"
#include "ui/ListParts.h"
#include "ui/MessageService.h"
#include "ui/QueryFooter.h"
#include "ui/SpreadsheetExport.h"
#include "ui/WindowOpener.h"
#include "ui/widgets/FooterGrid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

// Ends in 自动编号, as do the orders built in titleClicked, to settle the order of rows that are equal
// in the columns before it.
const QString kDefaultOrder = u"物品编号, 仓库, 自动编号"_s;

// column is the name used in the model and the sort order, title only what the header shows: 物品型号
// appears as 物品规格.
struct Column {
    const char* column;
    const char* title;
    int width;
    const char* format;
    bool sum;
    bool sortable;
};

// Positions matter: run() puts its footer sums under 4 and 6, and titleClicked uses the clicked
// section as an index into this table. Moving an entry means adjusting those sums.
const Column kColumns[] = {
    {"物品编号", "物品编号", 80, "", false, false},          {"物品名称", "物品名称", 160, "", false, true},
    {"物品型号", "物品规格", 90, "", false, true},           {"物品单位", "单位", 45, "", false, false},
    {"物品数量", "物品数量", 90, "#,##0.000", true, true},   {"平均成本", "平均成本", 100, "#,##0.000000", false, true},
    {"总成本", "总成本", 100, "#,##0.00", true, true},       {"仓库", "仓库", 80, "", false, false},
    {"代替品编号", "代替品编号", 90, "", false, true},
};

}  // namespace

TListProduceObjectToFindProuceForm::TListProduceObjectToFindProuceForm(AppContext& context, QWidget* parent)
    : GridForm(context, u"TListProduceObjectToFindProuceForm"_s, u"物品类别清单"_s, QSize(360, 380),
               {u"物品分类编号"_s, u"物品类别"_s, u"所在仓库"_s}, parent)
{
    setHeading(u"物品类别清单"_s);
    setStatusLabel(u"提示信息"_s);
    setHint(u"双击清单中的物品类别，系统自动选定加入。"_s);
    showColumn(u"物品分类编号"_s, u"类别编号"_s, 70);
    showColumn(u"物品类别"_s, u"物品类别"_s, 120);
    showColumn(u"所在仓库"_s, u"所在仓库"_s, 100);
    BitBtn1 = addButton(u"BitBtn1"_s, u"退出"_s);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    setPickList();
    // The mode word decides only whether the category is handed over. With any other word the
    // double-click still accepts and closes, but the caller gets no answer.
    connect(grid(), &FooterGrid::pickDoubleClicked, this, [this] {
        if (currentRow() < 0)
            return;
        if ((ModeWord == u"库存物品查询"_s || ModeWord == u"仓库资料导入"_s) && onChosen)
            onChosen(model()->text(currentRow(), u"物品类别"_s));
        accept();
    });
    if (Status s = model()->load(context.db(), CategoriesQuery()); !s)
        context.messages().failure(s);
    // Comes after the load, since there is no row to select before it.
    setCurrentRow(0);
    CentreWindow(*this);
}

TFindProducInfoForm::TFindProducInfoForm(AppContext& context, QWidget* parent)
    : ModalForm(context, u"TFindProducInfoForm"_s, u"库存物品查询"_s, QSize(860, 540), Frame::HeadingAndStatus, parent),
      order_(kDefaultOrder)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setHeading(u"库存物品查询"_s);
    setHint(u"选择相关的条件，然后按执行查询进行查询！物品名称支持模糊查询！"_s);
    auto* layout = new QVBoxLayout(body());
    auto* row = new QHBoxLayout;
    const auto edit = [&](const char* name, const QString& caption) {
        row->addWidget(new QLabel(caption, body()));
        auto* e = new TextEdit(body());
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(24);
        row->addWidget(e, 1);
        connect(e, &TextEdit::enterPressed, this, &TFindProducInfoForm::BitBtn1Click);
        e->installEventFilter(this);
        return e;
    };
    // The edits are added to the row as they are created, so 物品类别 (cxTextEdit3) stands before 企业编码
    // (cxTextEdit2).
    cxTextEdit1 = edit("cxTextEdit1", u"物品名称:"_s);
    cxTextEdit3 = edit("cxTextEdit3", u"物品类别:"_s);
    cxTextEdit2 = edit("cxTextEdit2", u"企业编码:"_s);
    cxTextEdit4 = edit("cxTextEdit4", u"仓库:"_s);
    layout->addLayout(row);

    QStringList names;
    for (const Column& c : kColumns)
        names << QString::fromUtf8(c.column);
    model_ = new QueryModel(names, this);
    model_->setSummedColumns({u"物品数量"_s, u"总成本"_s});
    DBGridEh1 = new FooterGrid(body());
    DBGridEh1->setObjectName(u"DBGridEh1"_s);
    DBGridEh1->setModel(model_);
    int i = 0;
    for (const Column& c : kColumns)
        DBGridEh1->setColumn(i++, QString::fromUtf8(c.title), c.width, QString::fromUtf8(c.format));
    DBGridEh1->setFooterText(0, u"合计"_s);
    DBGridEh1->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridEh1->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // QHeaderView emits sectionClicked only while its sections are clickable, so sorting by title
    // depends on this.
    DBGridEh1->view()->horizontalHeader()->setSectionsClickable(true);
    connect(DBGridEh1->view()->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TFindProducInfoForm::titleClicked);
    layout->addWidget(DBGridEh1, 1);

    // The button members are filled through the addresses passed here, so the connections must
    // follow.
    AddButtonRow(layout, body(), {{&BitBtn1, u"执行查询"_s}, {&BitBtn2, u"打印"_s}, {&BitBtn3, u"导出"_s}, {&BitBtn4, u"退出查询"_s}});
    connect(BitBtn1, &QPushButton::clicked, this, &TFindProducInfoForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFindProducInfoForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFindProducInfoForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
    ShowReadFailures(*model_, context, this);

    // The first press of the double-click has already gone through eventFilter and emptied
    // cxTextEdit2 by the time the picker opens.
    connect(cxTextEdit3, &TextEdit::doubleClicked, this, [this] {
        TListProduceObjectToFindProuceForm picker(this->context(), this);
        picker.ModeWord = u"库存物品查询"_s;
        picker.onChosen = [this](const QString& category) { cxTextEdit3->setText(category); };
        this->context().opener().exec(picker);
    });
    connect(cxTextEdit4, &TextEdit::doubleClicked, this, [this] {
        TListBoxToOutLibForm picker(this->context(), this);
        picker.onChosen = [this](const QString& warehouse) { cxTextEdit4->setText(warehouse); };
        this->context().opener().exec(picker);
    });
    // Needs the edits, model and grid, so it comes last. It searches with empty criteria and sets
    // the kept query and order, which gives 打印 something to print before the user has searched.
    run();
    CentreWindow(*this);
}

// A click in one criterion clears those it cannot be combined with.
bool TFindProducInfoForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        // The rules are not symmetrical. A click in the warehouse clears the name, but a click in
        // the name leaves the warehouse, so the two combine only when the warehouse is filled in
        // first. Category and warehouse go together in either order. Moving by keyboard clears
        // nothing.
        QList<TextEdit*> cleared;
        if (watched == cxTextEdit1 || watched == cxTextEdit3)
            cleared = {cxTextEdit2};
        else if (watched == cxTextEdit2)
            cleared = {cxTextEdit1, cxTextEdit3, cxTextEdit4};
        else if (watched == cxTextEdit4)
            cleared = {cxTextEdit1, cxTextEdit2};
        for (TextEdit* e : cleared)
            e->clear();
    }
    // The press is passed on, not swallowed, so the clicked edit still reacts to it.
    return ModalForm::eventFilter(watched, event);
}

void TFindProducInfoForm::run()
{
    const ListQuery query = StockItemSearch(context().db().dialect(), cxTextEdit1->text(), cxTextEdit3->text(),
                                            cxTextEdit2->text(), cxTextEdit4->text());
    // A search by code uses the default order whatever title was clicked. order_ itself is kept
    // and applies again at the next search of another kind.
    const QString order = StockItemSearchByCode(cxTextEdit2->text()) ? kDefaultOrder : order_;
    shownQuery_ = query;
    shownOrder_ = order;
    if (Status s = model_->open(context().db(), query, order); !s)
        context().messages().failure(s);
    ShowFooterSums(*DBGridEh1, *model_, {{4, u"#,##0.000"_s}, {6, u"#,##0.00"_s}}, model_->rowCount() > 0);
}

void TFindProducInfoForm::BitBtn1Click() { run(); }

// A sortable title sorts by its column, ascending and descending by turns;
// any other title goes back to the default order.
void TFindProducInfoForm::titleClicked(int column)
{
    QHeaderView* header = DBGridEh1->view()->horizontalHeader();
    // sectionClicked reports the logical index, which matches the order in which the constructor
    // set up the columns.
    const Column& c = kColumns[column];
    if (!c.sortable) {
        order_ = kDefaultOrder;
        // Forgetting the column makes the next click on any sortable title start ascending.
        sortedColumn_ = -1;
        header->setSortIndicatorShown(false);
    } else {
        // Must run before sortedColumn_ changes. The first click on 总成本 finds -1 there, not 6, and
        // sorts ascending; the second finds 6 and flips to descending; a click on another sortable
        // title starts ascending again.
        descending_ = sortedColumn_ == column ? !descending_ : false;
        sortedColumn_ = column;
        order_ = QuoteName(QString::fromUtf8(c.column)) + (descending_ ? u" DESC"_s : QString()) + u", 自动编号"_s;
        header->setSortIndicatorShown(true);
        header->setSortIndicator(column, descending_ ? Qt::DescendingOrder : Qt::AscendingOrder);
    }
    // The search reads the edits afresh, so text typed since the last one takes effect with the
    // sort click.
    run();
}

// The list of the last search, in its order, printed: the rows the grid
// shows, whatever was typed into the criteria since.
void TFindProducInfoForm::BitBtn2Click()
{
    // The layout gets the query and order, not the model, so it does not depend on how many rows
    // the grid has fetched.
    auto pages = LayOutStockList(context().db(), shownQuery_, shownOrder_, context().clock().now());
    if (!pages) {
        context().messages().failure(pages.status());
        return;
    }
    ShowReportPreview(context(), std::move(*pages), u"库存物品信息表"_s, this);
}

// Every row of the result goes to the spreadsheet, not only those scrolled to.
void TFindProducInfoForm::BitBtn3Click()
{
    // Export takes the view, so the remaining rows must be in the model first. The loop relies on
    // canFetchMore() turning false in the end.
    while (model_->canFetchMore({}))
        model_->fetchMore({});
    ExportGridToSpreadsheet(*DBGridEh1->view(), context(), u"错误，请确认已经安装EXCEL2000以上程序!"_s);
}

}  // namespace kestrova
