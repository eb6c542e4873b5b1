/*
 * Runs an editable table window from a description that supplies its columns, texts and database
 * calls, so warehouses, departments and suppliers share one behaviour. Edits to stored rows are
 * remembered by code in changed_ and written by postRow, on saving or, where postOnLeave is set,
 * when the cursor leaves the row. A new row goes through the description's add instead, and only
 * one can be open at a time. The functions at the end build the three descriptions; departments
 * and suppliers both start from UnitGrid.
 */
#include "master/ui/MasterGrid.h"

#include "master/MasterData.h"
#include "master/MasterLists.h"
#include "master/ui/SelectedRow.h"
#include "ui/AppContext.h"
#include "ui/MessageService.h"

using namespace Qt::StringLiterals;

namespace kestrova {

// The base class is initialised before description_, so it reads the parameter before its contents
// are moved away. After that only description_ may be used.
MasterGrid::MasterGrid(AppContext& context, MasterGridDescription description, QWidget* parent)
    : GridForm(context, description.objectName, description.title, description.client, description.columns, parent),
      description_(std::move(description))
{
    const MasterGridDescription& d = description_;
    setHeading(d.heading);
    setHint(d.hint);
    setStoredTable(d.table);
    for (const MasterGridDescription::Shown& column : d.shown)
        showColumn(column.column, column.title, column.width, {}, column.editable);
    hideOtherColumns();
    if (d.frozenColumns > 0)
        grid()->setFrozenColumns(d.frozenColumns);
    model()->setReadOnly(false);
    model()->setEditableColumns(d.editable);
    // A name that must stay can be typed in a new row only; it is missing from d.editable for that
    // reason.
    if (d.nameStays)
        model()->setNewRowColumns({d.nameColumn});

    BitBtn1 = addButton(u"BitBtn1"_s, u"新增"_s);
    setAddButton(BitBtn1);
    BitBtn2 = addButton(u"BitBtn2"_s, u"保存"_s);
    BitBtn3 = addButton(u"BitBtn3"_s, u"删除"_s);
    BitBtn4 = addButton(u"BitBtn4"_s, u"关闭窗口"_s);
    connect(BitBtn1, &QPushButton::clicked, this, &MasterGrid::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &MasterGrid::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &MasterGrid::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &MasterGrid::BitBtn4Click);
    if (d.enterLeavesGrid) {
        // Enter in an editor goes on to the next column; Enter on the grid goes to 新增.
        grid()->setEnterOnGridLeaves(true);
        connect(grid(), &FooterGrid::enterLeavesGrid, this, [this] { BitBtn1->setFocus(); });
    }

    HighlightCurrentRow(*grid()->view());
    // New rows are skipped because add stores them whole, and a fixed name because it is not to be
    // updated. Codes are kept instead of row numbers, which shift when a row is deleted.
    connect(model(), &RecordModel::edited, this, [this](int row, const QString& column) {
        if (model()->isNew(row) || (description_.nameStays && column == description_.nameColumn))
            return;
        changed_.insert(model()->text(row, description_.codeColumn));
    });
    // Reacts to a change of row, not of column, so moving along a row posts nothing. The row just
    // left is the one written.
    connect(grid()->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex&, const QModelIndex& previous) {
                if (description_.postOnLeave && previous.isValid())
                    postRow(previous.row());
            });
    reload();
    CentreWindow(*this);
}

// Forgets remembered changes first, since the rows they belong to are replaced.
void MasterGrid::reload()
{
    changed_.clear();
    if (Status s = model()->load(context().db(), description_.query()); !s)
        context().messages().failure(s);
}

// The result reads the model at the moment it is called, by row number. It has to be used before
// rows are added or removed, and it sees later edits to the same row.
GridRow MasterGrid::rowOf(int row) const
{
    return [this, row](const QString& column) { return model()->text(row, column); };
}

