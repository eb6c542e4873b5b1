/*
 * Drives the bin window by clicks, keys and model edits, and after each step compares the rows
 * shown, the message given and the rows stored in 仓位信息表. Warehouses and bins are stored before a
 * form is built, because the form shows the first warehouse's bins as soon as it exists. A new bin
 * is an open row in the model until it is saved, while edits of stored bins are written on leaving
 * the row or the warehouse. Questions are answered from a queue, and with the queue empty the
 * deletion goes ahead.
 */
#include "master/ui/BinWindow.h"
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

// Two warehouses; 原料库 has two bins, 成品库 one.
class BinWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        f.context.setOperatorName(u"管理员"_s);
        const Actor who{u"管理员"_s, f.clock.now()};
        // Adding a warehouse writes a log row and saving a bin does not; the first test counts on
        // exactly two log rows.
        ASSERT_TRUE(AddWarehouse(f.db(), {u"01"_s, u"原料库"_s}, who));
        ASSERT_TRUE(AddWarehouse(f.db(), {u"02"_s, u"成品库"_s}, who));
        ASSERT_TRUE(SaveBin(f.db(), {{}, u"01"_s, u"原料库"_s, u"A-01"_s, u"东墙"_s}));
        ASSERT_TRUE(SaveBin(f.db(), {{}, u"01"_s, u"原料库"_s, u"A-02"_s, {}}));
        ASSERT_TRUE(SaveBin(f.db(), {{}, u"02"_s, u"成品库"_s, u"B-01"_s, {}}));
    }
    // Gives the rows shown as "warehouse bin", for example "原料库 A-01", so one comparison covers
    // the filter by warehouse and the order.
    static QStringList bins(TInitStorageInfoForm& form)
    {
        QStringList out;
        for (int r = 0; r < form.model()->rowCount(); ++r)
            out << form.model()->text(r, u"仓库名称"_s) + u" "_s + form.model()->text(r, u"仓位名称"_s);
        return out;
    }
    // Edits through setData, which returns false when the model refuses the value. The ASSERT_TRUE
    // leaves just this helper; the calling test goes on with the failure recorded.
    static void type(TInitStorageInfoForm& form, int row, const QString& column, const QString& value)
    {
        ASSERT_TRUE(form.model()->setData(form.model()->index(row, form.model()->column(column)), value));
    }
    test::WindowFixture f;
};

TEST_F(BinWindow, ANewBinBelongsToTheChosenWarehouse)
{
    TInitStorageInfoForm form(f.context);
    EXPECT_EQ(form.heading(), u"仓位初始化"_s);
    EXPECT_EQ(form.hint(), u"新增仓位后一定要按保存，否则信息将会掉失。"_s);
    EXPECT_EQ(bins(form), (QStringList{u"原料库 A-01"_s, u"原料库 A-02"_s}));
    // Rows count from 0, so this chooses the second warehouse, 成品库.
    form.setWarehouseRow(1);
    EXPECT_EQ(bins(form), QStringList{u"成品库 B-01"_s});

    test::user::Click(form.BitBtn4);
    EXPECT_FALSE(form.BitBtn4->isEnabled());
    const int row = form.model()->newRow();
    // B-01 is row 0, so the open bin comes after it as row 1, already filled with the chosen
    // warehouse.
    ASSERT_EQ(row, 1);
    EXPECT_EQ(form.model()->text(row, u"仓库编号"_s), u"02"_s);
    EXPECT_EQ(form.model()->text(row, u"仓库名称"_s), u"成品库"_s);

    // The refusal stores nothing and keeps the row open; the name is typed into the same row next.
    test::user::Click(form.BitBtn1);
    EXPECT_EQ(f.messages.last(), u"请输入仓位名称后再保存!"_s);
    EXPECT_EQ(test::CountRows(f.db(), u"仓位信息表"_s), 3);

    type(form, row, u"仓位名称"_s, u"B-02"_s);
    type(form, row, u"位置描述"_s, u"北门"_s);
    test::user::Click(form.BitBtn1);
    EXPECT_EQ(f.messages.last(), u"仓位信息已经保存！"_s);
    EXPECT_EQ(f.messages.shown.last().caption, kApplicationTitle);
    EXPECT_EQ(f.messages.shown.last().icon, QMessageBox::NoIcon);
    EXPECT_EQ(test::CountRows(f.db(), u"仓位信息表"_s,
                              u"仓库编号 = '02' AND 仓库名称 = '成品库' AND 仓位名称 = 'B-02' AND 位置描述 = '北门'"_s),
              1);
    EXPECT_EQ(test::CountRows(f.db(), u"操作流水表"_s), 2) << "only the two warehouses are logged";
    EXPECT_TRUE(form.BitBtn4->isEnabled());
    EXPECT_EQ(bins(form), (QStringList{u"成品库 B-01"_s, u"成品库 B-02"_s}));
}

