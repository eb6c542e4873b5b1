/*
 * Asks for an operator code and password and turns them into an operator name held in the shared
 * context. Leaving the code field looks the name up and shows it as feedback, while the login
 * button makes its own check of both fields. The dialog is accepted only after that check has
 * yielded a name, so whoever ran it can then read the name from the context.
 */
#include "app/LoginForm.h"

#include "store/Operators.h"
#include "store/SchemaManager.h"
#include "ui/AppContext.h"
#include "ui/MessageService.h"

#include <QGridLayout>
#include <QHBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrova {

TLoginForm::TLoginForm(AppContext& context, QWidget* parent)
    : ModalForm(context, u"TLoginForm"_s, u"登录"_s, QSize(304, 180), Frame::HeadingOnly, parent)
{
    setHeading(u"登录系统"_s);
    setEnterMovesToNext(true);

    auto* grid = new QGridLayout(body());
    grid->setContentsMargins(36, 12, 36, 10);
    grid->setVerticalSpacing(8);
    auto* label1 = new QLabel(u"用户编号"_s, body());
    label1->setObjectName(u"Label1"_s);
    Edit1 = new QLineEdit(u"0000"_s, body());
    Edit1->setObjectName(u"Edit1"_s);
    Edit1->setMaxLength(4);
    auto* label2 = new QLabel(u"用户密码"_s, body());
    label2->setObjectName(u"Label2"_s);
    Edit2 = new QLineEdit(kDefaultPassword, body());
    Edit2->setObjectName(u"Edit2"_s);
    Edit2->setMaxLength(24);
    Edit2->setEchoMode(QLineEdit::Password);
    auto* label4 = new QLabel(u"用户名:"_s, body());
    label4->setObjectName(u"Label4"_s);
    Label3 = new QLabel(u"未登录"_s, body());
    Label3->setObjectName(u"Label3"_s);
    Label3->setStyleSheet(u"color: #1f4f86;"_s);

    BitBtn1 = new QPushButton(u"登录系统"_s, body());
    BitBtn1->setObjectName(u"BitBtn1"_s);
    BitBtn2 = new QPushButton(u"退出系统"_s, body());
    BitBtn2->setObjectName(u"BitBtn2"_s);
    // QDialog makes its push buttons auto-default, so Enter in a field could press one. With that
    // switched off, Enter is left to move through the fields.
    for (QPushButton* b : {BitBtn1, BitBtn2})
        b->setAutoDefault(false);

    grid->addWidget(label1, 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(label2, 1, 0);
    grid->addWidget(Edit2, 1, 1);
    grid->addWidget(label4, 2, 0);
    grid->addWidget(Label3, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    grid->addLayout(buttons, 3, 0, 1, 2);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);

    OnLeave(Edit1, [this] { Edit1Exit(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TLoginForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    CentreWindow(*this);
}

void TLoginForm::Edit1Exit()
{
    const QString code = Edit1->text().trimmed();
    if (code.isEmpty())
        return;
    auto name = OperatorNameByCode(context().db(), code);
    // The result has two layers: the outer one is false when the lookup itself failed, the inner
    // one is empty when it ran but found no operator with this code.
    if (!name) {
        context().messages().failure(name.status());
        return;
    }
    if (*name) {
        Label3->setText(**name);
        Edit2->setFocus();
        return;
    }
    context().messages().warning(u"操作员编号出错,请重新输入!"_s);
    Edit1->setFocus();
    Edit1->clear();
}

void TLoginForm::BitBtn1Click()
{
    if (Edit1->text().trimmed().isEmpty()) {
        Edit1->setFocus();
        Label3->setText(u"请输入用户名!"_s);
        return;
    }
    auto name = CheckLogin(context().db(), Edit1->text(), Edit2->text());
    if (!name) {
        context().messages().failure(name.status());
        return;
    }
    if (*name) {
        // Set before accept(), because TMainForm::Login() reads the name as soon as exec()
        // returns.
        context().setOperatorName(**name);
        accept();
        return;
    }
    // Only the password is cleared; the code stays in its field for the next try.
    Edit2->setFocus();
    Edit2->clear();
    Label3->setText(u"密码不正确!!"_s);
}

}  // namespace kestrova
