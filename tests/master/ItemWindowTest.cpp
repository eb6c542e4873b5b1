/*
 * Drives the item window as a user would, by clicking buttons and cells and entering values, and
 * checks the grid, the messages and the database afterwards. Each test starts from a freshly
 * seeded fixture, opens the form on the fixture's context and usually picks a category before it
 * acts. Messages go to a recorder, so a test reads the last text shown and queues the answer to a
 * question before the click that raises it. The adding and editing flags outlive a single window,
 * so they are reset around each test.
 */
#include "master/ui/ItemWindow.h"
#include "support/Fixtures.h"
#include "support/UiDoubles.h"
#include "support/UserInput.h"

#include "store/Operators.h"
#include "ui/widgets/GridView.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

// Two categories: 五金 without items, 电料 whose last number is 0041.
class ItemWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come before any form is built: the flags are static, so a test that stopped while
        // adding or editing would otherwise hand its state to the next one.
        TInitProduceInfoForm::ResetRunState();
        f.context.setOperatorName(u"管理员"_s);
        ASSERT_TRUE(AddCategory(f.db(), u"001"_s, u"五金"_s, u"原料库"_s, who()));
        ASSERT_TRUE(AddCategory(f.db(), u"003"_s, u"电料"_s, u"成品库"_s, who()));
        // Set by hand to agree with the two items seeded below: 003 is the category, 0041 the
        // highest sequence in use, so the next item is 0030042.
        ASSERT_TRUE(f.db().exec(u"UPDATE 物品类别 SET 最后编号 = '0041' WHERE 物品分类编号 = '003'"_s));
        test::AddItem(f.db(), {u"0030040"_s, u"铝线"_s, u"卷"_s, 3, {}, u"电料"_s, u"2.5"_s});
        test::AddItem(f.db(), {u"0030041"_s, u"铜线"_s, u"米"_s, 2, {}, u"电料"_s, u"1.5"_s});
    }
    void TearDown() override { TInitProduceInfoForm::ResetRunState(); }
    Actor who() const { return {u"管理员"_s, f.clock.now()}; }
    // Chooses by name so that tests do not depend on the order of the categories. A name that
    // matches no row changes nothing and raises no failure.
    static void select(TInitProduceInfoForm& form, const QString& category)
    {
        for (int r = 0; r < form.categories()->rowCount(); ++r)
            if (form.categories()->text(r, u"物品类别"_s) == category)
                form.setCategoryRow(r);
    }
    // Writes straight to the model without opening an editor, and requires the model to accept the
    // value. A failed ASSERT leaves only this helper, so the calling test goes on after the
    // failure is recorded.
    static void type(TInitProduceInfoForm& form, int row, const QString& column, const QVariant& value)
    {
        ASSERT_TRUE(form.model()->setData(form.model()->index(row, form.model()->column(column)), value))
            << column.toStdString();
    }
    // Asks the model, not the grid, so the answer is the rule for this one cell in the form's
    // present state.
    static bool editable(TInitProduceInfoForm& form, int row, const QString& column)
    {
        return form.model()->flags(form.model()->index(row, form.model()->column(column))) & Qt::ItemIsEditable;
    }
    test::WindowFixture f;
};

