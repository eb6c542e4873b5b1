/*
 * Keeps the warehouse table in an editable grid where new and stored rows are saved by different
 * paths. An edit to a stored row puts its row number in changed_, and postRow writes the row when
 * the cursor leaves it, on 保存, or before 新增 adds a row. A new row gets its code from 新增 and
 * reaches the database only through 保存, which insists on a name. 新增 is disabled while a new row is
 * open, so whatever stores or removes that row must enable it again.
 */
#include "master/ui/WarehouseWindow.h"

#include "master/MasterData.h"
#include "master/MasterLists.h"
#include "master/ui/SelectedRow.h"
#include "ui/AppContext.h"
#include "ui/MessageService.h"

#include <QKeyEvent>

using namespace Qt::StringLiterals;

namespace kestrova {

TInitLibBoxInfoForm::TInitLibBoxInfoForm(AppContext& context, QWidget* parent)
    : GridForm(context, u"TInitLibBoxInfoForm"_s, u"仓库设置"_s, QSize(555, 357),
               {u"仓库编号"_s, u"仓库名称"_s, u"简称"_s, u"仓库地址"_s, u"仓库用途"_s, u"仓管员"_s}, parent)
{
    setHeading(u"仓库信息初始化"_s);
    setHint(u"按新增新增仓库!"_s);
    setStoredTable(u"仓库信息表"_s);
    showColumn(u"仓库编号"_s, u"仓库编号"_s, 60);
    showColumn(u"仓库名称"_s, u"仓库名称"_s, 120, {}, true);
    showColumn(u"简称"_s, u"简称"_s, 70, {}, true);
    showColumn(u"仓库地址"_s, u"仓库地址"_s, 140, {}, true);
    showColumn(u"仓库用途"_s, u"仓库用途"_s, 110, {}, true);
    showColumn(u"仓管员"_s, u"仓管员"_s, 60, {}, true);
    grid()->setFrozenColumns(1);
    // Enter in an editor goes on to the next column; Enter on the grid goes to 新增.
    grid()->setEnterOnGridLeaves(true);
    connect(grid(), &FooterGrid::enterLeavesGrid, this, [this] { BitBtn1->setFocus(); });
    model()->setReadOnly(false);
    // 仓库编号 is in neither this list nor the next: 新增 fills it in, and DeleteWarehouse is given it
    // to find the warehouse.
    model()->setEditableColumns({u"简称"_s, u"仓库地址"_s, u"仓库用途"_s, u"仓管员"_s});
    model()->setNewRowColumns({u"仓库名称"_s});

    BitBtn1 = addButton(u"BitBtn1"_s, u"新增"_s);
    setAddButton(BitBtn1);
    BitBtn2 = addButton(u"BitBtn2"_s, u"保存"_s);
    BitBtn3 = addButton(u"BitBtn3"_s, u"删除"_s);
    BitBtn4 = addButton(u"BitBtn4"_s, u"关闭窗口"_s);
    connect(BitBtn1, &QPushButton::clicked, this, &TInitLibBoxInfoForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TInitLibBoxInfoForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TInitLibBoxInfoForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);

    // The name of a stored warehouse stays; only a new row takes one.
    connect(model(), &RecordModel::edited, this, [this](int row, const QString& column) {
        if (column == u"仓库名称"_s && !model()->isNew(row))
            return;
        if (!model()->isNew(row))
            changed_.insert(row);
    });
    connect(grid()->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex&, const QModelIndex& previous) {
                // Leaving a new row stores nothing, as postRow turns such rows away.
                if (previous.isValid())
                    postRow(previous.row());
            });
    HighlightCurrentRow(*grid()->view());
    reload();
    CentreWindow(*this);
}

void TInitLibBoxInfoForm::reload()
{
    // The set holds row numbers, which mean nothing once the rows are read anew.
    changed_.clear();
    if (Status s = model()->load(context().db(), WarehousesQuery()); !s)
        context().messages().failure(s);
}