TEST_F(BinWindow, ChangesAreKeptWhenLeavingARowAndAnUnsavedBinIsNot)
{
    TInitStorageInfoForm form(f.context);
    RecordModel* m = form.model();
    // The warehouse of a bin follows from the chosen warehouse and cannot be edited in the list.
    EXPECT_FALSE(m->flags(m->index(0, m->column(u"仓库名称"_s))) & Qt::ItemIsEditable);
    form.setCurrentRow(0);
    type(form, 0, u"位置描述"_s, u"西墙"_s);
    // Moving to another row is what stores the edit of row 0; no button is pressed.
    form.setCurrentRow(1);
    EXPECT_EQ(test::CountRows(f.db(), u"仓位信息表"_s, u"仓位名称 = 'A-01' AND 位置描述 = '西墙'"_s), 1);

    // The open new bin goes when another warehouse is chosen; a change of a stored one does not.
    type(form, 1, u"仓位名称"_s, u"A-02改"_s);
    test::user::Click(form.BitBtn4);
    type(form, 2, u"仓位名称"_s, u"A-03"_s);
    form.setWarehouseRow(1);
    EXPECT_TRUE(form.BitBtn4->isEnabled());
    EXPECT_EQ(test::CountRows(f.db(), u"仓位信息表"_s, u"仓位名称 = 'A-03'"_s), 0);
    EXPECT_EQ(test::CountRows(f.db(), u"仓位信息表"_s, u"仓位名称 = 'A-02改'"_s), 1);

    // Esc drops the open row and makes the add button usable again, the same as changing the
    // warehouse did.
    test::user::Click(form.BitBtn4);
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_EQ(bins(form), QStringList{u"成品库 B-01"_s});
    EXPECT_TRUE(form.BitBtn4->isEnabled());
}

TEST_F(BinWindow, OnlyAnAdministratorDeletesAndAnEmptyWarehouseHasNothingToDelete)
{
    ASSERT_TRUE(AddOperator(f.db(), {u"0001"_s, u"张三"_s, u"1"_s, u"操作员"_s}, u"管理员"_s, f.clock.now()));
    ASSERT_TRUE(AddWarehouse(f.db(), {u"03"_s, u"空库"_s}, {u"管理员"_s, f.clock.now()}));
    TInitStorageInfoForm form(f.context);
    form.setCurrentRow(1);

    // The operator changes after the form was built, so the right to delete has to be looked up at
    // the press of the button.
    f.context.setOperatorName(u"张三"_s);
    test::user::Click(form.BitBtn2);
    EXPECT_EQ(f.messages.last(), u"只有管理员才能进行数据删除操作!!"_s);
    f.context.setOperatorName(u"管理员"_s);

    f.messages.answers = {QMessageBox::No};
    test::user::Click(form.BitBtn2);
    EXPECT_EQ(f.messages.last(), u"您真的要删除该仓位吗？"_s);
    EXPECT_EQ(f.messages.shown.last().caption, u"警告信息"_s);
    EXPECT_EQ(test::CountRows(f.db(), u"仓位信息表"_s), 3);

    // The queued No is used up, so this time the deletion goes through.
    test::user::Click(form.BitBtn2);
    EXPECT_EQ(test::CountRows(f.db(), u"仓位信息表"_s, u"仓位名称 = 'A-02'"_s), 0);
    EXPECT_EQ(bins(form), QStringList{u"原料库 A-01"_s});

    form.setWarehouseRow(2);
    // With no bins in 空库 the question is still asked, but agreeing to it deletes nothing and
    // brings no second message.
    const qsizetype shown = f.messages.shown.size();
    test::user::Click(form.BitBtn2);
    EXPECT_EQ(f.messages.shown.size(), shown + 1) << "only the question";
    EXPECT_EQ(test::CountRows(f.db(), u"仓位信息表"_s), 2);
}

}  // namespace
}  // namespace kestrova
