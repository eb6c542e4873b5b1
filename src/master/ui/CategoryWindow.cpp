/*
 * Lists the item categories and lets one new category at a time be added, or a stored one deleted.
 * BitBtn1Click appends a row with the next code and unlocks the grid; the name is typed, and the
 * warehouse is typed or picked from the warehouse list. BitBtn2Click checks the row and stores it,
 * and finishAdding locks the grid again. Esc or deleting the new row also ends the adding. The
 * model's new row serves as the shared state: most steps look it up to decide whether an addition
 * is under way.
 */
#include "master/ui/CategoryWindow.h"

#include "master/ui/CategoryWarehousePicker.h"
#include "master/MasterData.h"
#include "master/MasterLists.h"
#include "master/ui/SelectedRow.h"
#include "ui/AppContext.h"
#include "ui/MessageService.h"
#include "ui/WindowOpener.h"

#include <QHeaderView>
#include <QKeyEvent>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

const QString kBoxCaption = u"提示框"_s;

}  // namespace

TInitProdObjectInfoForm::TInitProdObjectInfoForm(AppContext& context, QWidget* parent)
    : GridForm(context, u"TInitProdObjectInfoForm"_s, u"物品类别设置"_s, QSize(371, 481),
               {u"物品分类编号"_s, u"物品类别"_s, u"所在仓库"_s, u"最后编号"_s}, parent)
{
    setHeading(u"物品类别初始化"_s);
    setHint(u"双击物品类别所在行选择该类别物品存放的仓库!"_s);
    setStoredTable(u"物品类别"_s);
    showColumn(u"物品分类编号"_s, u"物品分类编号"_s, 90);
    showColumn(u"物品类别"_s, u"物品类别"_s, 120, {}, true);
    showColumn(u"所在仓库"_s, u"所在仓库名称"_s, 110, {}, true);
    hideOtherColumns();
    // Only the category being added takes a name and a warehouse: items and
    // notes name a stored category by its name.
    model()->setNewRowColumns({u"物品类别"_s, u"所在仓库"_s});

    QTableView* view = grid()->view();
    // The current cell in yellow.
    QPalette palette = view->palette();
    // Both colour groups are set so that the current cell stays yellow when the window loses the
    // focus.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, QColor(Qt::yellow));
        palette.setColor(group, QPalette::HighlightedText, QColor(Qt::black));
    }
    view->setPalette(palette);
    HighlightCurrentRow(*view);
    view->horizontalHeader()->setStretchLastSection(true);
    // A double-click picks the warehouse; typing starts editing.
    view->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                          QAbstractItemView::SelectedClicked);
    view->installEventFilter(this);
    // Enter is used to leave the grid instead: the enterPressed connection below moves the focus
    // to 新增.
    grid()->setEnterMovesToNextCell(false);

    BitBtn1 = addButton(u"BitBtn1"_s, u"新增"_s);
    BitBtn2 = addButton(u"BitBtn2"_s, u"保存"_s);
    BitBtn3 = addButton(u"BitBtn3"_s, u"删除"_s);
    BitBtn4 = addButton(u"BitBtn4"_s, u"关闭"_s);
    connect(BitBtn1, &QPushButton::clicked, this, &TInitProdObjectInfoForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TInitProdObjectInfoForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TInitProdObjectInfoForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid(), &FooterGrid::enterPressed, this, [this] { BitBtn1->setFocus(); });
    connect(grid(), &FooterGrid::pickDoubleClicked, this, [this] { DBGridEh1DblClick(); });

    reload();
    // Checks a typed warehouse as soon as the cursor leaves its cell, whether to another column or
    // another row. Rows of stored categories pass through here too, but checkWarehouse accepts
    // them without a query.
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                const int warehouse = model()->column(u"所在仓库"_s);
                if (previous.isValid() && previous.column() == warehouse && current != previous)
                    checkWarehouse(previous.row());
            });
    CentreWindow(*this);
}

void TInitProdObjectInfoForm::reload()
{
    if (Status s = model()->load(context().db(), CategoriesQuery()); !s)
        context().messages().failure(s);
}

// Undoes what BitBtn1Click switched on. It does not touch the rows, so callers must first store or
// remove the new one.
void TInitProdObjectInfoForm::finishAdding()
{
    BitBtn1->setEnabled(true);
    model()->setReadOnly(true);
}

void TInitProdObjectInfoForm::BitBtn1Click()
{
    if (model()->newRow() >= 0)
        return;
    // The reload comes before the new row is appended, because loading replaces the model's rows.
    reload();
    // Without a code nothing has been unlocked or appended yet, so returning leaves the window as
    // it was.
    auto code = NextCategoryCode(context().db());
    if (!code) {
        context().messages().warning(code.status());
        return;
    }
    // The grid has to be writable before editCell can open the name cell for typing.
    model()->setReadOnly(false);
    const int row = model()->appendNew({{u"物品分类编号"_s, *code}});
    BitBtn1->setEnabled(false);
    editCell(row, u"物品类别"_s);
}

