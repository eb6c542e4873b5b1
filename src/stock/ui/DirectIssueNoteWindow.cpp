/*
 * Builds the note entry window from the DirectIssueWindow description and looks up three of its
 * text fields by name.
 */
#include "stock/ui/DirectIssueNoteWindow.h"

using namespace Qt::StringLiterals;

namespace kestrova {

TEnterDirectnessNoteForm::TEnterDirectnessNoteForm(AppContext& context, QWidget* parent)
    : NoteEntryForm(context, DirectIssueWindow(), parent),
      cxTextEdit2(textField(u"cxTextEdit2"_s)),
      cxTextEdit6(textField(u"cxTextEdit6"_s)),
      cxTextEdit7(textField(u"cxTextEdit7"_s))
{
}

}  // namespace kestrova
