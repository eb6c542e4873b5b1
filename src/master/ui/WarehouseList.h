#pragma once
// The read-only list of warehouses that several windows open to pick one:
// a double-click hands the chosen 仓库名称 to the caller and closes. Each
// window that opens it is a pick list of this description with its own
// class name, size and hint.

#include "ui/PickList.h"

namespace kestrova {

class WarehouseList : public PickList {
    Q_OBJECT
protected:
    // What a double-click on an empty list does.
    enum class EmptyList { AnswersEmptyName, DoesNothing };
    // `allColumns` adds 简称 and 仓库地址 to the list.
    WarehouseList(AppContext& context, const QString& objectName, QSize client, const QString& hint,
                  EmptyList empty, QWidget* parent, bool allColumns = false);
};

}  // namespace kestrova
