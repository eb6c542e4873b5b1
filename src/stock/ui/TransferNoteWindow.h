#pragma once
// The transfer note: goods moved from one warehouse to another at the
// source's average cost. Its own rule: the two warehouses differ.

#include "stock/ui/NoteEntryForm.h"
#include "stock/NoteForms.h"

namespace kestrova {

class TEnterAttemperNoteForm : public NoteEntryForm {
    Q_OBJECT
public:
    explicit TEnterAttemperNoteForm(AppContext& context, QWidget* parent = nullptr);

    TextEdit* cxTextEdit2;  // 调出仓库
    TextEdit* cxTextEdit6;  // 摘要
    TextEdit* cxTextEdit7;  // 调入仓库
    TextEdit* cxTextEdit8;  // 调拨原因

    // Leaving 调入仓库: the same warehouse as 调出仓库 is refused and cleared.
    void cxTextEdit7Exit();

protected:
    bool checkOwn() override;
    void picked(const HeaderField& field) override;

private:
    bool sameWarehouses() const;
};

}  // namespace kestrova
