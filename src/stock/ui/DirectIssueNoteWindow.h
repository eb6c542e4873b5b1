#pragma once
// The direct-issue note: items that go straight to a using unit without
// passing through a warehouse. Only the note is written.

#include "stock/ui/NoteEntryForm.h"
#include "stock/NoteForms.h"

namespace kestrova {

class TEnterDirectnessNoteForm : public NoteEntryForm {
    Q_OBJECT
public:
    explicit TEnterDirectnessNoteForm(AppContext& context, QWidget* parent = nullptr);

    TextEdit* cxTextEdit2;  // 领用单位
    TextEdit* cxTextEdit6;  // 摘要
    TextEdit* cxTextEdit7;  // 直拨原因
};

}  // namespace kestrova
