/*
 * Maintains units of one kind in an editable grid: UnitInfoForm holds the shared behaviour, and
 * TInitDeptInfoForm supplies the department's kind, texts and columns. Edits to stored units are
 * marked by code in changed_ and written by postRow, either when the cursor leaves the row or on
 * 保存. A new unit gets its code from NextUnitCode and stays in the grid until BitBtn2Click adds it.
 * The derived constructor must call reload() itself, since the base one loads no rows.
 */
#include "master/ui/DepartmentWindow.h"

#include "master/MasterData.h"
#include "master/MasterLists.h"
#include "master/ui/SelectedRow.h"
#include "ui/AppContext.h"
#include "ui/MessageService.h"

#include <QKeyEvent>

using namespace Qt::StringLiterals;

namespace kestrova {

UnitInfoForm::UnitInfoForm(AppContext& context, const QString& objectName, const QString& title, QSize client,
                           const QStringList& columns, Kind kind, QWidget* parent)
    : GridForm(context, objectName, title, client, columns, parent),
      kind_(std::move(kind))
{
    setStoredTable(u"部门信息"_s);
    model()->setReadOnly(false);
    model()->setEditableColumns(
        {u"单位名称"_s, u"单位地址"_s, u"单位电话"_s, u"单位传真"_s, u"单位帐号"_s, u"联系人"_s, u"简称"_s});

    BitBtn1 = addButton(u"BitBtn1"_s, u"新增"_s);
    setAddButton(BitBtn1);
    BitBtn2 = addButton(u"BitBtn2"_s, u"保存"_s);
    BitBtn3 = addButton(u"BitBtn3"_s, u"删除"_s);
    BitBtn4 = addButton(u"BitBtn4"_s, u"关闭窗口"_s);
    connect(BitBtn1, &QPushButton::clicked, this, &UnitInfoForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &UnitInfoForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &UnitInfoForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &UnitInfoForm::BitBtn4Click);

    HighlightCurrentRow(*grid()->view());
    // New rows are not marked: they go through AddUnit in BitBtn2Click, while marked rows go
    // through UpdateUnit.
    connect(model(), &RecordModel::edited, this, [this](int row, const QString&) {
        if (!model()->isNew(row))
            changed_.insert(model()->text(row, u"单位编号"_s));
    });
    // Posting on leaving a row depends on the kind. With postOnLeave off, edits wait for 保存, or
    // for 新增 in the case of the current row.
    connect(grid()->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex&, const QModelIndex& previous) {
                if (kind_.postOnLeave && previous.isValid())
                    postRow(previous.row());
            });
}

void UnitInfoForm::reload()
{
    // The rows are about to be read afresh, so marks from earlier edits no longer apply.
    changed_.clear();
    if (Status s = model()->load(context().db(), UnitsOfKindQuery(kind_.kind)); !s)
        context().messages().failure(s);
    CentreWindow(*this);
}

// True covers both a successful update and nothing to do: no such row, a new row or an unmarked
// one. False means that the update failed and the message has been shown.
bool UnitInfoForm::postRow(int row)
{
    if (row < 0 || row >= model()->rowCount() || model()->isNew(row))
        return true;
    const QString code = model()->text(row, u"单位编号"_s);
    if (!changed_.contains(code))
        return true;
    changed_.remove(code);
    const auto text = [&](const char* column) { return model()->text(row, QString::fromUtf8(column)); };
    // The values are matched by position, and their order differs from the grid's column order;
    // BitBtn2Click builds its unit in the same order.
    const UnitValues unit{kind_.kind,       code,           text("单位名称"), text("简称"),    text("联系人"),
                          text("单位电话"), text("单位传真"), text("单位帐号"), text("单位地址")};
    if (Status s = UpdateUnit(context().db(), unit); !s) {
        context().messages().failure(s);
        return false;
    }
    return true;
}

void UnitInfoForm::BitBtn1Click()
{
    if (model()->newRow() >= 0)
        return;
    // Edits in the current row are written before the cursor moves to the new row, whatever
    // postOnLeave says.
    postRow(currentRow());
    auto code = NextUnitCode(context().db(), kind_.kind);
    if (!code) {
        context().messages().warning(code.status());
        return;
    }
    // The row carries the kind as well as the code. 新增 is then disabled, so only one new unit can
    // be open at a time.
    const int row = model()->appendNew({{u"单位编号"_s, *code}, {u"类别"_s, kind_.kind}});
    BitBtn1->setEnabled(false);
    editCell(row, u"单位名称"_s);
}

