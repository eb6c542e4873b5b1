// The operator accounts on every engine: an administrator adds a clerk,
// the clerk logs in and changes the password, all by mouse and keys.

#include "Scenario.h"

#include "store/Database.h"
#include "support/Fixtures.h"

#include <QAbstractButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova::test {
namespace {

// Drives the operator window and the password window through a full account life and checks the
// stored rows after each. A script given to play is keyed by window name and has to be registered
// before choose opens that window. The second login depends on the row the first one saved.
class AccountScenario : public Scenario {};

TEST_P(AccountScenario, AnAddedOperatorLogsInAndChangesThePassword)
{
    logIn(u"0000"_s, u"1"_s);
    play(u"TEnterUserForm"_s, [this](QDialog& window) {
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn1"_s));  // 新增
        EXPECT_EQ(user::Find<QLineEdit>(window, u"Edit1"_s)->text(), u"0001"_s);
        // Keys go to whichever field has the focus, so Return carries the typing from the name to
        // the password and then to its repetition.
        user::Type(u"李四"_s);
        user::Key(Qt::Key_Return);
        user::Type(u"abc"_s);
        user::Key(Qt::Key_Return);
        user::Type(u"abd"_s);
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn2"_s));  // 保存
        EXPECT_EQ(messages().last(), u"两次输入的密码不一致,请重新输入!!"_s);
        EXPECT_EQ(CountRows(db(), u"操作员信息表"_s), 1) << "nothing stored while the passwords differ";

        // The text is selected so that typing replaces "abd"; otherwise "abc" would be added to it
        // and the passwords would still differ.
        user::Click(user::Find<QLineEdit>(window, u"Edit4"_s));
        user::Find<QLineEdit>(window, u"Edit4"_s)->selectAll();
        user::Type(u"abc"_s);
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn2"_s));
        EXPECT_EQ(messages().last(), u"增加操作员0001成功!"_s);
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn3"_s));  // 退出
    });
    choose(u"系统功能"_s, u"操作员管理"_s);
    // No step picks a category, so 操作员 is what the window gives a new account by itself.
    EXPECT_EQ(CountRows(db(), u"操作员信息表"_s,
                        u"操作员代号 = '0001' AND 操作员姓名 = '李四' AND 操作员密码 = 'abc' AND 操作员类别 = '操作员'"_s),
              1);
    EXPECT_EQ(CountRows(db(), u"操作流水表"_s, u"业务内容 = ?"_s, {u"新增操作员,编号是:0001"_s}), 1);

    // The clerk, in a second login of the same database.
    logIn(u"0001"_s, u"abc"_s);
    play(u"TChangePasswordForm"_s, [this](QDialog& window) {
        user::Click(user::Find<QLineEdit>(window, u"Edit2"_s));
        user::Type(u"abc"_s);
        user::Key(Qt::Key_Return);
        user::Type(u"xyz"_s);
        user::Key(Qt::Key_Return);
        user::Type(u"xyz"_s);
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn2"_s));  // 保存
        EXPECT_EQ(messages().last(), u"密码修改成功!下次登录时请使用新的密码!!"_s);
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn1"_s));  // 退出
    });
    choose(u"系统功能"_s, u"修改密码"_s);
    EXPECT_EQ(CountRows(db(), u"操作员信息表"_s, u"操作员姓名 = '李四' AND 操作员密码 = 'xyz'"_s), 1);
    // The log identifies the operator by name, not by the code 0001.
    EXPECT_EQ(CountRows(db(), u"操作流水表"_s, u"业务内容 = '修改登录密码' AND 操作员 = '李四'"_s), 1);
}

// A TEST_P body runs only once its suite is instantiated.
KESTROVA_SCENARIO_ON_EVERY_ENGINE(AccountScenario);

}  // namespace
}  // namespace kestrova::test