// Returns false only when an update was tried and failed. A row out of range, a new row and an
// unchanged row count as success, so callers can pass any row, including -1 or one that has since
// been removed.
bool MasterGrid::postRow(int row)
{
    if (row < 0 || row >= model()->rowCount() || model()->isNew(row))
        return true;
    const QString code = model()->text(row, description_.codeColumn);
    if (!changed_.contains(code))
        return true;
    changed_.remove(code);
    if (Status s = description_.update(context().db(), rowOf(row)); !s) {
        context().messages().failure(s);
        return false;
    }
    return true;
}

void MasterGrid::BitBtn1Click()
{
    // The open row must be saved or deleted before another is numbered.
    if (model()->newRow() >= 0)
        return;
    postRow(currentRow());
    auto code = description_.nextCode(context().db());
    if (!code) {
        context().messages().warning(code.status());
        return;
    }
    // Works on a copy, so the code added for this row does not end up in the description and in
    // the next new row.
    auto values = description_.newRowValues;
    values.emplace_back(description_.codeColumn, *code);
    const int row = model()->appendNew(values);
    BitBtn1->setEnabled(false);
    editCell(row, description_.nameColumn);
}

void MasterGrid::BitBtn2Click()
{
    // Text still in the editor reaches the model first; otherwise the checks and updates below
    // would miss it.
    if (!grid()->commitEditing())
        return;
    const MasterGridDescription& d = description_;
    if (const int row = model()->newRow(); row >= 0) {
        const QString name = model()->text(row, d.nameColumn).trimmed();
        // Notes name these rows by their name: one without a name could never be chosen.
        if (name.isEmpty()) {
            context().messages().warning(d.nameMissing);
            editCell(row, d.nameColumn);
            return;
        }
        // Hands add the trimmed name while the grid keeps what was typed. Only after a successful
        // add is the trimmed name written back to the row.
        const GridRow typed = [this, row, &name](const QString& column) {
            return column == description_.nameColumn ? name : model()->text(row, column);
        };
        if (Status s = d.add(context().db(), typed, {context().operatorName(), context().clock().now()}); !s) {
            context().messages().failure(s);
            editCell(row, d.nameColumn);  // kept as typed, to be mended
            return;
        }
        model()->setValue(row, d.nameColumn, name);
        // Marked stored only now: after a failed add the row is still new, so the next 保存 tries
        // add again instead of an update.
        model()->markStored(row);
    }
    // Covers changes to stored rows too, whether or not a new row was added. The first failure
    // ends the save, so 新增 is not enabled and no success message appears.
    for (int r = 0; r < model()->rowCount(); ++r)
        if (!postRow(r))
            return;
    if (d.lastRowAfterSave)
        setCurrentRow(model()->rowCount() - 1);
    BitBtn1->setEnabled(true);
    if (d.savedAsInformation)
        context().messages().information(d.saved);
    else
        context().messages().plain(d.saved);
}

void MasterGrid::BitBtn3Click()
{
    if (!context().RequireAdministrator(u"只有管理员才能进行数据删除操作!!"_s))
        return;
    if (!context().messages().confirmDeletion(description_.deleteQuestion))
        return;
    // Looked up only after the rights check and the question, so the user is asked even when no
    // row is selected.
    const int row = SelectedRow(*grid()->view());
    if (row < 0) {
        if (!description_.nothingToDelete.isEmpty())
            context().messages().plain(description_.nothingToDelete);
        return;
    }
    if (model()->isNew(row)) {
        // A row never stored is just taken out of the grid. With it gone 新增 is available again,
        // and no database call is made.
        BitBtn1->setEnabled(true);
    } else {
        const Actor who{context().operatorName(), context().clock().now()};
        if (Status s = description_.remove(context().db(), rowOf(row), who); !s) {
            context().messages().failure(s);
            return;
        }
        // Read before removeAt, while the row still has its code; afterwards the same index would
        // mean another row or none.
        changed_.remove(model()->text(row, description_.codeColumn));
    }
    model()->removeAt(row);
}

void MasterGrid::BitBtn4Click()
{
    // A failure here is reported, but the window closes all the same.
    if (description_.beforeClose)
        if (Status s = description_.beforeClose(context().db()); !s)
            context().messages().failure(s);
    reject();
}

