#pragma once
// The supplier picker of the stock-in note: a unit chosen here becomes the
// note's 交货单位.

#include "ui/GridForm.h"
#include "ui/PickTarget.h"
#include "ui/widgets/Editors.h"

namespace kestrova {

class TListDeptInfoToInLibForm : public GridForm {
    Q_OBJECT
public:
    explicit TListDeptInfoToInLibForm(AppContext& context, QWidget* parent = nullptr);

    // Set by the caller: receives the choice.
    PickAnswer onChosen;
    TextEdit* Edit1;       // search text
    QPushButton* BitBtn1;  // 新增单位
    QPushButton* BitBtn2;  // 关闭
    QPushButton* BitBtn3;  // 查询

    void BitBtn3Click();
    void DBGridEh1DblClick();
};

}  // namespace kestrova
