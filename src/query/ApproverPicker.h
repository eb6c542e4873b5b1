#pragma once
// The approver picker of the delivery notes: every 审核人 that signed a
// delivery note; a double-click answers the caller and closes.

#include "ui/PickList.h"

namespace kestrova {

class TListWordToFindForm : public PickList {
    Q_OBJECT
public:
    explicit TListWordToFindForm(AppContext& context, QWidget* parent = nullptr);
};

}  // namespace kestrova
