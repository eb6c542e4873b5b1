#pragma once
// Changing the logged-in operator's own password.

#include "ui/ModalForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kestrova {

class TChangePasswordForm : public ModalForm {
    Q_OBJECT
public:
    explicit TChangePasswordForm(AppContext& context, QWidget* parent = nullptr);

    QLineEdit* Edit1;  // operator name, read-only
    QLineEdit* Edit2;  // old password
    QLineEdit* Edit3;  // new password
    QLineEdit* Edit4;  // new password repeated
    QLabel* Label5;    // feedback line
    QPushButton* BitBtn1;  // 退出
    QPushButton* BitBtn2;  // 保存

    void Edit2Exit();
    void Edit4Exit();
    void BitBtn2Click();

private:
    bool oldPasswordMatches();
};

}  // namespace kestrova