// Stores the new unit first, if there is one, and then the marked rows. The first failure ends the
// save without the success message, and 新增 is not enabled again.
void UnitInfoForm::BitBtn2Click()
{
    if (!grid()->commitEditing())
        return;
    const int row = model()->newRow();
    if (row >= 0) {
        const auto text = [&](const char* column) { return model()->text(row, QString::fromUtf8(column)); };
        const UnitValues unit{kind_.kind,       text("单位编号"),   text("单位名称").trimmed(), text("简称"),
                              text("联系人"),   text("单位电话"),   text("单位传真"),           text("单位帐号"),
                              text("单位地址")};
        // Notes name a unit by its name: one without a name could never be chosen.
        if (unit.name.isEmpty()) {
            context().messages().warning(kind_.nameMissing);
            editCell(row, u"单位名称"_s);
            return;
        }
        // On failure the row is still marked as new, so pressing 保存 again retries the addition.
        if (Status s = AddUnit(context().db(), unit, {context().operatorName(), context().clock().now()}); !s) {
            context().messages().failure(s);
            editCell(row, u"单位名称"_s);  // kept as typed, to be mended
            return;
        }
        // Only the name is trimmed; the grid takes the trimmed form so that it shows what was
        // stored.
        model()->setValue(row, u"单位名称"_s, unit.name);
        model()->markStored(row);
    }
    for (int r = 0; r < model()->rowCount(); ++r)
        if (!postRow(r))
            return;
    setCurrentRow(model()->rowCount() - 1);
    BitBtn1->setEnabled(true);
    context().messages().information(kind_.saved);
}

void UnitInfoForm::BitBtn3Click()
{
    if (!context().RequireAdministrator(u"只有管理员才能进行数据删除操作!!"_s))
        return;
    if (!context().messages().confirmDeletion(kind_.deleteQuestion))
        return;
    const int row = SelectedRow(*grid()->view());
    if (row < 0)
        return;
    // A new unit is only in the grid: no database call is needed, and 新增 becomes available again.
    if (model()->isNew(row)) {
        BitBtn1->setEnabled(true);
    } else {
        const QString code = model()->text(row, u"单位编号"_s);
        const Actor who{context().operatorName(), context().clock().now()};
        if (Status s = DeleteUnit(context().db(), kind_.kind, code, model()->text(row, u"单位名称"_s), who); !s) {
            context().messages().failure(s);
            return;
        }
        // Dropping the mark first keeps postRow from updating a unit that has just been deleted.
        changed_.remove(code);
    }
    model()->removeAt(row);
}

// Units without a name are cleared from the database as the window closes. A failure is reported
// but does not keep the window open.
void UnitInfoForm::BitBtn4Click()
{
    if (Status s = DeleteUnnamedUnits(context().db()); !s)
        context().messages().failure(s);
    reject();
}


// The braces fill the Kind by position: the unit kind, the deletion question, the saved message,
// the missing-name warning, and true to post a row when the cursor leaves it.
TInitDeptInfoForm::TInitDeptInfoForm(AppContext& context, QWidget* parent)
    : UnitInfoForm(context, u"TInitDeptInfoForm"_s, u"部门信息设置"_s, QSize(613, 389),
                   {u"单位编号"_s, u"单位名称"_s, u"简称"_s, u"联系人"_s, u"单位电话"_s, u"单位地址"_s, u"单位传真"_s,
                    u"单位帐号"_s, u"类别"_s},
                   {kDepartmentKind, u"您真的要删除该部门吗？"_s, u"部门信息保存成功!可以按新增继续增加信息"_s,
                    u"请输入部门名称后再保存!"_s, true},
                   parent)
{
    setHeading(u"部门信息初始化"_s);
    setHint(u"按新增将增加部门信息,然后按保存对新增信息进行保存!"_s);
    showColumn(u"单位编号"_s, u"部门编号"_s, 60);
    showColumn(u"单位名称"_s, u"部门名称"_s, 130, {}, true);
    showColumn(u"简称"_s, u"部门简称"_s, 70, {}, true);
    showColumn(u"联系人"_s, u"联系人"_s, 60, {}, true);
    showColumn(u"单位电话"_s, u"部门电话"_s, 100, {}, true);
    showColumn(u"单位地址"_s, u"部门地址"_s, 160, {}, true);
    hideOtherColumns();
    // The first two columns, code and name, stay in view while the others scroll sideways.
    grid()->setFrozenColumns(2);
    // Enter in an editor goes on to the next column; Enter on the grid goes to 新增.
    grid()->setEnterOnGridLeaves(true);
    connect(grid(), &FooterGrid::enterLeavesGrid, this, [this] { BitBtn1->setFocus(); });
    reload();
}

}  // namespace kestrova
