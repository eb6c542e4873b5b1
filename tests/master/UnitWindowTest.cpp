/*
 * Runs the same tests against the department window and the supplier window, which are one
 * MasterGrid class built from two grid descriptions. Both kinds of unit live in one table and are
 * told apart by its 类别 column, so many checks make sure that one window leaves the other's rows
 * alone. Cases() supplies the factory and the expected texts of each window. A test adds its rows
 * first, then builds the window, works it through its buttons and model, and compares the table,
 * the log and the recorded messages.
 */
#include "master/ui/MasterGrid.h"
#include "support/Fixtures.h"
#include "support/UiDoubles.h"
#include "support/UserInput.h"

#include "master/MasterData.h"
#include "store/Operators.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

// What tells the two windows apart.
struct UnitWindowCase {
    // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
    // or underscores, as GoogleTest demands.
    const char* name;
    // A factory and not a finished window, because each test has its own context and adds rows
    // before the window is built.
    std::function<std::unique_ptr<MasterGrid>(AppContext&)> make;
    QString kind;
    QString heading, hint, nameTitle;
    QString nextCode;  // with suppliers 001 to 012 and no departments
    // addedLog is the whole log sentence including the code, while deletedLog is only its
    // beginning: the delete test appends the name of the unit removed.
    QString addedLog, saved, nameMissing, question, deletedLog;
    // True where moving to another row already writes the change, false where it waits for 保存.
    bool postsOnLeavingARow;
};

// The list is built on the first call and kept until the program ends, so references into it stay
// valid for the tests that take their parameter from it.
const std::vector<UnitWindowCase>& Cases()
{
    static const std::vector<UnitWindowCase> cases{
        {"Departments", [](AppContext& c) { return std::make_unique<MasterGrid>(c, DepartmentGrid()); }, kDepartmentKind,
         u"部门信息初始化"_s, u"按新增将增加部门信息,然后按保存对新增信息进行保存!"_s, u"部门名称"_s, u"001"_s,
         u"新增部门信息!001"_s, u"部门信息保存成功!可以按新增继续增加信息"_s, u"请输入部门名称后再保存!"_s,
         u"您真的要删除该部门吗？"_s, u"删除部门信息,部门名称是:"_s, true},
        {"Suppliers", [](AppContext& c) { return std::make_unique<MasterGrid>(c, SupplierGrid()); }, kSupplierKind,
         u"供销商信息初始化"_s, u"按新增增加供销商信息!"_s, u"公司名称"_s, u"013"_s, u"新增加供应商,编号是:013"_s,
         u"供销商信息保存成功!可以按新增继续增加信息"_s, u"请输入公司名称后再保存!"_s, u"您真的要删除该供销商信息吗？"_s,
         u"删除供销商信息,供销商名称是:"_s, false},
    };
    return cases;
}

class UnitWindow : public ::testing::TestWithParam<UnitWindowCase> {
protected:
    // Twelve suppliers and no department are the common starting point, which is why the next code
    // is 013 in one window and 001 in the other. A test that needs departments adds them itself.
    void SetUp() override
    {
        f.context.setOperatorName(u"管理员"_s);
        const Actor who{u"管理员"_s, f.clock.now()};
        // The number is padded with zeros to three digits: 7 becomes 007 and 12 becomes 012.
        for (int n = 1; n <= 12; ++n)
            ASSERT_TRUE(AddUnit(f.db(), {kSupplierKind, u"%1"_s.arg(n, 3, 10, QChar(u'0')), u"供应商%1"_s.arg(n)}, who));
    }
    // Sets the cell through the model, without an editor or key strokes. A failed ASSERT here
    // leaves only this helper; the calling test goes on.
    static void type(MasterGrid& form, int row, const QString& column, const QString& value)
    {
        ASSERT_TRUE(form.model()->setData(form.model()->index(row, form.model()->column(column)), value));
    }
    // Matches the complete sentence, so a log row with a different code or name does not count.
    qlonglong logged(const QString& sentence)
    {
        return test::CountRows(f.db(), u"操作流水表"_s, u"业务内容 = ?"_s, {sentence});
    }
    test::WindowFixture f;
};

