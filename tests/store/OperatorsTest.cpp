/*
 * Exercises the operator accounts: proposing the next code, logging in, the administrator check,
 * adding an operator and changing a password. Several tests put rows straight into the table and
 * then ask the functions about them; those that add or change through the functions also look for
 * the matching row in the operation log. Logging in goes by code, while the administrator check
 * and the password change go by name.
 */
#include "store/Operators.h"
#include "support/EngineTest.h"
#include "support/Fixtures.h"

#include "store/Database.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

using Operators = test::EngineTest;

const QDateTime kNow(QDate(2011, 5, 3), QTime(9, 0));

// Inserts past AddOperator, so no log row is written and no name or code check runs there; this
// lets tests store kinds and codes that AddOperator might refuse. Kind comes before password here,
// the reverse of the order in the AddOperator calls below. The function returns void because
// ASSERT_TRUE needs that, and a failure ends only this helper, not the calling test.
void addRow(Database& db, const QString& code, const QString& name, const QString& kind, const QString& password)
{
    ASSERT_TRUE(db.insert(u"操作员信息表"_s, {{u"操作员代号"_s, code},
                                             {u"操作员姓名"_s, name},
                                             {u"操作员类别"_s, kind},
                                             {u"操作员密码"_s, password}}));
}

TEST_P(Operators, NewCodesFollowTheGreatestCode)
{
    // The greatest code counts, not the last inserted one or the first gap: 0000, 0009, 0003 gives
    // 0010. The result stays padded to four digits, so 9999 has no successor and is refused, as is
    // a code that is not a number.
    const struct {
        QStringList existing;
        QString expected;  // empty: refused
    } cases[] = {
        {{}, u"0001"_s},
        {{u"0000"_s}, u"0001"_s},
        {{u"0000"_s, u"0009"_s, u"0003"_s}, u"0010"_s},
        {{u"0099"_s}, u"0100"_s},
        {{u"9998"_s}, u"9999"_s},
        {{u"9999"_s}, QString()},
        {{u"ab12"_s}, QString()},
    };
    for (const auto& c : cases) {
        // Clears the rows of the previous case and the operator a new database starts with;
        // otherwise the first case would not see an empty table.
        ASSERT_TRUE(db().exec(u"DELETE FROM 操作员信息表"_s));
        int n = 0;
        for (const QString& code : c.existing)
            addRow(db(), code, u"人%1"_s.arg(++n), u"操作员"_s, u"1"_s);
        auto next = NextOperatorCode(db());
        if (c.expected.isEmpty()) {
            EXPECT_FALSE(next) << c.existing.join(u',').toStdString();
        } else {
            ASSERT_TRUE(next) << next.message().toStdString();
            EXPECT_EQ(*next, c.expected) << c.existing.join(u',').toStdString();
        }
    }
}

TEST_P(Operators, LoginNeedsTheExactPassword)
{
    // The quote, # and % would show a password pasted into SQL or matched as a pattern.
    addRow(db(), u"0001"_s, u"张三"_s, u"操作员"_s, u"Abc'#%"_s);
    const struct {
        QString code;
        QString password;
        bool ok;
    } cases[] = {
        {u"0001"_s, u"Abc'#%"_s, true},  {u"0001"_s, u"abc'#%"_s, false}, {u"0001"_s, u"ABC'#%"_s, false},
        {u"0001"_s, u"Abc'#% "_s, false}, {u"0001"_s, u""_s, false},       {u"0002"_s, u"Abc'#%"_s, false},
        {u"0000"_s, u"1"_s, true},
    };
    for (const auto& c : cases) {
        auto name = CheckLogin(db(), c.code, c.password);
        // A wrong code or password is not an error: the query succeeds and the name inside the
        // result is absent. Hence the two separate checks, and the double dereference further
        // down.
        ASSERT_TRUE(name);
        EXPECT_EQ(name->has_value(), c.ok) << c.code.toStdString() << " / " << c.password.toStdString();
    }
    EXPECT_EQ(**CheckLogin(db(), u"0001"_s, u"Abc'#%"_s), u"张三"_s);
    EXPECT_EQ(**OperatorNameByCode(db(), u"0001"_s), u"张三"_s);
    EXPECT_FALSE(OperatorNameByCode(db(), u"0404"_s)->has_value());
}

