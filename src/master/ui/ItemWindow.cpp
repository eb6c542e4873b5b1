/*
 * Shows items by category and lets the user add, change or delete them. Selecting a category runs
 * showItems, which reloads the item grid; setEditing then opens the grid for a new row or for
 * stored ones, and browse makes it read only again. Saving follows the editing flag: changed rows
 * go to UpdateItem, a new row goes to AddItem, and either way a successful save reloads the
 * category. RunState is one object shared by every window of the class, so the flags, the pending
 * number and the copied texts outlive a single window.
 */
#include "master/ui/ItemWindow.h"

#include "master/MasterLists.h"
#include "master/ui/SelectedRow.h"
#include "values/NumberFormat.h"
#include "ui/AppContext.h"
#include "ui/MessageService.h"

#include <QHeaderView>
#include <QKeyEvent>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

// In the order the grid shows them; the last ones are not shown.
const QStringList kItemColumns{
    u"物品编号"_s,   u"物品类别"_s,     u"物品名称"_s,     u"物品规格"_s,     u"物品单位"_s,   u"替换号码"_s,
    u"参考进货价"_s, u"物品厂价"_s,     u"参考销售价"_s,   u"最高库存限额"_s, u"最低库存限额"_s, u"安全库存数量"_s,
    u"生产商"_s,     u"物品重量kg"_s,   u"物品体积"_s,     u"默认仓库"_s,     u"默认仓位"_s,   u"物品品牌"_s,
    u"税则号码"_s,   u"条形码"_s,       u"备注"_s,         u"类别编号"_s};

// The columns the window writes; number and category are fixed by 新增.
const QStringList kEditable{u"物品名称"_s,     u"物品规格"_s,     u"物品单位"_s,     u"替换号码"_s,  u"参考进货价"_s,
                            u"物品厂价"_s,     u"参考销售价"_s,   u"最高库存限额"_s, u"最低库存限额"_s,
                            u"安全库存数量"_s, u"生产商"_s,       u"物品重量kg"_s,   u"物品体积"_s,  u"默认仓库"_s,
                            u"默认仓位"_s};

// Each of these is also in kEditable. A numeric column has to stand in both lists: this one makes
// normaliseNumbers and rowValues treat its cells as numbers instead of text.
const QStringList kNumbers{u"物品重量kg"_s, u"物品体积"_s,     u"物品厂价"_s,     u"参考进货价"_s,
                           u"参考销售价"_s, u"最高库存限额"_s, u"最低库存限额"_s, u"安全库存数量"_s};

// A null that still carries the type double, unlike a plain QVariant(), which has no type at all.
QVariant noNumber() { return QVariant(QMetaType::fromType<double>()); }

// A number cell as typed or read: empty stays null.
QVariant numberOf(const QVariant& cell)
{
    // Null and blank cells give an untyped null, so an empty price is never mistaken for a price
    // of 0.
    if (cell.isNull() || cell.toString().trimmed().isEmpty())
        return {};
    bool ok = false;
    const double value = ParseFormatted(cell.toString(), &ok);
    // Text that cannot be parsed becomes null as well; the caller cannot tell it from an empty
    // cell.
    return ok ? QVariant(value) : QVariant();
}

}  // namespace

// The static is created on the first call and lives until the program ends. Two windows open
// together would share the same mode and the same pending number.
ItemWindowState& TInitProduceInfoForm::RunState()
{
    static ItemWindowState state;
    return state;
}

void TInitProduceInfoForm::ResetRunState() { RunState() = ItemWindowState{}; }

