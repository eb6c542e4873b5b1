#include "stock/ui/TransferNoteWindow.h"

#include "stock/NoteRules.h"
#include "ui/AppContext.h"
#include "ui/MessageService.h"

using namespace Qt::StringLiterals;

namespace kestrova {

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
    context().messages().error(kSameWarehouses, kWarningCaption);
    cxTextEdit7->setFocus();
    return false;
}

}  // namespace kestrova
