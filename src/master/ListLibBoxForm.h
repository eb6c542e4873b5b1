#pragma once
// The warehouse list of the flow ledger: a double-click writes the chosen
// 仓库名称 into the edit of the window its mode word names.

#include "master/WarehouseList.h"
#include "ui/PickTarget.h"

namespace kestrova {

class TListLibBoxForm : public WarehouseList {
    Q_OBJECT
public:
    explicit TListLibBoxForm(AppContext& context, QWidget* parent = nullptr);

    // Set by the caller: which window and edit receive the choice.
    QString ModeWord;

    // Mode word → the caller's window class and receiving edit.
    static const FieldTargets& Targets();

protected:
    bool chosen(const QString& name) override;
};

}  // namespace kestrova
