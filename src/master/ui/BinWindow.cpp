/*
 * Edits the storage bins of one warehouse at a time, with warehouses in DBGrid1 on the left and
 * their bins in the form's own grid on the right. Choosing a warehouse runs showBins, which writes
 * pending edits and then loads that warehouse's bins. Edits to stored bins are only marked in
 * changed_; postRow writes a marked row when the cursor leaves it, when the warehouse changes or
 * on 保存. A new bin stays in the grid until BitBtn1Click stores it, and there is at most one at a
 * time.
 */
#include "master/ui/BinWindow.h"

#include "master/MasterData.h"
#include "master/MasterLists.h"
#include "master/ui/SelectedRow.h"
#include "ui/AppContext.h"
#include "ui/MessageService.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>

using namespace Qt::StringLiterals;

namespace kestrova {

TInitStorageInfoForm::TInitStorageInfoForm(AppContext& context, QWidget* parent)
    : GridForm(context, u"TInitStorageInfoForm"_s, u"仓位设置"_s, QSize(616, 394),
               {u"仓库名称"_s, u"仓位名称"_s, u"位置描述"_s, u"仓位编号"_s, u"仓库编号"_s}, parent)
{
    setHeading(u"仓位初始化"_s);
    setHint(u"新增仓位后一定要按保存，否则信息将会掉失。"_s);

    warehouses_ = new RecordModel({u"仓库编号"_s, u"仓库名称"_s}, this);
    DBGrid1 = new FooterGrid(body());
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setModel(warehouses_);
    DBGrid1->setColumn(0, u"仓库编号"_s, 60);
    DBGrid1->setColumn(1, u"仓库名称"_s, 110);
    DBGrid1->setFixedWidth(200);
    DBGrid1->view()->horizontalHeader()->setStretchLastSection(true);
    // The form has already placed its grid in the body layout; it must come out before it can
    // share a row with DBGrid1.
    bodyLayout()->removeWidget(grid());
    auto* grids = new QHBoxLayout;
    grids->addWidget(DBGrid1);
    grids->addWidget(grid(), 1);
    bodyLayout()->insertLayout(0, grids, 1);

    setStoredTable(u"仓位信息表"_s);
    showColumn(u"仓库名称"_s, u"仓库名称"_s, 100);
    showColumn(u"仓位名称"_s, u"仓位名称"_s, 110, {}, true);
    showColumn(u"位置描述"_s, u"位置描述"_s, 150, {}, true);
    hideOtherColumns();
    model()->setEditableColumns({u"仓位名称"_s, u"位置描述"_s});
    HighlightCurrentRow(*grid()->view());
    grid()->view()->installEventFilter(this);
    model()->setReadOnly(false);

    BitBtn1 = addButton(u"BitBtn1"_s, u"保存"_s);
    BitBtn2 = addButton(u"BitBtn2"_s, u"删除"_s);
    BitBtn3 = addButton(u"BitBtn3"_s, u"关闭窗口"_s);
    BitBtn4 = addButton(u"BitBtn4"_s, u"新增"_s);
    setAddButton(BitBtn4);
    connect(BitBtn1, &QPushButton::clicked, this, &TInitStorageInfoForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TInitStorageInfoForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn4, &QPushButton::clicked, this, &TInitStorageInfoForm::BitBtn4Click);

    // An edit only marks the bin's number here; postRow does the writing. A new row is left out
    // because it has no 仓位编号 yet and is stored by BitBtn1Click.
    connect(model(), &RecordModel::edited, this, [this](int row, const QString&) {
        if (!model()->isNew(row))
            changed_.insert(model()->value(row, u"仓位编号"_s).toLongLong());
    });
    // Moving between columns of one row does not post; only a change of row does. There is no
    // previous row when the first one becomes current.
    connect(grid()->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex&, const QModelIndex& previous) {
                if (previous.isValid())
                    postRow(previous.row());
            });

    if (Status s = warehouses_->load(context.db(), WarehouseNamesQuery()); !s)
        context.messages().failure(s);
    // Connected before setWarehouseRow(0), so that selecting the first warehouse also loads its
    // bins.
    connect(DBGrid1->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex&, const QModelIndex&) { showBins(); });
    setWarehouseRow(0);
    CentreWindow(*this);
}

