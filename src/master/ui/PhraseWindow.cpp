/*
 * Edits the stored phrases of 帐务摘要 in a one-column grid, with at most one unsaved row at a time. A
 * phrase is stored when the cursor leaves its row or when 保存 is pressed, and both ways go through
 * saveNewRow. Leaving the row stores it without its log row and notes it in unlogged_; 保存 first
 * writes the waiting log rows, then stores and logs the row that is still new.
 */
#include "master/ui/PhraseWindow.h"

#include "master/CompanyData.h"
#include "master/MasterLists.h"
#include "master/ui/SelectedRow.h"
#include "ui/AppContext.h"
#include "ui/MessageService.h"

#include <QKeyEvent>

using namespace Qt::StringLiterals;

namespace kestrova {

TInitBessInfoForm::TInitBessInfoForm(AppContext& context, QWidget* parent)
    : GridForm(context, u"TInitBessInfoForm"_s, u"项目摘要设置"_s, QSize(361, 447), {u"帐务摘要"_s}, parent)
{
    setHeading(u"摘要信息初始化"_s);
    setHint(u"可设置工程项目、生产单号作常用摘要。"_s);
    setStoredTable(u"帐务摘要"_s);
    showColumn(u"帐务摘要"_s, u"常用摘要（工程项目单号）"_s, 300, {}, true);
    model()->setReadOnly(false);
    model()->setNewRowColumns({u"帐务摘要"_s});
    HighlightCurrentRow(*grid()->view());
    BitBtn1 = addButton(u"BitBtn1"_s, u"新增"_s);
    setAddButton(BitBtn1);
    BitBtn2 = addButton(u"BitBtn2"_s, u"保存"_s);
    BitBtn3 = addButton(u"BitBtn3"_s, u"删除"_s);
    BitBtn4 = addButton(u"BitBtn4"_s, u"关闭窗口"_s);
    connect(BitBtn1, &QPushButton::clicked, this, &TInitBessInfoForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TInitBessInfoForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TInitBessInfoForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
    // Moving off a new row posts it; its log row waits for 保存.
    connect(grid()->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                // A new row still blank is left alone here: saveNewRow would warn and pull the
                // cursor back each time the user moved off it.
                if (previous.isValid() && model()->isNew(previous.row()) && current.row() != previous.row() &&
                    !model()->text(previous.row(), u"帐务摘要"_s).trimmed().isEmpty())
                    saveNewRow(false);
            });
    reload();
    CentreWindow(*this);
}

void TInitBessInfoForm::reload()
{
    if (Status s = model()->load(context().db(), AccountSummariesQuery()); !s)
        context().messages().failure(s);
}

void TInitBessInfoForm::BitBtn1Click()
{
    if (model()->newRow() >= 0)
        return;
    editCell(model()->appendNew(), u"帐务摘要"_s);
}

// Having no new row counts as success. After a false answer the row is still new, so 保存 stops
// without its success message.
bool TInitBessInfoForm::saveNewRow(bool logIt)
{
    const int row = model()->newRow();
    if (row < 0)
        return true;
    const QString phrase = model()->text(row, u"帐务摘要"_s).trimmed();
    if (phrase.isEmpty()) {
        context().messages().warning(u"请输入摘要内容后再保存!"_s);
        editCell(row, u"帐务摘要"_s);
        return false;
    }
    const Actor who{context().operatorName(), context().clock().now()};
    if (Status s = AddPhrase(context().db(), phrase, who, logIt); !s) {
        if (s.is(Refusal::DuplicatePhrase)) {
            // The row stays open, emptied, for another phrase.
            context().messages().plain(s);
            model()->setValue(row, u"帐务摘要"_s, QVariant());
            // The editor is opened from the event queue because this can run inside the
            // currentRowChanged handler, while the view is still moving to another row.
            QMetaObject::invokeMethod(this, [this, row] { editCell(row, u"帐务摘要"_s); }, Qt::QueuedConnection);
        } else {
            context().messages().failure(s);
        }
        return false;
    }
    model()->markStored(row);
    if (!logIt)
        unlogged_ << phrase;
    return true;
}

void TInitBessInfoForm::BitBtn2Click()
{
    if (!grid()->commitEditing())
        return;
    // Phrases posted when the cursor left their row are logged now.
    const Actor who{context().operatorName(), context().clock().now()};
    QString saved;
    // Each phrase leaves unlogged_ only after its log row is written. With A and B waiting and B
    // failing, A is gone and B stays, so the next 保存 starts at B and does not log A twice.
    while (!unlogged_.isEmpty()) {
        if (Status s = LogPhraseAdded(context().db(), unlogged_.first(), who); !s) {
            context().messages().failure(s);
            return;
        }
        saved = unlogged_.takeFirst();
    }
    if (const int row = model()->newRow(); row >= 0) {
        if (!saveNewRow(true))
            return;
        saved = model()->text(row, u"帐务摘要"_s);
    }
    if (saved.isEmpty())
        return;  // nothing new to save
    reload();
    // The row is looked up by its text, because row numbers from before the reload may no longer
    // fit.
    for (int r = 0; r < model()->rowCount(); ++r)
        if (model()->text(r, u"帐务摘要"_s) == saved)
            setCurrentRow(r);
    context().messages().information(u"信息保存成功，按新增继续增加摘要信息!"_s);
}

void TInitBessInfoForm::BitBtn3Click()
{
    if (!context().RequireAdministrator(u"只有管理员才能进行数据删除操作!!"_s))
        return;
    if (!context().messages().confirmDeletion(u"您真的要删除该摘要信息吗？"_s))
        return;
    const int row = SelectedRow(*grid()->view());
    if (row < 0)
        return;
    // A row never stored is just taken out of the grid; a stored one is deleted from the database
    // first and stays in the grid when that fails.
    if (!model()->isNew(row)) {
        const Actor who{context().operatorName(), context().clock().now()};
        if (Status s = DeletePhrase(context().db(), model()->text(row, u"帐务摘要"_s), who); !s) {
            context().messages().failure(s);
            return;
        }
        unlogged_.removeAll(model()->text(row, u"帐务摘要"_s));
    }
    model()->removeAt(row);
}


}  // namespace kestrova