// True also when there was nothing to write, so 保存 reports success on an unchanged row; false only
// when the update failed, and the user has been told by then.
bool TInitLibBoxInfoForm::postRow(int row)
{
    if (!changed_.contains(row) || model()->isNew(row))
        return true;
    changed_.remove(row);
    const WarehouseValues w{model()->text(row, u"仓库编号"_s), model()->text(row, u"仓库名称"_s),
                            model()->text(row, u"简称"_s),     model()->text(row, u"仓库地址"_s),
                            model()->text(row, u"仓库用途"_s), model()->text(row, u"仓管员"_s)};
    if (Status s = UpdateWarehouse(context().db(), w); !s) {
        context().messages().failure(s);
        return false;
    }
    return true;
}

void TInitLibBoxInfoForm::BitBtn1Click()
{
    if (model()->newRow() >= 0)
        return;
    postRow(currentRow());
    // The code is fetched before the row is added, so a failure here leaves the grid without a
    // half-made row and 新增 still enabled.
    auto code = NextWarehouseCode(context().db());
    if (!code) {
        context().messages().warning(code.status());
        return;
    }
    const int row = model()->appendNew({{u"仓库编号"_s, *code}});
    BitBtn1->setEnabled(false);
    editCell(row, u"仓库名称"_s);
}

void TInitLibBoxInfoForm::BitBtn2Click()
{
    // Text still in an open cell editor must reach the model first, as the values below are read
    // from there.
    if (!grid()->commitEditing())
        return;
    const int row = model()->newRow();
    // Only the current row is posted, since leaving any other edited row has already posted it.
    if (row < 0) {
        if (postRow(currentRow()))
            context().messages().plain(u"仓库信息已经保存!"_s);
        return;
    }
    const WarehouseValues w{model()->text(row, u"仓库编号"_s), model()->text(row, u"仓库名称"_s).trimmed(),
                            model()->text(row, u"简称"_s),     model()->text(row, u"仓库地址"_s),
                            model()->text(row, u"仓库用途"_s), model()->text(row, u"仓管员"_s)};
    // Every note names its warehouse by name: a warehouse without one could never be chosen.
    if (w.name.isEmpty()) {
        context().messages().warning(u"请输入仓库名称后再保存!"_s);
        editCell(row, u"仓库名称"_s);
        return;
    }
    if (Status s = AddWarehouse(context().db(), w, {context().operatorName(), context().clock().now()}); !s) {
        context().messages().failure(s);
        editCell(row, u"仓库名称"_s);  // kept as typed, to be mended
        return;
    }
    // From here on the row counts as stored: later edits to it go into changed_ and are written by
    // postRow.
    model()->markStored(row);
    BitBtn1->setEnabled(true);
    context().messages().plain(u"仓库信息已经保存!"_s);
}

void TInitLibBoxInfoForm::BitBtn3Click()
{
    if (!context().RequireAdministrator(u"只有管理员才能进行数据删除操作!!"_s))
        return;
    if (!context().messages().confirmDeletion(u"您真的要删除该仓库吗？"_s))
        return;
    const int row = SelectedRow(*grid()->view());
    if (row < 0 || model()->rowCount() == 0) {
        context().messages().plain(u"没有仓库可以删除!"_s);
        return;
    }
    if (!model()->isNew(row)) {
        const Actor who{context().operatorName(), context().clock().now()};
        if (Status s = DeleteWarehouse(context().db(), model()->text(row, u"仓库编号"_s), who); !s) {
            context().messages().failure(s);
            return;
        }
    } else {
        // A new row exists only in the grid, so there is nothing to delete from the database, but
        // 新增 was disabled for it.
        BitBtn1->setEnabled(true);
    }
    // Cleared before the removal, which shifts the rows below: with row 3 gone, an entry 5 would
    // mean the old row 6. The removal can also move the cursor, and postRow must then find nothing
    // to write.
    changed_.clear();
    model()->removeAt(row);
}


}  // namespace kestrova