// Only the new row is checked. An empty warehouse is accepted, so a category may be stored without
// one. If the lookup itself fails, the result is false but the typed name stays; only a name known
// not to exist is cleared.
bool TInitProdObjectInfoForm::checkWarehouse(int row)
{
    if (!model()->isNew(row))
        return true;
    const QString name = model()->text(row, u"所在仓库"_s);
    if (name.isEmpty())
        return true;
    auto exists = WarehouseNameExists(context().db(), name);
    if (!exists) {
        context().messages().failure(exists.status());
        return false;
    }
    if (*exists)
        return true;
    model()->setValue(row, u"所在仓库"_s, QString());
    context().messages().ask(
        {QMessageBox::Critical, kBoxCaption, u"没有找到你所输入的仓库名称,请重新输入!"_s, QMessageBox::Ok});
    return false;
}

void TInitProdObjectInfoForm::DBGridEh1DblClick()
{
    // The list opens only while a category is being added; a double-click on any row then fills
    // the new row, not the row clicked.
    const int row = model()->newRow();
    if (row < 0 || model()->readOnly())
        return;
    TListLibBoxToProObjecForm picker(context(), this);
    // The new row's index is captured when the list opens, and the chosen name is written to that
    // row. The cursor then goes to the warehouse cell.
    picker.onChosen = [this, row](const QString& name) {
        model()->setValue(row, u"所在仓库"_s, name);
        setCurrentRow(row, u"所在仓库"_s);
    };
    context().opener().exec(picker);
}

void TInitProdObjectInfoForm::BitBtn2Click()
{
    // Takes over text still in an open editor; without this the checks below would read the old
    // cell values.
    if (!grid()->commitEditing())
        return;
    const int row = model()->newRow();
    if (row >= 0) {
        const QString name = model()->text(row, u"物品类别"_s).trimmed();
        // Items name their category: one without a name could never be chosen.
        if (name.isEmpty()) {
            context().messages().warning(u"请输入物品类别名称后再保存!"_s);
            editCell(row, u"物品类别"_s);
            return;
        }
        // Saving can start while the cursor is still in the warehouse cell, before the check on
        // leaving it has run, so the name is checked again here.
        if (!checkWarehouse(row))
            return;
        const QString code = model()->text(row, u"物品分类编号"_s);
        const Actor who{context().operatorName(), context().clock().now()};
        if (Status s = AddCategory(context().db(), code, name, model()->text(row, u"所在仓库"_s), who); !s) {
            context().messages().failure(s);
            editCell(row, u"物品类别"_s);  // kept as typed, to be mended
            return;
        }
        // The grid takes the trimmed name that was stored, because BitBtn3Click later passes the
        // grid's text to CategoryHasItems and DeleteCategory.
        model()->setValue(row, u"物品类别"_s, name);
        model()->markStored(row);
    }
    finishAdding();
    context().messages().information(u"物品类别信息已经保存!"_s, kBoxCaption);
}

void TInitProdObjectInfoForm::BitBtn3Click()
{
    if (!context().RequireAdministrator(u"只有管理员才能进行数据删除操作!!"_s))
        return;
    if (!context().messages().confirmDeletion(u"您真的要删除该物品类别吗？"_s))
        return;
    const int row = SelectedRow(*grid()->view());
    if (row < 0) {
        context().messages().ask(
            {QMessageBox::Critical, kBoxCaption, u"没有物品类别信息可以删除!"_s, QMessageBox::Ok});
        return;
    }
    // An unsaved category was never written, so removing the row and ending the adding is enough.
    if (model()->isNew(row)) {
        model()->removeAt(row);
        finishAdding();
        return;
    }
    const QString name = model()->text(row, u"物品类别"_s);
    // Items refer to a category by name, so the check uses the name and not the code. A failed
    // check also blocks the deletion, since it leaves unknown whether items exist.
    auto used = CategoryHasItems(context().db(), name);
    if (!used) {
        context().messages().failure(used.status());
        return;
    }
    if (*used) {
        context().messages().warning(u"该物品类别下存在物品资料,不能删除该物品类别!"_s);
        return;
    }
    const Actor who{context().operatorName(), context().clock().now()};
    if (Status s = DeleteCategory(context().db(), model()->text(row, u"物品分类编号"_s), name, who); !s) {
        context().messages().failure(s);
        return;
    }
    // The row leaves the grid only after the database deletion has succeeded, so a failure keeps
    // it visible.
    model()->removeAt(row);
}

// F1 in the grid does the same as a double-click. Returning true uses up the key, so the table
// view never sees it.
bool TInitProdObjectInfoForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid()->view() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        DBGridEh1DblClick();
        return true;
    }
    return GridForm::eventFilter(watched, event);
}

void TInitProdObjectInfoForm::keyPressEvent(QKeyEvent* event)
{
    // Esc gives up an unsaved new category and offers 新增 again.
    if (event->key() == Qt::Key_Escape) {
        if (const int row = model()->newRow(); row >= 0)
            model()->removeAt(row);
        // Runs even when there was no new row. The return skips the base handler, so Esc does not
        // close the dialog here; 关闭 does.
        finishAdding();
        return;
    }
    GridForm::keyPressEvent(event);
}

}  // namespace kestrova