// Walks one new unit through its life: added with a code, refused without a name, then saved and
// logged.
TEST_P(UnitWindow, NewUnitsAreNumberedWithinTheirKind)
{
    const UnitWindowCase& c = GetParam();
    auto form = c.make(f.context);
    EXPECT_EQ(form->heading(), c.heading);
    EXPECT_EQ(form->hint(), c.hint);
    EXPECT_EQ(form->model()->rowCount(), c.kind == kSupplierKind ? 12 : 0) << "the window shows its own kind";

    test::user::Click(form->BitBtn1);
    // newRow() gives the index of the row not yet saved and is negative when there is none, so it
    // must be checked before it is used as an index.
    const int row = form->model()->newRow();
    ASSERT_GE(row, 0);
    EXPECT_EQ(form->model()->text(row, u"单位编号"_s), c.nextCode);
    EXPECT_FALSE(form->BitBtn1->isEnabled());
    EXPECT_FALSE(form->model()->flags(form->model()->index(row, 0)) & Qt::ItemIsEditable) << "the code is not typed";

    // The first 保存 comes before a name is typed. The count must not move, which shows that the new
    // row so far exists in the model alone.
    test::user::Click(form->BitBtn2);
    EXPECT_EQ(f.messages.last(), c.nameMissing);
    EXPECT_EQ(test::CountRows(f.db(), u"部门信息"_s, u"类别 = ?"_s, {c.kind}), c.kind == kSupplierKind ? 12 : 0);

    type(*form, row, u"单位名称"_s, u"材料科"_s);
    type(*form, row, u"联系人"_s, u"李四"_s);
    test::user::Click(form->BitBtn2);
    EXPECT_EQ(f.messages.last(), c.saved);
    EXPECT_EQ(f.messages.shown.last().caption, u"提示信息"_s);
    EXPECT_EQ(f.messages.shown.last().icon, QMessageBox::Information);
    // Asking for kind and code together proves that the unit was stored under the window's own
    // kind. Code 001 already belongs to a supplier when the department is saved.
    EXPECT_EQ(test::CountRows(f.db(), u"部门信息"_s, u"类别 = ? AND 单位编号 = ? AND 单位名称 = '材料科' AND 联系人 = '李四'"_s,
                              {c.kind, c.nextCode}),
              1);
    EXPECT_EQ(logged(c.addedLog), 1);
    EXPECT_TRUE(form->BitBtn1->isEnabled());
}

// The added departments give both windows at least two rows to move between, and row 0 has code
// 001 in each kind.
TEST_P(UnitWindow, ChangesOfAStoredUnitAreKept)
{
    const UnitWindowCase& c = GetParam();
    const Actor who{u"管理员"_s, f.clock.now()};
    ASSERT_TRUE(AddUnit(f.db(), {kDepartmentKind, u"001"_s, u"一车间"_s}, who));
    ASSERT_TRUE(AddUnit(f.db(), {kDepartmentKind, u"002"_s, u"二车间"_s}, who));
    auto form = c.make(f.context);
    form->setCurrentRow(0);
    type(*form, 0, u"单位电话"_s, u"8001"_s);
    form->setCurrentRow(1);
    // This count is not limited to one kind. An update that went by code alone would change
    // supplier 001 along with department 001 and give 2.
    EXPECT_EQ(test::CountRows(f.db(), u"部门信息"_s, u"单位电话 = '8001'"_s), c.postsOnLeavingARow ? 1 : 0);
    // Goes back to the changed row before saving. In the supplier window the change is still
    // unsaved at this point and must survive the two moves.
    form->setCurrentRow(0);
    test::user::Click(form->BitBtn2);
    EXPECT_EQ(test::CountRows(f.db(), u"部门信息"_s, u"单位电话 = '8001' AND 类别 = ?"_s, {c.kind}), 1);
    EXPECT_EQ(form->currentRow(), form->model()->rowCount() - 1) << "保存 goes to the last row";
}

