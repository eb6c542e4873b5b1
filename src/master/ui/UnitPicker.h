#pragma once
// The unit picker: departments and suppliers together, searched by part
// of the name. A double-click hands the chosen 单位名称 to the caller and
// closes; the caller may replace the heading.

#include "ui/PickList.h"

namespace kestrova {

// The units of 部门信息 searched by part of their name and answered by
// 单位名称: the unit picker's description, which other unit lists take
// with their own title, widths and buttons.
PickListWindow UnitSearchList();

class TListDeptInfoForm : public PickList {
    Q_OBJECT
public:
    explicit TListDeptInfoForm(AppContext& context, QWidget* parent = nullptr);

    TextEdit* cxTextEdit1;  // 单位名称 searched for
    QPushButton* BitBtn2;   // 查询

    void BitBtn2Click() { search(); }
};

}  // namespace kestrova
