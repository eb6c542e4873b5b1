/*
 * Tests the category window and the warehouse list it opens, from mouse and keyboard down to the
 * rows in 物品类别 and 操作流水表. Adding opens a row that already has the next code; the user types a name
 * and types or picks a warehouse, and saving checks them before it stores the row. The list window
 * is run by a handler set beforehand, which plays the user's double-click and hands back the
 * result. Deleting checks the operator, then asks, then looks for items of the category, and the
 * messages are tested in that order.
 */
#include "master/ui/CategoryWindow.h"
#include "master/ui/CategoryWarehousePicker.h"
#include "support/Fixtures.h"
#include "support/UiDoubles.h"
#include "support/UserInput.h"

#include "master/MasterData.h"
#include "store/Operators.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

// Starts with two warehouses and no categories, so the first code given out is 001. 原料库 has a
// keeper, which the test of the warehouse list reads back.
class CategoryWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        f.context.setOperatorName(u"管理员"_s);
        ASSERT_TRUE(AddWarehouse(f.db(), {u"01"_s, u"原料库"_s, {}, {}, u"原料"_s, u"王五"_s}, who()));
        ASSERT_TRUE(AddWarehouse(f.db(), {u"02"_s, u"成品库"_s}, who()));
    }
    Actor who() const { return {u"管理员"_s, f.clock.now()}; }
    // Asks the model's flags, which a Qt view consults before it opens an editor in a cell.
    bool editable(TInitProdObjectInfoForm& form, int row, const QString& column)
    {
        RecordModel* m = form.model();
        return m->flags(m->index(row, m->column(column))) & Qt::ItemIsEditable;
    }
    // Plays the user in the warehouse list: double-clicks the row of `name`.
    void pickWarehouse(const QString& name)
    {
        // Nothing happens yet: the handler runs when the form next opens a window, so it has to be
        // set before the double-click that does so. The name is captured by value because the
        // handler outlives this call.
        f.opener.answer = [name](QDialog& window) {
            // A cast to a reference throws std::bad_cast if some other window was opened, rather
            // than going on with a null pointer.
            auto& picker = dynamic_cast<TListLibBoxToProObjecForm&>(window);
            // The view must be laid out on screen before visualRect gives a cell the mouse can
            // hit.
            picker.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&picker));
            for (int r = 0; r < picker.model()->rowCount(); ++r)
                if (picker.model()->text(r, u"仓库名称"_s) == name) {
                    QTableView* view = picker.grid()->view();
                    const QRect cell = view->visualRect(picker.model()->index(r, 1));
                    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
                    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
                    EXPECT_FALSE(picker.isVisible()) << "the list closes after the choice";
                }
            // If no row has the name, nothing is clicked and the window's result is returned as it
            // stands.
            return picker.result();
        };
    }
    test::WindowFixture f;
};

// The next code is the greatest plus one, filled to three digits: none gives 001, and 009 gives
// 010. With 010 stored before 002 the answer is 011, so the order of storing does not matter.
TEST_F(CategoryWindow, NewCodesFollowTheGreatestCode)
{
    const struct {
        QStringList existing;
        QString next;
    } cases[] = {{{}, u"001"_s}, {{u"001"_s, u"009"_s}, u"010"_s}, {{u"010"_s, u"002"_s}, u"011"_s}};
    for (const auto& c : cases) {
        // A separate database for each case, otherwise the codes of one would raise the next code
        // of another.
        test::WindowFixture g;
        for (const QString& code : c.existing)
            ASSERT_TRUE(AddCategory(g.db(), code, u"类"_s + code, {}, who()));
        TInitProdObjectInfoForm form(g.context);
        test::user::Click(form.BitBtn1);
        const int row = form.model()->newRow();
        ASSERT_GE(row, 0);
        EXPECT_EQ(form.model()->text(row, u"物品分类编号"_s), c.next) << c.existing.join(u',').toStdString();
    }
}

