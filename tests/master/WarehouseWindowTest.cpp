/*
 * Tests the warehouse window, a MasterGrid built from the warehouse description, through its
 * buttons, its model and the Esc key. A new row stays in the model until it is saved with a name,
 * while a change to a stored row is written when the row is left. Deleting needs an administrator
 * and a confirmed question. The results are read back from the warehouse table, the operation log
 * and the messages the fixture recorded.
 */
#include "master/ui/MasterGrid.h"
#include "support/Fixtures.h"
#include "support/UiDoubles.h"
#include "support/UserInput.h"

#include "master/MasterData.h"
#include "store/Operators.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

class WarehouseWindow : public ::testing::Test {
protected:
    // The window judges the right to delete by the operator name in the context, so the tests
    // start as 管理员 and the delete test changes the name on the way.
    void SetUp() override { f.context.setOperatorName(u"管理员"_s); }
    test::WindowFixture f;
};

// Begins with an empty table, so the first code is 01, with two digits where units have three.
TEST_F(WarehouseWindow, AddingAWarehouseTakesTheNextCodeAndItsName)
{
    MasterGrid form(f.context, WarehouseGrid());
    EXPECT_EQ(form.heading(), u"仓库信息初始化"_s);
    EXPECT_EQ(form.hint(), u"按新增新增仓库!"_s);
    test::user::Click(form.BitBtn1);
    EXPECT_FALSE(form.BitBtn1->isEnabled());
    ASSERT_EQ(form.model()->rowCount(), 1);
    EXPECT_EQ(form.model()->text(0, u"仓库编号"_s), u"01"_s);

    // No name: refused, nothing written.
    test::user::Click(form.BitBtn2);
    EXPECT_EQ(f.messages.last(), u"请输入仓库名称后再保存!"_s);
    EXPECT_EQ(test::CountRows(f.db(), u"仓库信息表"_s), 0);

    // The refused row is still there with its code and is completed in place; 新增 is not pressed a
    // second time.
    form.model()->setData(form.model()->index(0, form.model()->column(u"仓库名称"_s)), u"原料库"_s);
    form.model()->setData(form.model()->index(0, form.model()->column(u"仓管员"_s)), u"王五"_s);
    test::user::Click(form.BitBtn2);
    EXPECT_EQ(f.messages.last(), u"仓库信息已经保存!"_s);
    EXPECT_TRUE(form.BitBtn1->isEnabled());
    EXPECT_EQ(test::CountRows(f.db(), u"仓库信息表"_s, u"仓库编号 = '01' AND 仓库名称 = '原料库' AND 仓管员 = '王五'"_s), 1);
    EXPECT_EQ(test::CountRows(f.db(), u"操作流水表"_s, u"业务内容 = ?"_s, {u"新增仓库信息!01"_s}), 1);

    // The code follows the warehouse just saved, so 01 in the table leads to 02 in the second row.
    test::user::Click(form.BitBtn1);
    EXPECT_EQ(form.model()->text(1, u"仓库编号"_s), u"02"_s);
}

// Code and name are locked once a warehouse is stored, whereas a row still being added accepts its
// name, as the test above relies on.
TEST_F(WarehouseWindow, AStoredNameCannotBeEditedButTheOtherColumnsCan)
{
    const Actor who{u"管理员"_s, f.clock.now()};
    ASSERT_TRUE(AddWarehouse(f.db(), {u"01"_s, u"原料库"_s, u"原"_s, u"一号路"_s, u"原料"_s, u"王"_s}, who));
    ASSERT_TRUE(AddWarehouse(f.db(), {u"02"_s, u"成品库"_s}, who));
    MasterGrid form(f.context, WarehouseGrid());
    RecordModel* m = form.model();
    EXPECT_FALSE(m->flags(m->index(0, m->column(u"仓库名称"_s))) & Qt::ItemIsEditable);
    EXPECT_FALSE(m->flags(m->index(0, m->column(u"仓库编号"_s))) & Qt::ItemIsEditable);
    // An ASSERT, because the edit that follows would mean nothing on a locked column.
    ASSERT_TRUE(m->flags(m->index(0, m->column(u"仓库地址"_s))) & Qt::ItemIsEditable);
    form.setCurrentRow(0);
    m->setData(m->index(0, m->column(u"仓库地址"_s)), u"二号路"_s);
    form.setCurrentRow(1);  // leaving the row keeps the change
    EXPECT_EQ(f.db().scalar(u"SELECT 仓库地址 FROM 仓库信息表 WHERE 仓库编号 = '01'"_s)->toString(), u"二号路"_s);
}

// Tries the deletion as an ordinary operator, then as administrator with No, with Yes and finally
// on an empty list.
TEST_F(WarehouseWindow, OnlyAnAdministratorDeletesAndOnlyAfterYes)
{
    // 张三 is stored as an operator with the role 操作员, so he is a known user who lacks the right and
    // not an unknown name.
    ASSERT_TRUE(AddOperator(f.db(), {u"0001"_s, u"张三"_s, u"1"_s, u"操作员"_s}, u"管理员"_s, f.clock.now()));
    ASSERT_TRUE(AddWarehouse(f.db(), {u"01"_s, u"原料库"_s}, {u"管理员"_s, f.clock.now()}));
    MasterGrid form(f.context, WarehouseGrid());
    form.setCurrentRow(0);

    f.context.setOperatorName(u"张三"_s);
    test::user::Click(form.BitBtn3);
    EXPECT_EQ(f.messages.last(), u"只有管理员才能进行数据删除操作!!"_s);

    f.context.setOperatorName(u"管理员"_s);
    // The single queued No belongs to the first question and must leave the row in place. The next
    // click has no answer queued and deletes.
    f.messages.answers = {QMessageBox::No};
    test::user::Click(form.BitBtn3);
    EXPECT_EQ(f.messages.last(), u"您真的要删除该仓库吗？"_s);
    EXPECT_EQ(f.messages.shown.last().caption, u"警告信息"_s);
    EXPECT_EQ(f.messages.shown.last().icon, QMessageBox::Warning);
    EXPECT_EQ(test::CountRows(f.db(), u"仓库信息表"_s), 1);

    test::user::Click(form.BitBtn3);
    EXPECT_EQ(test::CountRows(f.db(), u"仓库信息表"_s), 0);
    EXPECT_EQ(test::CountRows(f.db(), u"操作流水表"_s, u"业务内容 = ?"_s, {u"删除仓库信息,仓库编号是:01"_s}), 1);
    EXPECT_EQ(form.model()->rowCount(), 0);

    // The last warehouse has just gone. With no row left, the click must end in a message and not
    // in a question about a row that does not exist.
    test::user::Click(form.BitBtn3);
    EXPECT_EQ(f.messages.last(), u"没有仓库可以删除!"_s);
}

// The window is shown first because the key is sent to it as a user would press it. Giving up the
// row also has to enable 新增 again, which adding had switched off.
TEST_F(WarehouseWindow, EscapeGivesUpTheNewRow)
{
    MasterGrid form(f.context, WarehouseGrid());
    form.show();
    test::user::Click(form.BitBtn1);
    ASSERT_EQ(form.model()->rowCount(), 1);
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_EQ(form.model()->rowCount(), 0);
    EXPECT_TRUE(form.BitBtn1->isEnabled());
    EXPECT_TRUE(form.isVisible()) << "Esc does not close the window";
}

}  // namespace
}  // namespace kestrova