namespace {

// A department or a supplier: one table, 部门信息, told apart by 类别.
UnitValues UnitOf(const QString& kind, const GridRow& row)
{
    // Values are matched by position, so this order must follow the members of UnitValues. They
    // are passed as strings, and the compiler would not notice two of them swapped.
    return {kind,           row(u"单位编号"_s), row(u"单位名称"_s), row(u"简称"_s),     row(u"联系人"_s),
            row(u"单位电话"_s), row(u"单位传真"_s), row(u"单位帐号"_s), row(u"单位地址"_s)};
}

// Fills in what departments and suppliers have in common; the caller still has to set the window's
// names, columns and messages. The functions capture kind by value because they are called long
// after the reference passed in here may have ended.
MasterGridDescription UnitGrid(const QString& kind)
{
    MasterGridDescription d;
    d.table = u"部门信息"_s;
    d.codeColumn = u"单位编号"_s;
    d.nameColumn = u"单位名称"_s;
    d.editable = {u"单位名称"_s, u"单位地址"_s, u"单位电话"_s, u"单位传真"_s, u"单位帐号"_s, u"联系人"_s, u"简称"_s};
    // Each new row carries its 类别 from the start, next to the code BitBtn1Click adds.
    d.newRowValues = {{u"类别"_s, kind}};
    d.lastRowAfterSave = true;
    d.savedAsInformation = true;
    d.query = [kind] { return UnitsOfKindQuery(kind); };
    d.nextCode = [kind](Database& db) { return NextUnitCode(db, kind); };
    d.add = [kind](Database& db, const GridRow& row, const Actor& who) { return AddUnit(db, UnitOf(kind, row), who); };
    d.update = [kind](Database& db, const GridRow& row) { return UpdateUnit(db, UnitOf(kind, row)); };
    d.remove = [kind](Database& db, const GridRow& row, const Actor& who) {
        return DeleteUnit(db, kind, row(u"单位编号"_s), row(u"单位名称"_s), who);
    };
    // Units that never received a name go when the window closes.
    d.beforeClose = [](Database& db) { return DeleteUnnamedUnits(db); };
    return d;
}

}  // namespace

MasterGridDescription WarehouseGrid()
{
    MasterGridDescription d;
    d.objectName = u"TInitLibBoxInfoForm"_s;
    d.title = u"仓库设置"_s;
    d.client = QSize(555, 357);
    d.heading = u"仓库信息初始化"_s;
    d.hint = u"按新增新增仓库!"_s;
    d.table = u"仓库信息表"_s;
    d.columns = {u"仓库编号"_s, u"仓库名称"_s, u"简称"_s, u"仓库地址"_s, u"仓库用途"_s, u"仓管员"_s};
    d.shown = {{u"仓库编号"_s, u"仓库编号"_s, 60, false},   {u"仓库名称"_s, u"仓库名称"_s, 120, true},
               {u"简称"_s, u"简称"_s, 70, true},             {u"仓库地址"_s, u"仓库地址"_s, 140, true},
               {u"仓库用途"_s, u"仓库用途"_s, 110, true},   {u"仓管员"_s, u"仓管员"_s, 60, true}};
    d.frozenColumns = 1;
    d.enterLeavesGrid = true;
    d.codeColumn = u"仓库编号"_s;
    d.nameColumn = u"仓库名称"_s;
    // The name of a stored warehouse stays: notes, stock rows and categories name it.
    d.editable = {u"简称"_s, u"仓库地址"_s, u"仓库用途"_s, u"仓管员"_s};
    d.nameStays = true;
    d.nameMissing = u"请输入仓库名称后再保存!"_s;
    d.deleteQuestion = u"您真的要删除该仓库吗？"_s;
    d.saved = u"仓库信息已经保存!"_s;
    d.nothingToDelete = u"没有仓库可以删除!"_s;
    // Captured by value in add and update below, since both outlive this function. The order
    // follows the members of WarehouseValues.
    const auto warehouse = [](const GridRow& row) {
        return WarehouseValues{row(u"仓库编号"_s), row(u"仓库名称"_s), row(u"简称"_s),
                               row(u"仓库地址"_s), row(u"仓库用途"_s), row(u"仓管员"_s)};
    };
    d.query = [] { return WarehousesQuery(); };
    d.nextCode = [](Database& db) { return NextWarehouseCode(db); };
    d.add = [warehouse](Database& db, const GridRow& row, const Actor& who) {
        return AddWarehouse(db, warehouse(row), who);
    };
    d.update = [warehouse](Database& db, const GridRow& row) { return UpdateWarehouse(db, warehouse(row)); };
    // Deletes by code alone, whereas units are deleted by kind, code and name.
    d.remove = [](Database& db, const GridRow& row, const Actor& who) {
        return DeleteWarehouse(db, row(u"仓库编号"_s), who);
    };
    return d;
}

