/*
 * Shows the stored summary phrases in a grid, lets the user add and delete them, and hands a
 * double-clicked phrase to the window that asked for it. At most one unsaved row exists at a time:
 * BitBtn1Click adds it and disables the button, and saving or deleting that row enables it again.
 * ModeWord selects the receiving window from targets().
 */
#include "stock/ListBinessNoteForm.h"

#include "master/CompanyData.h"
#include "ui/AppContext.h"
#include "ui/MessageService.h"
#include "ui/PickTarget.h"

#include <QKeyEvent>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

// Maps the mode word to a window class and its field names. These are plain texts, so renaming a
// window class or a field such as cxTextEdit6 in a note window means changing the entry here too.
const FieldTargets& targets()
{
    static const FieldTargets t{
        {u"入库单"_s, {u"TEnterInLibNoteForm"_s, u"cxTextEdit6"_s, u"cxTextEdit6"_s}},
        {u"出库单"_s, {u"TEnterOutLibNoteForm"_s, u"cxTextEdit6"_s, u"cxTextEdit6"_s}},
        {u"调拨单"_s, {u"TEnterAttemperNoteForm"_s, u"cxTextEdit6"_s, u"cxTextEdit6"_s}},
        {u"直拨单"_s, {u"TEnterDirectnessNoteForm"_s, u"cxTextEdit6"_s, u"cxTextEdit6"_s}},
        {u"入库退出单"_s, {u"TEnterExitNoteForm"_s, u"cxTextEdit6"_s, u"cxTextEdit6"_s}},
        {u"出库退回单"_s, {u"TEnterUntreadNoteForm"_s, u"cxTextEdit6"_s, u"cxTextEdit6"_s}},
        {u"盘盈盘损单"_s, {u"TEnterPanDianNoteForm"_s, u"cxTextEdit6"_s, u"cxTextEdit6"_s}},
        {u"委外加工入库单"_s, {u"TEnterWWInLibNoteForm"_s, u"cxTextEdit6"_s, u"cxTextEdit6"_s}},
        {u"委外加工出库单"_s, {u"TEnterWWOutNoteForm"_s, u"cxTextEdit6"_s, u"cxTextEdit6"_s}},
        {u"送货单"_s, {u"TEnterFahuoNoteForm"_s, u"cxTextEdit6"_s, u"cxTextEdit6"_s}},
        {u"送货单修改"_s, {u"TEditFahuoNoteForm"_s, u"cxTextEdit6"_s, u"cxTextEdit6"_s}},
        {u"发货出库单"_s, {u"TEnterDoFanHuoNoteForm"_s, u"cxTextEdit6"_s, u"cxTextEdit6"_s}},
        {u"库存物品查询"_s, {u"TFindProducInfoForm"_s, u"cxTextEdit3"_s, u"cxTextEdit3"_s}},
        {u"帐单统计"_s, {u"TCountNoteForm"_s, u"cxTextEdit3"_s, u"cxTextEdit3"_s}},
        {u"送货单统计"_s, {u"TCountFaHuoNoteForm"_s, u"cxTextEdit3"_s, u"cxTextEdit3"_s}},
    };
    return t;
}

}  // namespace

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
    // Comes after the column and model setup, so the rows load into a finished grid. A failed load
    // is reported and the window is still built.
    reload();
    CentreWindow(*this);
}

void TListBinessNoteForm::reload()
{
    if (Status s = model()->load(context().db(), u"SELECT 帐务摘要 FROM 帐务摘要 ORDER BY 帐务摘要"_s); !s)
        context().messages().failure(s);
}

void TListBinessNoteForm::BitBtn1Click()
{
    // A second unsaved row would be lost on saving, because BitBtn2Click writes only the one
    // newRow() returns.
    if (model()->newRow() >= 0)
        return;
    const int row = model()->appendNew();
    BitBtn1->setEnabled(false);
    editCell(row, u"帐务摘要"_s);
}

void TListBinessNoteForm::BitBtn2Click()
{
    grid()->view()->setFocus();  // commits an open editor
    const int row = model()->newRow();
    if (row >= 0) {
        const QString phrase = model()->text(row, u"帐务摘要"_s).trimmed();
        // A blank phrase is not stored; the user is put back into the cell without a message.
        if (phrase.isEmpty()) {
            editCell(row, u"帐务摘要"_s);
            return;
        }
        const Actor who{context().operatorName(), context().clock().now()};
        if (Status s = AddPhrase(context().db(), phrase, who, false); !s) {
            // A duplicate is recognised by its message text, so AddPhrase has to return exactly
            // this constant. The cell is then emptied for another phrase, whereas other failures
            // leave the typed text in place.
            if (s.message == kDuplicatePhraseMessage) {
                context().messages().plain(s.message);
                model()->setValue(row, u"帐务摘要"_s, QVariant());
                editCell(row, u"帐务摘要"_s);
            } else {
                context().messages().failure(s);
            }
            // The unsaved row stays and the add button remains disabled, so the user can correct
            // the phrase and save again.
            return;
        }
    }
    // Reached without a new row as well, in which case saving only reloads. After an insert the
    // reload brings the phrase in at its sorted place.
    reload();
    BitBtn1->setEnabled(true);
}

void TListBinessNoteForm::BitBtn3Click()
{
    // The administrator check and the question come before the row is looked up, so both also
    // apply to an unsaved row.
    if (!context().RequireAdministrator(u"只有管理员才能进行数据删除操作!!"_s))
        return;
    if (!context().messages().confirmDeletion(u"您真的要删除该摘要信息吗？"_s))
        return;
    const int row = currentRow();
    if (row < 0)
        return;
    // An unsaved row exists only in the grid, so it is removed without touching the database.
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
    // The row leaves the grid only after the database has deleted it; on failure it stays visible.
    model()->removeAt(row);
}

void TListBinessNoteForm::DBGridEh1DblClick()
{
    const int row = currentRow();
    // A row not yet saved cannot be picked.
    if (row < 0 || model()->isNew(row))
        return;
    // The list closes only if the phrase was delivered; otherwise it stays open.
    if (DeliverToField(context(), targets(), ModeWord, model()->text(row, u"帐务摘要"_s)))
        accept();
}


}  // namespace kestrova
