#pragma once
// The unit picker: departments and suppliers together, searched by part
// of the name. A double-click writes the chosen 单位名称 into the edit of
// the window its mode word names.

#include "ui/GridForm.h"
#include "ui/PickTarget.h"

namespace kestrova {

class TextEdit;

class TListDeptInfoForm : public GridForm {
    Q_OBJECT
public:
    explicit TListDeptInfoForm(AppContext& context, QWidget* parent = nullptr);

    // Set by the caller: which window and edit receive the choice.
    QString ModeWord;

    TextEdit* cxTextEdit1;  // 单位名称 searched for
    QPushButton* BitBtn1;   // 关闭
    QPushButton* BitBtn2;   // 查询

    void BitBtn2Click();
    void DBGridEh1DblClick();

    // Mode word → the caller's window class and receiving edit.
    static const FieldTargets& Targets();
};

}  // namespace kestrova