TEST_F(ItemWindow, ShowsTheItemsOfTheChosenCategoryUnderTheirTitles)
{
    TInitProduceInfoForm form(f.context);
    EXPECT_EQ(form.heading(), u"物品资料设置"_s);
    EXPECT_EQ(form.size(), QSize(737, 462));
    ASSERT_EQ(form.categories()->rowCount(), 2);
    EXPECT_EQ(form.model()->rowCount(), 0) << "五金 comes first and has no items";

    select(form, u"电料"_s);
    ASSERT_EQ(form.model()->rowCount(), 2);
    EXPECT_EQ(form.model()->text(1, u"物品编号"_s), u"0030041"_s);

    auto* header = static_cast<GridHeader*>(form.grid()->view()->horizontalHeader());
    // Columns are found by field name, so their order is not tested. Row 1 is 铜线, whose purchase
    // price of 2 has to appear as 2.00; a null skips the cell check and leaves only the title to
    // compare.
    const struct {
        const char* column;
        const char* title;
        const char* shown;  // row 1 as the grid shows it, or null
    } columns[] = {{"物品名称", "物品名称及规格（物品全称）", "铜线"},
                   {"物品规格", "包装规格", "1.5"},
                   {"物品单位", "单位", "米"},
                   {"替换号码", "企业编码", nullptr},
                   {"参考进货价", "参考进货价", "2.00"},
                   {"物品厂价", "批发价", nullptr},
                   {"参考销售价", "零售价", nullptr}};
    for (const auto& c : columns) {
        const int column = form.model()->column(QString::fromUtf8(c.column));
        EXPECT_EQ(header->title(column), QString::fromUtf8(c.title)) << c.column;
        if (c.shown) {
            EXPECT_EQ(form.grid()->cellText(form.model()->index(1, column)), QString::fromUtf8(c.shown)) << c.column;
        }
    }
    EXPECT_EQ(static_cast<GridView*>(form.grid()->view())->frozenColumns(), 3);
    EXPECT_FALSE(editable(form, 1, u"物品名称"_s)) << "read-only while browsing";
}

TEST_F(ItemWindow, AddingNumbersTheItemAndCopiesTheItemLastClicked)
{
    TInitProduceInfoForm form(f.context);
    form.show();
    select(form, u"电料"_s);
    // A real click on the name (a frozen column) fills the copy buffer.
    QTableView* frozen = static_cast<GridView*>(form.grid()->view())->frozenView();
    // The rectangle is in viewport coordinates, which is why the click goes to the viewport and
    // not to the view itself.
    const QRect cell = frozen->visualRect(form.model()->index(1, form.model()->column(u"物品名称"_s)));
    QTest::mouseClick(frozen->viewport(), Qt::LeftButton, {}, cell.center());

    test::user::Click(form.BitBtn1);
    const int row = form.model()->newRow();
    // The two stored items hold rows 0 and 1, so the new one is appended as row 2.
    ASSERT_EQ(row, 2);
    // Category code 003 followed by the counter plus one: 0041 gives 0042.
    EXPECT_EQ(form.model()->text(row, u"物品编号"_s), u"0030042"_s);
    EXPECT_EQ(form.model()->text(row, u"物品类别"_s), u"电料"_s);
    // Comes from the category, which SetUp created with 成品库, while name, specification and unit
    // come from the clicked item.
    EXPECT_EQ(form.model()->text(row, u"默认仓库"_s), u"成品库"_s);
    EXPECT_EQ(form.model()->text(row, u"物品名称"_s), u"铜线"_s);
    EXPECT_EQ(form.model()->text(row, u"物品规格"_s), u"1.5"_s);
    EXPECT_EQ(form.model()->text(row, u"物品单位"_s), u"米"_s);
    // With an item open, neither a second 新增 nor a change of category is offered.
    EXPECT_FALSE(form.BitBtn1->isEnabled());
    EXPECT_FALSE(form.DBGrid1->isEnabled());
    EXPECT_TRUE(editable(form, row, u"物品名称"_s));
    EXPECT_FALSE(editable(form, row, u"物品编号"_s));
    EXPECT_FALSE(editable(form, 1, u"物品名称"_s)) << "only the new item takes values";

    // The copied name belongs to another item.
    test::user::Click(form.BitBtn2);
    // The copied name was left as it is, so it clashes with 0030041. A copy has to be renamed
    // before it can be saved.
    EXPECT_EQ(f.messages.last(), u"物品资料表已存在相同全称的物品。物品编号： 0030041"_s);
    EXPECT_EQ(f.messages.shown.last().caption, u"提示信息"_s);
    EXPECT_EQ(f.messages.shown.last().icon, QMessageBox::Information);
    EXPECT_EQ(test::CountRows(f.db(), u"物品资料表"_s), 2);
    EXPECT_TRUE(form.model()->isNew(row)) << "the new row stays open for correction";

    type(form, row, u"物品名称"_s, u"铜线 4平方"_s);
    type(form, row, u"参考进货价"_s, 5.5);
    test::user::Click(form.BitBtn2);
    EXPECT_EQ(f.messages.last(), u"物品信息保存成功!可以按新增继续增加物品资料"_s);
    // One query over all the values shows that the generated number, the copied unit, the
    // category's defaults and the typed price ended up in the same row.
    EXPECT_EQ(test::CountRows(f.db(), u"物品资料表"_s,
                              u"物品编号 = '0030042' AND 物品名称 = '铜线 4平方' AND 物品单位 = '米' AND 物品类别 = '电料' "
                              u"AND 默认仓库 = '成品库' AND 参考进货价 = 5.5"_s),
              1);
    // Moves on by one for the one item saved; the refused attempt before it used up no number.
    EXPECT_EQ(f.db().scalar(u"SELECT 最后编号 FROM 物品类别 WHERE 物品分类编号 = '003'"_s)->toString(), u"0042"_s);
    EXPECT_EQ(test::CountRows(f.db(), u"操作流水表"_s, u"业务内容 = ?"_s, {u"新增物品信息:0030042 铜线 4平方"_s}), 1);
    EXPECT_TRUE(form.BitBtn1->isEnabled());
    EXPECT_TRUE(form.DBGrid1->isEnabled());
    EXPECT_FALSE(TInitProduceInfoForm::RunState().adding);
    EXPECT_EQ(form.currentRow(), 2) << "on the last item";
    EXPECT_FALSE(editable(form, 2, u"物品名称"_s));

    test::user::Click(form.BitBtn1);
    // The second add counts on from the saved 0042, in the same window and without choosing the
    // category again.
    EXPECT_EQ(form.model()->text(form.model()->newRow(), u"物品编号"_s), u"0030043"_s);
}

