#pragma once
// Suppliers: the units of 部门信息 whose 类别 is "供应商".

#include "master/ui/DepartmentWindow.h"

namespace kestrova {

class TInitClientInfoForm : public UnitInfoForm {
    Q_OBJECT
public:
    explicit TInitClientInfoForm(AppContext& context, QWidget* parent = nullptr);
};

}  // namespace kestrova
