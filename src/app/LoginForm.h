#pragma once
// The login window: code and password; OK puts the operator's name into
// the context (status bar panel 1 of the main window).

#include "ui/ModalForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kestrova {

class TLoginForm : public ModalForm {
    Q_OBJECT
public:
    explicit TLoginForm(AppContext& context, QWidget* parent = nullptr);

    QLineEdit* Edit1;  // operator code
    QLineEdit* Edit2;  // password
    QLabel* Label3;    // feedback line
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

    void Edit1Exit();
    void BitBtn1Click();
};

}  // namespace kestrova