TEST_F(ItemWindow, TheCopyBufferOutlivesTheWindowButAFirstItemStartsEmpty)
{
    {
        // The first window lives in its own scope, so it is destroyed before the second opens and
        // the copied item cannot come from it.
        TInitProduceInfoForm form(f.context);
        select(form, u"电料"_s);
        test::user::ClickCell(form.grid()->view(), 0, form.model()->column(u"物品名称"_s));
        form.done(QDialog::Rejected);
    }
    TInitProduceInfoForm form(f.context);
    select(form, u"电料"_s);
    test::user::Click(form.BitBtn1);
    // Nothing was clicked in this window; the name is that of row 0, clicked in the earlier one.
    EXPECT_EQ(form.model()->text(form.model()->newRow(), u"物品名称"_s), u"铝线"_s);
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.BitBtn1->isEnabled());
    EXPECT_TRUE(form.DBGrid1->isEnabled());
    EXPECT_GE(form.model()->newRow(), 0) << "Esc keeps the open row";

    select(form, u"五金"_s);
    test::user::Click(form.BitBtn1);
    const int row = form.model()->newRow();
    ASSERT_GE(row, 0);
    // 五金 has neither items nor a counter yet, so its sequence starts at 0001. Name and unit stay
    // blank although 铝线 was copied into the previous new row.
    EXPECT_EQ(form.model()->text(row, u"物品编号"_s), u"0010001"_s);
    EXPECT_EQ(form.model()->text(row, u"物品名称"_s), QString());
    EXPECT_EQ(form.model()->text(row, u"物品单位"_s), QString());

    type(form, row, u"物品名称"_s, u"螺栓"_s);
    // Blanks alone count as an empty unit, so the save is refused although a name is given.
    type(form, row, u"物品单位"_s, u"  "_s);
    test::user::Click(form.BitBtn2);
    EXPECT_EQ(f.messages.last(), u"物品名称和单位不能为空!"_s);
    EXPECT_EQ(test::CountRows(f.db(), u"物品资料表"_s), 2);
}

TEST_F(ItemWindow, SavingWhileBrowsingReportsTheItemUnderItsOwnNumber)
{
    TInitProduceInfoForm form(f.context);
    select(form, u"电料"_s);
    form.setCurrentRow(0);
    // The whole database is compared, so a stray log entry or a moved counter would show up as
    // well as a changed item.
    const QStringList before = test::DumpDatabase(f.db());
    test::user::Click(form.BitBtn2);
    // Neither adding nor editing has been started, so the name of the current item is found in the
    // table under its own number.
    EXPECT_EQ(f.messages.last(), u"物品资料表已存在相同全称的物品。物品编号： 0030040"_s);
    EXPECT_EQ(test::DumpDatabase(f.db()), before);
}