int TInitStorageInfoForm::warehouseRow() const
{
    const QModelIndex current = DBGrid1->view()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// Out-of-range rows are ignored, so the call from the constructor does nothing when there are no
// warehouses. The bins follow through the currentRowChanged connection, not through a call made
// here.
void TInitStorageInfoForm::setWarehouseRow(int row)
{
    if (row >= 0 && row < warehouses_->rowCount())
        DBGrid1->view()->setCurrentIndex(warehouses_->index(row, 1));
}

void TInitStorageInfoForm::showBins()
{
    // Changes of the bins being left are kept; a new bin not saved is not.
    for (int r = 0; r < model()->rowCount(); ++r)
        postRow(r);
    // The marks belong to the rows about to be replaced, so none may carry over to the next
    // warehouse's bins.
    changed_.clear();
    // Loading drops an unsaved new bin, so 新增 has to be offered again here.
    BitBtn4->setEnabled(true);
    const int row = warehouseRow();
    if (row < 0) {
        model()->clear();
        return;
    }
    if (Status s = model()->load(context().db(), BinsOfWarehouseQuery(warehouses_->text(row, u"仓库编号"_s))); !s)
        context().messages().failure(s);
    setCurrentRow(0, u"仓位名称"_s);
}

bool TInitStorageInfoForm::eventFilter(QObject* watched, QEvent* event)
{
    // Keys typed on the grid where no cell takes them (the warehouse
    // column, the same on every row) search the bins by name. An open
    // editor has the keys itself.
    QAbstractItemView* view = grid()->view();
    if (watched == view && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        const bool typed = !text.isEmpty() && text.at(0).isPrint() &&
                           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (typed && !(model()->flags(view->currentIndex()) & Qt::ItemIsEditable)) {
            searchBins(text);
            return true;
        }
    }
    return GridForm::eventFilter(watched, event);
}

// Keys typed within Qt's keyboard input interval add up to one prefix; a longer pause starts
// afresh. With bins A1 and B2, "a" selects A1; a quick "b" makes "ab", which matches nothing, so
// the search restarts as "b" and selects B2. When the single key matches nothing either, the
// cursor stays where it is.
void TInitStorageInfoForm::searchBins(const QString& typed)
{
    if (!lastKey_.isValid() || lastKey_.elapsed() > QApplication::keyboardInputInterval())
        search_.clear();
    lastKey_.restart();
    const auto find = [this](const QString& start) {
        for (int r = 0; r < model()->rowCount(); ++r)
            if (model()->text(r, u"仓位名称"_s).startsWith(start, Qt::CaseInsensitive))
                return r;
        return -1;
    };
    search_ += typed;
    int row = find(search_);
    // When search_ is just the key itself, a second lookup would give the same result, so it is
    // skipped.
    if (row < 0 && search_ != typed) {
        // No bin goes on like that: the key starts a new search.
        search_ = typed;
        row = find(search_);
    }
    if (row >= 0)
        setCurrentRow(row);
}

// Returns true when there is nothing to write (a new row, a row out of range or an unmarked bin)
// as well as after a successful save. False means SaveBin failed and the user has been told, which
// lets BitBtn1Click stop.
bool TInitStorageInfoForm::postRow(int row)
{
    if (model()->isNew(row) || row < 0 || row >= model()->rowCount())
        return true;
    const QVariant id = model()->value(row, u"仓位编号"_s);
    if (!changed_.contains(id.toLongLong()))
        return true;
    changed_.remove(id.toLongLong());
    const BinValues bin{id, model()->text(row, u"仓库编号"_s), model()->text(row, u"仓库名称"_s),
                        model()->text(row, u"仓位名称"_s), model()->text(row, u"位置描述"_s)};
    if (Status s = SaveBin(context().db(), bin); !s) {
        context().messages().failure(s);
        return false;
    }
    return true;
}

// Does nothing without a chosen warehouse, since the new bin copies its code and name from there,
// or while another new bin is still unsaved.
void TInitStorageInfoForm::BitBtn4Click()
{
    const int warehouse = warehouseRow();
    if (warehouse < 0 || model()->newRow() >= 0)
        return;
    const int row = model()->appendNew({{u"仓库编号"_s, warehouses_->text(warehouse, u"仓库编号"_s)},
                                        {u"仓库名称"_s, warehouses_->text(warehouse, u"仓库名称"_s)}});
    BitBtn4->setEnabled(false);
    editCell(row, u"仓位名称"_s);
}

void TInitStorageInfoForm::BitBtn1Click()
{
    // Text in an open cell editor is not in the model yet; it must be committed before the rows
    // are read.
    if (!grid()->commitEditing())
        return;
    const int row = model()->newRow();
    if (row >= 0) {
        const QString name = model()->text(row, u"仓位名称"_s).trimmed();
        // Items and stock rows name their bin: one without a name could never be chosen.
        if (name.isEmpty()) {
            context().messages().warning(u"请输入仓位名称后再保存!"_s);
            editCell(row, u"仓位名称"_s);
            return;
        }
        // The bin's id is left empty for a new bin, whereas postRow passes the 仓位编号 of the stored
        // one.
        const BinValues bin{{}, model()->text(row, u"仓库编号"_s), model()->text(row, u"仓库名称"_s), name,
                            model()->text(row, u"位置描述"_s)};
        if (Status s = SaveBin(context().db(), bin); !s) {
            context().messages().failure(s);
            return;
        }
        model()->markStored(row);
    }
    // The first row that fails ends the save: neither the reload nor the success message follows,
    // and the grid is left as it stands.
    for (int r = 0; r < model()->rowCount(); ++r)
        if (!postRow(r))
            return;
    // Reloading gives the new bin its 仓位编号, which later edits and deletion need, and enables 新增
    // again.
    showBins();
    context().messages().plain(u"仓位信息已经保存！"_s);
}

void TInitStorageInfoForm::BitBtn2Click()
{
    if (!context().RequireAdministrator(u"只有管理员才能进行数据删除操作!!"_s))
        return;
    if (!context().messages().confirmDeletion(u"您真的要删除该仓位吗？"_s))
        return;
    const int row = SelectedRow(*grid()->view());
    if (row < 0 || model()->rowCount() == 0)
        return;
    // A new bin exists only in the grid, so there is nothing to delete in the database; removing
    // it just makes 新增 available again.
    if (model()->isNew(row)) {
        BitBtn4->setEnabled(true);
    } else {
        const QVariant id = model()->value(row, u"仓位编号"_s);
        if (Status s = DeleteBin(context().db(), id); !s) {
            context().messages().failure(s);
            return;
        }
        // The mark goes before the row does, so a later postRow cannot try to save a deleted bin.
        changed_.remove(id.toLongLong());
    }
    model()->removeAt(row);
}


}  // namespace kestrova
