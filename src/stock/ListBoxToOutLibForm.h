#pragma once
// The warehouse picker: a double-click hands the warehouse's name to the
// field its mode word names.

#include "master/WarehouseList.h"

namespace kestrova {

class TListBoxToOutLibForm : public WarehouseList {
    Q_OBJECT
public:
    explicit TListBoxToOutLibForm(AppContext& context, QWidget* parent = nullptr);

    QString ModeWord;

protected:
    bool chosen(const QString& name) override;
};

}  // namespace kestrova