// Only the exact kind 管理员 is an administrator.
TEST_P(Operators, OnlyTheExactKindIsAnAdministrator)
{
    addRow(db(), u"0001"_s, u"甲"_s, u"管理员"_s, u"1"_s);
    addRow(db(), u"0002"_s, u"乙"_s, u"操作员"_s, u"1"_s);
    addRow(db(), u"0003"_s, u"丙"_s, u"管理员 "_s, u"1"_s);
    addRow(db(), u"0004"_s, u"丁"_s, u"经理"_s, u"1"_s);
    // 丙 has the right kind plus a trailing space and must not pass. An unknown name gives a
    // successful false, not a failure.
    const struct {
        QString name;
        bool administrator;
    } cases[] = {{u"甲"_s, true}, {u"乙"_s, false}, {u"丙"_s, false}, {u"丁"_s, false}, {u"不存在"_s, false}};
    for (const auto& c : cases) {
        auto is = IsAdministrator(db(), c.name);
        ASSERT_TRUE(is);
        EXPECT_EQ(*is, c.administrator) << c.name.toStdString();
    }
}

TEST_P(Operators, AddingWritesTheOperatorAndTheLog)
{
    ASSERT_TRUE(AddOperator(db(), {u"0001"_s, u"李四"_s, u"p'w"_s, u"操作员"_s}, u"管理员"_s, kNow));
    auto name = CheckLogin(db(), u"0001"_s, u"p'w"_s);
    ASSERT_TRUE(name && name->has_value());
    EXPECT_EQ(test::CountRows(db(), u"操作流水表"_s, u"业务内容 = ? AND 操作员 = ?"_s,
                              {u"新增操作员,编号是:0001"_s, u"管理员"_s}),
              1);
}

// The name identifies an operator for the administrator check and the
// password change, so two operators may not share one.
TEST_P(Operators, ATakenNameOrCodeIsRefusedAndNothingWritten)
{
    ASSERT_TRUE(AddOperator(db(), {u"0001"_s, u"李四"_s, u"1"_s, u"操作员"_s}, u"管理员"_s, kNow));
    const QStringList before = test::DumpDatabase(db());
    // Both the code and the kind differ from the stored row, so the name alone causes the refusal.
    Status sameName = AddOperator(db(), {u"0002"_s, u"李四"_s, u"2"_s, u"管理员"_s}, u"管理员"_s, kNow);
    EXPECT_FALSE(sameName);
    EXPECT_TRUE(sameName.message.contains(u"李四"_s));
    // A name longer than the column is compared as it would be stored.
    ASSERT_TRUE(AddOperator(db(), {u"0002"_s, u"欧阳长名字"_s, u"1"_s, u"操作员"_s}, u"管理员"_s, kNow));
    // The two long names differ only in the last character, which is lost when the name is cut for
    // the column, so they would collide once stored.
    EXPECT_FALSE(AddOperator(db(), {u"0003"_s, u"欧阳长名字啊"_s, u"1"_s, u"操作员"_s}, u"管理员"_s, kNow));
    Status sameCode = AddOperator(db(), {u"0001"_s, u"王五"_s, u"2"_s, u"操作员"_s}, u"管理员"_s, kNow);
    EXPECT_FALSE(sameCode);
    // The operator the database starts with, plus 0001 and the first 0002; the three refused calls
    // have added no row.
    EXPECT_EQ(test::CountRows(db(), u"操作员信息表"_s), 3);
}

TEST_P(Operators, ChangingThePasswordLogsItAndTakesEffect)
{
    addRow(db(), u"0001"_s, u"李四"_s, u"操作员"_s, u"old"_s);
    // PasswordMatches looks the operator up by name and CheckLogin by code. Asking through both
    // shows that the change, made by name, reaches the login by code.
    EXPECT_TRUE(*PasswordMatches(db(), u"李四"_s, u"old"_s));
    EXPECT_FALSE(*PasswordMatches(db(), u"李四"_s, u"OLD"_s));
    ASSERT_TRUE(ChangePassword(db(), u"李四"_s, u"new'1"_s, kNow));
    EXPECT_FALSE(CheckLogin(db(), u"0001"_s, u"old"_s)->has_value());
    EXPECT_TRUE(CheckLogin(db(), u"0001"_s, u"new'1"_s)->has_value());
    EXPECT_EQ(test::CountRows(db(), u"操作流水表"_s, u"业务内容 = ? AND 操作员 = ?"_s, {u"修改登录密码"_s, u"李四"_s}), 1);
    // The administrator's password is untouched.
    EXPECT_TRUE(CheckLogin(db(), u"0000"_s, u"1"_s)->has_value());
}

KESTROVA_ON_EVERY_ENGINE(Operators);

}  // namespace
}  // namespace kestrova