TEST_F(ItemWindow, AChangeReachesTheStockRowsAndTheJournal)
{
    // 张三 is entered as an 操作员, so the refusal below is met by an operator that exists.
    ASSERT_TRUE(AddOperator(f.db(), {u"0001"_s, u"张三"_s, u"1"_s, u"操作员"_s}, u"管理员"_s, f.clock.now()));
    // The changed item lies in two warehouses and the other item in one, which gives the counts of
    // 2 and 1 checked after saving.
    test::AddStockRow(f.db(), u"原料库"_s, u"0030041"_s, 10, 20, 2);
    test::AddStockRow(f.db(), u"成品库"_s, u"0030041"_s, 5, 10, 2);
    test::AddStockRow(f.db(), u"成品库"_s, u"0030040"_s, 1, 3, 3);
    ASSERT_TRUE(f.db().insert(u"业务流水"_s, {{u"物品编号"_s, u"0030041"_s}, {u"物品名称"_s, u"铜线"_s},
                                             {u"仓库"_s, u"原料库"_s}, {u"物品规格"_s, u"1.5"_s},
                                             {u"入库数量"_s, 10.0}}));
    TInitProduceInfoForm form(f.context);
    select(form, u"电料"_s);
    form.setCurrentRow(1);

    // The operator changes after the form was built, so the right to change items has to be looked
    // up at the click.
    f.context.setOperatorName(u"张三"_s);
    test::user::Click(form.BitBtn5);
    EXPECT_EQ(f.messages.last(), u"只有管理员才能进行物品资料修改操作!"_s);
    EXPECT_FALSE(editable(form, 1, u"物品名称"_s));
    f.context.setOperatorName(u"管理员"_s);

    test::user::Click(form.BitBtn5);
    EXPECT_TRUE(TInitProduceInfoForm::RunState().editing);
    EXPECT_FALSE(form.DBGrid1->isEnabled());
    EXPECT_TRUE(editable(form, 1, u"物品名称"_s));
    // The number links the item to its stock and journal rows, so it stays locked even while the
    // rest of the row can be changed.
    EXPECT_FALSE(editable(form, 1, u"物品编号"_s));
    EXPECT_FALSE(editable(form, 1, u"物品类别"_s));
    // A second click does not end the change; it only tells the user that it is already under way.
    test::user::Click(form.BitBtn5);
    EXPECT_EQ(f.messages.last(), u"您已在修改状态，可以进行物品资料的修改了！"_s);
    EXPECT_EQ(f.messages.shown.last().caption, kApplicationTitle);

    // Two items changed; the cursor ends on the second.
    type(form, 0, u"物品单位"_s, u"盘"_s);
    // Row 0 was edited just before without being saved, so the single save below has two changed
    // rows to carry through.
    type(form, 1, u"物品名称"_s, u"紫铜线"_s);
    type(form, 1, u"物品规格"_s, u"1.5平方"_s);
    type(form, 1, u"参考销售价"_s, 4.25);
    form.setCurrentRow(1);
    test::user::Click(form.BitBtn2);
    EXPECT_EQ(f.messages.last(), u"物品资料信息与物品库存信息、业务流水信息同步被修改！"_s);
    EXPECT_EQ(f.messages.shown.last().icon, QMessageBox::Information);
    // Stock rows name some fields differently: the item's 物品规格 is stored as 物品型号 and its 参考销售价 as
    // 参考零售价. Both warehouses must match, hence 2.
    EXPECT_EQ(test::CountRows(f.db(), u"物品库存表"_s,
                              u"物品编号 = '0030041' AND 物品名称 = '紫铜线' AND 物品型号 = '1.5平方' AND 参考零售价 = 4.25"_s),
              2);
    EXPECT_EQ(test::CountRows(f.db(), u"业务流水"_s, u"物品名称 = '紫铜线' AND 物品规格 = '1.5平方'"_s), 1);
    EXPECT_EQ(test::CountRows(f.db(), u"物品库存表"_s, u"物品编号 = '0030040' AND 物品单位 = '盘'"_s), 1)
        << "a row changed before the current one is carried through as well";
    EXPECT_EQ(test::CountRows(f.db(), u"操作流水表"_s, u"业务内容 = ?"_s, {u"修改物品信息:0030041 紫铜线"_s}), 1);
    EXPECT_FALSE(TInitProduceInfoForm::RunState().editing);
    EXPECT_TRUE(form.DBGrid1->isEnabled());
    EXPECT_FALSE(editable(form, 1, u"物品名称"_s));
    // Saving must leave the cursor on the item that was changed, even if the rows are loaded
    // again.
    EXPECT_EQ(form.model()->text(form.currentRow(), u"物品编号"_s), u"0030041"_s);

    // While adding, a change is refused.
    test::user::Click(form.BitBtn1);
    test::user::Click(form.BitBtn5);
    EXPECT_EQ(f.messages.last(), u"您正在新增状态，请保存后再进行物品资料的修改！"_s);
    EXPECT_FALSE(TInitProduceInfoForm::RunState().editing);
}

