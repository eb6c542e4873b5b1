#pragma once
// The read-only list of warehouses that several windows open to pick one:
// a double-click hands the chosen 仓库名称 to the caller and closes.

#include "ui/GridForm.h"
#include "ui/PickTarget.h"

namespace kestrova {

class WarehouseList : public GridForm {
    Q_OBJECT
public:
    QPushButton* BitBtn1;  // 退出

    // Set by the caller: receives the chosen 仓库名称.
    PickAnswer onChosen;

    void DBGridEh1DblClick();

protected:
    // What a double-click on an empty list does.
    enum class EmptyList { AnswersEmptyName, DoesNothing };
    // `allColumns` adds 简称 and 仓库地址 to the list.
    WarehouseList(AppContext& context, const QString& objectName, QSize client, const QString& hint,
                  EmptyList empty, QWidget* parent, bool allColumns = false);

private:
    EmptyList empty_;
};

}  // namespace kestrova
