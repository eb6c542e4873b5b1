#pragma once
// The warehouse list of the flow ledger: a double-click hands the chosen
// 仓库名称 to the caller.

#include "master/ui/WarehouseList.h"

namespace kestrova {

class TListLibBoxForm : public WarehouseList {
    Q_OBJECT
public:
    explicit TListLibBoxForm(AppContext& context, QWidget* parent = nullptr);
};

}  // namespace kestrova
