// 仓库数据导入 from the main window, played with mouse and keys: the
// category chosen, a sheet with a cell that cannot be stored refused whole,
// a sheet read with its stored names skipped and told, reviewed and saved,
// the template written.

#include "Scenario.h"

#include "master/ItemImport.h"
#include "master/MasterData.h"
#include "sheet/Xlsx.h"
#include "store/Database.h"
#include "store/Operators.h"
#include "support/Fixtures.h"
#include "ui/widgets/Editors.h"
#include "ui/widgets/FooterGrid.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QFile>
#include <QProgressDialog>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova::test {
namespace {

// Plays the item import from the choice of a category to the stored rows, and checks its refusals
// on the way. SetUp stores a warehouse, a category and one item, which the tests use for numbering
// and for the duplicate name. Scripts nest: the main window's script triggers the category picker
// and the file dialog, whose own scripts must be registered before the click that opens them.
// Results in the database are read after chooseMenu returns.
class ImportScenario : public Scenario {
protected:
    void SetUp() override
    {
        // The base class comes first because db() is used right below. The warehouse precedes the
        // category, which refers to it by name.
        Scenario::SetUp();
        const Actor who{u"管理员"_s, clock.now()};
        ASSERT_TRUE(AddWarehouse(db(), {u"01"_s, u"原料库"_s}, who));
        ASSERT_TRUE(AddCategory(db(), u"001"_s, u"五金"_s, u"原料库"_s, who));
        // The counter is set to match the item added next: 0010041 is category 001 followed by
        // 0041. The next number given out is therefore 0042.
        ASSERT_TRUE(db().exec(u"UPDATE 物品类别 SET 最后编号 = '0041'"_s));
        AddItem(db(), {u"0010041"_s, u"已有螺栓"_s});
    }
    // The open-file dialog answers with `file`.
    void chooseFile(const QString& file)
    {
        play(u"OpenDialog1"_s, [file](QDialog& window) {
            // fileNameEdit belongs to Qt's own file dialog. A failed ASSERT here leaves just this
            // lambda, not the test.
            ASSERT_NE(qobject_cast<QFileDialog*>(&window), nullptr);
            EXPECT_EQ(window.windowTitle(), u"报价文件导入"_s);
            // The file's path typed into the name field, and Enter.
            auto* name = user::Find<QLineEdit>(window, u"fileNameEdit"_s);
            user::Click(name);
            // The path is set in one step rather than key by key; Return then accepts the dialog.
            name->setText(file);
            user::Key(Qt::Key_Return);
        });
    }
    // The fixture is built anew for every test, so each one starts with its own directory for
    // sheets.
    TempDir files;
};

TEST_P(ImportScenario, ASheetCheckedReviewedAndSaved)
{
    const QString bad = files.file(u"bad.xlsx"_s);
    const QString good = files.file(u"good.xlsx"_s);
    // The heading counts as row 1, so the washer with 很多 as its quantity is row 4, and the
    // quantity is column 4. That is the position the error message must give. The valid bolt in
    // row 2 has to be refused along with it.
    ASSERT_TRUE(WriteXlsx(bad, {kImportColumns,
                                {u"六角螺栓"_s, u"M8"_s, u"个"_s, u"10"_s, u"2.5"_s},
                                {u"已有螺栓"_s, {}, u"个"_s, u"1"_s},
                                {u"垫片"_s, {}, u"片"_s, u"很多"_s}}));
    // A stored name skipped, an empty name numbered but not saved, a name
    // twice imported twice.
    ASSERT_TRUE(WriteXlsx(good, {kImportColumns,
                                 {u"六角螺栓"_s, u"M8"_s, u"个"_s, u"10"_s, u"2.5"_s, u"100"_s, u"5"_s, u"A01"_s},
                                 {u"已有螺栓"_s, {}, u"个"_s, u"很多"_s},
                                 {{}, u"无名"_s, u"个"_s, u"1"_s},
                                 {u"垫片"_s, {}, u"片"_s, u"200"_s, u"0.1"_s},
                                 {u"垫片"_s, {}, u"片"_s, u"5"_s}}));
    logIn(u"0000"_s, u"1"_s);
    // Answers the category picker that the double click on Edit2 opens, taking the first row.
    play(u"TListProduceObjectToFindProuceForm"_s, [](QDialog& window) {
        user::DoubleClickCell(user::Find<FooterGrid>(window, u"DBGridEh1"_s)->view(), 0, 1);
    });
    play(u"TInitFactoryInfoForm"_s, [this, bad, good](QDialog& window) {
        auto* grid = user::Find<FooterGrid>(window, u"DBGridEh1"_s);
        auto* import = user::Find<QAbstractButton>(window, u"BitBtn1"_s);
        // No category is chosen and no answer for the file dialog is registered yet, so the
        // refusal has to come before a file is asked for.
        user::Click(import);
        EXPECT_EQ(messages().last(), u"请先双击选择物品类别和所在仓库.再导入仓库物品资料!"_s);
        user::DoubleClick(user::Find<TextEdit>(window, u"Edit2"_s));
        // Picking the category also fills in the warehouse, which comes from the category's own
        // row.
        EXPECT_EQ(user::Find<TextEdit>(window, u"Edit2"_s)->text(), u"五金"_s);
        EXPECT_EQ(user::Find<TextEdit>(window, u"Edit4"_s)->text(), u"原料库"_s);

        chooseFile(bad);
        user::Click(import);
        EXPECT_EQ(messages().last(),
                  u"导入的电子表格中有以下错误, 没有导入任何数据, 请修改后再导入:\n"
                  u"第4行第4列(库存数量): \"很多\"不是有效的数字"_s);
        EXPECT_EQ(grid->model()->rowCount(), 0);

        // The later call decides the next answer, so the same button now reads the good sheet.
        chooseFile(good);
        // Earlier messages are dropped so that the whole list can be compared, including its
        // order. The skipped row also has 很多 as its quantity, yet no number error appears: a
        // stored name is passed over before its cells can cause a refusal.
        messages().shown.clear();
        user::Click(import);
        EXPECT_EQ(messages().texts(),
                  (QStringList{u"您真的要进行数据导入操作吗？"_s,
                               u"导入的Excel表中名称:=已有螺栓 的物品已存在于物品资料表中,不能导入!"_s,
                               u"数据已经导入内存中, 请先校对仓库物品信息是否正确, 若正确请按保存资料即可完成!"_s}));
        // Columns 0, 1 and 4 are number, name and quantity. The skipped name uses up no number,
        // while the unnamed row takes 0043, so the two washers get 0044 and 0045.
        EXPECT_EQ(user::Rows(grid, {0, 1, 4}), (QStringList{u"0010042|六角螺栓|10"_s, u"0010043||1"_s,
                                                            u"0010044|垫片|200"_s, u"0010045|垫片|5"_s}));
        // Import stays disabled while unsaved rows are in the grid; saving empties the grid and
        // enables it again.
        EXPECT_FALSE(import->isEnabled());
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn2"_s));  // 保存资料
        EXPECT_EQ(grid->model()->rowCount(), 0);
        EXPECT_TRUE(import->isEnabled());
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn3"_s));  // 格式导出
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn4"_s));
    });
    chooseMenu(u"基本资料"_s, u"仓库数据导入"_s);

    // 0010043 is absent because the unnamed row was numbered but not stored. The gap remains and
    // later numbers do not move up.
    EXPECT_EQ(*db().column(u"SELECT 物品编号 || ' ' || 物品名称 FROM 物品资料表 ORDER BY 物品编号"_s),
              (QStringList{u"0010041 已有螺栓"_s, u"0010042 六角螺栓"_s, u"0010044 垫片"_s, u"0010045 垫片"_s}));
    EXPECT_DOUBLE_EQ(ReadStockRow(db(), u"原料库"_s, u"0010044"_s).quantity, 200);
    EXPECT_DOUBLE_EQ(ReadStockRow(db(), u"原料库"_s, u"0010045"_s).quantity, 5);
    EXPECT_EQ(CountRows(db(), u"物品库存表"_s), 3);
    // The counter covers the number lost to the unnamed row too: 0041 plus four numbered rows
    // gives 0045.
    EXPECT_EQ(db().scalar(u"SELECT 最后编号 FROM 物品类别"_s)->toString(), u"0045"_s);
    ASSERT_FALSE(documents().isEmpty());
    auto written = ReadXlsx(documents().last());
    ASSERT_TRUE(written);
    // The exported template starts with the same heading row that the sheets above were built
    // with.
    EXPECT_EQ(written->value(0), kImportColumns);
}

// A refusal of the work is never shown under the work's progress dialog:
// the dialog is gone when the message box comes up, which OK closes.
TEST_P(ImportScenario, NoMessageOfTheWorkLiesUnderItsProgressDialog)
{
    // With the counter at 9998 just 9999 is left of the four-digit numbers, while the sheet brings
    // three items. Loading still succeeds; the shortage is told on saving.
    ASSERT_TRUE(db().exec(u"UPDATE 物品类别 SET 最后编号 = '9998'"_s));
    const QString sheet = files.file(u"three.xlsx"_s);
    ASSERT_TRUE(WriteXlsx(sheet, {kImportColumns,
                                  {u"六角螺栓"_s, u"M8"_s, u"个"_s, u"10"_s},
                                  {u"垫片"_s, {}, u"片"_s, u"20"_s},
                                  {u"螺母"_s, {}, u"个"_s, u"30"_s}}));
    logIn(u"0000"_s, u"1"_s);
    play(u"TListProduceObjectToFindProuceForm"_s, [](QDialog& window) {
        user::DoubleClickCell(user::Find<FooterGrid>(window, u"DBGridEh1"_s)->view(), 0, 1);
    });
    QStringList covered;
    play(u"TInitFactoryInfoForm"_s, [this, sheet, &covered](QDialog& window) {
        // Runs at each message and records its text if a progress dialog still exists anywhere
        // below the window. The findings are collected here and judged after the window has
        // closed.
        messages().onAsk = [&window, &covered](const MessageRequest& request) {
            if (!window.findChildren<QProgressDialog*>().isEmpty())
                covered << request.text;
        };
        user::DoubleClick(user::Find<TextEdit>(window, u"Edit2"_s));
        chooseFile(sheet);
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn1"_s));
        EXPECT_EQ(messages().last(), u"数据已经导入内存中, 请先校对仓库物品信息是否正确, 若正确请按保存资料即可完成!"_s);
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn2"_s));  // 保存资料
        EXPECT_EQ(messages().last(), u"物品类别五金的物品编号只剩1个,不能导入3个物品!"_s);
        EXPECT_EQ(messages().shown.last().buttons, QMessageBox::Ok);
        EXPECT_EQ(user::Find<FooterGrid>(window, u"DBGridEh1"_s)->model()->rowCount(), 3) << "the rows stay";
        // The hook holds references to this window and to a local list, so it is removed before
        // either goes away.
        messages().onAsk = {};
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn4"_s));
    });
    chooseMenu(u"基本资料"_s, u"仓库数据导入"_s);
    EXPECT_TRUE(covered.isEmpty()) << covered.join(u" | "_s).toStdString();
    // The one row is the item from SetUp: a shortage stores none of the three, not even the one
    // that a number was left for.
    EXPECT_EQ(CountRows(db(), u"物品资料表"_s), 1);
}

// A sheet that cannot be read (here not a workbook at all) is told once
// its progress dialog is gone, and nothing is taken into the grid.
TEST_P(ImportScenario, ASheetThatCannotBeReadIsToldWithNoProgressDialogOverIt)
{
    const QString sheet = files.file(u"broken.xlsx"_s);
    {
        // The inner block closes the file when bad is destroyed, so its content is on disk before
        // the import reads it.
        QFile bad(sheet);
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        // The first bytes are those of a zip archive, which a workbook is, so the file is not
        // ruled out by its signature alone.
        bad.write("PK\x03\x04 this is not a workbook");
    }
    logIn(u"0000"_s, u"1"_s);
    play(u"TListProduceObjectToFindProuceForm"_s, [](QDialog& window) {
        user::DoubleClickCell(user::Find<FooterGrid>(window, u"DBGridEh1"_s)->view(), 0, 1);
    });
    QStringList covered;
    play(u"TInitFactoryInfoForm"_s, [this, sheet, &covered](QDialog& window) {
        messages().onAsk = [&window, &covered](const MessageRequest& request) {
            if (!window.findChildren<QProgressDialog*>().isEmpty())
                covered << request.text;
        };
        user::DoubleClick(user::Find<TextEdit>(window, u"Edit2"_s));
        chooseFile(sheet);
        // The count is taken first because last() could otherwise return an older message. The
        // wording of the failure is left open; it just must not be the success text.
        const qsizetype before = messages().shown.size();
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn1"_s));
        ASSERT_GT(messages().shown.size(), before);
        EXPECT_NE(messages().last(), u"数据已经导入内存中, 请先校对仓库物品信息是否正确, 若正确请按保存资料即可完成!"_s);
        EXPECT_EQ(user::Find<FooterGrid>(window, u"DBGridEh1"_s)->model()->rowCount(), 0);
        messages().onAsk = {};
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn4"_s));
    });
    chooseMenu(u"基本资料"_s, u"仓库数据导入"_s);
    EXPECT_TRUE(covered.isEmpty()) << covered.join(u" | "_s).toStdString();
    EXPECT_EQ(CountRows(db(), u"物品资料表"_s), 1);
}

// Only an administrator imports.
TEST_P(ImportScenario, OnlyAnAdministratorImports)
{
    // The account is stored directly, with the category 操作员, since creating it by mouse is not the
    // subject here.
    ASSERT_TRUE(AddOperator(db(), {u"0001"_s, u"张三"_s, u"1"_s, u"操作员"_s}, u"管理员"_s, clock.now()));
    logIn(u"0001"_s, u"1"_s);
    play(u"TInitFactoryInfoForm"_s, [this](QDialog& window) {
        // No category has been chosen either, yet the message is about the operator's rights, so
        // that check comes before the one for the category.
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn1"_s));
        EXPECT_EQ(messages().last(), u"只有管理员才能进行数据导入操作!!"_s);
        user::Click(user::Find<QAbstractButton>(window, u"BitBtn4"_s));
    });
    chooseMenu(u"基本资料"_s, u"仓库数据导入"_s);
    // The clerk may open the window; it is the import button that refuses.
    EXPECT_TRUE(opened().contains(u"TInitFactoryInfoForm"_s));
}

KESTROVA_SCENARIO_ON_EVERY_ENGINE(ImportScenario);

}  // namespace
}  // namespace kestrova::test
