// Each master-data window along its main path, from the main window's
// command to the rows in the database: add (typing cell after cell with
// Enter between them), change a stored row, save, delete the row clicked.

#include "MasterScenario.h"

#include "master/MasterData.h"
#include "support/Fixtures.h"
#include "ui/widgets/Editors.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova::test {
namespace {

// The tests store their starting rows through the master-data functions or straight into the
// tables, script the window with play, and open it with choose. Afterwards rows() compares the
// tables and newLogRows() the log. markLog() comes just before choose, so that log rows written
// while preparing the data are not counted.
class MasterDataScenario : public MasterScenario {
protected:
    void SetUp() override
    {
        MasterScenario::SetUp();
        // Taken once per test, so all the rows stored with it carry the same name and time.
        who = {u"管理员"_s, clock.now()};
    }
    // Who stores the starting data when a test calls the master-data functions directly instead of
    // using a window.
    Actor who;
};

// Adds warehouse 03, changes the keeper of 01 without pressing 保存, and deletes 02, so the final
// rows show all three ways of changing the table.
TEST_P(MasterDataScenario, Warehouses)
{
    ASSERT_TRUE(AddWarehouse(db(), {u"01"_s, u"原料库"_s}, who));
    ASSERT_TRUE(AddWarehouse(db(), {u"02"_s, u"成品库"_s}, who));
    play(u"TInitLibBoxInfoForm"_s, [this](QDialog& window) {
        FooterGrid* g = grid(window);
        QAbstractItemView* view = g->view();
        QAbstractButton* add = button(window, u"BitBtn1"_s);

        user::Click(add);
        ASSERT_EQ(g->model()->rowCount(), 3);
        // The number is filled in by the window: with 01 and 02 stored, the new row gets 03.
        EXPECT_EQ(g->cellText(g->model()->index(2, 0)), u"03"_s);
        // A second row cannot be started while this one is unsaved; the button comes back once 保存
        // has run.
        EXPECT_FALSE(add->isEnabled());
        // Typing begins in the name cell without a click, and each Enter moves one column on:
        // name, short name, address, use.
        for (const QString& text : {u"备件库"_s, u"备件"_s, u"东区3号"_s, u"存放备件"_s}) {
            user::Type(text);
            user::Key(Qt::Key_Return);
        }
        // The keeper is typed without a closing Enter, so 保存 has to take the text from the editor
        // that is still open.
        user::Type(u"赵六"_s);
        user::Click(button(window, u"BitBtn2"_s));  // 保存
        EXPECT_EQ(messages().last(), u"仓库信息已经保存!"_s);
        EXPECT_TRUE(add->isEnabled());

        // A stored warehouse: its keeper changed, the change kept on leaving the row.
        user::DoubleClickCell(view, 0, 5);
        user::Type(u"李四"_s);
        user::Key(Qt::Key_Return);
        EXPECT_EQ(focus(), view) << "Enter in an editor stays in the grid";
        user::Key(Qt::Key_Return);
        EXPECT_EQ(focus(), add) << "Enter on the grid goes to 新增";
        // Does two things: leaving row 0 stores its new keeper, and row 1, 成品库, becomes the row
        // that 删除 acts on.
        user::ClickCell(view, 1, 2);

        user::Click(button(window, u"BitBtn3"_s));  // 删除 成品库
        // No answer was queued, and the question is accepted: 02 is missing from the rows below.
        EXPECT_EQ(messages().shown.last().text, u"您真的要删除该仓库吗？"_s);
        EXPECT_EQ(messages().shown.last().caption, u"警告信息"_s);
        user::Click(button(window, u"BitBtn4"_s));
    });

    markLog();
    choose(u"基本资料"_s, u"仓库设置"_s);

    EXPECT_EQ(opened().last(), u"TInitLibBoxInfoForm"_s);
    // Columns are joined with a bar and an empty one leaves nothing between the bars, so 01 shows
    // four bars before 李四.
    EXPECT_EQ(rows(u"SELECT 仓库编号, 仓库名称, 简称, 仓库地址, 仓库用途, 仓管员 FROM 仓库信息表 ORDER BY 仓库编号"_s),
              (QStringList{u"01|原料库||||李四"_s, u"03|备件库|备件|东区3号|存放备件|赵六"_s}));
    // Adding and deleting are logged; the changed keeper of 01 leaves no log row.
    EXPECT_EQ(newLogRows(), (QStringList{u"新增仓库信息!03"_s, u"删除仓库信息,仓库编号是:02"_s}));
}

// The window has two grids: the warehouse clicked in DBGrid1 decides which bins the other one
// lists and to which warehouse a new bin belongs.
TEST_P(MasterDataScenario, StorageBins)
{
    ASSERT_TRUE(AddWarehouse(db(), {u"01"_s, u"原料库"_s}, who));
    ASSERT_TRUE(AddWarehouse(db(), {u"02"_s, u"成品库"_s}, who));
    ASSERT_TRUE(SaveBin(db(), {{}, u"01"_s, u"原料库"_s, u"R-01"_s, {}}));
    ASSERT_TRUE(SaveBin(db(), {{}, u"02"_s, u"成品库"_s, u"A-01"_s, {}}));
    ASSERT_TRUE(SaveBin(db(), {{}, u"02"_s, u"成品库"_s, u"B-01"_s, {}}));
    play(u"TInitStorageInfoForm"_s, [this](QDialog& window) {
        FooterGrid* bins = grid(window);
        user::ClickCell(grid(window, u"DBGrid1"_s)->view(), 1, 1);  // 成品库
        // Three bins are stored, but R-01 belongs to 原料库, so two remain for 成品库. The row numbers
        // used below count within this shorter list.
        ASSERT_EQ(bins->model()->rowCount(), 2);

        // The button names mean other things here than in the warehouse window: BitBtn4 adds,
        // BitBtn1 saves and BitBtn2 deletes.
        user::Click(button(window, u"BitBtn4"_s));  // 新增
        user::Type(u"C-01"_s);
        user::Key(Qt::Key_Return);
        user::Type(u"三楼东"_s);
        user::Click(button(window, u"BitBtn1"_s));  // 保存
        EXPECT_EQ(messages().last(), u"仓位信息已经保存！"_s);
        ASSERT_EQ(bins->model()->rowCount(), 3);

        // Column 2 is the description. The change to A-01 is not saved with a button but by moving
        // to another row.
        user::DoubleClickCell(bins->view(), 0, 2);
        user::Type(u"一楼"_s);
        user::Key(Qt::Key_Return);
        user::ClickCell(bins->view(), 1, 1);  // leaving A-01 keeps its change

        // Makes sure that the added bin has not moved B-01 before the row is deleted by its
        // position.
        ASSERT_EQ(bins->cellText(bins->model()->index(1, 1)), u"B-01"_s);
        user::Click(button(window, u"BitBtn2"_s));  // 删除 B-01
        EXPECT_EQ(messages().last(), u"您真的要删除该仓位吗？"_s);
        user::Click(button(window, u"BitBtn3"_s));
    });

    markLog();
    choose(u"基本资料"_s, u"仓位设置"_s);

    // C-01 has the number and name of 成品库 although neither was typed; they come from the warehouse
    // chosen on the left. R-01 shows that the other warehouse's bins were left alone.
    EXPECT_EQ(rows(u"SELECT 仓库编号, 仓库名称, 仓位名称, 位置描述 FROM 仓位信息表 ORDER BY 仓库编号, 仓位名称"_s),
              (QStringList{u"01|原料库|R-01|"_s, u"02|成品库|A-01|一楼"_s, u"02|成品库|C-01|三楼东"_s}));
    EXPECT_EQ(newLogRows(), QStringList()) << "bins are kept without log rows";
}

TEST_P(MasterDataScenario, ItemCategories)
{
    ASSERT_TRUE(AddWarehouse(db(), {u"01"_s, u"原料库"_s}, who));
    ASSERT_TRUE(AddWarehouse(db(), {u"02"_s, u"成品库"_s}, who));
    ASSERT_TRUE(AddCategory(db(), u"001"_s, u"五金"_s, u"原料库"_s, who));
    ASSERT_TRUE(AddCategory(db(), u"002"_s, u"电料"_s, u"原料库"_s, who));
    // This item is what keeps 五金 from being deleted further down; 电料 has none and can go.
    AddItem(db(), {u"0010001"_s, u"螺栓"_s, u"个"_s, 0, {}, u"五金"_s});
    // The warehouse list opens from inside the category window, so its script has to be in place
    // before that window is driven.
    play(u"TListLibBoxToProObjecForm"_s, [](QDialog& list) {
        user::DoubleClickCell(user::Find<FooterGrid>(list, u"DBGridEh1"_s)->view(), 1, 1);  // 成品库
    });
    play(u"TInitProdObjectInfoForm"_s, [this](QDialog& window) {
        FooterGrid* g = grid(window);
        user::Click(button(window, u"BitBtn1"_s));  // 新增
        ASSERT_EQ(g->model()->rowCount(), 3);
        EXPECT_EQ(g->cellText(g->model()->index(2, 0)), u"003"_s);
        user::Type(u"化工"_s);
        user::Key(Qt::Key_Return);
        // The warehouse is not typed: the double click opens the list, whose script picks 成品库, and
        // the cell has the name when the click returns.
        user::DoubleClickCell(g->view(), 2, 2);  // the warehouse, picked
        EXPECT_EQ(g->cellText(g->model()->index(2, 2)), u"成品库"_s);
        user::Click(button(window, u"BitBtn2"_s));  // 保存
        EXPECT_EQ(messages().last(), u"物品类别信息已经保存!"_s);
        EXPECT_EQ(messages().shown.last().caption, u"提示框"_s);

        user::ClickCell(g->view(), 0, 1);  // 五金 has an item
        user::Click(button(window, u"BitBtn3"_s));
        // The category in use is refused with a message in place of the question, and 001 is still
        // among the rows at the end.
        EXPECT_EQ(messages().last(), u"该物品类别下存在物品资料,不能删除该物品类别!"_s);
        user::ClickCell(g->view(), 1, 1);  // 电料
        user::Click(button(window, u"BitBtn3"_s));
        EXPECT_EQ(messages().last(), u"您真的要删除该物品类别吗？"_s);
        user::Click(button(window, u"BitBtn4"_s));  // 关闭
    });

    markLog();
    choose(u"基本资料"_s, u"物品类别设置"_s);

    // The first entry was opened before the command and is skipped. The order shows that the list
    // opened after the category window, not ahead of it.
    EXPECT_EQ(opened().mid(1), (QStringList{u"TInitProdObjectInfoForm"_s, u"TListLibBoxToProObjecForm"_s}));
    EXPECT_EQ(rows(u"SELECT 物品分类编号, 物品类别, 所在仓库, 最后编号 FROM 物品类别 ORDER BY 物品分类编号"_s),
              (QStringList{u"001|五金|原料库|"_s, u"003|化工|成品库|"_s}));
    // The refused deletion of 五金 leaves no log row.
    EXPECT_EQ(newLogRows(), (QStringList{u"新增物品类别信息:003 化工"_s, u"删除物品类别:002 电料"_s}));
}

// The name column is frozen: after it, Enter and typing go on in the
// scrolling columns, when adding and when changing an item.
TEST_P(MasterDataScenario, Items)
{
    ASSERT_TRUE(AddWarehouse(db(), {u"01"_s, u"原料库"_s}, who));
    ASSERT_TRUE(AddCategory(db(), u"001"_s, u"五金"_s, u"原料库"_s, who));
    const ItemValues bolt{{u"物品名称"_s, u"螺栓 M8"_s}, {u"物品规格"_s, u"100个/盒"_s}, {u"物品单位"_s, u"盒"_s},
                          {u"物品类别"_s, u"五金"_s}};
    const ItemValues washer{{u"物品名称"_s, u"垫片"_s}, {u"物品单位"_s, u"片"_s}, {u"物品类别"_s, u"五金"_s}};
    // The qualified name is the master-data function, which takes a category, a number and an
    // actor, not the fixture helper of the same name. The number comes in two parts: 001 followed
    // by 0001 gives 0010001.
    ASSERT_TRUE(kestrova::AddItem(db(), u"001"_s, {u"0010001"_s, u"0001"_s}, bolt, who));
    ASSERT_TRUE(kestrova::AddItem(db(), u"001"_s, {u"0010002"_s, u"0002"_s}, washer, who));
    // Both items have stock, since the stock row of the bolt must follow its new name and that of
    // the washer must go with it.
    AddStockRow(db(), u"原料库"_s, u"0010001"_s, 10, 50, 5);
    AddStockRow(db(), u"原料库"_s, u"0010002"_s, 20, 10, 0.5);

    play(u"TInitProduceInfoForm"_s, [this](QDialog& window) {
        FooterGrid* items = grid(window);
        // Selecting the category fills the item grid; the number of a new item is also formed from
        // it.
        user::ClickCell(grid(window, u"DBGrid1"_s)->view(), 0, 1);
        ASSERT_EQ(items->model()->rowCount(), 2);
        user::ClickCell(items->view(), 0, 4);  // the item copied by 新增

        user::Click(button(window, u"BitBtn1"_s));  // 新增
        ASSERT_EQ(items->model()->rowCount(), 3);
        EXPECT_EQ(items->cellText(items->model()->index(2, 0)), u"0010003"_s);
        // The new row starts as a copy of the current item, name included, so what is typed next
        // must replace the text and not add to it.
        EXPECT_EQ(items->cellText(items->model()->index(2, 2)), u"螺栓 M8"_s);
        // Name, specification, unit and replacement number in turn. The price follows without an
        // Enter and is taken from the open editor by 保存.
        for (const QString& text : {u"螺栓 M10"_s, u"50个/盒"_s, u"箱"_s, u"A10"_s}) {
            user::Type(text);
            user::Key(Qt::Key_Return);
        }
        user::Type(u"3.5"_s);
        user::Click(button(window, u"BitBtn2"_s));  // 保存
        EXPECT_EQ(messages().last(), u"物品信息保存成功!可以按新增继续增加物品资料"_s);

        user::ClickCell(items->view(), 0, 4);
        // After 修改 typing starts in the name cell again, although the click before it was on
        // column 4.
        user::Click(button(window, u"BitBtn5"_s));  // 修改
        user::Type(u"螺栓 M8 镀锌"_s);
        user::Key(Qt::Key_Return);
        user::Type(u"200个/箱"_s);
        user::Key(Qt::Key_Return);
        user::Click(button(window, u"BitBtn2"_s));  // 保存
        // The message speaks of stock and log as well as the item; the stock part is checked below
        // through 物品库存表.
        EXPECT_EQ(messages().last(), u"物品资料信息与物品库存信息、业务流水信息同步被修改！"_s);

        // The row is looked up by its number, since adding and saving may have moved it. A
        // negative result means that the item is not shown, and nothing may be deleted then.
        const int washerRow = rowShowing(items, 0, u"0010002"_s);
        ASSERT_GE(washerRow, 0);
        user::ClickCell(items->view(), washerRow, 4);
        user::Click(button(window, u"BitBtn3"_s));  // 删除
        EXPECT_EQ(messages().last(), u"您真的要删除该物品的资料和库存数据吗？"_s);
        user::Click(button(window, u"BitBtn4"_s));
    });

    markLog();
    choose(u"基本资料"_s, u"物品设置"_s);

    // The bolt keeps its unit 盒, which was not touched. The new item has 原料库 as its default
    // warehouse although the bolt it was copied from has none; 原料库 is the warehouse of its
    // category.
    EXPECT_EQ(rows(u"SELECT 物品编号, 物品类别, 物品名称, 物品规格, 物品单位, 替换号码, 参考进货价, 默认仓库 "
                   u"FROM 物品资料表 ORDER BY 物品编号"_s),
              (QStringList{u"0010001|五金|螺栓 M8 镀锌|200个/箱|盒|||"_s,
                           u"0010003|五金|螺栓 M10|50个/盒|箱|A10|3.5|原料库"_s}));
    // The highest number handed out stays at 0003 after 0002 is deleted.
    EXPECT_EQ(rows(u"SELECT 最后编号 FROM 物品类别"_s), QStringList{u"0003"_s});
    // The washer's stock row is gone with the item, and the new item has none, as adding an item
    // does not create stock.
    EXPECT_EQ(rows(u"SELECT 物品编号, 物品名称, 物品型号 FROM 物品库存表 ORDER BY 物品编号"_s),
              QStringList{u"0010001|螺栓 M8 镀锌|200个/箱"_s});
    EXPECT_EQ(newLogRows(), (QStringList{u"新增物品信息:0010003 螺栓 M10"_s, u"修改物品信息:0010001 螺栓 M8 镀锌"_s,
                                         u"删除物品资料和库存:0010002 垫片"_s}));
}

// A phrase left by moving to another row is posted then; its log row is
// written by 保存.
TEST_P(MasterDataScenario, Phrases)
{
    ASSERT_TRUE(db().insert(u"帐务摘要"_s, {{u"帐务摘要"_s, u"工程A"_s}, {u"使用次数"_s, 0}}));
    ASSERT_TRUE(db().insert(u"帐务摘要"_s, {{u"帐务摘要"_s, u"工程B"_s}, {u"使用次数"_s, 0}}));
    // Filled inside the window's script and compared after it, to keep the log as it stood between
    // leaving the row and 保存.
    QStringList logsWhileLeaving;
    play(u"TInitBessInfoForm"_s, [&](QDialog& window) {
        FooterGrid* g = grid(window);
        user::Click(button(window, u"BitBtn1"_s));  // 新增
        user::Type(u"订单2011-001"_s);
        user::Click(button(window, u"BitBtn2"_s));  // 保存
        EXPECT_EQ(messages().last(), u"信息保存成功，按新增继续增加摘要信息!"_s);

        user::Click(button(window, u"BitBtn1"_s));
        user::Type(u"订单2011-002"_s);
        user::Key(Qt::Key_Return);
        // Moves off the new phrase without saving, which is what posts it to the table.
        user::ClickCell(g->view(), 0, 0);
        // Has to be read before the next 保存, which adds the log row still owed for 订单2011-002.
        logsWhileLeaving = newLogRows();
        user::Click(button(window, u"BitBtn2"_s));
        EXPECT_EQ(messages().last(), u"信息保存成功，按新增继续增加摘要信息!"_s);

        // Found by its text, because two phrases have been added and its position is not taken for
        // granted.
        const int row = rowShowing(g, 0, u"工程B"_s);
        ASSERT_GE(row, 0);
        user::ClickCell(g->view(), row, 0);
        user::Click(button(window, u"BitBtn3"_s));  // 删除
        EXPECT_EQ(messages().last(), u"您真的要删除该摘要信息吗？"_s);
        user::Click(button(window, u"BitBtn4"_s));
    });

    // The script itself calls newLogRows(), so the mark has to be set before the window opens.
    markLog();
    choose(u"基本资料"_s, u"项目摘要设置"_s);

    EXPECT_EQ(rows(u"SELECT 帐务摘要, 使用次数 FROM 帐务摘要 ORDER BY 帐务摘要"_s),
              (QStringList{u"工程A|0"_s, u"订单2011-001|0"_s, u"订单2011-002|0"_s}));
    EXPECT_EQ(logsWhileLeaving, QStringList{u"新增加业务摘要:订单2011-001"_s}) << "leaving a row writes no log row";
    EXPECT_EQ(newLogRows(), (QStringList{u"新增加业务摘要:订单2011-001"_s, u"新增加业务摘要:订单2011-002"_s,
                                         u"删除业务摘要:工程B"_s}));
}

// Suppliers and departments share the table 部门信息 and are told apart by 类别. The department stored
// here must neither show up in the supplier window nor be changed by it.
TEST_P(MasterDataScenario, Suppliers)
{
    ASSERT_TRUE(AddUnit(db(), {kSupplierKind, u"001"_s, u"华丰五金"_s}, who));
    ASSERT_TRUE(AddUnit(db(), {kSupplierKind, u"002"_s, u"东方电器"_s}, who));
    ASSERT_TRUE(AddUnit(db(), {kSupplierKind, u"003"_s, u"南方化工"_s}, who));
    // Has the same number 001 as a supplier, so numbers are unique within a kind and not across
    // the table.
    ASSERT_TRUE(AddUnit(db(), {kDepartmentKind, u"001"_s, u"财务部"_s}, who));
    play(u"TInitClientInfoForm"_s, [this](QDialog& window) {
        FooterGrid* g = grid(window);
        ASSERT_EQ(g->model()->rowCount(), 3);
        user::Click(button(window, u"BitBtn1"_s));  // 新增
        // Six of the seven columns in grid order: name, short name, contact, telephone, fax and
        // account. The address follows without an Enter.
        for (const QString& text : {u"北方物资"_s, u"北方"_s, u"孙七"_s, u"0571-8888"_s, u"0571-8889"_s,
                                    u"6222001"_s}) {
            user::Type(text);
            user::Key(Qt::Key_Return);
        }
        user::Type(u"北京路1号"_s);
        user::Click(button(window, u"BitBtn2"_s));  // 保存
        EXPECT_EQ(messages().last(), u"供销商信息保存成功!可以按新增继续增加信息"_s);

        // Column 3 is the contact. Unlike the new row this one is already stored, and the same 保存
        // has to update it.
        user::DoubleClickCell(g->view(), 0, 3);
        user::Type(u"钱八"_s);
        user::Key(Qt::Key_Return);
        user::Click(button(window, u"BitBtn2"_s));

        user::ClickCell(g->view(), 1, 1);  // 东方电器
        user::Click(button(window, u"BitBtn3"_s));  // 删除
        EXPECT_EQ(messages().last(), u"您真的要删除该供销商信息吗？"_s);
        user::Click(button(window, u"BitBtn4"_s));
    });

    markLog();
    choose(u"基本资料"_s, u"供销商设置"_s);

    // 004 follows the highest stored number, 003. 南方化工 was never touched and guards against
    // changes to the wrong row.
    EXPECT_EQ(rows(u"SELECT 单位编号, 单位名称, 简称, 联系人, 单位电话, 单位传真, 单位帐号, 单位地址 FROM 部门信息 "
                   u"WHERE 类别 = '供应商' ORDER BY 单位编号"_s),
              (QStringList{u"001|华丰五金||钱八||||"_s, u"003|南方化工||||||"_s,
                           u"004|北方物资|北方|孙七|0571-8888|0571-8889|6222001|北京路1号"_s}));
    EXPECT_EQ(rows(u"SELECT 单位名称 FROM 部门信息 WHERE 类别 = '内部部门'"_s), QStringList{u"财务部"_s});
    // The new contact of 华丰五金 is stored without a log row.
    EXPECT_EQ(newLogRows(), (QStringList{u"新增加供应商,编号是:004"_s, u"删除供销商信息,供销商名称是:东方电器"_s}));
}

// The counterpart of the supplier test on the same table, with a supplier stored that must not
// count: the new department gets 003 after its own 001 and 002.
TEST_P(MasterDataScenario, Departments)
{
    ASSERT_TRUE(AddUnit(db(), {kDepartmentKind, u"001"_s, u"财务部"_s}, who));
    ASSERT_TRUE(AddUnit(db(), {kDepartmentKind, u"002"_s, u"仓储部"_s}, who));
    ASSERT_TRUE(AddUnit(db(), {kSupplierKind, u"001"_s, u"华丰五金"_s}, who));
    play(u"TInitDeptInfoForm"_s, [this](QDialog& window) {
        FooterGrid* g = grid(window);
        QAbstractButton* add = button(window, u"BitBtn1"_s);
        user::Click(add);
        user::Type(u"生产部"_s);
        user::Key(Qt::Key_Return);
        user::Type(u"生产"_s);
        user::Key(Qt::Key_Return);
        user::Type(u"王五"_s);
        user::Click(button(window, u"BitBtn2"_s));  // 保存
        EXPECT_EQ(messages().last(), u"部门信息保存成功!可以按新增继续增加信息"_s);

        // Column 4 is the telephone; the Enter after it leads to the address, the last cell filled
        // here.
        user::DoubleClickCell(g->view(), 0, 4);
        user::Type(u"8001"_s);
        user::Key(Qt::Key_Return);
        user::Type(u"一号楼"_s);
        user::Key(Qt::Key_Return);
        // The first Enter closes the editor and leaves the focus on the grid, so a second one is
        // needed to reach 新增.
        EXPECT_EQ(focus(), g->view()) << "Enter in an editor stays in the grid";
        user::Key(Qt::Key_Return);
        EXPECT_EQ(focus(), add) << "Enter on the grid goes to 新增";
        // Stores the telephone and address of 财务部 and at the same time makes 仓储部 the row to be
        // deleted.
        user::ClickCell(g->view(), 1, 1);  // leaving 财务部 keeps its change

        user::Click(button(window, u"BitBtn3"_s));  // 删除 仓储部
        EXPECT_EQ(messages().last(), u"您真的要删除该部门吗？"_s);
        user::Click(button(window, u"BitBtn4"_s));
    });

    markLog();
    choose(u"基本资料"_s, u"部门设置"_s);

    EXPECT_EQ(rows(u"SELECT 单位编号, 单位名称, 简称, 联系人, 单位电话, 单位地址 FROM 部门信息 "
                   u"WHERE 类别 = '内部部门' ORDER BY 单位编号"_s),
              (QStringList{u"001|财务部|||8001|一号楼"_s, u"003|生产部|生产|王五||"_s}));
    EXPECT_EQ(newLogRows(), (QStringList{u"新增部门信息!003"_s, u"删除部门信息,部门名称是:仓储部"_s}));
}

TEST_P(MasterDataScenario, CompanyData)
{
    // Builds a window script that types texts[n] into cxDBTextEdit n+1, then saves and leaves. The
    // list is captured by value because the script runs later, when the argument is gone.
    const auto fill = [this](const QStringList& texts) {
        return [this, texts](QDialog& window) {
            for (int n = 0; n < texts.size(); ++n) {
                // An empty text means that the field is left as it is, so this helper cannot be
                // used to empty one.
                if (texts[n].isEmpty())
                    continue;
                auto* edit = user::Find<TextEdit>(window, u"cxDBTextEdit%1"_s.arg(n + 1));
                user::Click(edit);
                // The field may hold saved data; with the text selected, typing replaces it.
                edit->selectAll();
                user::Type(texts[n]);
            }
            user::Click(button(window, u"BitBtn1"_s));  // 保存
            user::Click(button(window, u"BitBtn2"_s));  // 退出
        };
    };
    play(u"TInitCompanyInfoForm"_s,
         fill({u"杭州永和实业有限公司"_s, u"周九"_s, u"杭州市文三路8号"_s, u"0571-1234"_s, u"0571-1235"_s, u"3301"_s}));
    // Set once for both openings, so the log check at the end expects two rows.
    markLog();
    choose(u"系统功能"_s, u"公司信息录入"_s);

    // Opened again: the saved data is there to change.
    QStringList shown;
    play(u"TInitCompanyInfoForm"_s, [&](QDialog& window) {
        // The fields are read before fill changes them, so shown holds what the first save left
        // behind.
        for (int n = 1; n <= 6; ++n)
            shown << user::Find<TextEdit>(window, u"cxDBTextEdit%1"_s.arg(n))->text();
        // Runs the built script on the window already open. The first text is empty and skipped,
        // so 吴十 goes into cxDBTextEdit2, the contact.
        fill({{}, u"吴十"_s})(window);
    });
    choose(u"系统功能"_s, u"公司信息录入"_s);

    EXPECT_EQ(shown, (QStringList{u"杭州永和实业有限公司"_s, u"周九"_s, u"杭州市文三路8号"_s, u"0571-1234"_s,
                                  u"0571-1235"_s, u"3301"_s}));
    // A single row after two saves: the second one changed the stored company instead of adding
    // another. The other five fields keep their first values.
    EXPECT_EQ(rows(u"SELECT 公司名称, 联系人, 公司地址, 公司电话, 公司电传, 公司帐号 FROM 公司信息"_s),
              QStringList{u"杭州永和实业有限公司|吴十|杭州市文三路8号|0571-1234|0571-1235|3301"_s});
    EXPECT_EQ(newLogRows(), (QStringList{u"设置公司信息"_s, u"设置公司信息"_s}));
    EXPECT_TRUE(messages().shown.isEmpty()) << messages().texts().join(u" | "_s).toStdString();
}

// The administrator sets an item's opening balance from 系统功能; the item
// is locked for opening balances from then on.
TEST_P(MasterDataScenario, OpeningBalances)
{
    ASSERT_TRUE(AddWarehouse(db(), {u"01"_s, u"原料库"_s}, who));
    ASSERT_TRUE(AddCategory(db(), u"001"_s, u"五金"_s, u"原料库"_s, who));
    ASSERT_TRUE(AddCategory(db(), u"002"_s, u"电料"_s, u"原料库"_s, who));
    // The next number is asked for on each pass, after the item before it has been stored, so 螺栓
    // gets 0010001 and 垫圈 the one after it.
    for (const char* name : {"螺栓", "垫圈"})
        ASSERT_TRUE(AddItem(db(), u"001"_s, *NextItemNumber(db(), u"001"_s),
                            {{u"物品名称"_s, QString::fromUtf8(name)}, {u"物品单位"_s, u"个"_s},
                             {u"物品类别"_s, u"五金"_s}, {u"默认仓库"_s, u"原料库"_s}},
                            who));
    QString total;
    play(u"TInitBeginDataForm"_s, [&](QDialog& window) {
        FooterGrid* categories = grid(window, u"DBGrid1"_s);
        FooterGrid* items = grid(window);
        user::ClickCell(categories->view(), rowShowing(categories, 0, u"五金"_s), 0);
        // Both items belong to 五金; 电料 is stored without items, so the choice of category matters
        // here.
        ASSERT_EQ(items->model()->rowCount(), 2);
        const int bolt = rowShowing(items, 2, u"螺栓"_s);
        user::ClickCell(items->view(), bolt, 2);
        // A single click is enough to type the cost, and Enter leads on to the quantity.
        user::Type(u"2.5"_s);
        user::Key(Qt::Key_Return);
        user::Type(u"10"_s);
        user::Key(Qt::Key_Return);
        // Read before saving, so it shows that the total is worked out while typing: 2.5 × 10 =
        // 25.00.
        total = user::Find<TextEdit>(window, u"cxDBTextEdit6"_s)->text();
        user::Click(button(window, u"BitBtn1"_s));  // 保存, answered Yes
        EXPECT_EQ(messages().last(), u"你确认要保存该物品的期初余额吗？"_s);

        // The same item again: its balance is now stored, so clicking it brings the warning and
        // the edit is locked.
        user::ClickCell(items->view(), bolt, 2);
        EXPECT_EQ(messages().last(), u"该物品已经有期初余额,不能进行期初设置了!否则会造成数据不正确!"_s);
        EXPECT_TRUE(user::Find<TextEdit>(window, u"cxDBTextEdit8"_s)->isReadOnly());
        user::Click(button(window, u"BitBtn2"_s));  // 退出
    });

    markLog();
    choose(u"系统功能"_s, u"期初余额录入"_s);

    EXPECT_EQ(opened().last(), u"TInitBeginDataForm"_s);
    EXPECT_EQ(total, u"25.00"_s);
    // A single row: 垫圈 was given no balance and so gets no stock row. The total is stored with the
    // cost and the quantity.
    EXPECT_EQ(rows(u"SELECT 仓库, 物品编号, 物品名称, 物品单位, 平均成本, 物品数量, 总成本 FROM 物品库存表"_s),
              QStringList{u"原料库|0010001|螺栓|个|2.5|10|25"_s});
    EXPECT_EQ(newLogRows(), QStringList{u"初始化期初余额,物品编号是:0010001"_s});
}

// Follows the class and its tests, as their TEST_P bodies run only once the suite is instantiated.
KESTROVA_SCENARIO_ON_EVERY_ENGINE(MasterDataScenario);

}  // namespace
}  // namespace kestrova::test
