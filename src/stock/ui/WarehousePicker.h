#pragma once
// The warehouse picker of the notes: a double-click hands the warehouse's
// name to the caller (an empty list hands over an empty name).

#include "master/ui/WarehouseList.h"

namespace kestrova {

class TListBoxToOutLibForm : public WarehouseList {
    Q_OBJECT
public:
    explicit TListBoxToOutLibForm(AppContext& context, QWidget* parent = nullptr);
};

}  // namespace kestrova
