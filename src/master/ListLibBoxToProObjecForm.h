#pragma once
// Warehouse list of the category window: a double-click hands the
// warehouse's name to the category being added.

#include "master/WarehouseList.h"

#include <functional>

namespace kestrova {

class TListLibBoxToProObjecForm : public WarehouseList {
    Q_OBJECT
public:
    explicit TListLibBoxToProObjecForm(AppContext& context, QWidget* parent = nullptr);

    // Receives the chosen 仓库名称.
    std::function<void(const QString&)> onChosen;

protected:
    bool chosen(const QString& name) override;
};

}  // namespace kestrova
