#pragma once
// The stock-take adjustment note: the differences of a count booked as a
// profit (added to stock) or a loss (taken out), for one warehouse. Its own
// rule: the type buttons, which lock each other once clicked.

#include "stock/ui/NoteEntryForm.h"
#include "stock/NoteForms.h"

#include <QRadioButton>

namespace kestrova {

class TEnterPanDianNoteForm : public NoteEntryForm {
    Q_OBJECT
public:
    explicit TEnterPanDianNoteForm(AppContext& context, QWidget* parent = nullptr);

    TextEdit* cxTextEdit6;        // 摘要
    TextEdit* cxTextEdit7;        // 盘点仓库
    QRadioButton* RadioButton1;   // 盘盈
    QRadioButton* RadioButton2;   // 盘损

protected:
    NoteKind postingKind() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace kestrova