TEST_F(CategoryWindow, AddingTakesANameAndAPickedWarehouse)
{
    TInitProdObjectInfoForm form(f.context);
    EXPECT_EQ(form.heading(), u"物品类别初始化"_s);
    EXPECT_EQ(form.hint(), u"双击物品类别所在行选择该类别物品存放的仓库!"_s);
    EXPECT_EQ(form.size(), QSize(371, 481));

    // Browsing: the list cannot be picked for.
    test::user::DoubleClickCell(form.grid()->view(), -1, -1);
    EXPECT_TRUE(f.opener.windows.isEmpty());

    test::user::Click(form.BitBtn1);
    EXPECT_FALSE(form.BitBtn1->isEnabled());
    ASSERT_EQ(form.model()->rowCount(), 1);
    EXPECT_TRUE(editable(form, 0, u"物品类别"_s));
    // The code is given by the window, so just the name and the warehouse are left to the user.
    EXPECT_FALSE(editable(form, 0, u"物品分类编号"_s));

    // Refused for the missing name; the row stays open and is filled in below.
    test::user::Click(form.BitBtn2);
    EXPECT_EQ(f.messages.last(), u"请输入物品类别名称后再保存!"_s);
    EXPECT_EQ(test::CountRows(f.db(), u"物品类别"_s), 0);

    test::user::TypeCell(form.grid(), 0, form.model()->column(u"物品类别"_s), u"五金"_s);
    pickWarehouse(u"成品库"_s);
    test::user::DoubleClickCell(form.grid()->view(), 0, form.model()->column(u"所在仓库"_s));
    EXPECT_EQ(f.opener.windows, QStringList{u"TListLibBoxToProObjecForm"_s});
    EXPECT_EQ(form.model()->text(0, u"所在仓库"_s), u"成品库"_s);

    test::user::Click(form.BitBtn2);
    EXPECT_EQ(f.messages.last(), u"物品类别信息已经保存!"_s);
    EXPECT_EQ(f.messages.shown.last().caption, u"提示框"_s);
    EXPECT_EQ(f.messages.shown.last().icon, QMessageBox::Information);
    // The counter of item numbers, 最后编号, stays NULL in a new category.
    EXPECT_EQ(test::CountRows(f.db(), u"物品类别"_s,
                              u"物品分类编号 = '001' AND 物品类别 = '五金' AND 所在仓库 = '成品库' AND 最后编号 IS NULL"_s),
              1);
    EXPECT_EQ(test::CountRows(f.db(), u"操作流水表"_s, u"业务内容 = ?"_s, {u"新增物品类别信息:001 五金"_s}), 1);
    EXPECT_TRUE(form.BitBtn1->isEnabled());
    EXPECT_FALSE(editable(form, 0, u"物品类别"_s)) << "a stored category keeps its name";

    // The stored category is row 0, so the new one is row 1 and continues with 002.
    test::user::Click(form.BitBtn1);
    EXPECT_EQ(form.model()->text(1, u"物品分类编号"_s), u"002"_s);
}

// Builds the list on its own, without the category window, and reads the two warehouses in the
// order SetUp added them.
TEST_F(CategoryWindow, TheWarehouseListShowsEveryWarehouse)
{
    TListLibBoxToProObjecForm picker(f.context);
    EXPECT_EQ(picker.heading(), u"仓库清单"_s);
    EXPECT_EQ(picker.hint(), u"双击清单中的仓库加入物品类别中！"_s);
    // The label is found by its object name; renaming it would make findChild return null.
    EXPECT_EQ(picker.findChild<QLabel*>(u"statusLabel"_s)->text(), u"提示信息"_s);
    ASSERT_EQ(picker.model()->rowCount(), 2);
    EXPECT_EQ(picker.model()->text(0, u"仓库名称"_s), u"原料库"_s);
    EXPECT_EQ(picker.model()->text(0, u"仓管员"_s), u"王五"_s);
    EXPECT_EQ(picker.BitBtn1->text(), u"退出"_s);
}

TEST_F(CategoryWindow, ATypedWarehouseMustExist)
{
    TInitProdObjectInfoForm form(f.context);
    test::user::Click(form.BitBtn1);
    RecordModel* m = form.model();
    const int warehouse = m->column(u"所在仓库"_s);
    const int name = m->column(u"物品类别"_s);
    test::user::TypeCell(form.grid(), 0, name, u"五金"_s);

    // Leaving the column with a known name: nothing to say.
    test::user::TypeCell(form.grid(), 0, warehouse, u"原料库"_s);
    // Clicking another cell leaves the warehouse column, and that is what starts the check.
    test::user::ClickCell(form.grid()->view(), 0, name);
    EXPECT_TRUE(f.messages.shown.isEmpty());

    test::user::TypeCell(form.grid(), 0, warehouse, u"不存在的库"_s);
    test::user::ClickCell(form.grid()->view(), 0, name);
    // Exactly one message, so leaving the column must not run the check twice. The wrong name is
    // then wiped from the cell.
    ASSERT_EQ(f.messages.shown.size(), 1);
    EXPECT_EQ(f.messages.last(), u"没有找到你所输入的仓库名称,请重新输入!"_s);
    EXPECT_EQ(f.messages.shown.last().caption, u"提示框"_s);
    EXPECT_EQ(f.messages.shown.last().icon, QMessageBox::Critical);
    EXPECT_EQ(m->text(0, u"所在仓库"_s), QString());

    // Still in the column when 保存 is pressed: checked all the same.
    test::user::TypeCell(form.grid(), 0, warehouse, u"不存在的库"_s);
    test::user::Click(form.BitBtn2);
    EXPECT_EQ(f.messages.last(), u"没有找到你所输入的仓库名称,请重新输入!"_s);
    EXPECT_EQ(test::CountRows(f.db(), u"物品类别"_s), 0);
}

