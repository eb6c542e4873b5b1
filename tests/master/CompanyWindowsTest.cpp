// The phrase window and the company window.

#include "master/ui/PhraseWindow.h"
#include "master/ui/CompanyWindow.h"
#include "support/Fixtures.h"
#include "support/UiDoubles.h"
#include "support/UserInput.h"

#include "master/CompanyData.h"
#include "store/Operators.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

// Both windows are tested as 管理员; the deletion test changes the operator between clicks.
class CompanyWindows : public ::testing::Test {
protected:
    void SetUp() override { f.context.setOperatorName(u"管理员"_s); }
    // Counts log rows with exactly this sentence. It is bound as a parameter, so the apostrophe in
    // 工程项目A'1 needs no quoting.
    qlonglong logged(const QString& sentence)
    {
        return test::CountRows(f.db(), u"操作流水表"_s, u"业务内容 = ?"_s, {sentence});
    }
    test::WindowFixture f;
};

// The phrase has an apostrophe, which would break an SQL statement put together from plain text.
// Saving it a second time must be noticed by the window before the database refuses it.
TEST_F(CompanyWindows, APhraseIsSavedOnceAndLogged)
{
    TInitBessInfoForm form(f.context);
    EXPECT_EQ(form.heading(), u"摘要信息初始化"_s);
    test::user::Click(form.BitBtn1);
    int row = form.model()->newRow();
    ASSERT_GE(row, 0);
    form.model()->setValue(row, u"帐务摘要"_s, u"工程项目A'1"_s);
    test::user::Click(form.BitBtn2);
    EXPECT_EQ(f.messages.last(), u"信息保存成功，按新增继续增加摘要信息!"_s);
    EXPECT_EQ(f.messages.shown.last().icon, QMessageBox::Information);
    EXPECT_EQ(logged(u"新增加业务摘要:工程项目A'1"_s), 1);

    test::user::Click(form.BitBtn1);
    row = form.model()->newRow();
    form.model()->setValue(row, u"帐务摘要"_s, u"工程项目A'1"_s);
    test::user::Click(form.BitBtn2);
    EXPECT_EQ(f.messages.last(), u"该摘要信息已经存在,不用再增加!"_s);
    EXPECT_EQ(f.messages.shown.last().icon, QMessageBox::NoIcon) << "the window's own message, not a database error";
    // The second attempt leaves the same row open with its text cleared, ready for another phrase,
    // and one stored phrase remains.
    EXPECT_EQ(form.model()->newRow(), row) << "the row stays open";
    EXPECT_TRUE(form.model()->text(row, u"帐务摘要"_s).isEmpty());
    EXPECT_EQ(test::CountRows(f.db(), u"帐务摘要"_s), 1);
}

TEST_F(CompanyWindows, DeletingAPhraseNeedsAnAdministratorAndAYes)
{
    ASSERT_TRUE(AddOperator(f.db(), {u"0001"_s, u"张三"_s, u"1"_s, u"操作员"_s}, u"管理员"_s, f.clock.now()));
    ASSERT_TRUE(AddPhrase(f.db(), u"生产单7"_s, {u"管理员"_s, f.clock.now()}, false));
    TInitBessInfoForm form(f.context);
    form.setCurrentRow(0);
    // The form was built while 管理员 was set, so the right is looked up when the button is pressed.
    f.context.setOperatorName(u"张三"_s);
    test::user::Click(form.BitBtn3);
    EXPECT_EQ(f.messages.last(), u"只有管理员才能进行数据删除操作!!"_s);
    f.context.setOperatorName(u"管理员"_s);
    // The answer No is used by the next question; the click after it finds no queued answer and
    // deletes.
    f.messages.answers = {QMessageBox::No};
    test::user::Click(form.BitBtn3);
    EXPECT_EQ(test::CountRows(f.db(), u"帐务摘要"_s), 1);
    test::user::Click(form.BitBtn3);
    EXPECT_EQ(test::CountRows(f.db(), u"帐务摘要"_s), 0);
    EXPECT_EQ(logged(u"删除业务摘要:生产单7"_s), 1);
}

// With an empty 公司信息 the window makes the row; saving again edits it.
TEST_F(CompanyWindows, CompanyDataIsSavedAndReadBack)
{
    // Starts without the row, so the first save has to insert it.
    ASSERT_TRUE(f.db().exec(u"DELETE FROM 公司信息"_s));
    {
        // This form is gone before the second is built, so what the second shows must come from
        // the database.
        TInitCompanyInfoForm form(f.context);
        EXPECT_TRUE(form.cxDBTextEdit1->text().isEmpty());
        form.cxDBTextEdit1->setText(u"华丰机械有限公司"_s);
        form.cxDBTextEdit2->setText(u"王经理"_s);
        form.cxDBTextEdit5->setText(u"0571-1234"_s);
        test::user::Click(form.BitBtn1);
        EXPECT_TRUE(f.messages.shown.isEmpty()) << "no message after saving";
    }
    EXPECT_EQ(logged(u"设置公司信息"_s), 1);
    EXPECT_EQ(test::CountRows(f.db(), u"公司信息"_s), 1);
    // Set outside the window. A save that rewrote the whole row instead of the shown fields would
    // lose this value.
    ASSERT_TRUE(f.db().exec(u"UPDATE 公司信息 SET 公司税号 = 'T-9'"_s));

    TInitCompanyInfoForm form(f.context);
    EXPECT_EQ(form.cxDBTextEdit1->text(), u"华丰机械有限公司"_s);
    EXPECT_EQ(form.cxDBTextEdit5->text(), u"0571-1234"_s);
    // Just the address is changed; the name must come through the second save as it was read.
    form.cxDBTextEdit3->setText(u"一号路"_s);
    test::user::Click(form.BitBtn1);
    auto info = ReadCompany(f.db());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->name, u"华丰机械有限公司"_s);
    EXPECT_EQ(info->address, u"一号路"_s);
    // Still one row, so the second save updated it instead of adding another.
    EXPECT_EQ(test::CountRows(f.db(), u"公司信息"_s), 1);
    EXPECT_EQ(f.db().scalar(u"SELECT 公司税号 FROM 公司信息"_s)->toString(), u"T-9"_s) << "hidden columns are kept";
}

}  // namespace
}  // namespace kestrova
