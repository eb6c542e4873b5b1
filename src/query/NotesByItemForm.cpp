/*
 * Builds two modal windows: a picker that lists stock rows beside their categories, and a search
 * that sends one item name and a date range through six note queries, one per tab. The picker has
 * a single items model, reloaded on opening, by category and by name, so the latest load decides
 * what a double-click can pick. Its caller sets ModeWord and onChosen before running it, because
 * the mode word selects the column handed back. In the search window each tab owns its kind, grid
 * and model; a search fills them in tab order, and a double-click then opens the note whose number
 * stands in the row.
 */
#include "query/NotesByItemForm.h"

#include "master/MasterLists.h"
#include "preview/NoteDetailForm.h"
#include "stock/NoteTypes.h"
#include "stock/StockLists.h"
#include "store/Database.h"
#include "lists/QueryModel.h"
#include "ui/AppContext.h"
#include "ui/ListParts.h"
#include "ui/MessageService.h"
#include "ui/QueryFooter.h"
#include "ui/RecordModel.h"
#include "ui/WindowOpener.h"
#include "ui/widgets/FooterGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {
// Shown when a search is started without a name, and when a tab is double-clicked before its first
// successful search.
const QString kNameFirst = u"请先输入物品名称进行查询!"_s;
}

TListProduceForm::TListProduceForm(AppContext& context, QWidget* parent)
    : ModalForm(context, u"TListProduceForm"_s, u"物品清单"_s, QSize(760, 460), Frame::HeadingAndStatus, parent)
{
    setHeading(u"物品清单"_s);
    setHint(u"双击选择物品"_s);
    auto* layout = new QVBoxLayout(body());
    auto* grids = new QHBoxLayout;
    categories_ = new RecordModel({u"物品类别"_s}, this);
    DBGrid1 = new FooterGrid(body());
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setModel(categories_);
    DBGrid1->setColumn(0, u"物品类别"_s, 120);
    DBGrid1->setFixedWidth(150);
    items_ = new RecordModel({u"物品类别"_s, u"物品编号"_s, u"物品名称"_s, u"物品型号"_s, u"物品单位"_s, u"仓库"_s,
                              u"代替品编号"_s},
                             this);
    DBGridEh1 = new FooterGrid(body());
    DBGridEh1->setObjectName(u"DBGridEh1"_s);
    DBGridEh1->setModel(items_);
    // Titles meet the model's columns by position alone, so both lists must keep the same order
    // and length. Two titles differ from their column: 物品型号 is shown as 物品规格 and 代替品编号 as 企业编码.
    // Lookups through items_->text() use the model's names, not these.
    const struct {
        const char* title;
        int width;
    } columns[] = {{"物品类别", 80}, {"物品编号", 70}, {"物品名称", 160}, {"物品规格", 80},
                   {"单位", 40},     {"仓库", 70},     {"企业编码", 70}};
    int c = 0;
    for (const auto& col : columns)
        DBGridEh1->setColumn(c++, QString::fromUtf8(col.title), col.width);
    DBGridEh1->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    grids->addWidget(DBGrid1);
    grids->addWidget(DBGridEh1, 1);
    layout->addLayout(grids, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(u"物品名称"_s, body()));
    Edit1 = new TextEdit(body());
    Edit1->setObjectName(u"Edit1"_s);
    bottom->addWidget(Edit1, 1);
    BitBtn1 = new QPushButton(u"查询"_s, body());
    BitBtn1->setObjectName(u"BitBtn1"_s);
    BitBtn2 = new QPushButton(u"退出"_s, body());
    BitBtn2->setObjectName(u"BitBtn2"_s);
    for (QPushButton* b : {BitBtn1, BitBtn2}) {
        // Push buttons in a QDialog are auto-default, so Enter in the edit could also click one of
        // them. With that off, Enter reaches the search through enterPressed alone.
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    layout->addLayout(bottom);
    connect(BitBtn1, &QPushButton::clicked, this, &TListProduceForm::BitBtn1Click);
    connect(Edit1, &TextEdit::enterPressed, this, &TListProduceForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // A click on the row that is already current does not raise currentRowChanged, so clicked is
    // needed too: it brings a category back after a name search has replaced the rows.
    connect(DBGrid1->view(), &QTableView::clicked, this, &TListProduceForm::categoryChosen);
    // A view gets a new selection model when its model is set, so this connection has to come
    // after setModel. It covers moves by keyboard.
    connect(DBGrid1->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TListProduceForm::categoryChosen);
    connect(DBGridEh1, &FooterGrid::pickDoubleClicked, this, &TListProduceForm::chosen);
    DBGridEh1->setEnterPicks(true);
    // The two loads are independent: a failure is reported and the window still opens with what
    // the other one brought.
    if (Status s = categories_->load(context.db(), CategoriesQuery()); !s)
        context.messages().failure(s);
    if (Status s = items_->load(context.db(), AllStockQuery()); !s)
        context.messages().failure(s);
    // The list opens on every stock row: the focus starts on it, so the
    // categories narrow the rows once the user enters their grid.
    DBGrid1->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridEh1->view()->setFocus();
    CentreWindow(*this);
}

// Replaces the stock rows with those of the current category. The text in Edit1 is not taken into
// account, so a category and a name search replace each other's rows rather than combine.
void TListProduceForm::categoryChosen()
{
    const QModelIndex current = DBGrid1->view()->currentIndex();
    if (!current.isValid())
        return;
    if (Status s = items_->load(context().db(), StockOfCategoryAnywhereQuery(categories_->text(current.row(), u"物品类别"_s)));
        !s)
        context().messages().failure(s);
}

// Searches by name without regard to the category selected on the left, which stays selected. An
// empty name leaves the shown rows alone instead of listing everything.
void TListProduceForm::BitBtn1Click()
{
    if (Edit1->text().isEmpty())
        return;
    if (Status s = items_->load(context().db(), StockNamedAnywhereQuery(context().db().dialect(), Edit1->text())); !s)
        context().messages().failure(s);
}

// The mode word says what the caller takes from the row.
void TListProduceForm::chosen()
{
    const QModelIndex current = DBGridEh1->view()->currentIndex();
    if (!current.isValid() || items_->rowCount() == 0)
        return;
    // With any other mode word, an unset one included, the method returns before accept(), so the
    // double-click neither answers nor closes the window.
    QString column;
    if (ModeWord == u"出入库流水"_s)
        column = u"物品编号"_s;
    else if (ModeWord == u"物查单"_s)
        column = u"物品名称"_s;
    else
        return;
    // The answer is given while the picker is still open. Without a callback the window just
    // closes as accepted.
    if (onChosen)
        onChosen(items_->text(current.row(), column));
    accept();
}

TDirNoteForm::TDirNoteForm(AppContext& context, QWidget* parent)
    : ModalForm(context, u"TDirNoteForm"_s, u"按物品名称查单"_s, QSize(860, 540), Frame::HeadingAndStatus, parent)
{
    // CustomizeWindowHint drops the default title bar hints and only the title is asked for again,
    // so there is no close button; 退出查询 rejects the dialog instead.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setHeading(u"按物品名称查单"_s);
    setHint(u"输入物品名称中任意字可进行模糊查询，双击表中可显示各单据的详细情况。"_s);
    auto* layout = new QVBoxLayout(body());
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(u"物品名称"_s, body()));
    cxTextEdit1 = new TextEdit(body());
    cxTextEdit1->setObjectName(u"cxTextEdit1"_s);
    row->addWidget(cxTextEdit1, 1);
    // Both dates come from one reading of the clock. On 31 March of a non-leap year the range
    // starts on 31 December, 90 days back.
    const QDate today = context.clock().today();
    cxDateEdit1 = AddDateEdit(row, body(), u"cxDateEdit1"_s, u"开始时间"_s, today.addDays(-90));
    cxDateEdit2 = AddDateEdit(row, body(), u"cxDateEdit2"_s, u"结束时间"_s, today);
    BitBtn1 = new QPushButton(u"执行查询"_s, body());
    BitBtn1->setObjectName(u"BitBtn1"_s);
    BitBtn2 = new QPushButton(u"退出查询"_s, body());
    BitBtn2->setObjectName(u"BitBtn2"_s);
    for (QPushButton* b : {BitBtn1, BitBtn2}) {
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    layout->addLayout(row);
    PageControl1 = new QTabWidget(body());
    PageControl1->setObjectName(u"PageControl1"_s);
    layout->addWidget(PageControl1, 1);

    const QString q = u"##0.000"_s;
    const QString p = u"##0.000000"_s;
    const QString m = u"##0.00"_s;
    // One entry makes one tab, in this order. An empty format leaves that column of the tab
    // without one, as for all three figures of 出库情况.
    const struct {
        const char* caption;
        NoteKind kind;
        QStringList header;  // after the number and the date
        QString quantity, price, amount;
    } tabs[] = {
        {"入库情况", NoteKind::StockIn, {u"交货单位"_s, u"收料仓库"_s}, q, p, m},
        {"出库情况", NoteKind::StockOut, {u"领料部门"_s, u"出料仓库"_s}, {}, {}, {}},
        {"入库退出情况", NoteKind::ReturnToSupplier, {u"返还单位"_s, u"出料仓库"_s}, q, {}, m},
        {"出库退回情况", NoteKind::ReturnToStock, {u"客户名称"_s, u"退货仓库"_s}, q, p, m},
        {"调拨情况", NoteKind::Transfer, {u"调出仓库"_s, u"调入仓库"_s}, q, p, m},
        {"直拨情况", NoteKind::DirectIssue, {u"领用部门"_s}, q, p, m},
    };
    for (const auto& t : tabs) {
        const NoteType& type = NoteTypeOf(t.kind);
        // Seven fixed columns come first, then the tab's header columns. Quantity, price and
        // amount thus stand at 4, 5 and 6 in every tab, which the formats below and the footer
        // sums in BitBtn1Click rely on.
        QStringList columns{type.numberColumn, type.dateColumn, u"物品编号"_s, u"物品名称"_s, u"物品数量"_s,
                            u"物品单价"_s, u"金额合计"_s};
        columns << t.header;
        Tab tab;
        tab.kind = static_cast<int>(t.kind);
        tab.headerColumns = t.header;
        tab.model = new QueryModel(columns, this);
        tab.model->setSummedColumns({u"物品数量"_s, u"金额合计"_s});
        tab.grid = new FooterGrid(PageControl1);
        tab.grid->setObjectName(type.detailView);
        tab.grid->setModel(tab.model);
        // Nine widths cover the seven fixed columns and up to two header columns; 直拨情况 has one and
        // uses eight. A third header column needs another width here, or the loop would read past
        // the array.
        const int widths[] = {90, 90, 70, 150, 80, 90, 90, 100, 90};
        for (int c = 0; c < columns.size(); ++c) {
            QString format;
            if (c == 4)
                format = t.quantity;
            else if (c == 5)
                format = t.price;
            else if (c == 6)
                format = t.amount;
            tab.grid->setColumn(c, columns.at(c), widths[c], format);
        }
        tab.grid->setFooterText(0, u"合计"_s);
        tab.grid->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
        tab.grid->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
        PageControl1->addTab(tab.grid, QString::fromUtf8(t.caption));
        tabs_.push_back(tab);
    }
    // The handlers keep the index and look the tab up in tabs_ when they run, so they see the
    // current searched flag and not the copy made in the loop above.
    for (size_t i = 0; i < tabs_.size(); ++i)
        connect(tabs_[i].grid, &FooterGrid::doubleClicked, this, [this, i](const QModelIndex& index) {
            // A double-click that hits no row is passed on as -1, so opened() can still ask for a
            // search first.
            opened(tabs_[i], index.isValid() ? index.row() : -1);
        });
    connect(BitBtn1, &QPushButton::clicked, this, &TDirNoteForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(cxTextEdit1, &TextEdit::enterPressed, this, &TDirNoteForm::BitBtn1Click);
    // The picker only fills in the name; the search is still started by the user. The mode word
    // makes it answer with 物品名称, not the item number.
    connect(cxTextEdit1, &TextEdit::doubleClicked, this, [this] {
        TListProduceForm picker(this->context(), this);
        picker.ModeWord = u"物查单"_s;
        picker.onChosen = [this](const QString& name) { cxTextEdit1->setText(name); };
        this->context().opener().exec(picker);
    });
    CentreWindow(*this);
}

void TDirNoteForm::BitBtn1Click()
{
    const QString name = cxTextEdit1->text();
    if (name.isEmpty()) {
        context().messages().plain(kNameFirst);
        cxTextEdit1->setFocus();
        return;
    }
    Database& db = context().db();
    for (Tab& tab : tabs_) {
        const auto kind = static_cast<NoteKind>(tab.kind);
        // The first failure ends the whole search. If the third query fails, tabs 0 and 1 show the
        // new result while 3 to 5 keep their earlier rows and flags.
        Status s = tab.model->open(db,
                                   NotesByItemQuery(db.dialect(), kind, tab.headerColumns, name, cxDateEdit1->date(),
                                                    cxDateEdit2->date()),
                                   NotesByItemOrder(kind));
        if (!s) {
            context().messages().failure(s);
            return;
        }
        // Set even when no row matched, so a double-click on an empty result stays silent instead
        // of asking for a name.
        tab.searched = true;
        ShowFooterSums(*tab.grid, *tab.model, {{4, u"##0.000"_s}, {6, u"##0.00"_s}}, tab.model->rowCount() > 0);
    }
}

// A row of a tab opens its note; an empty tab does nothing.
void TDirNoteForm::opened(const Tab& tab, int row)
{
    if (!tab.searched) {
        context().messages().plain(kNameFirst);
        cxTextEdit1->setFocus();
        return;
    }
    if (row < 0 || tab.model->rowCount() == 0)
        return;
    const auto kind = static_cast<NoteKind>(tab.kind);
    // The number is looked up by the same NoteTypeOf name that the constructor put first among the
    // tab's columns.
    OpenNoteDetail(context(), kind, tab.model->text(row, NoteTypeOf(kind).numberColumn), this);
}

}  // namespace kestrova
