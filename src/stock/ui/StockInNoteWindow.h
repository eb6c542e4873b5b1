#pragma once
// The stock-in note: goods received into one warehouse.

#include "stock/ui/NoteEntryForm.h"
#include "stock/NoteForms.h"

namespace kestrova {

class TEnterInLibNoteForm : public NoteEntryForm {
    Q_OBJECT
public:
    explicit TEnterInLibNoteForm(AppContext& context, QWidget* parent = nullptr);

    TextEdit* cxTextEdit2;   // 交货单位
    TextEdit* cxTextEdit6;   // 摘要
    TextEdit* cxTextEdit7;   // 收料仓库
    ComboEdit* cxComboBox1;  // 入库类型
};

}  // namespace kestrova
