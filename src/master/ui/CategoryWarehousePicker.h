#pragma once
// Warehouse list of the category window: a double-click hands the
// warehouse's name to the category being added.

#include "master/ui/WarehouseList.h"

namespace kestrova {

class TListLibBoxToProObjecForm : public WarehouseList {
    Q_OBJECT
public:
    explicit TListLibBoxToProObjecForm(AppContext& context, QWidget* parent = nullptr);
};

}  // namespace kestrova
