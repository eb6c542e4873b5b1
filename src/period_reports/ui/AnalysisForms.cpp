/*
 * Implements the analysis windows over the journal and the stock. JournalAnalysisForm builds a
 * whole window from a Description: dates, an optional criterion, a grid and, if a chart title is
 * given, a chart on a second tab; the derived forms supply the description and, where there is a
 * criterion, a pick() that fills it from a list. The summary button runs the query into one
 * QueryModel, which grid, footer sums and chart share. TAnsyToLibInfoForm stands apart: choosing a
 * warehouse loads its categories, and choosing a category reloads the model behind the chart.
 */
#include "period_reports/ui/AnalysisForms.h"

#include "master/MasterLists.h"
#include "stock/ui/HandlerPicker.h"
#include "values/Clock.h"
#include "store/Database.h"
#include "lists/QueryModel.h"
#include "ui/AppContext.h"
#include "ui/ListParts.h"
#include "ui/MessageService.h"
#include "ui/QueryFooter.h"
#include "ui/RecordModel.h"
#include "ui/WindowOpener.h"
#include "ui/chart/BarChart.h"
#include "ui/widgets/FooterGrid.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

constexpr int kStartDays = -30;
// A summary is read in one statement: it is grouped over the whole period
// anyway, and its chart draws every row.
constexpr int kWholeResult = 1 << 30;

const QString kUnitHint = u"双击清单中的部门，系统将会自动加入！"_s;

// A unit picker of the analyses: the columns by name, 单位名称 wider, 类别 under its title.
PickListWindow unitsList(const QString& windowClass, const QString& title, const ListQuery& units,
                         const QStringList& columns, const QString& kindTitle)
{
    // The loader captures `units` by value because it runs after this function has returned, when
    // the reference parameter may no longer be valid. It ignores its last argument and reads the
    // same list each time.
    PickListWindow d{.windowClass = windowClass,
                     .title = title,
                     .hint = kUnitHint,
                     .client = QSize(640, 400),
                     .answer = u"单位名称"_s,
                     .frozen = 2,
                     .close = u"关闭"_s,
                     .rows = [units](Database& db, RecordModel& rows, const QString&) { return rows.load(db, units); }};
    // The column 类别 keeps its name for the data and only its title changes: the unit list shows it
    // as 单位类别, the supplier list as 类别.
    for (const QString& column : columns)
        d.columns.push_back({column, column == u"类别"_s ? kindTitle : column, column == u"单位名称"_s ? 150 : 80});
    return d;
}

}  // namespace

TListDelpemToAnsyForm::TListDelpemToAnsyForm(AppContext& context, QWidget* parent)
    : PickList(context,
               unitsList(u"TListDelpemToAnsyForm"_s, u"部门清单"_s, AnalysisUnitsQuery(),
                         {u"单位编号"_s, u"单位名称"_s, u"简称"_s, u"联系人"_s, u"单位电话"_s, u"类别"_s,
                          u"单位地址"_s, u"单位传真"_s, u"单位帐号"_s, u"公司备注说明"_s},
                         u"单位类别"_s),
               parent)
{
}

TListDelpementToAnsyProviderForm::TListDelpementToAnsyProviderForm(AppContext& context, QWidget* parent)
    : PickList(context,
               unitsList(u"TListDelpementToAnsyProviderForm"_s, u"供销商清单"_s, AnalysisSuppliersQuery(),
                         {u"单位编号"_s, u"单位名称"_s, u"联系人"_s, u"单位电话"_s, u"单位传真"_s, u"单位地址"_s,
                          u"单位帐号"_s, u"类别"_s},
                         u"类别"_s),
               parent)
{
}

