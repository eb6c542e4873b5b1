#pragma once
// The return-to-supplier note: goods received earlier go back to the
// supplier out of one warehouse. A stock-in note can be read in whole by
// its number.

#include "stock/ui/NoteEntryForm.h"
#include "stock/NoteForms.h"

namespace kestrova {

class TEnterExitNoteForm : public NoteEntryForm {
    Q_OBJECT
public:
    explicit TEnterExitNoteForm(AppContext& context, QWidget* parent = nullptr);

    TextEdit* cxTextEdit2;  // 返还单位
    TextEdit* cxTextEdit6;  // 摘要
    TextEdit* cxTextEdit7;  // 出料仓库
    TextEdit* cxTextEdit8;  // 入库单号

    // Leaving 入库单号: reads that stock-in note into the window.
    void cxTextEdit8Exit();

private:
    QString loaded_;           // the stock-in number read in last
    bool editedSinceLoad_ = false;
    bool loading_ = false;
};

}  // namespace kestrova
