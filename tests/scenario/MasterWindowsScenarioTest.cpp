// What the master-data windows make of particular input: names too long
// for their column, names already taken, typing to find a bin, and 删除
// after the rows moved under the user's eyes.

#include "MasterScenario.h"

#include "master/MasterData.h"
#include "support/Fixtures.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova::test {
namespace {

class MasterWindowsScenario : public MasterScenario {
protected:
    void SetUp() override
    {
        MasterScenario::SetUp();
        who = {u"管理员"_s, clock.now()};
    }
    Actor who;
};

// 仓库名称 takes 24 bytes: 12 Chinese characters, and no more are typed.
TEST_P(MasterWindowsScenario, ANameStopsAtItsColumnWidthAsItIsTyped)
{
    const QString typed = QString(u"长"_s).repeated(70);
    QString shown;
    play(u"TInitLibBoxInfoForm"_s, [&](QDialog& window) {
        user::Click(button(window, u"BitBtn1"_s));  // 新增
        user::Type(typed);
        auto* editor = qobject_cast<QLineEdit*>(focus());
        ASSERT_NE(editor, nullptr);
        shown = editor->text();
        user::Click(button(window, u"BitBtn2"_s));  // 保存
        EXPECT_EQ(messages().last(), u"仓库信息已经保存!"_s);
        user::Click(button(window, u"BitBtn4"_s));
    });

    choose(u"基本资料"_s, u"仓库设置"_s);

    EXPECT_EQ(shown, QString(u"长"_s).repeated(12));
    EXPECT_EQ(rows(u"SELECT 仓库名称 FROM 仓库信息表"_s), QStringList{shown});
}

// A second warehouse, category, supplier or department of a name already
// there is refused with the window's words; the new row stays with what
// was typed, to be mended and saved.
TEST_P(MasterWindowsScenario, DuplicateNamesAreRefusedAndTheNewRowStays)
{
    ASSERT_TRUE(AddWarehouse(db(), {u"01"_s, u"原料库"_s}, who));
    ASSERT_TRUE(AddCategory(db(), u"001"_s, u"原料库"_s, u"原料库"_s, who));
    ASSERT_TRUE(AddUnit(db(), {kSupplierKind, u"001"_s, u"原料库"_s}, who));
    ASSERT_TRUE(AddUnit(db(), {kDepartmentKind, u"001"_s, u"原料库"_s}, who));
    const struct {
        const char* command;
        const char* window;
        const char* refusal;
        const char* saved;
        const char* table;
        const char* nameColumn;
        const char* mended;
    } cases[] = {
        {"仓库设置", "TInitLibBoxInfoForm", "仓库名称已经存在,请重新输入!", "仓库信息已经保存!", "仓库信息表", "仓库名称",
         "辅料库"},
        {"物品类别设置", "TInitProdObjectInfoForm", "类别名称已经存在,请重新输入!", "物品类别信息已经保存!", "物品类别",
         "物品类别", "辅料类"},
        {"供销商设置", "TInitClientInfoForm", "单位名称已经存在,请重新输入!",
         "供销商信息保存成功!可以按新增继续增加信息", "部门信息", "单位名称", "辅料公司"},
        {"部门设置", "TInitDeptInfoForm", "部门名称已经存在,请重新输入!", "部门信息保存成功!可以按新增继续增加信息",
         "部门信息", "单位名称", "辅料部"},
    };
    const int nameColumn = 1;  // the name follows the code in each of these grids
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        const QString table = QString::fromUtf8(c.table);
        const QString named = QString::fromUtf8(c.nameColumn) + u" = ?"_s;
        const qlonglong before = CountRows(db(), table);
        int rowsAdded = -1;
        QString kept;
        play(QString::fromUtf8(c.window), [&](QDialog& window) {
            FooterGrid* g = grid(window);
            const int stored = g->model()->rowCount();
            user::Click(button(window, u"BitBtn1"_s));  // 新增
            user::Type(u"原料库"_s);
            user::Key(Qt::Key_Return);
            user::Click(button(window, u"BitBtn2"_s));  // 保存
            EXPECT_EQ(messages().last(), QString::fromUtf8(c.refusal));
            EXPECT_EQ(CountRows(db(), table), before) << "nothing written";
            rowsAdded = g->model()->rowCount() - stored;
            kept = g->cellText(g->model()->index(stored, nameColumn));

            // The cursor is back in the name, to type another.
            user::Type(QString::fromUtf8(c.mended));
            user::Key(Qt::Key_Return);
            user::Click(button(window, u"BitBtn2"_s));
            EXPECT_EQ(messages().last(), QString::fromUtf8(c.saved));
            user::Click(button(window, u"BitBtn4"_s));  // 关闭
        });
        choose(u"基本资料"_s, QString::fromUtf8(c.command));

        EXPECT_EQ(rowsAdded, 1) << "the new row stays";
        EXPECT_EQ(kept, u"原料库"_s) << "with what was typed";
        EXPECT_EQ(CountRows(db(), table, named, {QString::fromUtf8(c.mended)}), 1) << "the mended row is saved";
        EXPECT_EQ(CountRows(db(), table), before + 1);
    }
}