TInitProduceInfoForm::TInitProduceInfoForm(AppContext& context, QWidget* parent)
    : GridForm(context, u"TInitProduceInfoForm"_s, u"物品资料设置"_s, QSize(737, 462), kItemColumns, parent)
{
    setHeading(u"物品资料设置"_s);
    setHint(u"单击选中某物品再按新增，可复制物品资料。新增或修改物品资料后请按保存。"_s);
    // done() and the destructor clear only the editing flag, so an adding flag left by an earlier
    // window is dropped here.
    RunState().adding = false;

    // Categories on the left.
    categories_ = new RecordModel({u"物品分类编号"_s, u"物品类别"_s, u"所在仓库"_s, u"最后编号"_s}, this);
    DBGrid1 = new FooterGrid(body());
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setModel(categories_);
    DBGrid1->setColumn(0, u"编号"_s, 40);
    DBGrid1->setColumn(1, u"物品类别"_s, 100);
    // This column and 最后编号 get no width, but BitBtn1Click reads both: the warehouse becomes the
    // default of a new item, the last number tells whether the category already has items.
    DBGrid1->setColumn(2, u"所在仓库"_s, 0, {}, false, false);
    DBGrid1->setColumn(3, u"最后编号"_s, 0, {}, false, false);
    DBGrid1->setFixedWidth(170);
    DBGrid1->view()->horizontalHeader()->setStretchLastSection(true);
    // GridForm has already placed the item grid in the body. It is taken out of that layout,
    // without being destroyed, and put back beside the categories, where it takes the spare width.
    bodyLayout()->removeWidget(grid());
    auto* grids = new QHBoxLayout;
    grids->addWidget(DBGrid1);
    grids->addWidget(grid(), 1);
    bodyLayout()->insertLayout(0, grids, 1);

    // Items on the right.
    setStoredTable(u"物品资料表"_s);
    // Some titles differ from the column they show, such as 批发价 for 物品厂价 or 企业编码 for 替换号码. Code
    // that reads or writes cells uses the column name, not the title.
    showColumn(u"物品编号"_s, u"物品编号"_s, 62);
    showColumn(u"物品类别"_s, u"物品类别"_s, 66);
    showColumn(u"物品名称"_s, u"物品名称及规格（物品全称）"_s, 170, {}, true);
    showColumn(u"物品规格"_s, u"包装规格"_s, 70, {}, true);
    showColumn(u"物品单位"_s, u"单位"_s, 40, {}, true);
    showColumn(u"替换号码"_s, u"企业编码"_s, 70, {}, true);
    showColumn(u"参考进货价"_s, u"参考进货价"_s, 72, u"##0.00"_s, true);
    showColumn(u"物品厂价"_s, u"批发价"_s, 64, u"##0.00"_s, true);
    showColumn(u"参考销售价"_s, u"零售价"_s, 64, u"##0.00"_s, true);
    showColumn(u"最高库存限额"_s, u"最高库存限额"_s, 84, {}, true);
    showColumn(u"最低库存限额"_s, u"最低库存限额"_s, 84, {}, true);
    showColumn(u"安全库存数量"_s, u"安全库存数量"_s, 84, {}, true);
    showColumn(u"生产商"_s, u"生产商"_s, 110, {}, true);
    showColumn(u"物品重量kg"_s, u"物品重量kg"_s, 76, {}, true);
    showColumn(u"物品体积"_s, u"物品体积"_s, 64, {}, true);
    showColumn(u"默认仓库"_s, u"默认仓库"_s, 80, {}, true);
    showColumn(u"默认仓位"_s, u"默认仓位"_s, 70, {}, true);
    hideOtherColumns();
    grid()->setFrozenColumns(3);
    HighlightCurrentRow(*grid()->view());
    // Nothing can be typed until setEditing opens the grid through 新增 or 修改.
    model()->setReadOnly(true);

    BitBtn1 = addButton(u"BitBtn1"_s, u"新增"_s);
    BitBtn2 = addButton(u"BitBtn2"_s, u"保存"_s);
    BitBtn3 = addButton(u"BitBtn3"_s, u"删除"_s);
    BitBtn4 = addButton(u"BitBtn4"_s, u"关闭窗口"_s);
    BitBtn5 = addButton(u"BitBtn5"_s, u"修改"_s);
    connect(BitBtn1, &QPushButton::clicked, this, &TInitProduceInfoForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TInitProduceInfoForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TInitProduceInfoForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn5, &QPushButton::clicked, this, &TInitProduceInfoForm::BitBtn5Click);

    // Changes are remembered by item number, not by row, because deleting an item moves the rows
    // below it. New rows are left out: saveNew stores them.
    connect(model(), &RecordModel::edited, this, [this](int row, const QString&) {
        if (RunState().editing && !model()->isNew(row))
            changed_.insert(model()->text(row, u"物品编号"_s));
    });
    // Only a mouse click picks the item to copy; moving through the grid with the keys leaves the
    // earlier choice in place.
    connect(grid()->view(), &QAbstractItemView::clicked, this, [this] { DBGridEh1CellClick(); });
    // Esc while typing keeps what was typed and, as Esc in the grid, offers
    // the categories and 新增 again; the open row stays.
    grid()->setEscapeKeepsTyped(true);
    connect(grid(), &FooterGrid::escapePressed, this, [this] { offerCategoriesAgain(); });

    if (Status s = categories_->load(context.db(), CategoriesQuery()); !s)
        context.messages().failure(s);
    // Clicking a category or moving between its cells shows its items.
    connect(DBGrid1->view()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { showItems(); });
    // Comes after the connection above, so that selecting the first category also loads its items.
    // With no categories the call returns at once.
    setCategoryRow(0);
    CentreWindow(*this);
}