TEST_F(ItemWindow, ClosingEndsAChangeAndANewWindowIsNotAdding)
{
    {
        TInitProduceInfoForm form(f.context);
        select(form, u"电料"_s);
        test::user::Click(form.BitBtn5);
        ASSERT_TRUE(TInitProduceInfoForm::RunState().editing);
        form.done(QDialog::Rejected);
        // Closing clears the flag at once, while the form object still exists.
        EXPECT_FALSE(TInitProduceInfoForm::RunState().editing);
    }
    {
        TInitProduceInfoForm form(f.context);
        select(form, u"电料"_s);
        test::user::Click(form.BitBtn1);
        ASSERT_TRUE(TInitProduceInfoForm::RunState().adding);
        form.done(QDialog::Rejected);
    }
    TInitProduceInfoForm form(f.context);
    // Adding is checked only after the next window has been built, so the test fixes the state a
    // new window starts in, not the moment the flag is cleared.
    EXPECT_FALSE(TInitProduceInfoForm::RunState().adding);
    // No category is chosen here, so the empty 五金 is showing; a change can be started even without
    // an item.
    test::user::Click(form.BitBtn5);
    EXPECT_TRUE(TInitProduceInfoForm::RunState().editing) << "a change may start at once";
}

TEST_F(ItemWindow, DeletingTakesTheStockRowsAndIsForAdministrators)
{
    ASSERT_TRUE(AddOperator(f.db(), {u"0001"_s, u"张三"_s, u"1"_s, u"操作员"_s}, u"管理员"_s, f.clock.now()));
    test::AddStockRow(f.db(), u"原料库"_s, u"0030041"_s, 10, 20, 2);
    test::AddStockRow(f.db(), u"成品库"_s, u"0030041"_s, 5, 10, 2);
    // A journal row for the same item, there to show that the deletion does not reach the journal.
    ASSERT_TRUE(f.db().insert(u"业务流水"_s, {{u"物品编号"_s, u"0030041"_s}, {u"仓库"_s, u"原料库"_s}}));
    TInitProduceInfoForm form(f.context);
    select(form, u"电料"_s);
    form.setCurrentRow(1);

    f.context.setOperatorName(u"张三"_s);
    test::user::Click(form.BitBtn3);
    EXPECT_EQ(f.messages.last(), u"只有管理员才能进行物品资料删除操作!!"_s);
    f.context.setOperatorName(u"管理员"_s);

    // One queued answer serves one question. The second click below finds the queue empty and the
    // deletion goes ahead.
    f.messages.answers = {QMessageBox::No};
    test::user::Click(form.BitBtn3);
    EXPECT_EQ(f.messages.last(), u"您真的要删除该物品的资料和库存数据吗？"_s);
    EXPECT_EQ(f.messages.shown.last().caption, u"警告信息"_s);
    EXPECT_EQ(f.messages.shown.last().icon, QMessageBox::Warning);
    EXPECT_EQ(test::CountRows(f.db(), u"物品库存表"_s), 2);

    test::user::Click(form.BitBtn3);
    EXPECT_EQ(test::CountRows(f.db(), u"物品资料表"_s, u"物品编号 = '0030041'"_s), 0);
    EXPECT_EQ(test::CountRows(f.db(), u"物品库存表"_s), 0) << "stock rows go in every warehouse, whatever their quantity";
    EXPECT_EQ(test::CountRows(f.db(), u"业务流水"_s), 1);
    EXPECT_EQ(test::CountRows(f.db(), u"操作流水表"_s, u"业务内容 = ?"_s, {u"删除物品资料和库存:0030041 铜线"_s}), 1);
    EXPECT_EQ(form.model()->rowCount(), 1);
    EXPECT_EQ(f.db().scalar(u"SELECT 最后编号 FROM 物品类别 WHERE 物品分类编号 = '003'"_s)->toString(), u"0041"_s)
        << "numbers are never reused";
}

