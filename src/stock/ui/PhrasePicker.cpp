/*
 * Shows the stored summary phrases in a grid, hands a double-clicked one to the caller's callback,
 * and lets the user add or delete phrases. A new phrase first exists as an unsaved row in the
 * model; saving trims it, writes it with AddPhrase and reloads the grid from the database. The add
 * button is disabled while such a row is pending and enabled again once the row is saved or
 * removed.
 */
#include "stock/ui/PhrasePicker.h"

#include "master/CompanyData.h"
#include "master/MasterLists.h"
#include "ui/AppContext.h"
#include "ui/MessageService.h"

#include <QKeyEvent>

using namespace Qt::StringLiterals;

namespace kestrova {

TListBinessNoteForm::TListBinessNoteForm(AppContext& context, QWidget* parent)
    : GridForm(context, u"TListBinessNoteForm"_s, u"摘要列表"_s, QSize(360, 420), {u"帐务摘要"_s}, parent)
{
    setHeading(u"摘要列表"_s);
    setHint(u"双击列表对应项加入!"_s);
    setEnterMovesToNext(true);
    setStoredTable(u"帐务摘要"_s);
    showColumn(u"帐务摘要"_s, u"常用摘要（工程项目单号）"_s, 300, {}, true);
    grid()->setEnterMovesToNextCell(false);
    model()->setReadOnly(false);
    model()->setNewRowColumns({u"帐务摘要"_s});
    BitBtn1 = addButton(u"BitBtn1"_s, u"新增"_s);
    setAddButton(BitBtn1);
    BitBtn2 = addButton(u"BitBtn2"_s, u"保存"_s);
    BitBtn3 = addButton(u"BitBtn3"_s, u"删除"_s);
    BitBtn4 = addButton(u"BitBtn4"_s, u"关闭"_s);
    connect(BitBtn1, &QPushButton::clicked, this, &TListBinessNoteForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TListBinessNoteForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TListBinessNoteForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid(), &FooterGrid::pickDoubleClicked, this, [this] { DBGridEh1DblClick(); });
    setPickList();
    reload();
    CentreWindow(*this);
}

void TListBinessNoteForm::reload()
{
    if (Status s = model()->load(context().db(), AccountSummariesQuery()); !s)
        context().messages().failure(s);
}

void TListBinessNoteForm::BitBtn1Click()
{
    // An index of 0 or more means an unsaved row is already there, so no second one is appended.
    if (model()->newRow() >= 0)
        return;
    const int row = model()->appendNew();
    BitBtn1->setEnabled(false);
    editCell(row, u"帐务摘要"_s);
}

void TListBinessNoteForm::BitBtn2Click()
{
    // The cell still being edited must reach the model before its text is read below.
    if (!grid()->commitEditing())
        return;
    const int row = model()->newRow();
    // Without a pending row the index is negative, and saving only reloads the list.
    if (row >= 0) {
        const QString phrase = model()->text(row, u"帐务摘要"_s).trimmed();
        if (phrase.isEmpty()) {
            editCell(row, u"帐务摘要"_s);
            return;
        }
        const Actor who{context().operatorName(), context().clock().now()};
        if (Status s = AddPhrase(context().db(), phrase, who, false); !s) {
            // A duplicate is cleared and its cell reopened, while other failures keep the typed
            // text; both leave the row pending.
            if (s.is(Refusal::DuplicatePhrase)) {
                context().messages().plain(s);
                model()->setValue(row, u"帐务摘要"_s, QVariant());
                editCell(row, u"帐务摘要"_s);
            } else {
                context().messages().failure(s);
            }
            return;
        }
    }
    reload();
    BitBtn1->setEnabled(true);
}

void TListBinessNoteForm::BitBtn3Click()
{
    if (!context().RequireAdministrator(u"只有管理员才能进行数据删除操作!!"_s))
        return;
    if (!context().messages().confirmDeletion(u"您真的要删除该摘要信息吗？"_s))
        return;
    const int row = currentRow();
    if (row < 0)
        return;
    // An unsaved row is not in the database, so dropping it from the model is enough.
    if (model()->isNew(row)) {
        model()->removeAt(row);
        BitBtn1->setEnabled(true);
        return;
    }
    const Actor who{context().operatorName(), context().clock().now()};
    if (Status s = DeletePhrase(context().db(), model()->text(row, u"帐务摘要"_s), who); !s) {
        context().messages().failure(s);
        return;
    }
    model()->removeAt(row);
}

void TListBinessNoteForm::DBGridEh1DblClick()
{
    const int row = currentRow();
    if (row < 0 || model()->isNew(row))
        return;
    // The callback is optional; the dialog closes as accepted either way.
    if (onChosen)
        onChosen(model()->text(row, u"帐务摘要"_s));
    accept();
}


}  // namespace kestrova
