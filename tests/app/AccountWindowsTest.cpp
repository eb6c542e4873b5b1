// The login, add-operator and change-password windows, driven offscreen.

#include "app/ChangePasswordForm.h"
#include "app/OperatorWindow.h"
#include "app/LoginForm.h"
#include "support/Fixtures.h"
#include "support/UiDoubles.h"
#include "support/UserInput.h"

#include "store/Operators.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

// These tests drive the windows without running their modal loops: each builds a window over the
// fixture's context, fills fields with setText, calls the exit handlers by hand or clicks buttons,
// then reads labels, result(), recorded messages and the database. SetUp adds operator 0001 beside
// the administrator already present, so the operator table starts with two rows. setText moves no
// focus, so tests of a leaving check call its handler by name. The change-password tests set the
// operator name in the context first, in place of a login.
class AccountWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The password has mixed case and an apostrophe, so the tests notice both a comparison
        // that ignores case and a quote that upsets a query.
        ASSERT_TRUE(AddOperator(f.db(), {u"0001"_s, u"张三"_s, u"Secret'1"_s, u"操作员"_s}, u"管理员"_s,
                                f.clock.now()));
    }
    test::WindowFixture f;
};

TEST_F(AccountWindows, LoginStartsWithTheAdministratorsCodeAndDefaultPassword)
{
    TLoginForm login(f.context);
    EXPECT_EQ(login.Edit1->text(), u"0000"_s);
    // Only the length of the prefilled password is compared; the accepted click below proves that
    // it is the right one.
    EXPECT_EQ(login.Edit2->text().size(), 1);
    EXPECT_EQ(login.Label3->text(), u"未登录"_s);
    EXPECT_EQ(login.heading(), u"登录系统"_s);
    test::user::Click(login.BitBtn1);
    EXPECT_EQ(login.result(), QDialog::Accepted);
    EXPECT_EQ(f.context.operatorName(), u"管理员"_s);
}

TEST_F(AccountWindows, LeavingTheCodeShowsTheNameOrRefusesAnUnknownCode)
{
    TLoginForm login(f.context);
    login.Edit1->setText(u"0001"_s);
    // Called directly because setText does not move the focus, so nothing else would run the
    // check.
    login.Edit1Exit();
    EXPECT_EQ(login.Label3->text(), u"张三"_s);
    EXPECT_TRUE(f.messages.shown.isEmpty());

    login.Edit1->setText(u"0404"_s);
    login.Edit1Exit();
    ASSERT_EQ(f.messages.shown.size(), 1);
    EXPECT_EQ(f.messages.last(), u"操作员编号出错,请重新输入!"_s);
    EXPECT_EQ(f.messages.shown.last().caption, u"提示信息"_s);
    EXPECT_EQ(f.messages.shown.last().icon, QMessageBox::Warning);
    EXPECT_TRUE(login.Edit1->text().isEmpty());

    login.Edit1->setText(u"   "_s);
    login.Edit1Exit();
    // The count stays at the one message raised for 0404.
    EXPECT_EQ(f.messages.shown.size(), 1) << "a blank code is not looked up";
}

TEST_F(AccountWindows, AWrongPasswordCanBeRetriedWithoutLimit)
{
    TLoginForm login(f.context);
    login.Edit1->setText(u"0001"_s);
    // The first two differ from Secret'1 only in case and the third lacks its last character, so
    // near misses are refused as well.
    for (const QString& wrong : {u"secret'1"_s, u"SECRET'1"_s, u"Secret'"_s, u""_s}) {
        login.Edit2->setText(wrong);
        test::user::Click(login.BitBtn1);
        EXPECT_EQ(login.Label3->text(), u"密码不正确!!"_s) << wrong.toStdString();
        EXPECT_TRUE(login.Edit2->text().isEmpty());
        // The window must not be accepted after a refusal, or the next round would be working on a
        // finished login.
        EXPECT_NE(login.result(), QDialog::Accepted);
    }
    login.Edit2->setText(u"Secret'1"_s);
    test::user::Click(login.BitBtn1);
    EXPECT_EQ(login.result(), QDialog::Accepted);
    EXPECT_EQ(f.context.operatorName(), u"张三"_s);
}

