/*
 * Builds the entry window for a transfer between two warehouses. TransferWindow supplies the
 * captions, header fields and line source; NoteEntryForm is constructed from it, and the
 * constructor then looks up the fields by name. The form adds one rule of its own, that source and
 * destination must differ. The rule is tested when the destination is left, when it is filled from
 * a pick list, and again in checkOwn.
 */
#include "stock/EnterAttemperNoteForm.h"

#include "stock/NoteRules.h"
#include "ui/AppContext.h"
#include "ui/MessageService.h"

using namespace Qt::StringLiterals;

namespace kestrova {

NoteWindow TransferWindow()
{
    // The initializers have to keep the declaration order of NoteWindow, and the names used by
    // focusAfterPick, enterTo and linesFrom have to match the field names. Enter is routed from
    // cxTextEdit2 to cxTextEdit7, cxTextEdit6, cxTextEdit8 and then DBGridEh1.
    return {
        .windowClass = u"TEnterAttemperNoteForm"_s,
        .kind = NoteKind::Transfer,
        .numberCaption = u"调拨单编号:"_s,
        .hint = u"双击选择调出仓库及调入仓库，在表中双击选择要调拨的物品。"_s,
        .client = QSize(800, 540),
        .fields =
            {
                {.name = u"cxTextEdit2"_s, .caption = u"调出仓库:"_s, .row = 1, .col = 0, .maxLength = 24,
                 .readOnly = true, .role = FieldRole::Warehouse, .picker = HeaderPicker::Warehouse,
                 .focusAfterPick = u"cxTextEdit7"_s, .enterTo = u"cxTextEdit7"_s,
                 .required = u"请选择对应的调出仓库再进行保存!"_s},
                {.name = u"cxTextEdit6"_s, .caption = u"摘  要:"_s, .row = 2, .col = 0, .maxLength = 100,
                 .role = FieldRole::Summary, .picker = HeaderPicker::Summary, .focusAfterPick = u"cxTextEdit6"_s,
                 .enterTo = u"cxTextEdit8"_s},
                {.name = u"cxTextEdit7"_s, .caption = u"调入仓库:"_s, .row = 1, .col = 2, .maxLength = 24,
                 .readOnly = true, .role = FieldRole::Destination, .picker = HeaderPicker::Warehouse,
                 .focusAfterPick = u"cxTextEdit6"_s, .enterTo = u"cxTextEdit6"_s,
                 .required = u"请选择对应的调入仓库再进行保存!"_s},
                {.name = u"cxTextEdit8"_s, .caption = u"调拨原因:"_s, .row = 2, .col = 2, .maxLength = 100,
                 .column = u"调拨原因"_s, .enterTo = u"DBGridEh1"_s},
            },
        .secondSigner = u"审核人:"_s,
        .quantityTitle = u"调拨数量"_s,
        .priceEditable = false,
        .stockTitle = u"调出仓库库存"_s,
        .stockFormat = u"##0.###"_s,
        .lines = LineSource::Stock,
        .lineMode = u"调拨单录入"_s,
        .linesFrom = u"cxTextEdit2"_s,
        .noWarehouse = u"请先双击选择调出仓库,谢谢!"_s,
        .printChecksSaved = false,
    };
}

TEnterAttemperNoteForm::TEnterAttemperNoteForm(AppContext& context, QWidget* parent)
    : NoteEntryForm(context, TransferWindow(), parent),
      cxTextEdit2(textField(u"cxTextEdit2"_s)),
      cxTextEdit6(textField(u"cxTextEdit6"_s)),
      cxTextEdit7(textField(u"cxTextEdit7"_s)),
      cxTextEdit8(textField(u"cxTextEdit8"_s))
{
    OnLeave(cxTextEdit7, [this] { cxTextEdit7Exit(); });
}

bool TEnterAttemperNoteForm::sameWarehouses() const
{
    // Two empty fields count as the same warehouse, so cxTextEdit7Exit tests for an empty
    // destination before it asks.
    return cxTextEdit2->text().trimmed() == cxTextEdit7->text().trimmed();
}

void TEnterAttemperNoteForm::cxTextEdit7Exit()
{
    if (cxTextEdit7->text().isEmpty())
        return;
    if (!sameWarehouses()) {
        cxTextEdit6->setFocus();
        return;
    }
    // Clearing comes before the message: a leave event raised while the message is open finds the
    // field empty and returns, so the error is not reported twice.
    cxTextEdit7->clear();
    cxTextEdit7->setFocus();
    context().messages().error(kSameWarehouses, kWarningCaption);
}

// A pick list moves the focus from outside the window: no leave event reaches 调入仓库.
void TEnterAttemperNoteForm::picked(const HeaderField& field)
{
    if (field.name == cxTextEdit7->objectName())
        cxTextEdit7Exit();
}

// The two warehouses are compared at saving too: a transfer into its own
// source would write two journal rows that cancel out.
bool TEnterAttemperNoteForm::checkOwn()
{
    if (!sameWarehouses())
        return true;
    // The destination text stays in place here, unlike in cxTextEdit7Exit; the user corrects it
    // and saves again.
    context().messages().error(kSameWarehouses, kWarningCaption);
    cxTextEdit7->setFocus();
    return false;
}

}  // namespace kestrova
