#pragma once
// The return-to-stock note: goods issued earlier come back into one
// warehouse from the unit that received them.

#include "stock/ui/NoteEntryForm.h"
#include "stock/NoteForms.h"

namespace kestrova {

class TEnterUntreadNoteForm : public NoteEntryForm {
    Q_OBJECT
public:
    explicit TEnterUntreadNoteForm(AppContext& context, QWidget* parent = nullptr);

    TextEdit* cxTextEdit2;  // 退回单位
    TextEdit* cxTextEdit6;  // 摘要
    TextEdit* cxTextEdit7;  // 收料仓库
    TextEdit* cxTextEdit8;  // 退回原因
};

}  // namespace kestrova