TEST_F(AccountWindows, ABlankCodeAsksForOne)
{
    TLoginForm login(f.context);
    login.Edit1->setText(u" "_s);
    test::user::Click(login.BitBtn1);
    EXPECT_EQ(login.Label3->text(), u"请输入用户名!"_s);
    EXPECT_NE(login.result(), QDialog::Accepted);
    // The operator name is set by a successful login only, so here it is still empty.
    EXPECT_TRUE(f.context.operatorName().isEmpty());
}

TEST_F(AccountWindows, ExitingTheLoginCancels)
{
    TLoginForm login(f.context);
    login.BitBtn2->click();
    EXPECT_EQ(login.result(), QDialog::Rejected);
}

TEST_F(AccountWindows, EnterMovesAlongTheFields)
{
    TLoginForm login(f.context);
    login.show();
    // hasFocus() is true only in the active window, so without this the focus checks below could
    // not succeed.
    QApplication::setActiveWindow(&login);
    login.Edit1->setFocus();
    QTest::keyClick(login.Edit1, Qt::Key_Return);
    EXPECT_TRUE(login.Edit2->hasFocus());
    QTest::keyClick(login.Edit2, Qt::Key_Return);
    EXPECT_TRUE(login.BitBtn1->hasFocus());
}

TEST_F(AccountWindows, AddingAnOperator)
{
    // Stands in for a login by the administrator before the window is built.
    f.context.setOperatorName(u"管理员"_s);
    TEnterUserForm form(f.context);
    EXPECT_EQ(form.ComboBox1->currentText(), u"操作员"_s);
    test::user::Click(form.BitBtn1);
    EXPECT_EQ(form.Edit1->text(), u"0002"_s);

    // Incomplete: nothing written.
    test::user::Click(form.BitBtn2);
    EXPECT_EQ(f.messages.last(), u"请输入完整的操作员的资料,再按本按钮进行保存!"_s);
    // The two rows are the administrator and 0001 from SetUp; the code offered in Edit1 alone
    // stores nothing.
    EXPECT_EQ(test::CountRows(f.db(), u"操作员信息表"_s), 2);

    form.Edit2->setText(u"王五"_s);
    form.Edit3->setText(u"second"_s);
    form.Edit4->setText(u"second"_s);
    form.ComboBox1->setCurrentText(u"管理员"_s);
    test::user::Click(form.BitBtn2);
    EXPECT_EQ(f.messages.last(), u"增加操作员0002成功!"_s);
    // Success is announced without an icon, unlike the unknown code at login, which carries a
    // warning.
    EXPECT_EQ(f.messages.shown.last().icon, QMessageBox::NoIcon);
    EXPECT_TRUE(CheckLogin(f.db(), u"0002"_s, u"second"_s)->has_value());
    EXPECT_TRUE(*IsAdministrator(f.db(), u"王五"_s));
    // A successful save empties the fields, ready for another entry.
    for (QLineEdit* e : {form.Edit1, form.Edit2, form.Edit3, form.Edit4})
        EXPECT_TRUE(e->text().isEmpty());

    // A name already in use is refused with a message; nothing is written.
    test::user::Click(form.BitBtn1);
    // 0002 is now stored, so the next code offered is 0003.
    EXPECT_EQ(form.Edit1->text(), u"0003"_s);
    form.Edit2->setText(u"张三"_s);
    form.Edit3->setText(u"x"_s);
    form.Edit4->setText(u"x"_s);
    test::user::Click(form.BitBtn2);
    EXPECT_TRUE(f.messages.last().contains(u"已经存在"_s));
    // Three rows are the two from the start plus 王五; the refused 张三 added none.
    EXPECT_EQ(test::CountRows(f.db(), u"操作员信息表"_s), 3);
}

