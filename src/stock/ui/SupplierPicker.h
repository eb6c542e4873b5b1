#pragma once
// The supplier picker of the stock-in note: a unit chosen here becomes the
// note's 交货单位.

#include "ui/PickList.h"

namespace kestrova {

class TListDeptInfoToInLibForm : public PickList {
    Q_OBJECT
public:
    explicit TListDeptInfoToInLibForm(AppContext& context, QWidget* parent = nullptr);

    TextEdit* Edit1;       // search text
    QPushButton* BitBtn2;  // 关闭
    QPushButton* BitBtn3;  // 查询
    // BitBtn1: 新增单位

    void BitBtn3Click() { search(); }
};

}  // namespace kestrova
