/*
 * Lets the operator pick a category, then an item, and type that item's opening stock figures. A
 * category row loads its items; a chosen item is looked up in stock, and one that has a stock row
 * is shown locked, while one without starts an entry from its master data. The member opening_
 * holds the number of the item being entered, and while it is empty, saving and recalculating the
 * total do nothing. 保存 reads the fields, asks for confirmation and passes the figures to
 * SaveOpeningBalance, whose answer decides whether the entry closes or stays open.
 */
#include "master/ui/OpeningBalanceWindow.h"

#include "master/MasterLists.h"
#include "values/NumberFormat.h"
#include "values/Rounding.h"
#include "ui/AppContext.h"
#include "ui/MessageService.h"
#include "ui/RecordModel.h"
#include "ui/widgets/FooterGrid.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

// Passed to ModalForm as the window's name and used again in itemClicked as the key of the run
// state.
const QString kWindowClass = u"TInitBeginDataForm"_s;
const QString kConfirmSave = u"你确认要保存该物品的期初余额吗？"_s;

// A missing figure gives an empty field, which keeps it apart from a stored 0.
QString shown(const std::optional<double>& value, const QString& pattern)
{
    return value ? FormatNumber(*value, pattern) : QString();
}

// A figure as typed: blank is none; anything else must be a number within bounds.
bool readFigure(const QLineEdit* edit, std::optional<double>* value)
{
    const QString text = edit->text().trimmed();
    // Blank counts as success with no value, so a caller that needs a number must still test the
    // optional or supply a default.
    if (text.isEmpty()) {
        value->reset();
        return true;
    }
    bool ok = false;
    const double figure = ParseFormatted(text, &ok);
    // On this path *value keeps whatever it held before, so callers must not use it after false.
    if (!ok || !IsSensibleFigure(figure))
        return false;
    *value = figure;
    return true;
}

}  // namespace

