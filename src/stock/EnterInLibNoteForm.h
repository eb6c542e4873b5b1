#pragma once
// The stock-in note: goods received into one warehouse.

#include "stock/NoteEntryForm.h"
#include "ui/widgets/Editors.h"

namespace kestrova {

class TEnterInLibNoteForm : public NoteEntryForm {
    Q_OBJECT
public:
    explicit TEnterInLibNoteForm(AppContext& context, QWidget* parent = nullptr);

    TextEdit* cxTextEdit2;     // 交货单位
    TextEdit* cxTextEdit6;     // 摘要
    TextEdit* cxTextEdit7;     // 收料仓库
    ComboEdit* cxComboBox1;    // 入库类型

protected:
    bool checkHeader() override;
    NoteHeader header() const override;
    void clearHeader() override;
    void openLinePicker() override;
    QWidget* firstHeaderField() const override { return cxTextEdit2; }
};

}  // namespace kestrova
