#pragma once
// The unit picker: departments and suppliers together, searched by part
// of the name. A double-click hands the chosen 单位名称 to the caller and
// closes; the caller may replace the heading.

#include "ui/GridForm.h"
#include "ui/PickTarget.h"

namespace kestrova {

class TextEdit;

class TListDeptInfoForm : public GridForm {
    Q_OBJECT
public:
    explicit TListDeptInfoForm(AppContext& context, QWidget* parent = nullptr);

    // Set by the caller: receives the chosen 单位名称.
    PickAnswer onChosen;

    TextEdit* cxTextEdit1;  // 单位名称 searched for
    QPushButton* BitBtn1;   // 关闭
    QPushButton* BitBtn2;   // 查询

    void BitBtn2Click();
    void DBGridEh1DblClick();
};

}  // namespace kestrova