TEST_P(UnitWindow, OnlyAnAdministratorDeletes)
{
    const UnitWindowCase& c = GetParam();
    ASSERT_TRUE(AddOperator(f.db(), {u"0001"_s, u"张三"_s, u"1"_s, u"操作员"_s}, u"管理员"_s, f.clock.now()));
    // One department next to the twelve suppliers makes 13 rows. It shares code 001 with the first
    // supplier, so a deletion by code alone would take two rows and leave 11, not 12.
    ASSERT_TRUE(AddUnit(f.db(), {kDepartmentKind, u"001"_s, u"一车间"_s}, {u"管理员"_s, f.clock.now()}));
    auto form = c.make(f.context);
    form->setCurrentRow(0);
    // Read before the deletion, since the row is gone when the table and the log are compared with
    // it.
    const QString name = form->model()->text(0, u"单位名称"_s);

    f.context.setOperatorName(u"张三"_s);
    test::user::Click(form->BitBtn3);
    EXPECT_EQ(f.messages.last(), u"只有管理员才能进行数据删除操作!!"_s);
    f.context.setOperatorName(u"管理员"_s);

    // Queues one answer, which the next question uses up. The later click finds nothing queued and
    // the deletion goes ahead, as after a Yes.
    f.messages.answers = {QMessageBox::No};
    test::user::Click(form->BitBtn3);
    EXPECT_EQ(f.messages.last(), c.question);
    EXPECT_EQ(f.messages.shown.last().caption, u"警告信息"_s);
    EXPECT_EQ(f.messages.shown.last().icon, QMessageBox::Warning);
    EXPECT_EQ(test::CountRows(f.db(), u"部门信息"_s), 13);

    test::user::Click(form->BitBtn3);
    EXPECT_EQ(test::CountRows(f.db(), u"部门信息"_s), 12);
    EXPECT_EQ(test::CountRows(f.db(), u"部门信息"_s, u"单位名称 = ?"_s, {name}), 0);
    EXPECT_EQ(logged(c.deletedLog + name), 1);
}

TEST_P(UnitWindow, ClosingRemovesUnitsThatNeverGotAName)
{
    const UnitWindowCase& c = GetParam();
    // Inserted directly and without a name, so that the column is NULL. There is one such row of
    // each kind, and closing either window must remove both while the twelve named suppliers stay.
    ASSERT_TRUE(f.db().insert(u"部门信息"_s, {{u"单位编号"_s, u"050"_s}, {u"类别"_s, kDepartmentKind}}));
    ASSERT_TRUE(f.db().insert(u"部门信息"_s, {{u"单位编号"_s, u"050"_s}, {u"类别"_s, kSupplierKind}}));
    auto form = c.make(f.context);
    form->show();
    test::user::Click(form->BitBtn1);
    // Esc gives up the row just added, so the window has no pending row of its own when it is
    // closed.
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_TRUE(form->BitBtn1->isEnabled());
    EXPECT_LT(form->model()->newRow(), 0);
    test::user::Click(form->BitBtn4);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(test::CountRows(f.db(), u"部门信息"_s, u"单位名称 IS NULL"_s), 0);
    EXPECT_EQ(test::CountRows(f.db(), u"部门信息"_s), 12);
}

// The generator puts the case name in place of an index, giving for example
// Kinds/UnitWindow.OnlyAnAdministratorDeletes/Suppliers.
INSTANTIATE_TEST_SUITE_P(Kinds, UnitWindow, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<UnitWindowCase>& info) { return info.param.name; });

}  // namespace
}  // namespace kestrova
