/*
 * Two browsing windows of the same build: a one-column pick list on the left and the matching
 * stock rows on the right. Each constructor loads its pick list once and then connects it through
 * ListOnPick. A pick calls listWarehouse or listCategory, which takes the name from the current
 * row, builds the query and hands it to ShowStock to fill the right grid and its footer. Until the
 * first pick the right grid has no query open.
 */
#include "period_reports/ui/StockStatusForms.h"

#include "master/MasterLists.h"
#include "period_reports/StockStatus.h"
#include "store/Database.h"
#include "lists/QueryModel.h"
#include "ui/AppContext.h"
#include "ui/ListParts.h"
#include "ui/MessageService.h"
#include "ui/QueryFooter.h"
#include "ui/RecordModel.h"
#include "ui/widgets/FooterGrid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

const ListColumn kWarehouseStock[] = {
    {"物品类别", "物品类别", 80, ""},
    {"物品编号", "物品编号", 70, ""},
    {"物品名称", "物品名称", 140, ""},
    {"物品单位", "单位", 40, ""},
    {"物品数量", "物品数量", 90, "##0.000"},
    {"平均成本", "平均成本", 90, "##0.000"},
    {"总成本", "总成本", 100, "#,##0.00"},
    {"代替品编号", "企业编码", 80, ""},
};
// The numbers are positions in kWarehouseStock counted from 0: 4 is 物品数量 and 6 is 总成本. Inserting
// or moving a column there means changing them here too. 平均成本 gets no sum, as adding up averages
// gives no useful figure.
const FooterSums kWarehouseSums{{4, u"###.###"_s}, {6, u"#,##0.00"_s}};

// There is no 物品类别 column, since the pick on the left already fixes it, but there is a 仓库 column,
// as one category can lie in several warehouses.
const ListColumn kCategoryStock[] = {
    {"物品编号", "物品编号", 70, ""},
    {"物品名称", "物品名称", 130, ""},
    {"物品单位", "单位", 40, ""},
    {"物品数量", "物品数量", 90, "##0.000"},
    {"平均成本", "平均成本", 90, "##0.000"},
    {"总成本", "总成本", 100, "#,##0.00"},
    {"仓库", "仓库", 80, ""},
};
// Positions in kCategoryStock: with no category column in front, 物品数量 is 3 and 总成本 is 5, each one
// less than in the warehouse list.
const FooterSums kCategorySums{{3, u"##0.000"_s}, {5, u"#,##0.00"_s}};

// The one-column list on the left: read once, read-only.
FooterGrid* AddPickGrid(QWidget* parent, RecordModel* model, const QString& title)
{
    auto* grid = new FooterGrid(parent);
    grid->setObjectName(u"DBGrid1"_s);
    grid->setModel(model);
    grid->setColumn(0, title, 130);
    grid->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->view()->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The fixed width leaves the rest of the window to the stock grid.
    grid->setFixedWidth(170);
    return grid;
}

// The right grid lists the row picked on the left: a press or click on
// it, or moving to another row with the keys. Entering the grid, which
// makes its first row current, lists nothing yet.
template <class Form>
void ListOnPick(Form* form, FooterGrid* grid, void (Form::*list)())
{
    // One mouse click can reach `list` through more than one of these three connections, so it
    // must be harmless to run again for the same row. It therefore takes no argument and looks up
    // the current row itself.
    QObject::connect(grid->view(), &QAbstractItemView::pressed, form, list);
    QObject::connect(grid->view(), &QAbstractItemView::clicked, form, list);
    // The selection model exists only once the view has its model, and setting another model would
    // replace it and drop this connection; so call this after AddPickGrid.
    QObject::connect(grid->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, form,
                     [form, list](const QModelIndex& current, const QModelIndex& previous) {
                         // Entering the grid makes row 0 current with no valid previous index, so
                         // nothing is listed. Moving down to row 1 then has row 0 as previous, and
                         // row 1 is listed.
                         if (current.isValid() && previous.isValid())
                             (form->*list)();
                     });
}

// Opens the stock rows of `query` in the right grid with its footer sums.
void ShowStock(AppContext& context, QueryModel& model, FooterGrid& grid, const ListQuery& query,
               const FooterSums& sums)
{
    if (Status s = model.open(context.db(), query, kStockStatusOrder); !s)
        context.messages().failure(s);
    // Also reached after a failed open; isOpen() tells the footer whether there is a query to sum
    // over.
    ShowFooterSums(grid, model, sums, model.isOpen());
}

}  // namespace

