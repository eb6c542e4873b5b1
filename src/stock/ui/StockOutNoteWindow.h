#pragma once
// The stock-out note: goods issued from one warehouse to a using unit, at
// the average cost of the stock they were picked from.

#include "stock/ui/NoteEntryForm.h"
#include "stock/NoteForms.h"

namespace kestrova {

class TEnterOutLibNoteForm : public NoteEntryForm {
    Q_OBJECT
public:
    explicit TEnterOutLibNoteForm(AppContext& context, QWidget* parent = nullptr);

    TextEdit* cxTextEdit2;   // 领用单位
    TextEdit* cxTextEdit6;   // 摘要
    TextEdit* cxTextEdit7;   // 出料仓库
    ComboEdit* cxComboBox1;  // 出库类型
};

}  // namespace kestrova
