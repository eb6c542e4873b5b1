/*
 * Builds the dialog that adds an operator and carries an entry from a new code to the stored
 * record. BitBtn1Click fetches a code into the read-only Edit1 and empties the other text fields,
 * the user fills them in, and BitBtn2Click checks them and hands them to AddOperator. The fields
 * themselves hold the state of the entry, so an empty Edit1 means that none has been started.
 */
#include "app/OperatorWindow.h"

#include "values/GbkText.h"
#include "store/Operators.h"
#include "ui/AppContext.h"
#include "ui/MessageService.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {
const QString kMismatch = u"两次输入的密码不一致,请重新输入!!"_s;
}  // namespace

TEnterUserForm::TEnterUserForm(AppContext& context, QWidget* parent)
    : ModalForm(context, u"TEnterUserForm"_s, u"操作员管理"_s, QSize(279, 262), Frame::HeadingOnly, parent)
{
    setHeading(u"增加操作员"_s);
    setEnterMovesToNext(true);

    auto* form = new QFormLayout(body());
    form->setContentsMargins(24, 12, 24, 10);
    const auto edit = [this](const char* name, int maxLength, bool password) {
        auto* e = new QLineEdit(body());
        e->setObjectName(QString::fromLatin1(name));
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        if (password)
            e->setEchoMode(QLineEdit::Password);
        return e;
    };
    Edit1 = edit("Edit1", 4, false);
    Edit1->setReadOnly(true);
    Edit2 = edit("Edit2", 8, false);
    Edit3 = edit("Edit3", 12, true);
    Edit4 = edit("Edit4", 12, true);
    ComboBox1 = new QComboBox(body());
    ComboBox1->setObjectName(u"ComboBox1"_s);
    ComboBox1->setEditable(true);
    ComboBox1->addItems({u"管理员"_s, u"操作员"_s});
    ComboBox1->setCurrentIndex(ComboBox1->findText(u"操作员"_s));  // the list's choice, not only its text
    // The kind takes up to 6 bytes (three Chinese characters).
    connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        // setText moves the cursor to the end, so the text is written back only when it was really
        // cut. It does not emit textEdited, so this handler does not call itself again.
        const QString fitted = FitGbk(text, 6);
        if (fitted != text)
            ComboBox1->lineEdit()->setText(fitted);
    });

    form->addRow(u"操作员编号"_s, Edit1);
    form->addRow(u"操作员姓名"_s, Edit2);
    form->addRow(u"用 户密 码"_s, Edit3);
    form->addRow(u"重 复密 码"_s, Edit4);
    form->addRow(u"操作员类别"_s, ComboBox1);

    BitBtn1 = new QPushButton(u"新增"_s, body());
    BitBtn1->setObjectName(u"BitBtn1"_s);
    BitBtn2 = new QPushButton(u"保存"_s, body());
    BitBtn2->setObjectName(u"BitBtn2"_s);
    BitBtn3 = new QPushButton(u"退出"_s, body());
    BitBtn3->setObjectName(u"BitBtn3"_s);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3}) {
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a field
        // could then click one instead of moving on to the next field.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    form->addRow(buttons);

    OnLeave(Edit4, [this] { Edit4Exit(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TEnterUserForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TEnterUserForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    CentreWindow(*this);
}

void TEnterUserForm::BitBtn1Click()
{
    // The code is fetched before anything is cleared, so a failure leaves the entry as it was. The
    // kind chosen in ComboBox1 is kept either way.
    auto code = NextOperatorCode(context().db());
    if (!code) {
        context().messages().warning(code.status());
        return;
    }
    Edit1->setText(*code);
    Edit3->clear();
    Edit2->clear();
    Edit4->clear();
    Edit2->setFocus();
}

void TEnterUserForm::Edit4Exit()
{
    // Going on to 保存 is left to the save, which checks the same and says
    // so once (a message here would swallow the click).
    if (Edit3->text() != Edit4->text() && QApplication::focusWidget() != BitBtn2)
        context().messages().warning(kMismatch);
}

void TEnterUserForm::BitBtn2Click()
{
    const QString code = Edit1->text().trimmed();
    // Edit1 cannot be typed into, so an empty code means that 新增 has not filled it since the
    // window opened or since the last save. Blanks alone count as empty.
    if (code.isEmpty() || Edit2->text().trimmed().isEmpty() || ComboBox1->currentText().trimmed().isEmpty()) {
        Edit2->setFocus();
        context().messages().warning(u"请输入完整的操作员的资料,再按本按钮进行保存!"_s);
        return;
    }
    // An operator is only added with the password typed the same twice;
    // the typed data stays for correcting.
    if (Edit3->text() != Edit4->text()) {
        Edit4->setFocus();
        context().messages().warning(kMismatch);
        return;
    }
    const NewOperator op{Edit1->text(), Edit2->text(), Edit4->text(), ComboBox1->currentText()};
    if (Status s = AddOperator(context().db(), op, context().operatorName(), context().clock().now()); !s) {
        context().messages().warning(s);
        return;
    }
    context().messages().plain(u"增加操作员"_s + op.code + u"成功!"_s);
    // Emptying Edit1 too makes a second click on 保存 stop at the check for missing data instead of
    // adding the same operator again.
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4})
        e->clear();
    Edit1->setFocus();
}

}  // namespace kestrova
