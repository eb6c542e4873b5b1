#pragma once
// The read-only list of warehouses that several windows open to pick one:
// a double-click hands the chosen 仓库名称 to `chosen`.

#include "ui/GridForm.h"

namespace kestrova {

class WarehouseList : public GridForm {
    Q_OBJECT
public:
    QPushButton* BitBtn1;  // 退出

    void DBGridEh1DblClick();

protected:
    WarehouseList(AppContext& context, const QString& objectName, QSize client, const QString& hint, QWidget* parent);
    // The name of the row double-clicked (empty when the list is empty);
    // returns whether the list closes.
    virtual bool chosen(const QString& name) = 0;
};

}  // namespace kestrova