// The order of the steps matters: the model must exist before the grid and the chart are attached
// to it, and the tab page before the grid is placed in it.
JournalAnalysisForm::JournalAnalysisForm(AppContext& context, const Description& description, QWidget* parent)
    : ModalForm(context, description.objectName, description.heading, description.size, Frame::HeadingOnly, parent),
      description_(description)
{
    // CustomizeWindowHint switches off the default title bar buttons and only the title is asked
    // for again, so the window offers 退出 for leaving.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setHeading(description.heading);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(6, 6, 6, 6);
    auto* row = new QHBoxLayout;
    dates_ = AddDateRange(row, body(), u"开始日期"_s, u"结束日期"_s, context.clock(), kStartDays);
    cxDateEdit1 = dates_.start;
    cxDateEdit2 = dates_.end;
    // The criterion field exists only if the description has a caption for it. Code shared by all
    // the forms therefore has to test cxTextEdit1 before using it.
    if (!description.criterionCaption.isEmpty()) {
        row->addWidget(new QLabel(description.criterionCaption, body()));
        cxTextEdit1 = new TextEdit(body());
        cxTextEdit1->setObjectName(u"cxTextEdit1"_s);
        cxTextEdit1->setMaxBytes(50);
        row->addWidget(cxTextEdit1, 1);
    } else {
        // The stretch takes the place of the missing field and keeps the dates at the left.
        row->addStretch(1);
    }
    layout->addLayout(row);

    QStringList names;
    std::vector<ListColumn> columns;
    // Names and grid columns are filled in step, so one index means the same column in the
    // description, the model, the grid and the footer sums.
    for (const Column& c : description.columns) {
        names << QString::fromUtf8(c.column);
        columns.push_back({c.column, c.title, c.width, c.format});
    }
    model_ = new QueryModel(names, this);
    model_->setBatchSize(kWholeResult);
    // By default the grid goes straight into the body. With a chart, parent and layout are
    // redirected to the first tab page, so the call that adds the grid serves both cases.
    QWidget* gridParent = body();
    QVBoxLayout* gridLayout = layout;
    if (!description.chartTitle.isEmpty()) {
        PageControl1 = new QTabWidget(body());
        PageControl1->setObjectName(u"PageControl1"_s);
        auto* table = new QWidget(PageControl1);
        gridLayout = new QVBoxLayout(table);
        gridLayout->setContentsMargins(0, 0, 0, 0);
        gridParent = table;
        PageControl1->addTab(table, u"分析数据表"_s);
        layout->addWidget(PageControl1, 1);
    }
    DBGridEh1 = AddListGrid(gridLayout, gridParent, model_, columns);
    // The label can take the first column's footer because each description here starts with a
    // text column that has no sum.
    DBGridEh1->setFooterText(0, u"总计"_s);
    if (PageControl1) {
        // The chart's columns are looked up by name because their positions depend on the leading
        // columns: name, received and issued quantity are 2, 3 and 5 in the unit analysis but 1, 2
        // and 4 in the item analysis. A description with a chart title must contain all three,
        // since indexOf() gives −1 for a missing one.
        Chart1 = new BarChart(PageControl1);
        Chart1->setObjectName(u"Chart1"_s);
        Chart1->setTitle(description.chartTitle);
        // Series 1: 入库数量合计 under the item's name; series 2: 出库数量合计.
        Chart1->bind(model_, static_cast<int>(names.indexOf(u"物品名称"_s)),
                     {{static_cast<int>(names.indexOf(u"入库数量合计"_s)), u"#,###.###"_s},
                      {static_cast<int>(names.indexOf(u"出库数量合计"_s)), u"#,###.###"_s}});
        PageControl1->addTab(Chart1, u"分析数据图"_s);
    }
    AddButtonRow(layout, body(), {{&BitBtn1, description.summaryCaption}, {&BitBtn2, u"退出"_s}});
    connect(BitBtn1, &QPushButton::clicked, this, &JournalAnalysisForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    ShowReadFailures(*model_, context, this);
    // pick() runs from a later event, when the derived form is fully built, so the derived version
    // is called; a direct call from this constructor would not reach it.
    if (cxTextEdit1) {
        connect(cxTextEdit1, &TextEdit::doubleClicked, this, [this] { pick(); });
        connect(cxTextEdit1, &TextEdit::f1Pressed, this, [this] { pick(); });
    }
    CentreWindow(*this);
}

// The summary: the totals of the days, narrowed by the criterion when it
// is not blank; the grid, its footer and the chart show the result.
void JournalAnalysisForm::BitBtn1Click()
{
    dates_.reset();
    Database& db = context().db();
    // A form without a criterion field passes an empty text, which does not narrow the summary.
    const AnalysisQuery query = JournalAnalysisQuery(db.dialect(), description_.analysis, cxDateEdit1->date(),
                                                     cxDateEdit2->date(), cxTextEdit1 ? cxTextEdit1->text() : QString());
    // A failure is reported but does not end the method: the footer is still brought in line with
    // the model, whose isOpen() is passed on for that purpose.
    if (Status s = model_->open(db, query.rows, query.order); !s)
        context().messages().failure(s);
    FooterSums sums;
    // The loop position is the column's index in the model. A null footer pattern means no sum, so
    // for the item analysis, with two leading text columns, the sums are at 2 to 5.
    for (size_t c = 0; c < description_.columns.size(); ++c)
        if (const char* footer = description_.columns[c].footer)
            sums.emplace_back(static_cast<int>(c), QString::fromUtf8(footer));
    ShowFooterSums(*DBGridEh1, *model_, sums, model_->isOpen());
}

// Appends the four totals to a form's own leading columns, with the same pattern for cells and
// footer. It is called while the arguments of the base constructor are being made, so it must not
// depend on any state of the form.
std::vector<JournalAnalysisForm::Column> JournalAnalysisForm::withTotals(std::vector<Column> leading)
{
    const char* const quantity = "#,##0.000";
    const char* const amount = "#,##0.00";
    leading.insert(leading.end(), {{"入库数量合计", "入库数量合计", 105, quantity, quantity},
                                   {"入库金额合计", "入库金额合计", 105, amount, amount},
                                   {"出库数量合计", "出库数量合计", 105, quantity, quantity},
                                   {"出库金额合计", "出库金额合计", 105, amount, amount}});
    return leading;
}

// The chart title given here is what puts the grid and chart on tabs. The column is called 部门 in
// the result, although the criterion is captioned 部门名称.
TAnsyToDelpementForm::TAnsyToDelpementForm(AppContext& context, QWidget* parent)
    : JournalAnalysisForm(context,
                          {u"TAnsyToDelpementForm"_s,
                           u"部门数据分析"_s,
                           JournalAnalysis::ByUnit,
                           u"汇总数据"_s,
                           u"部门名称"_s,
                           u"部门出入库数据分析"_s,
                           withTotals({{"部门", "部门", 150, "", nullptr},
                                       {"物品编号", "物品编号", 80, "", nullptr},
                                       {"物品名称", "物品名称", 150, "", nullptr}}),
                           QSize(960, 600)},
                          parent)
{
}

void TAnsyToDelpementForm::pick()
{
    // The picker lives only for this call. Its callback must be set before exec(), and may use
    // `this` because the form outlives the picker.
    TListDelpemToAnsyForm picker(context(), this);
    picker.onChosen = [this](const QString& unit) { cxTextEdit1->setText(unit); };
    context().opener().exec(picker);
}

// The empty chart title means no tabs and no chart: the grid fills the window directly.
TAnsyToWorkerForm::TAnsyToWorkerForm(AppContext& context, QWidget* parent)
    : JournalAnalysisForm(context,
                          {u"TAnsyToWorkerForm"_s,
                           u"经办人数据统计"_s,
                           JournalAnalysis::ByHandler,
                           u"数据汇总"_s,
                           u"经办人："_s,
                           {},
                           withTotals({{"经办人", "经办人", 90, "", nullptr},
                                       {"物品编号", "物品编号", 80, "", nullptr},
                                       {"物品名称", "物品名称", 150, "", nullptr}}),
                           QSize(860, 540)},
                          parent)
{
}

void TAnsyToWorkerForm::pick()
{
    // The handler list is a window class shared with other places; the name passed here sets this
    // use of it apart.
    TListWordToFindInLibForm picker(context(), u"TListWorkerToAnsyForm"_s, this);
    // After a choice the focus moves to the summary button, so the next key press can start the
    // summary.
    picker.onChosen = [this](const QString& handler) {
        cxTextEdit1->setText(handler);
        BitBtn1->setFocus();
    };
    context().opener().exec(picker);
}

// The empty fifth value means no criterion: no text field is made and no picker is connected,
// which is why this form has no pick() of its own here.
TAnsyToProduceForm::TAnsyToProduceForm(AppContext& context, QWidget* parent)
    : JournalAnalysisForm(context,
                          {u"TAnsyToProduceForm"_s,
                           u"物品出入库数据统计"_s,
                           JournalAnalysis::ByItem,
                           u"汇总数据"_s,
                           {},
                           u"物品出入库数据分析"_s,
                           withTotals({{"物品编号", "物品编号", 80, "", nullptr},
                                       {"物品名称", "物品名称", 180, "", nullptr}}),
                           QSize(960, 600)},
                          parent)
{
}

// The columns are written out instead of using withTotals(), because widths and number patterns
// differ. The supplier comes from the result column 部门 and only its title says 供应商名称. The
// connection in the body may use cxTextEdit1 untested, since the caption given here makes the base
// create it.
TAnsyToPrivoForm::TAnsyToPrivoForm(AppContext& context, QWidget* parent)
    : JournalAnalysisForm(context,
                          {u"TAnsyToPrivoForm"_s,
                           u"供销商数据统计"_s,
                           JournalAnalysis::BySupplier,
                           u"数据汇总"_s,
                           u"供销商："_s,
                           {},
                           {{"部门", "供应商名称", 150, "", nullptr},
                            {"物品编号", "物品编号", 80, "", nullptr},
                            {"物品名称", "物品名称", 150, "", nullptr},
                            {"入库数量合计", "入库数量合计", 100, "##0.000", "###.000"},
                            {"入库金额合计", "入库金额合计", 100, "##0.00", "##0.00"},
                            {"出库数量合计", "出库数量合计", 100, "##0.000", ""},
                            {"出库金额合计", "出库金额合计", 100, "##0.00", "###.00"}},
                           QSize(860, 540)},
                          parent)
{
    // Enter in 供销商 goes on to 数据汇总.
    connect(cxTextEdit1, &TextEdit::enterPressed, this, [this] { BitBtn1->setFocus(); });
}

void TAnsyToPrivoForm::pick()
{
    // Works like the handler's picker, with the supplier list: the name goes into the field and
    // the focus to the summary button.
    TListDelpementToAnsyProviderForm picker(context(), this);
    picker.onChosen = [this](const QString& supplier) {
        cxTextEdit1->setText(supplier);
        BitBtn1->setFocus();
    };
    context().opener().exec(picker);
}

// Warehouses and categories are two one-column lists on the left and the chart takes the rest.
// Both lists are RecordModels loaded whole; the chart draws from the QueryModel stock_, so opening
// that model again is all it takes to change the picture.
TAnsyToLibInfoForm::TAnsyToLibInfoForm(AppContext& context, QWidget* parent)
    : ModalForm(context, u"TAnsyToLibInfoForm"_s, u"库存分析"_s, QSize(980, 600), Frame::HeadingAndStatus, parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setHeading(u"库存物品数量分析"_s);
    setHint(u"选择仓库,然后不同物品类别,将会得到不同类别的分析图"_s);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(6, 6, 6, 6);
    auto* row = new QHBoxLayout;
    auto* lists = new QVBoxLayout;
    // Makes one read-only list in which a single whole row can be selected, and adds it to the
    // left column. It captures the local layout pointers by reference, so it can be used only
    // within this constructor.
    const auto pickGrid = [&](const QString& name, RecordModel* model, const QString& column) {
        auto* grid = new FooterGrid(body());
        grid->setObjectName(name);
        grid->setModel(model);
        grid->setColumn(0, column, 130);
        grid->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->view()->setSelectionMode(QAbstractItemView::SingleSelection);
        grid->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setFixedWidth(170);
        lists->addWidget(grid, 1);
        return grid;
    };
    warehouses_ = new RecordModel({u"仓库名称"_s}, this);
    categories_ = new RecordModel({u"物品类别"_s}, this);
    DBGrid1 = pickGrid(u"DBGrid1"_s, warehouses_, u"仓库名称"_s);
    DBGrid2 = pickGrid(u"DBGrid2"_s, categories_, u"物品类别"_s);
    row->addLayout(lists);
    // The order of these names counts: the chart is bound by position, with 1 (物品名称) as the label
    // and 2 (物品数量) as the value.
    stock_ = new QueryModel({u"物品编号"_s, u"物品名称"_s, u"物品数量"_s}, this);
    stock_->setBatchSize(kWholeResult);
    Chart1 = new BarChart(body());
    Chart1->setObjectName(u"Chart1"_s);
    Chart1->setTitle(u"库存物品数量分析图"_s);
    Chart1->bind(stock_, 1, {{2, u"#,###.###"_s}});
    row->addWidget(Chart1, 1);
    layout->addLayout(row, 1);
    AddButtonRow(layout, body(), {{&BitBtn1, u"退出"_s}});
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    ShowReadFailures(*stock_, context, this);

    // Only the warehouses are loaded at opening; the categories stay empty until a warehouse is
    // chosen. A failure is reported and the window is still built.
    if (Status s = warehouses_->load(context.db(), WarehousesQuery()); !s)
        context.messages().failure(s);
    // A press or click on a warehouse lists its categories; on a category, charts its stock.
    connect(DBGrid1->view(), &QAbstractItemView::pressed, this, &TAnsyToLibInfoForm::listCategories);
    connect(DBGrid1->view(), &QAbstractItemView::clicked, this, &TAnsyToLibInfoForm::listCategories);
    connect(DBGrid2->view(), &QAbstractItemView::pressed, this, &TAnsyToLibInfoForm::chartCategory);
    // At opening the chart shows every stock row.
    if (Status s = stock_->open(context.db(), StockAnalysisQuery(context.db().dialect()), kStockAnalysisOrder); !s)
        context.messages().failure(s);
    CentreWindow(*this);
}

void TAnsyToLibInfoForm::listCategories()
{
    // The slot ignores the index the signal carries and reads the view's current row. Without one
    // there is no warehouse name to look up, so the categories stay as they are.
    const QModelIndex current = DBGrid1->view()->currentIndex();
    if (!current.isValid())
        return;
    // Only the category list changes here; the chart keeps its last picture until a category is
    // pressed.
    if (Status s = categories_->load(context().db(), CategoriesOfWarehouseQuery(warehouses_->text(current.row(), u"仓库名称"_s)));
        !s)
        context().messages().failure(s);
}

// The stock rows of the current warehouse and category; a warehouse
// without categories leaves the chart as it is.
void TAnsyToLibInfoForm::chartCategory()
{
    // Both choices are read from the views at the time of the press, so the category is always
    // combined with the warehouse that is current then.
    const QModelIndex warehouse = DBGrid1->view()->currentIndex();
    const QModelIndex category = DBGrid2->view()->currentIndex();
    // The row count is tested besides the indexes so that no category name is read from an empty
    // list.
    if (!warehouse.isValid() || !category.isValid() || categories_->rowCount() == 0)
        return;
    Database& db = context().db();
    // Opens the same model again with both names in the query; the chart stays bound to it, so it
    // needs no new binding.
    if (Status s = stock_->open(db,
                                StockAnalysisQuery(db.dialect(), warehouses_->text(warehouse.row(), u"仓库名称"_s),
                                                   categories_->text(category.row(), u"物品类别"_s)),
                                kStockAnalysisOrder);
        !s)
        context().messages().failure(s);
}

}  // namespace kestrova
