/*
 * Lays out the two grids and the search row, and carries a chosen item to the receiver. Choosing a
 * category asks the derived picker for a statement, and loadItems runs it and remembers it so that
 * readAgain can repeat it. A double-click or Enter on an item has the derived class make the line,
 * which then goes to the receiver. The caller must set receiver and ModeWord first, or a pick does
 * nothing.
 */
#include "stock/ui/ItemPickerBase.h"

#include "stock/NoteRules.h"
#include "ui/AppContext.h"
#include "ui/MessageService.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrova {

ItemPickerBase::ItemPickerBase(AppContext& context, const QString& objectName, const QString& title, QSize client,
                               const QStringList& itemColumns, QWidget* parent)
    : ModalForm(context, objectName, title, client, Frame::HeadingAndStatus, parent)
{
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(6, 6, 6, 6);
    auto* grids = new QHBoxLayout;
    categories_ = new RecordModel({u"物品类别"_s}, this);
    DBGrid1 = new FooterGrid(body());
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setModel(categories_);
    DBGrid1->setColumn(0, u"物品类别"_s, 120);
    DBGrid1->setFixedWidth(150);
    items_ = new RecordModel(itemColumns, this);
    DBGridEh1 = new FooterGrid(body());
    DBGridEh1->setObjectName(u"DBGridEh1"_s);
    DBGridEh1->setModel(items_);
    // Each column starts hidden under its field name; the derived picker gives a title and width
    // to those it shows.
    for (int c = 0; c < items_->columnCount(); ++c)
        DBGridEh1->setColumn(c, itemColumns.at(c), 0, {}, false, false);
    grids->addWidget(DBGrid1);
    grids->addWidget(DBGridEh1, 1);
    layout->addLayout(grids, 1);

    bottom_ = new QHBoxLayout;
    bottom_->addWidget(new QLabel(u"物品名称"_s, body()));
    Edit1 = new TextEdit(body());
    Edit1->setObjectName(u"Edit1"_s);
    bottom_->addWidget(Edit1, 1);
    layout->addLayout(bottom_);

    // Both signals are needed: a click on the row already current changes no current row, and
    // moving by keyboard gives no click. Connected after setModel, because a Qt view takes a new
    // selection model with each model.
    connect(DBGrid1->view(), &QTableView::clicked, this, &ItemPickerBase::categoryChosen);
    connect(DBGrid1->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &ItemPickerBase::categoryChosen);
    connect(DBGridEh1, &FooterGrid::pickDoubleClicked, this, [this] { DBGridEh1DblClick(); });
    DBGridEh1->setEnterPicks(true);
    // From the keyboard: Enter on a category goes on to its items.
    DBGrid1->setEnterOnGridLeaves(true);
    connect(DBGrid1, &FooterGrid::enterLeavesGrid, this, [this] { DBGridEh1->view()->setFocus(); });
}

QPushButton* ItemPickerBase::addButton(const QString& objectName, const QString& caption)
{
    auto* b = new QPushButton(caption, body());
    b->setObjectName(objectName);
    b->setAutoDefault(false);
    bottom_->addWidget(b);
    return b;
}

void ItemPickerBase::loadItems(const ListQuery& query)
{
    // Kept before the load, so that readAgain repeats this statement even if the read fails now.
    shown_ = query;
    if (Status s = items_->load(context().db(), query); !s)
        context().messages().failure(s);
    // Makes a row current at once, so Enter has an item to pick.
    if (items_->rowCount() > 0)
        DBGridEh1->view()->setCurrentIndex(items_->index(0, 0));
}

void ItemPickerBase::readAgain(const std::function<void()>& loadCategories)
{
    // The category is remembered by its text, since its row number may differ after the reload.
    const QModelIndex current = DBGrid1->view()->currentIndex();
    const QString category = current.isValid() ? categories_->text(current.row(), u"物品类别"_s) : QString();
    {
        // Choosing the category again must not list its items before the statement shown last.
        const QSignalBlocker quiet(DBGrid1->view()->selectionModel());
        loadCategories();
    }
    for (int r = 0; r < categories_->rowCount(); ++r)
        if (!category.isEmpty() && categories_->text(r, u"物品类别"_s) == category) {
            const QSignalBlocker quiet(DBGrid1->view()->selectionModel());
            DBGrid1->view()->setCurrentIndex(categories_->index(r, 0));
        }
    DBGrid1->view()->viewport()->update();
    if (shown_)
        loadItems(*shown_);
}

void ItemPickerBase::categoryChosen()
{
    const QModelIndex current = DBGrid1->view()->currentIndex();
    if (!current.isValid())
        return;
    loadItems(itemsOfCategory(categories_->text(current.row(), u"物品类别"_s)));
}

void ItemPickerBase::DBGridEh1DblClick()
{
    const QModelIndex current = DBGridEh1->view()->currentIndex();
    if (items_->rowCount() == 0 || !current.isValid()) {
        context().messages().plain(QString::fromUtf8(kNothingToPick));
        Edit1->setFocus();
        return;
    }
    if (!receiver || !knows(ModeWord))
        return;  // a mode word not in the table does nothing
    // The line is made before the duplicate test because the test needs its item number. An item
    // the receiver already has is refused, whatever its quantity or price.
    const PickedLine line = lineOf(current.row());
    if (receiver->hasItem(line.item)) {
        context().messages().plain(kItemPickedTwice);
        return;
    }
    receiver->enableSave();
    receiver->appendPickedLine(line);
}

}  // namespace kestrova