// Esc leaves a new item open (the categories and 新增 offered again): a
// second 新增 or another category gives it up only when the user says so.
TEST_F(ItemWindow, AnOpenNewItemIsGivenUpOnlyWhenTheUserSaysSo)
{
    TInitProduceInfoForm form(f.context);
    form.show();
    // Qt reports a focus widget only within the active window, and the test finds the cell editor
    // through the focus.
    QApplication::setActiveWindow(&form);
    select(form, u"五金"_s);
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    const int row = form.model()->newRow();
    ASSERT_EQ(row, 0);
    // The name typed into the editor the delegate opened, then Esc: the
    // name is kept, the categories and 新增 are offered again.
    QWidget* editor = QApplication::focusWidget();
    // Adding has to open an editor and give it the focus by itself; no cell was clicked.
    ASSERT_NE(editor, nullptr);
    test::TypeText(editor, u"扳手"_s);
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(form.model()->text(row, u"物品名称"_s), u"扳手"_s);
    ASSERT_TRUE(form.BitBtn1->isEnabled()) << "Esc offers 新增 again";
    ASSERT_TRUE(form.DBGrid1->isEnabled());

    // 新增 again, No: the typed item stays, its name being edited.
    f.messages.answers = {QMessageBox::No};
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(f.messages.last(), u"新增的物品还没有保存,要放弃它吗?"_s);
    EXPECT_EQ(f.messages.shown.last().buttons, QMessageBox::Yes | QMessageBox::No);
    ASSERT_EQ(form.model()->rowCount(), 1);
    EXPECT_EQ(form.model()->text(0, u"物品名称"_s), u"扳手"_s);
    // After No the form is back in adding with the editor open, so the next Esc again goes to the
    // focus widget.
    EXPECT_FALSE(form.BitBtn1->isEnabled());

    // Another category after Esc, No: the category and the item stay.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    f.messages.answers = {QMessageBox::No};
    QTableView* categories = form.DBGrid1->view();
    QTest::mouseClick(categories->viewport(), Qt::LeftButton, {},
                      categories->visualRect(form.categories()->index(1, 1)).center());
    EXPECT_EQ(f.messages.last(), u"新增的物品还没有保存,要放弃它吗?"_s);
    // The click had already aimed at row 1, so the highlight must return to row 0 or it would
    // disagree with the items on show.
    EXPECT_EQ(categories->currentIndex().row(), 0);
    ASSERT_EQ(form.model()->rowCount(), 1);
    EXPECT_EQ(form.model()->text(0, u"物品名称"_s), u"扳手"_s);

    // Yes: given up, the other category shown, nothing saved.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // The earlier No was used up by its own question, so this click needs a new answer.
    f.messages.answers = {QMessageBox::Yes};
    QTest::mouseClick(categories->viewport(), Qt::LeftButton, {},
                      categories->visualRect(form.categories()->index(1, 1)).center());
    EXPECT_EQ(categories->currentIndex().row(), 1);
    EXPECT_EQ(form.model()->rowCount(), 2) << "电料's two items";
    // -1 means that no new row is open.
    EXPECT_EQ(form.model()->newRow(), -1);
    EXPECT_EQ(test::CountRows(f.db(), u"物品资料表"_s), 2);
}

}  // namespace
}  // namespace kestrova
