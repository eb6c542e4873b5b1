/*
 * Builds the return-to-stock window from its description; the base constructor runs first, so the
 * text fields can then be looked up by object name.
 */
#include "stock/ui/ReturnToStockNoteWindow.h"

using namespace Qt::StringLiterals;

namespace kestrova {

TEnterUntreadNoteForm::TEnterUntreadNoteForm(AppContext& context, QWidget* parent)
    : NoteEntryForm(context, ReturnToStockWindow(), parent),
      cxTextEdit2(textField(u"cxTextEdit2"_s)),
      cxTextEdit6(textField(u"cxTextEdit6"_s)),
      cxTextEdit7(textField(u"cxTextEdit7"_s)),
      cxTextEdit8(textField(u"cxTextEdit8"_s))
{
}

}  // namespace kestrova
