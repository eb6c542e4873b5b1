#pragma once
// The warehouse picker: a double-click hands the warehouse's name to the
// field its mode word names.

#include "ui/GridForm.h"

namespace kestrova {

class TListBoxToOutLibForm : public GridForm {
    Q_OBJECT
public:
    explicit TListBoxToOutLibForm(AppContext& context, QWidget* parent = nullptr);

    QString ModeWord;
    QPushButton* BitBtn1;  // 退出

    void DBGridEh1DblClick();
};

}  // namespace kestrova
