/*
 * Lets the logged-in operator replace the own password after giving the old one. Leaving the old
 * password or the repeat runs an early check that sends the focus back and empties the wrong
 * fields. Saving runs both checks again, then hands the name, the new password and the clock's
 * time to ChangePassword. A wrong old password is told in Label5, a mismatch or a failed database
 * call through the message service.
 */
#include "app/ChangePasswordForm.h"

#include "store/Operators.h"
#include "ui/AppContext.h"
#include "ui/MessageService.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {
const QString kWrongOld = u"密码不正确!,请重新输入正确的密码!"_s;
const QString kMismatch = u"两次输入的密码不一致,请重新输入!!"_s;
}  // namespace

TChangePasswordForm::TChangePasswordForm(AppContext& context, QWidget* parent)
    : ModalForm(context, u"TChangePasswordForm"_s, u"修改密码"_s, QSize(259, 212), Frame::HeadingOnly, parent)
{
    setHeading(u"修改登录密码"_s);
    // Enter serves to move between the fields, which is also why the buttons below give up
    // autoDefault: in a dialog, Enter could otherwise press one of them.
    setEnterMovesToNext(true);

    auto* form = new QFormLayout(body());
    form->setContentsMargins(20, 10, 20, 8);
    const auto edit = [this](const char* name, bool password) {
        auto* e = new QLineEdit(body());
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(24);
        if (password)
            e->setEchoMode(QLineEdit::Password);
        return e;
    };
    Edit1 = edit("Edit1", false);
    Edit1->setReadOnly(true);
    // Keeps the name out of the tab order; its text is what the password check and the save use as
    // the operator.
    Edit1->setFocusPolicy(Qt::NoFocus);
    Edit1->setText(context.operatorName());
    Edit2 = edit("Edit2", true);
    Edit3 = edit("Edit3", true);
    Edit4 = edit("Edit4", true);
    Label5 = new QLabel(body());
    Label5->setObjectName(u"Label5"_s);
    Label5->setStyleSheet(u"color: #b22222;"_s);
    form->addRow(u"用户名称"_s, Edit1);
    form->addRow(u"旧 密 码"_s, Edit2);
    form->addRow(u"新 密 码"_s, Edit3);
    form->addRow(u"重复密码"_s, Edit4);
    form->addRow(Label5);

    BitBtn2 = new QPushButton(u"保存"_s, body());
    BitBtn2->setObjectName(u"BitBtn2"_s);
    BitBtn1 = new QPushButton(u"退出"_s, body());
    BitBtn1->setObjectName(u"BitBtn1"_s);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {BitBtn2, BitBtn1}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    form->addRow(buttons);

    OnLeave(Edit2, [this] { Edit2Exit(); });
    OnLeave(Edit4, [this] { Edit4Exit(); });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn2, &QPushButton::clicked, this, &TChangePasswordForm::BitBtn2Click);
    CentreWindow(*this);
}

// A lookup that fails is reported here and then counts as no match, so nothing can be saved when
// the old password could not be checked.
bool TChangePasswordForm::oldPasswordMatches()
{
    auto matches = PasswordMatches(context().db(), Edit1->text(), Edit2->text());
    if (!matches) {
        context().messages().failure(matches.status());
        return false;
    }
    return *matches;
}

void TChangePasswordForm::Edit2Exit()
{
    // An empty field is let through without a message, so the user can move on or leave the window
    // before typing anything.
    if (Edit2->text().trimmed().isEmpty())
        return;
    if (oldPasswordMatches()) {
        // Removes the message of an earlier wrong attempt.
        Label5->clear();
        return;
    }
    Edit2->setFocus();
    Edit2->clear();
    Label5->setText(kWrongOld);
}

void TChangePasswordForm::Edit4Exit()
{
    // Going on to 保存 is left to the save, which checks the same and says
    // so once (a message here would swallow the click).
    if (Edit3->text() == Edit4->text() || QApplication::focusWidget() == BitBtn2)
        return;
    // Both fields are emptied, since the hidden text does not show which of the two was mistyped.
    Edit3->setFocus();
    Edit3->clear();
    Edit4->clear();
    context().messages().warning(kMismatch);
}

// Unlike Edit2Exit, the save makes no exception for a blank old password; it is checked like any
// other text.
void TChangePasswordForm::BitBtn2Click()
{
    // The checks made when leaving the fields hold for the save as well: a
    // password is only changed by someone who knows the old one, and never
    // to a repeat that did not match.
    if (!oldPasswordMatches()) {
        Edit2->setFocus();
        Edit2->clear();
        Label5->setText(kWrongOld);
        return;
    }
    if (Edit3->text() != Edit4->text()) {
        Edit3->setFocus();
        Edit3->clear();
        Edit4->clear();
        context().messages().warning(kMismatch);
        return;
    }
    // Reached only when both entries are equal, so it makes no difference that the repeat is the
    // one passed on.
    if (Status s = ChangePassword(context().db(), Edit1->text(), Edit4->text(), context().clock().now()); !s) {
        context().messages().failure(s);
        return;
    }
    // The window stays open after the change; 退出 closes it.
    context().messages().warning(u"密码修改成功!下次登录时请使用新的密码!!"_s);
}

}  // namespace kestrova