MasterGridDescription DepartmentGrid()
{
    MasterGridDescription d = UnitGrid(kDepartmentKind);
    d.objectName = u"TInitDeptInfoForm"_s;
    d.title = u"部门信息设置"_s;
    d.client = QSize(613, 389);
    d.heading = u"部门信息初始化"_s;
    d.hint = u"按新增将增加部门信息,然后按保存对新增信息进行保存!"_s;
    // Fax, account and 类别 are loaded though the grid does not show them. UnitOf reads fax and
    // account for every update, so they have to be in the model to be written back with the rest.
    d.columns = {u"单位编号"_s, u"单位名称"_s, u"简称"_s,     u"联系人"_s, u"单位电话"_s,
                 u"单位地址"_s, u"单位传真"_s, u"单位帐号"_s, u"类别"_s};
    d.shown = {{u"单位编号"_s, u"部门编号"_s, 60, false},  {u"单位名称"_s, u"部门名称"_s, 130, true},
               {u"简称"_s, u"部门简称"_s, 70, true},       {u"联系人"_s, u"联系人"_s, 60, true},
               {u"单位电话"_s, u"部门电话"_s, 100, true},  {u"单位地址"_s, u"部门地址"_s, 160, true}};
    d.frozenColumns = 2;
    d.enterLeavesGrid = true;
    d.nameMissing = u"请输入部门名称后再保存!"_s;
    d.deleteQuestion = u"您真的要删除该部门吗？"_s;
    d.saved = u"部门信息保存成功!可以按新增继续增加信息"_s;
    return d;
}

// Shows fax and account as well, unlike the department window; the database calls are the same and
// differ only in the kind captured by UnitGrid.
MasterGridDescription SupplierGrid()
{
    MasterGridDescription d = UnitGrid(kSupplierKind);
    d.objectName = u"TInitClientInfoForm"_s;
    d.title = u"供销商设置"_s;
    d.client = QSize(747, 451);
    d.heading = u"供销商信息初始化"_s;
    d.hint = u"按新增增加供销商信息!"_s;
    d.columns = {u"单位编号"_s, u"单位名称"_s, u"简称"_s,     u"联系人"_s, u"单位电话"_s,
                 u"单位传真"_s, u"单位帐号"_s, u"单位地址"_s, u"类别"_s};
    d.shown = {{u"单位编号"_s, u"公司编号"_s, 60, false},  {u"单位名称"_s, u"公司名称"_s, 140, true},
               {u"简称"_s, u"公司简称"_s, 64, true},       {u"联系人"_s, u"联系人"_s, 56, true},
               {u"单位电话"_s, u"联系电话"_s, 90, true},   {u"单位传真"_s, u"公司传真"_s, 90, true},
               {u"单位帐号"_s, u"公司帐号"_s, 100, true},  {u"单位地址"_s, u"公司地址"_s, 120, true}};
    // Changes typed into a stored supplier are kept by 保存, not by leaving the row.
    d.postOnLeave = false;
    d.nameMissing = u"请输入公司名称后再保存!"_s;
    d.deleteQuestion = u"您真的要删除该供销商信息吗？"_s;
    d.saved = u"供销商信息保存成功!可以按新增继续增加信息"_s;
    return d;
}

// Builds fresh descriptions on each call, so a caller may change its copies without affecting
// others.
std::vector<MasterGridDescription> MasterGrids() { return {WarehouseGrid(), DepartmentGrid(), SupplierGrid()}; }

}  // namespace kestrova
