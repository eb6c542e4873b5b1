/*
 * Builds the stock-out window from its description, then looks up three text fields and the type
 * combo box by their object names.
 */
#include "stock/ui/StockOutNoteWindow.h"

using namespace Qt::StringLiterals;

namespace kestrova {

TEnterOutLibNoteForm::TEnterOutLibNoteForm(AppContext& context, QWidget* parent)
    : NoteEntryForm(context, StockOutWindow(), parent),
      cxTextEdit2(textField(u"cxTextEdit2"_s)),
      cxTextEdit6(textField(u"cxTextEdit6"_s)),
      cxTextEdit7(textField(u"cxTextEdit7"_s)),
      cxComboBox1(comboField(u"cxComboBox1"_s))
{
}

}  // namespace kestrova
