/*
 * Builds the stock-in window from its description, then looks up three text fields and the type
 * combo box by their object names.
 */
#include "stock/ui/StockInNoteWindow.h"

using namespace Qt::StringLiterals;

namespace kestrova {

TEnterInLibNoteForm::TEnterInLibNoteForm(AppContext& context, QWidget* parent)
    : NoteEntryForm(context, StockInWindow(), parent),
      cxTextEdit2(textField(u"cxTextEdit2"_s)),
      cxTextEdit6(textField(u"cxTextEdit6"_s)),
      cxTextEdit7(textField(u"cxTextEdit7"_s)),
      cxComboBox1(comboField(u"cxComboBox1"_s))
{
}

}  // namespace kestrova