TEST_F(AccountWindows, TheKindBoxTakesSixBytes)
{
    TEnterUserForm form(f.context);
    form.show();
    // The box starts with 操作员, which at two bytes a character already fills the six bytes, so it
    // has to be emptied before typing.
    form.ComboBox1->lineEdit()->clear();
    form.ComboBox1->lineEdit()->setFocus();
    test::TypeText(form.ComboBox1->lineEdit(), u"仓库主管员"_s);
    // Five characters are typed and three stay: at two bytes each, 3 × 2 = 6 fits, and a fourth
    // would make 8.
    EXPECT_EQ(form.ComboBox1->currentText(), u"仓库主"_s);
}

TEST_F(AccountWindows, ChangingThePassword)
{
    // The window takes the operator whose password is changed from the context, so the name has to
    // be set before it is built.
    f.context.setOperatorName(u"张三"_s);
    TChangePasswordForm form(f.context);
    EXPECT_EQ(form.Edit1->text(), u"张三"_s);

    form.Edit2->setText(u"wrong"_s);
    form.Edit2Exit();
    EXPECT_EQ(form.Label5->text(), u"密码不正确!,请重新输入正确的密码!"_s);
    EXPECT_TRUE(form.Edit2->text().isEmpty());

    // The failed check emptied Edit2, so the old password is entered again before the repeat is
    // tested.
    form.Edit2->setText(u"Secret'1"_s);
    form.Edit3->setText(u"abc"_s);
    form.Edit4->setText(u"abd"_s);
    form.Edit4Exit();
    EXPECT_EQ(f.messages.last(), u"两次输入的密码不一致,请重新输入!!"_s);
    EXPECT_TRUE(form.Edit3->text().isEmpty());
    EXPECT_TRUE(form.Edit4->text().isEmpty());

    // Only the two new-password fields are refilled; the old password survived the mismatch,
    // otherwise this save would be refused.
    form.Edit3->setText(u"n3w"_s);
    form.Edit4->setText(u"n3w"_s);
    test::user::Click(form.BitBtn2);
    EXPECT_EQ(f.messages.last(), u"密码修改成功!下次登录时请使用新的密码!!"_s);
    EXPECT_TRUE(CheckLogin(f.db(), u"0001"_s, u"n3w"_s)->has_value());
    EXPECT_EQ(test::CountRows(f.db(), u"操作流水表"_s, u"业务内容 = ?"_s, {u"修改登录密码"_s}), 1);
    // Fails only if the window is both hidden and accepted.
    EXPECT_FALSE(form.isHidden() && form.result() == QDialog::Accepted) << "the window stays open";
}

// Saving checks again what leaving the fields checked: no change without
// the old password, none to a repeat that did not match (which would have
// left an empty password after the fields were cleared).
TEST_F(AccountWindows, SavingAPasswordNeedsTheOldOneAndAMatchingRepeat)
{
    f.context.setOperatorName(u"张三"_s);
    TChangePasswordForm form(f.context);
    // No exit handler is called in this test, so the refusals have to come from the checks made on
    // saving.
    form.Edit2->setText(u"wrong"_s);
    form.Edit3->setText(u"n"_s);
    form.Edit4->setText(u"n"_s);
    test::user::Click(form.BitBtn2);
    EXPECT_EQ(form.Label5->text(), u"密码不正确!,请重新输入正确的密码!"_s);

    form.Edit2->setText(u"Secret'1"_s);
    form.Edit3->setText(u"abc"_s);
    form.Edit4->setText(u"xyz"_s);
    test::user::Click(form.BitBtn2);
    EXPECT_EQ(f.messages.last(), u"两次输入的密码不一致,请重新输入!!"_s);

    // After two refused saves the old password still works, and the log has no row for a change.
    EXPECT_TRUE(CheckLogin(f.db(), u"0001"_s, u"Secret'1"_s)->has_value());
    EXPECT_EQ(test::CountRows(f.db(), u"操作流水表"_s, u"业务内容 = ?"_s, {u"修改登录密码"_s}), 0);
}

}  // namespace
}  // namespace kestrova