// Covers a window destroyed without passing through done(); otherwise the next window would start
// with the shared editing flag set.
TInitProduceInfoForm::~TInitProduceInfoForm() { RunState().editing = false; }

// QDialog ends both accept() and reject() here, so 关闭窗口 also leaves the editing mode.
void TInitProduceInfoForm::done(int result)
{
    RunState().editing = false;
    GridForm::done(result);
}

// Gives -1 while no category is current.
int TInitProduceInfoForm::categoryRow() const
{
    const QModelIndex current = DBGrid1->view()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// A row out of range is ignored. Otherwise the items load through currentChanged, which Qt does
// not emit when the index is already current; in that case showItems is called directly.
void TInitProduceInfoForm::setCategoryRow(int row)
{
    if (row < 0 || row >= categories_->rowCount())
        return;
    const QModelIndex index = categories_->index(row, 1);
    if (DBGrid1->view()->currentIndex() == index)
        showItems();
    else
        DBGrid1->view()->setCurrentIndex(index);
}

// Reloads the grid for the current category and then places the cursor: on the item numbered
// positionOn if it is found, otherwise on the last row when last is set, otherwise on the first.
void TInitProduceInfoForm::showItems(const QString& positionOn, bool last)
{
    if (restoringCategory_)
        return;
    const int row = categoryRow();
    // A new item not yet saved goes with the category it was made for:
    // another category is shown only when the user gives it up.
    if (RunState().adding && model()->newRow() >= 0) {
        if (row != shownCategory_ && shownCategory_ >= 0 && !giveUpOpenRow()) {
            // Moving the cursor back emits currentChanged and enters showItems again. The flag
            // makes that inner call return at once, so the user is not asked twice and the open
            // row survives.
            restoringCategory_ = true;
            DBGrid1->view()->setCurrentIndex(categories_->index(shownCategory_, 1));
            restoringCategory_ = false;
            return;
        }
        browse();
    }
    // The remembered numbers belong to the rows about to be replaced.
    changed_.clear();
    shownCategory_ = row;
    if (row < 0) {
        model()->clear();
        return;
    }
    // Items are looked up by the category's name, while numbering in BitBtn1Click uses its code.
    if (Status s = model()->load(context().db(), ItemsOfCategoryQuery(categories_->text(row, u"物品类别"_s))); !s) {
        context().messages().failure(s);
        return;
    }
    normaliseNumbers();
    // With 8 items loaded and last set, the target is row 7. A positionOn that is not found leaves
    // this target unchanged.
    int target = last ? model()->rowCount() - 1 : 0;
    if (!positionOn.isEmpty())
        for (int r = 0; r < model()->rowCount(); ++r)
            if (model()->text(r, u"物品编号"_s) == positionOn)
                target = r;
    setCurrentRow(target, u"物品编号"_s);
}

// Empty number cells are edited as numbers too.
void TInitProduceInfoForm::normaliseNumbers()
{
    for (int r = 0; r < model()->rowCount(); ++r)
        for (const QString& column : kNumbers) {
            const QVariant cell = model()->value(r, column);
            // A filled cell that already holds a double is left alone. Text such as 12.5 becomes
            // the number 12.5, and an empty cell becomes a null of type double.
            if (cell.isNull() || cell.typeId() != QMetaType::Double) {
                const QVariant number = numberOf(cell);
                model()->setValue(r, column, number.isNull() ? noNumber() : number);
            }
        }
}

// Both modes lock the category list, so the open rows keep matching the selected category until
// Esc or browse() unlocks it.
void TInitProduceInfoForm::setEditing(bool adding, bool editing)
{
    ItemWindowState& state = RunState();
    state.adding = adding;
    state.editing = editing;
    DBGrid1->setEnabled(false);
    // While adding only the new row takes values; a change opens the stored ones.
    model()->setEditableColumns(editing ? kEditable : QStringList());
    model()->setNewRowColumns(adding ? kEditable : QStringList());
    model()->setReadOnly(false);
}

// Removes a row that is still new, so saveNew must mark its row stored before calling this. The
// editing flag is not touched here; saveChanges clears it itself.
void TInitProduceInfoForm::browse()
{
    if (const int row = model()->newRow(); row >= 0)
        model()->removeAt(row);
    RunState().adding = false;
    model()->setReadOnly(true);
    BitBtn1->setEnabled(true);
    DBGrid1->setEnabled(true);
}

void TInitProduceInfoForm::DBGridEh1CellClick()
{
    const int row = currentRow();
    if (row < 0)
        return;
    ItemWindowState& state = RunState();
    state.copyName = model()->text(row, u"物品名称"_s);
    state.copySpec = model()->text(row, u"物品规格"_s);
    state.copyUnit = model()->text(row, u"物品单位"_s);
}

void TInitProduceInfoForm::BitBtn1Click()
{
    const int category = categoryRow();
    if (category < 0) {
        context().messages().plain(u"请先增加物品类别!"_s);
        return;
    }
    // Settled before a number is asked for, so that at most one new row is open and refusing
    // changes nothing.
    if (!giveUpOpenRow())
        return;
    const QString code = categories_->text(category, u"物品分类编号"_s);
    auto number = NextItemNumber(context().db(), code);
    if (!number) {
        context().messages().warning(number.status());
        return;
    }

    ItemWindowState& state = RunState();
    // The mode changes only once a number has been obtained; a failure above leaves the window as
    // it was.
    setEditing(true, false);
    // Kept with the number because Esc can unlock the category list before 保存; AddItem uses this
    // code, not whatever is selected by then.
    state.pendingCategory = code;
    state.pending = *number;
    std::vector<std::pair<QString, QVariant>> values{
        {u"物品编号"_s, number->number},
        {u"物品类别"_s, categories_->text(category, u"物品类别"_s)},
        {u"默认仓库"_s, categories_->text(category, u"所在仓库"_s)}};
    for (const QString& column : kNumbers)
        values.push_back({column, noNumber()});
    // The first item of a category starts empty; later ones copy the item last clicked.
    if (!categories_->text(category, u"最后编号"_s).isEmpty()) {
        values.push_back({u"物品名称"_s, state.copyName});
        values.push_back({u"物品规格"_s, state.copySpec});
        values.push_back({u"物品单位"_s, state.copyUnit});
    }
    const int row = model()->appendNew(values);
    BitBtn1->setEnabled(false);
    BitBtn2->setEnabled(true);
    editCell(row, u"物品名称"_s);
}

// Turns a row into the values to store. Numbers become a double or null, name and unit are
// trimmed, and other texts keep null apart from an empty string. The category is added at the end
// because it is not among the editable columns.
ItemValues TInitProduceInfoForm::rowValues(int row) const
{
    ItemValues values;
    for (const QString& column : kEditable) {
        const QVariant cell = model()->value(row, column);
        if (kNumbers.contains(column))
            values.push_back({column, numberOf(cell)});
        else if (column == u"物品名称"_s || column == u"物品单位"_s)
            values.push_back({column, cell.toString().trimmed()});
        else
            values.push_back({column, cell.isNull() ? QVariant() : QVariant(cell.toString())});
    }
    values.push_back({u"物品类别"_s, model()->text(row, u"物品类别"_s)});
    return values;
}

void TInitProduceInfoForm::BitBtn2Click()
{
    // Brings the cell still being typed into the model first, since both ways of saving read from
    // there; if it cannot be committed, nothing is saved.
    if (!grid()->commitEditing())
        return;
    if (RunState().editing)
        saveChanges();
    else
        saveNew();
}

void TInitProduceInfoForm::saveNew()
{
    ItemWindowState& state = RunState();
    int row = model()->newRow();
    if (row < 0)
        row = currentRow();
    const QString name = model()->text(row, u"物品名称"_s).trimmed();
    if (name.isEmpty() || model()->text(row, u"物品单位"_s).trimmed().isEmpty()) {
        context().messages().information(u"物品名称和单位不能为空!"_s);
        return;
    }
    // The search uses the trimmed name, the same form rowValues hands to AddItem, so stray blanks
    // at the ends cannot hide a duplicate.
    auto existing = ItemNumberByName(context().db(), name);
    if (!existing) {
        context().messages().failure(existing.status());
        return;
    }
    if (!existing->isEmpty()) {
        context().messages().information(u"物品资料表已存在相同全称的物品。物品编号： "_s + *existing);
        return;
    }
    if (!model()->isNew(row) || !state.adding)
        return;
    const Actor who{context().operatorName(), context().clock().now()};
    if (Status s = AddItem(context().db(), state.pendingCategory, state.pending, rowValues(row), who); !s) {
        context().messages().failure(s);
        return;
    }
    // From here the row no longer counts as new, which keeps browse() from removing it.
    model()->markStored(row);
    // Keeps the category row in step without reloading it: once 最后编号 is filled, the next 新增 copies
    // the item last clicked.
    if (const int category = categoryRow(); category >= 0)
        categories_->setValue(category, u"最后编号"_s, state.pending.sequence);
    browse();
    showItems({}, true);
    context().messages().information(u"物品信息保存成功!可以按新增继续增加物品资料"_s);
}

void TInitProduceInfoForm::saveChanges()
{
    const int current = currentRow();
    const QString currentNumber = model()->text(current, u"物品编号"_s);
    // Every row changed since 修改 goes through the cascade, not only the current one.
    QList<int> rows;
    for (int r = 0; r < model()->rowCount(); ++r)
        if (!model()->isNew(r) && (changed_.contains(model()->text(r, u"物品编号"_s)) || r == current))
            rows << r;
    // Checks every row before the first one is written, so a missing name or unit stops the save
    // with nothing updated.
    for (int r : rows) {
        if (model()->text(r, u"物品名称"_s).trimmed().isEmpty() || model()->text(r, u"物品单位"_s).trimmed().isEmpty()) {
            context().messages().information(u"物品名称和单位不能为空!"_s);
            editCell(r, u"物品名称"_s);
            return;
        }
    }
    const Actor who{context().operatorName(), context().clock().now()};
    for (int r : rows) {
        const QString number = model()->text(r, u"物品编号"_s);
        if (Status s = UpdateItem(context().db(), number, rowValues(r), who); !s) {
            context().messages().failure(s);
            return;
        }
        // Forgotten only after its update succeeded. If a later row fails, this one is not sent
        // again unless it is the current row, while the rest stay remembered.
        changed_.remove(number);
    }
    RunState().editing = false;
    browse();
    // Finds the item again by number, as its row may differ after the reload.
    showItems(currentNumber);
    if (!rows.isEmpty())
        context().messages().information(u"物品资料信息与物品库存信息、业务流水信息同步被修改！"_s);
}

// Pressing 修改 twice is harmless to earlier changes: the mode is set again and changed_ is kept. An
// item being added has to be saved or dropped first.
void TInitProduceInfoForm::BitBtn5Click()
{
    if (!context().RequireAdministrator(u"只有管理员才能进行物品资料修改操作!"_s))
        return;
    ItemWindowState& state = RunState();
    if (state.adding) {
        context().messages().plain(u"您正在新增状态，请保存后再进行物品资料的修改！"_s);
        return;
    }
    const bool already = state.editing;
    setEditing(false, true);
    if (already)
        context().messages().plain(u"您已在修改状态，可以进行物品资料的修改了！"_s);
    if (const int row = currentRow(); row >= 0)
        editCell(row, u"物品名称"_s);
}

void TInitProduceInfoForm::BitBtn3Click()
{
    if (!context().RequireAdministrator(u"只有管理员才能进行物品资料删除操作!!"_s))
        return;
    if (!context().messages().confirmDeletion(u"您真的要删除该物品的资料和库存数据吗？"_s))
        return;
    const int row = SelectedRow(*grid()->view());
    if (row < 0)
        return;
    // An unsaved row has nothing in the database, so dropping it and leaving the adding mode is
    // enough.
    if (model()->isNew(row)) {
        browse();
        return;
    }
    const QString number = model()->text(row, u"物品编号"_s);
    const Actor who{context().operatorName(), context().clock().now()};
    if (Status s = DeleteItem(context().db(), number, model()->text(row, u"物品名称"_s), who); !s) {
        context().messages().failure(s);
        return;
    }
    changed_.remove(number);
    model()->removeAt(row);
}

void TInitProduceInfoForm::offerCategoriesAgain()
{
    DBGrid1->setEnabled(true);
    BitBtn1->setEnabled(true);
}

bool TInitProduceInfoForm::giveUpOpenRow()
{
    const int open = model()->newRow();
    if (open < 0)
        return true;
    if (context().messages().confirm(kGiveUpNewItem)) {
        browse();
        return true;
    }
    // Esc may have unlocked these two; after a No they are locked again and typing resumes in the
    // open row.
    DBGrid1->setEnabled(false);
    BitBtn1->setEnabled(false);
    editCell(open, u"物品名称"_s);
    return false;
}

void TInitProduceInfoForm::keyPressEvent(QKeyEvent* event)
{
    // Esc offers the categories and 新增 again; the open row stays.
    if (event->key() == Qt::Key_Escape) {
        // Returns without calling the base class, because QDialog would close the window on Esc.
        offerCategoriesAgain();
        return;
    }
    GridForm::keyPressEvent(event);
}

}  // namespace kestrova