TListLibForm::TListLibForm(AppContext& context, QWidget* parent)
    : ModalForm(context, u"TListLibForm"_s, u"仓库情况表"_s, QSize(900, 520), Frame::HeadingAndStatus, parent)
{
    setHeading(u"仓库情况列表"_s);
    setHint(u"选择存放物品的不同仓库，列出该仓库中所有物品的信息!"_s);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(6, 6, 6, 6);
    auto* grids = new QHBoxLayout;
    warehouses_ = new RecordModel({u"仓库名称"_s}, this);
    DBGrid1 = AddPickGrid(body(), warehouses_, u"仓库名称"_s);
    grids->addWidget(DBGrid1);
    stock_ = new QueryModel(ListColumnNames(kWarehouseStock), this);
    stock_->setCentredColumns({u"物品单位"_s});
    DBGridEh1 = AddListGrid(grids, body(), stock_, kWarehouseStock);
    layout->addLayout(grids, 1);
    AddButtonRow(layout, body(), {{&BitBtn1, u"关闭"_s}});
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    ShowReadFailures(*stock_, context, this);
    // A failed load is reported and construction goes on, so the window can still be closed in the
    // usual way.
    if (Status s = warehouses_->load(context.db(), WarehousesQuery()); !s)
        context.messages().failure(s);
    ListOnPick(this, DBGrid1, &TListLibForm::listWarehouse);
    CentreWindow(*this);
}

void TListLibForm::listWarehouse()
{
    const QModelIndex current = DBGrid1->view()->currentIndex();
    if (!current.isValid())
        return;
    // The view's row number is used directly as a row of warehouses_, which holds only while the
    // view shows the model in its own order, without sorting in between.
    ShowStock(context(), *stock_, *DBGridEh1,
              WarehouseStockQuery(context().db().dialect(), warehouses_->text(current.row(), u"仓库名称"_s)),
              kWarehouseSums);
}

TListProducInfoForm::TListProducInfoForm(AppContext& context, QWidget* parent)
    : ModalForm(context, u"TListProducInfoForm"_s, u"物品明细表"_s, QSize(900, 520), Frame::HeadingAndStatus, parent)
{
    setHeading(u"仓库物品情况列表"_s);
    setHint(u"选择物品类别中的不同类别，列出仓库中各类别的物品的信息!"_s);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(6, 6, 6, 6);
    auto* groups = new QHBoxLayout;
    auto* left = new QGroupBox(u"物品类别"_s, body());
    auto* leftLayout = new QVBoxLayout(left);
    categories_ = new RecordModel({u"物品类别"_s}, this);
    DBGrid1 = AddPickGrid(left, categories_, u"物品类别"_s);
    leftLayout->addWidget(DBGrid1);
    groups->addWidget(left);
    auto* right = new QGroupBox(u"仓库物品信息"_s, body());
    auto* rightLayout = new QVBoxLayout(right);
    stock_ = new QueryModel(ListColumnNames(kCategoryStock), this);
    stock_->setCentredColumns({u"物品单位"_s});
    DBGridEh1 = AddListGrid(rightLayout, right, stock_, kCategoryStock);
    // The stretch of 1 gives the right group the spare width; the left one stays as narrow as its
    // fixed grid.
    groups->addWidget(right, 1);
    layout->addLayout(groups, 1);
    AddButtonRow(layout, body(), {{&BitBtn1, u"退出"_s}});
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    ShowReadFailures(*stock_, context, this);
    if (Status s = categories_->load(context.db(), CategoriesQuery()); !s)
        context.messages().failure(s);
    ListOnPick(this, DBGrid1, &TListProducInfoForm::listCategory);
    CentreWindow(*this);
}

void TListProducInfoForm::listCategory()
{
    // A press or click can only list what is current, so with no current row the right grid keeps
    // its rows.
    const QModelIndex current = DBGrid1->view()->currentIndex();
    if (!current.isValid())
        return;
    ShowStock(context(), *stock_, *DBGridEh1,
              CategoryStockQuery(context().db().dialect(), categories_->text(current.row(), u"物品类别"_s)),
              kCategorySums);
}

}  // namespace kestrova
