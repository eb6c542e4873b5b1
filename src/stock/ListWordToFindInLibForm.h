#pragma once
// The handler picker: every 经办人 that occurs in the business journal.

#include "ui/GridForm.h"
#include "ui/PickTarget.h"

namespace kestrova {

class TListWordToFindInLibForm : public GridForm {
    Q_OBJECT
public:
    explicit TListWordToFindInLibForm(AppContext& context, QWidget* parent = nullptr);
    // The same list under another window class (the stock-out query's handler picker).
    TListWordToFindInLibForm(AppContext& context, const QString& objectName, QWidget* parent);

    // Set by the caller: receives the choice.
    PickAnswer onChosen;
    QPushButton* BitBtn1;  // 退出

    void DBGridEh1DblClick();
};

}  // namespace kestrova
