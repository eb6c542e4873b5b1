#pragma once
// The common-summary list: picks a phrase for a 摘要 field and keeps the
// list of phrases.

#include "ui/GridForm.h"
#include "lists/PickTarget.h"

namespace kestrova {

class TListBinessNoteForm : public GridForm {
    Q_OBJECT
public:
    explicit TListBinessNoteForm(AppContext& context, QWidget* parent = nullptr);

    // Set by the caller: receives the choice.
    PickAnswer onChosen;
    QPushButton* BitBtn1;  // 新增
    QPushButton* BitBtn2;  // 保存
    QPushButton* BitBtn3;  // 删除
    QPushButton* BitBtn4;  // 关闭

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void DBGridEh1DblClick();

private:
    void reload();
};

}  // namespace kestrova
