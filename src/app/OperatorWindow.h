#pragma once
// Adding an operator (administrators only).

#include "ui/ModalForm.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace kestrova {

class TEnterUserForm : public ModalForm {
    Q_OBJECT
public:
    explicit TEnterUserForm(AppContext& context, QWidget* parent = nullptr);

    QLineEdit* Edit1;  // new code, read-only
    QLineEdit* Edit2;  // name
    QLineEdit* Edit3;  // password
    QLineEdit* Edit4;  // password repeated
    QComboBox* ComboBox1;
    QPushButton* BitBtn1;  // 新增
    QPushButton* BitBtn2;  // 保存
    QPushButton* BitBtn3;  // 退出

    void BitBtn1Click();
    void BitBtn2Click();
    void Edit4Exit();
};

}  // namespace kestrova
