#pragma once
// Warehouse list of the category window: a double-click hands the
// warehouse's name to the category being added.

#include "ui/GridForm.h"

#include <functional>

namespace kestrova {

class TListLibBoxToProObjecForm : public GridForm {
    Q_OBJECT
public:
    explicit TListLibBoxToProObjecForm(AppContext& context, QWidget* parent = nullptr);

    QPushButton* BitBtn1;  // 退出

    // Receives the chosen 仓库名称.
    std::function<void(const QString&)> onChosen;

    // Hands over the warehouse of the current row and closes the list.
    void DBGridEh1DblClick();
};

}  // namespace kestrova