// Typing where no cell takes the keys (the warehouse column) finds the bin
// whose name begins with them.
TEST_P(MasterWindowsScenario, TypingInTheBinGridFindsTheBin)
{
    ASSERT_TRUE(AddWarehouse(db(), {u"01"_s, u"原料库"_s}, who));
    for (const QString& bin : {u"A-01"_s, u"A-02"_s, u"B-01"_s, u"C-01"_s})
        ASSERT_TRUE(SaveBin(db(), {{}, u"01"_s, u"原料库"_s, bin, {}}));
    const QStringList before = rows(u"SELECT * FROM 仓位信息表 ORDER BY 仓位编号"_s);
    play(u"TInitStorageInfoForm"_s, [this](QDialog& window) {
        FooterGrid* g = grid(window);
        QAbstractItemView* view = g->view();
        const auto shownBin = [&] { return g->cellText(g->model()->index(view->currentIndex().row(), 1)); };
        user::ClickCell(view, 0, 0);
        const struct {
            const char* keys;
            const char* bin;
        } searches[] = {{"c", "C-01"}, {"B", "B-01"}, {"A-02", "A-02"}, {"x", "A-02"}};
        for (const auto& s : searches) {
            user::Type(QString::fromLatin1(s.keys));
            EXPECT_EQ(shownBin(), QString::fromLatin1(s.bin)) << s.keys;
            EXPECT_EQ(focus(), view) << "no editor opens";
        }
        user::Click(button(window, u"BitBtn3"_s));
    });

    choose(u"基本资料"_s, u"仓位设置"_s);
    EXPECT_EQ(rows(u"SELECT * FROM 仓位信息表 ORDER BY 仓位编号"_s), before);
}

// After a deletion the row that takes its place is the one highlighted,
// and a second 删除 takes that row.
TEST_P(MasterWindowsScenario, DeleteTakesTheHighlightedRow)
{
    ASSERT_TRUE(AddUnit(db(), {kSupplierKind, u"001"_s, u"华丰五金"_s}, who));
    ASSERT_TRUE(AddUnit(db(), {kSupplierKind, u"002"_s, u"东方电器"_s}, who));
    ASSERT_TRUE(AddUnit(db(), {kSupplierKind, u"003"_s, u"南方化工"_s}, who));
    ASSERT_TRUE(AddUnit(db(), {kSupplierKind, u"004"_s, u"北方物资"_s}, who));
    QStringList highlighted;
    play(u"TInitClientInfoForm"_s, [&](QDialog& window) {
        FooterGrid* g = grid(window);
        QAbstractItemView* view = g->view();
        const auto shown = [&] {
            QStringList names;
            for (const QModelIndex& index : view->selectionModel()->selectedIndexes())
                names << g->cellText(g->model()->index(index.row(), 1));
            return names;
        };
        user::ClickCell(view, 2, 1);  // 南方化工
        user::Click(button(window, u"BitBtn3"_s));
        highlighted << shown().join(u',');
        user::Click(button(window, u"BitBtn3"_s));
        highlighted << shown().join(u',');
        user::Click(button(window, u"BitBtn4"_s));
    });

    markLog();
    choose(u"基本资料"_s, u"供销商设置"_s);

    ASSERT_EQ(highlighted.size(), 2);
    const QStringList left = rows(u"SELECT 单位名称 FROM 部门信息 ORDER BY 单位编号"_s);
    EXPECT_EQ(left.size(), 2);
    EXPECT_FALSE(left.contains(u"南方化工"_s));
    EXPECT_FALSE(left.contains(highlighted[0])) << "the second 删除 took the row highlighted after the first";
    EXPECT_EQ(newLogRows(), (QStringList{u"删除供销商信息,供销商名称是:南方化工"_s,
                                         u"删除供销商信息,供销商名称是:"_s + highlighted[0]}));
}

KESTROVA_SCENARIO_ON_EVERY_ENGINE(MasterWindowsScenario);

}  // namespace
}  // namespace kestrova::test
