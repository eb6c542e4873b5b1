/*
 * Drives the two list windows from which a caller picks a unit or a warehouse, over a database
 * seeded by each test. A window fills its grid from that database when it is built, so the rows
 * have to be added first. The choice comes back through the onChosen callback, which the tests
 * point at an Answers object, and a double click on a row both answers and closes the window.
 * Refusals are read from the fixture's recorded messages.
 */
#include "master/ui/UnitPicker.h"
#include "master/ui/LedgerWarehousePicker.h"
#include "support/Fixtures.h"
#include "support/UiDoubles.h"
#include "support/UserInput.h"

#include "master/MasterData.h"
#include "ui/widgets/Editors.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

// Records what a picker answers its caller.
struct Answers {
    // The returned callback keeps a pointer to this object, so the Answers object must live at
    // least as long as the picker that holds it. The tests declare it before the picker for that
    // reason.
    PickAnswer receiver() { return [this](const QString& value) { values << value; }; }
    QStringList values;
};

class UnitPicker : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Code 001 is given to a supplier and to a department, and one name holds a percent sign.
        // The order test needs the shared code and the literal search needs the sign. The rows are
        // not added in list order, so a list that merely kept insertion order would fail.
        const Actor who{u"管理员"_s, f.clock.now()};
        ASSERT_TRUE(AddUnit(f.db(), {kSupplierKind, u"001"_s, u"宏达材料公司"_s}, who));
        ASSERT_TRUE(AddUnit(f.db(), {kDepartmentKind, u"002"_s, u"材料科"_s}, who));
        ASSERT_TRUE(AddUnit(f.db(), {kDepartmentKind, u"001"_s, u"一车间"_s}, who));
        ASSERT_TRUE(AddUnit(f.db(), {kSupplierKind, u"003"_s, u"100%纯铜厂"_s}, who));
    }
    // Flattens each row to code, blank, name in the order shown, so that one comparison checks
    // content, order and row count together.
    static QStringList names(TListDeptInfoForm& picker)
    {
        QStringList out;
        for (int r = 0; r < picker.model()->rowCount(); ++r)
            out << picker.model()->text(r, u"单位编号"_s) + u" "_s + picker.model()->text(r, u"单位名称"_s);
        return out;
    }
    test::WindowFixture f;
};

TEST_F(UnitPicker, ListsDepartmentsAndSuppliersByCodeAndSearchesLiterally)
{
    TListDeptInfoForm picker(f.context);
    EXPECT_EQ(picker.heading(), u"单位清单"_s);
    EXPECT_EQ(picker.hint(), u"双击选择清单中的单位，系统将会自动加入！"_s);
    EXPECT_EQ(picker.size(), QSize(463, 427));
    // A supplier and a department may share a code: the kind comes next.
    EXPECT_EQ(names(picker), (QStringList{u"001 宏达材料公司"_s, u"001 一车间"_s, u"002 材料科"_s, u"003 100%纯铜厂"_s}));

    // The signs % and _ are SQL wildcards. Passed unescaped into a LIKE pattern, each would match
    // all four units, whereas taken literally % finds the one name that has it and _ finds none.
    // The last case clears the edit and expects the whole list again, so a search must not narrow
    // the previous result.
    const struct {
        QString search;
        QStringList found;
    } cases[] = {{u"材料"_s, {u"001 宏达材料公司"_s, u"002 材料科"_s}},
                 {u"%"_s, {u"003 100%纯铜厂"_s}},
                 {u"_"_s, {}},
                 {u"车间"_s, {u"001 一车间"_s}},
                 {QString(), {u"001 宏达材料公司"_s, u"001 一车间"_s, u"002 材料科"_s, u"003 100%纯铜厂"_s}}};
    for (const auto& c : cases) {
        picker.cxTextEdit1->setText(c.search);
        test::user::Click(picker.BitBtn2);
        EXPECT_EQ(names(picker), c.found) << c.search.toStdString();
    }

    // Enter in the search edit runs the search.
    picker.show();
    picker.cxTextEdit1->setFocus();
    picker.cxTextEdit1->setText(u"材料科"_s);
    QTest::keyClick(picker.cxTextEdit1, Qt::Key_Return);
    EXPECT_EQ(names(picker), QStringList{u"002 材料科"_s});
}

TEST_F(UnitPicker, ADoubleClickAnswersTheCallerWithTheName)
{
    Answers caller;
    TListDeptInfoForm picker(f.context);
    picker.onChosen = caller.receiver();
    picker.setHeading(u"出库领用单位"_s);
    EXPECT_EQ(picker.heading(), u"出库领用单位"_s);
    picker.show();
    QTableView* view = picker.grid()->view();
    // Row 2 counts from zero in the sorted list 001, 001, 002, 003, which makes it 002 材料科.
    const QRect cell = view->visualRect(picker.model()->index(2, picker.model()->column(u"单位名称"_s)));
    // A plain click comes first and must not answer by itself: the caller is expected to hold the
    // name exactly once after both.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(caller.values, QStringList{u"材料科"_s});
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_FALSE(picker.isVisible());
}

TEST_F(UnitPicker, AnEmptyListHasNothingToChoose)
{
    Answers caller;
    TListDeptInfoForm picker(f.context);
    picker.onChosen = caller.receiver();
    // No seeded unit contains this text, so the search leaves the grid without rows.
    picker.cxTextEdit1->setText(u"没有这个单位"_s);
    test::user::Click(picker.BitBtn2);
    picker.show();
    QWidget* empty = picker.grid()->view()->viewport();
    // With no cell to aim at, the double click goes to the middle of the bare viewport. The window
    // has to report it, leave the caller without an answer and stay open.
    QTest::mouseDClick(empty, Qt::LeftButton, Qt::NoModifier, empty->rect().center());
    EXPECT_EQ(f.messages.last(), u"没有单位可以选择!"_s);
    EXPECT_EQ(f.messages.shown.last().caption, kApplicationTitle);
    EXPECT_TRUE(caller.values.isEmpty());
    EXPECT_TRUE(picker.isVisible());
}

TEST(WarehouseList, HandsTheWarehouseToTheFlowLedger)
{
    test::WindowFixture f;
    const Actor who{u"管理员"_s, f.clock.now()};
    ASSERT_TRUE(AddWarehouse(f.db(), {u"01"_s, u"原料库"_s}, who));
    // The two empty braces skip fields between the name and the last two, so the keeper 赵六 can be
    // checked in its own column below.
    ASSERT_TRUE(AddWarehouse(f.db(), {u"02"_s, u"成品库"_s, {}, {}, u"成品"_s, u"赵六"_s}, who));
    Answers ledger;

    TListLibBoxForm list(f.context);
    EXPECT_EQ(list.heading(), u"仓库清单"_s);
    EXPECT_EQ(list.hint(), u"双击选中清单中的仓库!"_s);
    EXPECT_EQ(list.findChild<QLabel*>(u"statusLabel"_s)->text(), u"提示信息"_s);
    EXPECT_EQ(list.size(), QSize(343, 384));
    ASSERT_EQ(list.model()->rowCount(), 2);
    EXPECT_EQ(list.model()->text(1, u"仓管员"_s), u"赵六"_s);

    list.onChosen = ledger.receiver();
    list.show();
    QTableView* view = list.grid()->view();
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                       view->visualRect(list.model()->index(1, list.model()->column(u"仓库名称"_s))).center());
    EXPECT_EQ(ledger.values, QStringList{u"成品库"_s});
    EXPECT_FALSE(list.isVisible());
}

}  // namespace
}  // namespace kestrova