TEST_F(CategoryWindow, DeletingIsForAdministratorsAndNotWhileItemsExist)
{
    ASSERT_TRUE(AddOperator(f.db(), {u"0001"_s, u"张三"_s, u"1"_s, u"操作员"_s}, u"管理员"_s, f.clock.now()));
    ASSERT_TRUE(AddCategory(f.db(), u"001"_s, u"五金"_s, u"原料库"_s, who()));
    ASSERT_TRUE(AddCategory(f.db(), u"002"_s, u"空类"_s, u"原料库"_s, who()));
    // One item of 五金 is enough to keep that category, while 空类 has none and can go.
    test::AddItem(f.db(), {u"0010001"_s, u"螺栓"_s, u"个"_s, 0, {}, u"五金"_s});
    TInitProdObjectInfoForm form(f.context);
    form.setCurrentRow(0);

    f.context.setOperatorName(u"张三"_s);
    test::user::Click(form.BitBtn3);
    EXPECT_EQ(f.messages.last(), u"只有管理员才能进行数据删除操作!!"_s);
    f.context.setOperatorName(u"管理员"_s);

    // The question comes before the look at the items: even the category that cannot be deleted is
    // asked about first.
    f.messages.answers = {QMessageBox::No};
    test::user::Click(form.BitBtn3);
    EXPECT_EQ(f.messages.last(), u"您真的要删除该物品类别吗？"_s);
    EXPECT_EQ(f.messages.shown.last().caption, u"警告信息"_s);
    EXPECT_EQ(f.messages.shown.last().icon, QMessageBox::Warning);

    // Nothing is queued any more, so the deletion is agreed to and now fails on the item.
    test::user::Click(form.BitBtn3);
    EXPECT_EQ(f.messages.last(), u"该物品类别下存在物品资料,不能删除该物品类别!"_s);
    EXPECT_EQ(f.messages.shown.last().caption, u"提示信息"_s);
    EXPECT_EQ(f.messages.shown.last().icon, QMessageBox::Warning);
    EXPECT_EQ(test::CountRows(f.db(), u"物品类别"_s), 2);

    form.setCurrentRow(1);
    test::user::Click(form.BitBtn3);
    EXPECT_EQ(test::CountRows(f.db(), u"物品类别"_s, u"物品类别 = '空类'"_s), 0);
    EXPECT_EQ(test::CountRows(f.db(), u"操作流水表"_s, u"业务内容 = ?"_s, {u"删除物品类别:002 空类"_s}), 1);
    EXPECT_EQ(form.model()->rowCount(), 1);

    // A second database without categories: here the window says there is nothing to delete.
    test::WindowFixture empty;
    empty.context.setOperatorName(u"管理员"_s);
    TInitProdObjectInfoForm none(empty.context);
    test::user::Click(none.BitBtn3);
    EXPECT_EQ(empty.messages.last(), u"没有物品类别信息可以删除!"_s);
    EXPECT_EQ(empty.messages.shown.last().caption, u"提示框"_s);
    EXPECT_EQ(empty.messages.shown.last().icon, QMessageBox::Critical);
}

TEST_F(CategoryWindow, EnterGoesToAddAndEscGivesUpTheNewRow)
{
    ASSERT_TRUE(AddCategory(f.db(), u"001"_s, u"五金"_s, u"原料库"_s, who()));
    TInitProdObjectInfoForm form(f.context);
    // A widget reports hasFocus() just while its window is active, so the form is shown and
    // activated first.
    form.show();
    QApplication::setActiveWindow(&form);
    form.setCurrentRow(0);
    form.grid()->view()->setFocus();
    // Enter moves the focus without pressing the button: after the click below there are two rows,
    // the stored one and one new one.
    QTest::keyClick(form.grid()->view(), Qt::Key_Return);
    EXPECT_TRUE(form.BitBtn1->hasFocus());

    test::user::Click(form.BitBtn1);
    ASSERT_EQ(form.model()->rowCount(), 2);
    // With a row open, Esc takes back that row and must leave the window itself open.
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_EQ(form.model()->rowCount(), 1);
    EXPECT_TRUE(form.BitBtn1->isEnabled());
    EXPECT_TRUE(form.isVisible());
    // F1 in the grid opens the list only while a category is being added.
    QTest::keyClick(form.grid()->view(), Qt::Key_F1);
    EXPECT_TRUE(f.opener.windows.isEmpty());
    test::user::Click(form.BitBtn1);
    // The same key as before, now with a row open. No handler is set, so this checks that the list
    // is opened, not what is picked.
    QTest::keyClick(form.grid()->view(), Qt::Key_F1);
    EXPECT_EQ(f.opener.windows, QStringList{u"TListLibBoxToProObjecForm"_s});
}

}  // namespace
}  // namespace kestrova
