#pragma once
// The phrase window: common abstracts for the 摘要 fields of notes.

#include "ui/GridForm.h"

namespace kestrova {

class TInitBessInfoForm : public GridForm {
    Q_OBJECT
public:
    explicit TInitBessInfoForm(AppContext& context, QWidget* parent = nullptr);

    QPushButton* BitBtn1;  // 新增
    QPushButton* BitBtn2;  // 保存
    QPushButton* BitBtn3;  // 删除
    QPushButton* BitBtn4;  // 关闭窗口

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();

private:
    void reload();
    // Saves the new row when there is one, with its log row or without
    // (then 保存 writes it); false when it was refused.
    bool saveNewRow(bool logIt);

    QStringList unlogged_;  // phrases posted without their log row, which 保存 writes
};

}  // namespace kestrova
