#pragma once
// The handler picker: every 经办人 that occurs in the business journal.

#include "ui/GridForm.h"

namespace kestrova {

class TListWordToFindInLibForm : public GridForm {
    Q_OBJECT
public:
    explicit TListWordToFindInLibForm(AppContext& context, QWidget* parent = nullptr);

    QString ModeWord;
    QPushButton* BitBtn1;  // 退出

    void DBGridEh1DblClick();
};

}  // namespace kestrova