// Builds both grids and the entry fields, wires them up, and only then loads the categories. It
// ends through closeOpening, so the window starts with the fields and 保存 disabled until an item is
// chosen.
TInitBeginDataForm::TInitBeginDataForm(AppContext& context, QWidget* parent)
    : ModalForm(context, kWindowClass, u"物品期初余额录入"_s, QSize(737, 460), Frame::HeadingAndStatus, parent)
{
    setHeading(u"仓库期初余额设置"_s);
    setHint(u"单击选中相应的物品然后输入物品的期初余额，一经设置不能再进行修改！"_s);

    auto* layout = new QHBoxLayout(body());
    layout->setContentsMargins(6, 6, 6, 6);

    categories_ = new RecordModel({u"物品类别"_s}, this);
    DBGrid1 = new FooterGrid(body());
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setModel(categories_);
    DBGrid1->setColumn(0, u"物品类别"_s, 110);
    DBGrid1->view()->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setFixedWidth(130);
    layout->addWidget(DBGrid1);

    items_ = new RecordModel({u"物品类别"_s, u"物品编号"_s, u"物品名称"_s, u"物品规格"_s}, this);
    DBGridEh1 = new FooterGrid(body());
    DBGridEh1->setObjectName(u"DBGridEh1"_s);
    DBGridEh1->setModel(items_);
    DBGridEh1->setColumn(0, u"物品类别"_s, 60);
    DBGridEh1->setColumn(1, u"物品编号"_s, 62);
    DBGridEh1->setColumn(2, u"物品名称"_s, 110);
    DBGridEh1->setColumn(3, u"物品规格"_s, 60);
    DBGridEh1->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Enter is needed here to open the current item, through the enterPressed connection below.
    DBGridEh1->setEnterMovesToNextCell(false);
    layout->addWidget(DBGridEh1, 1);

    auto* right = new QVBoxLayout;
    GroupBox1 = new QGroupBox(body());
    GroupBox1->setObjectName(u"GroupBox1"_s);
    GroupBox1->setFixedWidth(250);
    auto* form = new QFormLayout(GroupBox1);
    form->setContentsMargins(8, 6, 8, 6);
    form->setVerticalSpacing(4);
    const auto edit = [&](const char* name, const QString& caption, bool readOnly) {
        // GroupBox1 must be the parent: closeOpening finds the fields to empty as its children,
        // and enabling or disabling the box reaches them together.
        auto* e = new TextEdit(GroupBox1);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(readOnly);
        form->addRow(caption, e);
        return e;
    };
    // In the order they stand; the names follow the read-only ones first.
    cxDBTextEdit1 = edit("cxDBTextEdit1", u"物品编号:"_s, true);
    cxDBTextEdit2 = edit("cxDBTextEdit2", u"物品名称:"_s, true);
    cxDBTextEdit3 = edit("cxDBTextEdit3", u"物品品牌:"_s, true);
    cxDBTextEdit4 = edit("cxDBTextEdit4", u"物品类别:"_s, true);
    cxDBTextEdit5 = edit("cxDBTextEdit5", u"物品规格:"_s, true);
    cxDBTextEdit7 = edit("cxDBTextEdit7", u"物品单位:"_s, false);
    cxDBTextEdit8 = edit("cxDBTextEdit8", u"物品单价:"_s, false);
    cxDBTextEdit9 = edit("cxDBTextEdit9", u"物品数量:"_s, false);
    cxDBTextEdit6 = edit("cxDBTextEdit6", u"金额合计:"_s, true);
    cxDBTextEdit10 = edit("cxDBTextEdit10", u"最高库存限额"_s, false);
    cxDBTextEdit11 = edit("cxDBTextEdit11", u"最低库存限额"_s, false);
    cxDBTextEdit12 = edit("cxDBTextEdit12", u"安全库存量"_s, false);
    cxDBTextEdit7->setMaxBytes(8);  // the width of 物品单位
    cxDBTextEdit8->setMaxLength(12);
    cxDBTextEdit9->setMaxLength(12);
    for (TextEdit* limit : {cxDBTextEdit10, cxDBTextEdit11, cxDBTextEdit12})
        limit->setMaxLength(8);
    right->addWidget(GroupBox1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BitBtn1 = new QPushButton(u"保存"_s, body());
    BitBtn1->setObjectName(u"BitBtn1"_s);
    BitBtn2 = new QPushButton(u"退出"_s, body());
    BitBtn2->setObjectName(u"BitBtn2"_s);
    for (QPushButton* b : {BitBtn1, BitBtn2}) {
        // In a QDialog an auto-default button would be pressed by Enter, which here has to walk
        // from field to field instead.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    right->addLayout(buttons);
    layout->addLayout(right);

    // Enter moves along the fields to 保存.
    const auto chain = [this](TextEdit* from, QWidget* to) {
        connect(from, &TextEdit::enterPressed, this, [to] { to->setFocus(Qt::TabFocusReason); });
    };
    chain(cxDBTextEdit1, cxDBTextEdit2);
    chain(cxDBTextEdit2, cxDBTextEdit3);
    chain(cxDBTextEdit3, cxDBTextEdit4);
    chain(cxDBTextEdit4, cxDBTextEdit5);
    chain(cxDBTextEdit5, cxDBTextEdit7);
    chain(cxDBTextEdit7, cxDBTextEdit8);
    chain(cxDBTextEdit8, cxDBTextEdit9);
    chain(cxDBTextEdit9, cxDBTextEdit10);
    chain(cxDBTextEdit10, cxDBTextEdit11);
    chain(cxDBTextEdit11, cxDBTextEdit12);
    chain(cxDBTextEdit12, BitBtn1);
    // The read-only total is not a stop between the typed fields; Enter pressed in it goes
    // straight to 保存.
    chain(cxDBTextEdit6, BitBtn1);
    OnLeave(cxDBTextEdit8, [this] { costOrQuantityLeft(); });
    OnLeave(cxDBTextEdit9, [this] { costOrQuantityLeft(); });

    connect(BitBtn1, &QPushButton::clicked, this, &TInitBeginDataForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // Moving through the items with the arrow keys opens nothing; a click or Enter does, since
    // opening an item reads the database and may bring up a message.
    connect(DBGridEh1->view(), &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { itemClicked(index.row()); });
    connect(DBGridEh1, &FooterGrid::enterPressed, this, [this] {
        const QModelIndex current = DBGridEh1->view()->currentIndex();
        if (current.isValid())
            itemClicked(current.row());
    });

    if (Status s = categories_->load(context.db(), CategoriesQuery()); !s)
        context.messages().failure(s);
    // Clicking a category, or moving to another, shows its items.
    connect(DBGrid1->view()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { showItems(current.isValid() ? current.row() : -1); });
    closeOpening();
    CentreWindow(*this);
}

// Fills the item grid from the category's name, and empties it when there is no valid row (the
// connection passes -1 for that). An entry already open on the right is left as it is.
void TInitBeginDataForm::showItems(int categoryRow)
{
    if (categoryRow < 0 || categoryRow >= categories_->rowCount()) {
        items_->clear();
        return;
    }
    const QString category = categories_->text(categoryRow, u"物品类别"_s);
    if (Status s = items_->load(context().db(), ItemsOfCategoryQuery(category)); !s)
        context().messages().failure(s);
}

// Returns the right side to its idle state. It leaves the read-only flags alone, because
// showStored and showOpening set them again for the next item.
void TInitBeginDataForm::closeOpening()
{
    // Disabling the box can take the focus out of a cost or quantity field and run
    // costOrQuantityLeft, which would write 0 into the emptied field if opening_ were still set.
    opening_.clear();  // first: the fields leave without their checks now
    for (TextEdit* e : GroupBox1->findChildren<TextEdit*>())
        e->clear();
    BitBtn1->setEnabled(false);
    GroupBox1->setEnabled(false);
}

// Decides between showing a stored balance and starting a new one. Whatever was typed for the
// previous item is dropped without a question.
void TInitBeginDataForm::itemClicked(int row)
{
    if (row < 0 || row >= items_->rowCount())
        return;
    // Done before the lookups, so that each early return below leaves an empty, disabled form
    // instead of the previous item's figures.
    closeOpening();
    const QString item = items_->text(row, u"物品编号"_s);
    context().runState(kWindowClass).insert(u"物品编号"_s, item);

    auto stored = ReadItemStock(context().db(), item);
    // Two levels are tested: the Result tells whether the read worked, the optional inside it
    // whether the item has a stock row.
    if (!stored) {
        context().messages().failure(stored.status());
        return;
    }
    if (stored->has_value()) {
        context().messages().plain(kAlreadyOpened);
        showStored(**stored);
        return;
    }
    auto fresh = OpeningRowOfItem(context().db(), item);
    if (!fresh) {
        context().messages().failure(fresh.status());
        return;
    }
    // The opening balance is booked into the default warehouse, so without one the entry is not
    // even opened.
    if (fresh->warehouse.trimmed().isEmpty()) {
        context().messages().warning(kNoDefaultWarehouse);
        return;
    }
    showOpening(*fresh);
}

// Fills and enables the box but sets neither opening_ nor 保存, so a row shown this way cannot be
// saved. showOpening builds on it.
void TInitBeginDataForm::showStored(const OpeningRow& row)
{
    GroupBox1->setEnabled(true);
    cxDBTextEdit1->setText(row.item);
    cxDBTextEdit2->setText(row.name);
    cxDBTextEdit3->setText(row.brand);
    cxDBTextEdit4->setText(row.category);
    cxDBTextEdit5->setText(row.specification);
    cxDBTextEdit7->setText(row.unit);
    cxDBTextEdit8->setText(shown(row.unitCost, u"##0.######"_s));
    cxDBTextEdit9->setText(shown(row.quantity, u"##0.000"_s));
    cxDBTextEdit6->setText(shown(row.totalCost, u"##0.00"_s));
    cxDBTextEdit10->setText(shown(row.upperLimit, {}));
    cxDBTextEdit11->setText(shown(row.lowerLimit, {}));
    cxDBTextEdit12->setText(shown(row.safetyStock, {}));
    // Nothing of a stored row is changed here.
    for (TextEdit* e : {cxDBTextEdit7, cxDBTextEdit8, cxDBTextEdit9, cxDBTextEdit10, cxDBTextEdit11, cxDBTextEdit12})
        e->setReadOnly(true);
}

// Reuses showStored for the texts, then unlocks the six fields it locked and marks the item as
// being entered.
void TInitBeginDataForm::showOpening(const OpeningRow& row)
{
    showStored(row);
    for (TextEdit* e : {cxDBTextEdit7, cxDBTextEdit8, cxDBTextEdit9, cxDBTextEdit10, cxDBTextEdit11, cxDBTextEdit12})
        e->setReadOnly(false);
    opening_ = row.item;
    BitBtn1->setEnabled(true);
    // Comes last because a disabled field cannot take the focus; showStored has enabled the box by
    // now.
    cxDBTextEdit8->setFocus(Qt::TabFocusReason);
}

// Leaving 物品单价 or 物品数量: a blank one becomes 0 and 金额合计 follows.
void TInitBeginDataForm::costOrQuantityLeft()
{
    if (opening_.isEmpty())
        return;
    // One call fills at most one field. With both blank the cost becomes 0, the quantity stays
    // blank and the total is emptied; leaving the quantity then fills that too.
    if (cxDBTextEdit8->text().trimmed().isEmpty())
        cxDBTextEdit8->setText(u"0"_s);
    else if (cxDBTextEdit9->text().trimmed().isEmpty())
        cxDBTextEdit9->setText(u"0"_s);
    std::optional<double> cost, quantity;
    // With cost 2.5 and quantity 4 the total shows 10.00. A figure that is blank or unreadable
    // empties the total, so no outdated sum stays beside it.
    if (readFigure(cxDBTextEdit8, &cost) && readFigure(cxDBTextEdit9, &quantity) && cost && quantity)
        cxDBTextEdit6->setText(FormatNumber(OpeningTotalCost(*cost, *quantity), u"##0.00"_s));
    else
        cxDBTextEdit6->clear();
}

// Collects the fields for saving. On false some limits may already have been written into *values,
// so the caller has to discard it.
bool TInitBeginDataForm::readValues(OpeningValues* values) const
{
    std::optional<double> cost, quantity;
    if (!readFigure(cxDBTextEdit8, &cost) || !readFigure(cxDBTextEdit9, &quantity) ||
        !readFigure(cxDBTextEdit10, &values->upperLimit) || !readFigure(cxDBTextEdit11, &values->lowerLimit) ||
        !readFigure(cxDBTextEdit12, &values->safetyStock))
        return false;
    values->unit = cxDBTextEdit7->text();
    // Blank cost and quantity count as 0, whereas blank limits stay without a value.
    values->unitCost = cost.value_or(0);
    values->quantity = quantity.value_or(0);
    return true;
}

void TInitBeginDataForm::BitBtn1Click()
{
    if (opening_.isEmpty())
        return;
    MessageService& messages = context().messages();
    OpeningValues values;
    if (!readValues(&values)) {
        messages.warning(kOpeningNotANumber);
        return;
    }
    if (messages.ask({QMessageBox::Warning, kWarningCaption, kConfirmSave, QMessageBox::Yes | QMessageBox::No}) !=
        QMessageBox::Yes) {
        // Answering No discards the entry; the item must be chosen again to start over.
        closeOpening();
        return;
    }
    // A field still blank is set to 0 and the click ends there, so the operator sees the 0 and
    // nothing is written until 保存 is pressed again.
    if (cxDBTextEdit8->text().trimmed().isEmpty()) {
        cxDBTextEdit8->setText(u"0"_s);
        return;
    }
    if (cxDBTextEdit9->text().trimmed().isEmpty()) {
        cxDBTextEdit9->setText(u"0"_s);
        return;
    }
    // A copy is needed: closeOpening clears opening_, and the item number is used again after that
    // to read the stored row.
    const QString item = opening_;
    const Actor who{context().operatorName(), context().clock().now()};
    if (Status s = SaveOpeningBalance(context().db(), item, values, who); !s) {
        if (s.is(Refusal::AlreadyOpened)) {
            // Saved meanwhile at another workstation: show what is stored now.
            messages.plain(kAlreadyOpened);
            closeOpening();
            // If this second read fails or finds no row, the form simply stays empty and disabled.
            if (auto stored = ReadItemStock(context().db(), item); stored && stored->has_value())
                showStored(**stored);
        } else if (s.fromDatabase()) {
            messages.failure(s);
        } else {
            messages.warning(s);
        }
        // After a database failure or another refusal the entry stays open with its figures, ready
        // to be corrected or saved again.
        return;
    }
    // Clears opening_ and disables 保存, so a second click cannot send the same entry again.
    closeOpening();
}

}  // namespace kestrova
