#pragma once
// The approver picker of the delivery notes: every 审核人 that signed a
// delivery note; a double-click answers the caller and closes.

#include "ui/GridForm.h"
#include "ui/PickTarget.h"

namespace kestrova {

class TListWordToFindForm : public GridForm {
    Q_OBJECT
public:
    explicit TListWordToFindForm(AppContext& context, QWidget* parent = nullptr);

    PickAnswer onChosen;
    QPushButton* BitBtn1;  // 退出
};

}  // namespace kestrova
