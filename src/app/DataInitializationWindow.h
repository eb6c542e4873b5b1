#pragma once
// Data initialization: the groups of tables to empty, chosen with check
// boxes, emptied after a confirmation in one transaction with its log row.

#include "ui/ModalForm.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace kestrova {

class TInitDataForm : public ModalForm {
    Q_OBJECT
public:
    explicit TInitDataForm(AppContext& context, QWidget* parent = nullptr);

    QGroupBox* GroupBox1;    // 清除选项
    QCheckBox* CheckBox1;    // 库存物品
    QCheckBox* CheckBox2;    // 物品资料
    QCheckBox* CheckBox3;    // 所有账单资料
    QCheckBox* CheckBox4;    // 仓库仓位资料
    QCheckBox* CheckBox5;    // 其他资料
    QLabel* Label1;          // what to do before and after
    QProgressBar* Animate1;  // shown while tables are emptied
    QPushButton* BitBtn1;    // 开始初始化
    QPushButton* BitBtn2;    // 退出

    void BitBtn1Click();
};

}  // namespace kestrova
