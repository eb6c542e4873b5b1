/*
 * Calls the master data functions directly and checks what they return, what they store and what
 * they log for categories, items, warehouses, bins, departments and suppliers. The first test
 * covers plain code counting without a database; the others run on every engine the support code
 * provides. A typical test asks for the next code, adds a row under it and then reads back the
 * row, the counter and the log sentence. Refusals come back as a false result, usually checked
 * with its message, and several tests compare a dump of the whole database to show that a refused
 * or failed call left nothing behind.
 */
#include "master/MasterData.h"
#include "support/EngineTest.h"
#include "support/Fixtures.h"

#include "master/Codes.h"
#include "store/Database.h"

#include <gtest/gtest.h>
#include <functional>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

// A fixed operator and time, so nothing stored depends on the clock of the machine.
const Actor kWho{u"管理员"_s, QDateTime(QDate(2011, 5, 3), QTime(10, 0))};

TEST(Codes, NextCodeCountsOnInItsWidth)
{
    // Null and empty text both mean that no code was given yet, so counting starts at 1. The width
    // is kept by leading zeros, 009 to 010, and is also the limit: 999 would need a fourth digit
    // and is refused, as is text that is not a number.
    const struct {
        QVariant last;
        int width;
        QString expected;  // empty: refused
    } cases[] = {
        {QVariant(), 3, u"001"_s}, {u""_s, 3, u"001"_s},    {u"009"_s, 3, u"010"_s}, {u"099"_s, 3, u"100"_s},
        {u"998"_s, 3, u"999"_s},   {u"999"_s, 3, QString()}, {u"09"_s, 2, u"10"_s},   {u"98"_s, 2, u"99"_s},
        {u"99"_s, 2, QString()},   {u"0041"_s, 4, u"0042"_s}, {u"9999"_s, 4, QString()}, {u"x1"_s, 2, QString()},
    };
    for (const auto& c : cases) {
        auto next = NextCode(c.last, c.width, u"测试"_s);
        if (c.expected.isEmpty()) {
            EXPECT_FALSE(next) << c.last.toString().toStdString();
            // A refusal must carry a message, since the caller has nothing else to show the user.
            EXPECT_FALSE(next.message().isEmpty());
        } else {
            ASSERT_TRUE(next) << next.message().toStdString();
            EXPECT_EQ(*next, c.expected);
        }
    }
}

using MasterData = test::EngineTest;

// Counts log rows whose sentence matches exactly, so each use checks the wording as well as the
// number of entries. The sentence is bound as a parameter and may hold any character.
qlonglong logRows(Database& db, const QString& sentence)
{
    return test::CountRows(db, u"操作流水表"_s, u"业务内容 = ?"_s, {sentence});
}

TEST_P(MasterData, CategoriesAreNumberedAndLogged)
{
    auto first = NextCategoryCode(db());
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, u"001"_s);
    ASSERT_TRUE(AddCategory(db(), *first, u"五金"_s, u"主仓库"_s, kWho));
    EXPECT_EQ(logRows(db(), u"新增物品类别信息:001 五金"_s), 1);
    ASSERT_TRUE(AddCategory(db(), u"009"_s, u"电料"_s, u"主仓库"_s, kWho));
    // Counts on from 009; the gap from 002 to 008 is not filled.
    EXPECT_EQ(*NextCategoryCode(db()), u"010"_s);
    // The name is new and only the code repeats, so the refusal is for the code.
    Status twice = AddCategory(db(), u"009"_s, u"别的"_s, u"主仓库"_s, kWho);
    EXPECT_FALSE(twice);
    ASSERT_TRUE(AddCategory(db(), u"999"_s, u"最后"_s, u"主仓库"_s, kWho));
    EXPECT_FALSE(NextCategoryCode(db())) << "no code beyond 999";
}

TEST_P(MasterData, ACategoryWithItemsCannotBeDeleted)
{
    ASSERT_TRUE(AddCategory(db(), u"001"_s, u"五金"_s, u"主仓库"_s, kWho));
    ASSERT_TRUE(AddCategory(db(), u"002"_s, u"空类"_s, u"主仓库"_s, kWho));
    auto number = NextItemNumber(db(), u"001"_s);
    ASSERT_TRUE(number);
    // The item refers to its category by name, which is also what CategoryHasItems is asked about
    // below.
    ASSERT_TRUE(AddItem(db(), u"001"_s, *number, {{u"物品名称"_s, u"螺栓"_s}, {u"物品单位"_s, u"个"_s}, {u"物品类别"_s, u"五金"_s}},
                        kWho));
    EXPECT_TRUE(*CategoryHasItems(db(), u"五金"_s));
    EXPECT_FALSE(*CategoryHasItems(db(), u"空类"_s));
    // DeleteCategory makes the check itself, so a caller that skips CategoryHasItems still cannot
    // leave items without their category.
    Status refused = DeleteCategory(db(), u"001"_s, u"五金"_s, kWho);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.message, u"该物品类别下存在物品资料,不能删除该物品类别!"_s);
    EXPECT_EQ(test::CountRows(db(), u"物品类别"_s), 2);
    // A refused deletion must not be logged either.
    EXPECT_EQ(logRows(db(), u"删除物品类别:001 五金"_s), 0);

    ASSERT_TRUE(DeleteCategory(db(), u"002"_s, u"空类"_s, kWho));
    EXPECT_EQ(test::CountRows(db(), u"物品类别"_s), 1);
    EXPECT_EQ(logRows(db(), u"删除物品类别:002 空类"_s), 1);
}

TEST_P(MasterData, ItemNumbersFollowTheCategorysLastSequence)
{
    ASSERT_TRUE(AddCategory(db(), u"003"_s, u"五金"_s, u"主仓库"_s, kWho));
    // A new category has no counter, so its first item gets sequence 0001 behind the category code
    // 003.
    auto first = NextItemNumber(db(), u"003"_s);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->number, u"0030001"_s);
    ASSERT_TRUE(db().exec(u"UPDATE 物品类别 SET 最后编号 = '0041' WHERE 物品分类编号 = '003'"_s));
    auto next = NextItemNumber(db(), u"003"_s);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->number, u"0030042"_s);
    ASSERT_TRUE(AddItem(db(), u"003"_s, *next,
                        {{u"物品名称"_s, u"螺栓 M8"_s}, {u"物品单位"_s, u"个"_s}, {u"物品类别"_s, u"五金"_s}}, kWho));
    // The counter moves when the item is stored, from 0041 to 0042. NextItemNumber only proposes a
    // number.
    EXPECT_EQ(db().scalar(u"SELECT 最后编号 FROM 物品类别"_s)->toString(), u"0042"_s);
    EXPECT_EQ(logRows(db(), u"新增物品信息:0030042 螺栓 M8"_s), 1);

    // Deleting does not give a sequence back.
    ASSERT_TRUE(DeleteItem(db(), u"0030042"_s, u"螺栓 M8"_s, kWho));
    // 0030042 is free again, but the counter still says 0042, so the next number is 0030043 and
    // old notes never point to a different item.
    EXPECT_EQ(NextItemNumber(db(), u"003"_s)->number, u"0030043"_s);

    ASSERT_TRUE(db().exec(u"UPDATE 物品类别 SET 最后编号 = '9999' WHERE 物品分类编号 = '003'"_s));
    EXPECT_FALSE(NextItemNumber(db(), u"003"_s)) << "no item beyond 9999 of a category";
}

TEST_P(MasterData, ADuplicateFullNameIsRefusedInAnyCategory)
{
    ASSERT_TRUE(AddCategory(db(), u"001"_s, u"五金"_s, u"主仓库"_s, kWho));
    ASSERT_TRUE(AddCategory(db(), u"002"_s, u"电料"_s, u"主仓库"_s, kWho));
    // The apostrophe is deliberate test data: pasted into SQL text it would end the string
    // literal, so the name has to travel as a value.
    ASSERT_TRUE(AddItem(db(), u"001"_s, *NextItemNumber(db(), u"001"_s),
                        {{u"物品名称"_s, u"铜线 2.5mm'"_s}, {u"物品单位"_s, u"米"_s}}, kWho));
    Status twice = AddItem(db(), u"002"_s, *NextItemNumber(db(), u"002"_s),
                           {{u"物品名称"_s, u"铜线 2.5mm'"_s}, {u"物品单位"_s, u"卷"_s}}, kWho);
    EXPECT_FALSE(twice);
    // Names the number of the item that already has the name, although it belongs to another
    // category.
    EXPECT_EQ(twice.message, u"物品资料表已存在相同全称的物品。物品编号： 0010001"_s);
    EXPECT_EQ(test::CountRows(db(), u"物品资料表"_s), 1);
    EXPECT_TRUE(db().scalar(u"SELECT 最后编号 FROM 物品类别 WHERE 物品分类编号 = '002'"_s)->isNull())
        << "a refused item does not use up a number";
}

// A change of an item reaches its stock rows and journal rows, not its old notes.
TEST_P(MasterData, ChangingAnItemRewritesItsStockAndJournalCopies)
{
    test::AddItem(db(), {u"0010001"_s, u"旧名"_s, u"个"_s, 2.0, u"华丰"_s, u"五金"_s, u"旧规格"_s});
    test::AddStockRow(db(), u"甲库"_s, u"0010001"_s, 5, 10, 2);
    // A row with nothing in stock must be rewritten too.
    test::AddStockRow(db(), u"乙库"_s, u"0010001"_s, 0, 0, 2);
    test::AddStockRow(db(), u"甲库"_s, u"0010002"_s, 1, 1, 1);
    ASSERT_TRUE(db().insert(u"业务流水"_s, {{u"物品编号"_s, u"0010001"_s}, {u"物品名称"_s, u"旧名"_s}}));
    // A receipt line that holds its own copy of the old name; the last checks expect it unchanged.
    ASSERT_TRUE(db().insert(u"入库单明细表"_s, {{u"入库单编号"_s, u"IL110503001"_s},
                                               {u"物品编号"_s, u"0010001"_s},
                                               {u"物品名称"_s, u"旧名"_s}}));
    // The brand is left out of the changes on purpose: the copies must still receive 华丰 from the
    // stored item, so they are filled from the whole item and not just from the fields passed in.
    ASSERT_TRUE(UpdateItem(db(), u"0010001"_s,
                           {{u"物品名称"_s, u"新名"_s},
                            {u"物品规格"_s, u"新规格"_s},
                            {u"物品单位"_s, u"盒"_s},
                            {u"默认仓位"_s, u"B-2"_s},
                            {u"替换号码"_s, u"X1"_s},
                            {u"生产商"_s, u"某厂"_s},
                            {u"参考进货价"_s, 3.123456},
                            {u"参考销售价"_s, QVariant()},
                            {u"物品厂价"_s, 4.5},
                            {u"最高库存限额"_s, 100.0}},
                           kWho));
    Query stock(db(), u"SELECT * FROM 物品库存表 WHERE 物品编号 = '0010001' ORDER BY 仓库"_s);
    ASSERT_TRUE(stock.exec());
    // The checks inside the loop would pass unnoticed if the query returned nothing, so the rows
    // are counted and compared with 2 afterwards.
    int rows = 0;
    while (stock.next()) {
        ++rows;
        EXPECT_EQ(stock.text(u"物品名称"_s), u"新名"_s);
        EXPECT_EQ(stock.text(u"物品型号"_s), u"新规格"_s);
        EXPECT_EQ(stock.text(u"物品单位"_s), u"盒"_s);
        EXPECT_EQ(stock.text(u"物品品牌"_s), u"华丰"_s);
        EXPECT_EQ(stock.text(u"仓位"_s), u"B-2"_s);
        EXPECT_EQ(stock.text(u"代替品编号"_s), u"X1"_s);
        EXPECT_EQ(stock.text(u"生产商"_s), u"某厂"_s);
        // Prices are rounded to four decimals on the way into stock: 3.123456 becomes 3.1235.
        EXPECT_DOUBLE_EQ(stock.number(u"进货单价"_s), 3.1235);
        EXPECT_EQ(stock.number(u"参考零售价"_s), 0.0);
        EXPECT_EQ(stock.value(u"参考零售价"_s).isNull(), false) << "an empty number is written as 0";
        EXPECT_EQ(stock.number(u"参考批发价"_s), 4.5);
        EXPECT_EQ(stock.number(u"最高库存限额"_s), 100.0);
        EXPECT_EQ(stock.number(u"物品数量"_s) >= 0, true);
    }
    EXPECT_EQ(rows, 2);
    // This row was seeded without a name, so an update that missed its condition on the item
    // number would show here.
    EXPECT_EQ(test::ReadStockRow(db(), u"甲库"_s, u"0010002"_s).name, QString()) << "other items untouched";
    Query journal(db(), u"SELECT 物品名称, 物品规格, 物品单位, 品牌 FROM 业务流水"_s);
    ASSERT_TRUE(journal.exec());
    ASSERT_TRUE(journal.next());
    EXPECT_EQ(journal.text(u"物品名称"_s), u"新名"_s);
    EXPECT_EQ(journal.text(u"物品规格"_s), u"新规格"_s);
    EXPECT_EQ(journal.text(u"物品单位"_s), u"盒"_s);
    // The journal row was inserted without a brand, so this value can only have come from the
    // update.
    EXPECT_EQ(journal.text(u"品牌"_s), u"华丰"_s);
    EXPECT_EQ(db().scalar(u"SELECT 物品名称 FROM 入库单明细表"_s)->toString(), u"旧名"_s);
    EXPECT_EQ(logRows(db(), u"修改物品信息:0010001 新名"_s), 1);
}

// A change that fails part-way leaves item, stock and journal as they were.
TEST_P(MasterData, AFailedChangeLeavesEveryCopyAsItWas)
{
    test::AddItem(db(), {u"0010001"_s, u"旧名"_s});
    test::AddStockRow(db(), u"甲库"_s, u"0010001"_s, 5, 10, 2);
    ASSERT_TRUE(db().insert(u"业务流水"_s, {{u"物品编号"_s, u"0010001"_s}, {u"物品名称"_s, u"旧名"_s}}));
    const QStringList before = test::DumpDatabase(db());
    int writes = 0;
    // Lets each write through until one names 业务流水 and fails that one, which stands for an error
    // in the middle of the change.
    db().setWriteHook([&](const QString& sql) {
        return ++writes >= 1 && sql.contains(u"业务流水"_s) ? Status::failure(u"写入失败"_s) : Status::success();
    });
    EXPECT_FALSE(UpdateItem(db(), u"0010001"_s, {{u"物品名称"_s, u"新名"_s}}, kWho));
    // Removed before the comparison, so that the hook cannot fail any later statement of the test.
    db().setWriteHook({});
    // Equal dumps mean that the item, its stock rows, the journal and the log share one
    // transaction and are rolled back together.
    EXPECT_EQ(test::DumpDatabase(db()), before);
}

TEST_P(MasterData, DeletingAnItemTakesItsStockRowsInEveryWarehouse)
{
    test::AddItem(db(), {u"0010001"_s, u"螺栓"_s});
    test::AddStockRow(db(), u"甲库"_s, u"0010001"_s, 5, 10, 2);
    // A negative quantity must not keep the row from being deleted.
    test::AddStockRow(db(), u"乙库"_s, u"0010001"_s, -3, -6, 2);
    test::AddStockRow(db(), u"乙库"_s, u"0010002"_s, 1, 1, 1);
    ASSERT_TRUE(db().insert(u"业务流水"_s, {{u"物品编号"_s, u"0010001"_s}}));
    ASSERT_TRUE(DeleteItem(db(), u"0010001"_s, u"螺栓"_s, kWho));
    EXPECT_EQ(test::CountRows(db(), u"物品资料表"_s), 0);
    // Only the row of 0010002 is left, although it lies in a warehouse where the deleted item had
    // stock.
    EXPECT_EQ(test::CountRows(db(), u"物品库存表"_s), 1);
    EXPECT_EQ(test::CountRows(db(), u"业务流水"_s), 1) << "the journal stays";
    EXPECT_EQ(logRows(db(), u"删除物品资料和库存:0010001 螺栓"_s), 1);
}

TEST_P(MasterData, WarehousesAndBins)
{
    EXPECT_EQ(*NextWarehouseCode(db()), u"01"_s);
    ASSERT_TRUE(AddWarehouse(db(), {u"09"_s, u"原料库"_s, u"原料"_s, u"一号路"_s, u"原材料"_s, u"王"_s}, kWho));
    // Warehouse codes have two digits: 09 carries over to 10, and 99 is the last.
    EXPECT_EQ(*NextWarehouseCode(db()), u"10"_s);
    EXPECT_EQ(logRows(db(), u"新增仓库信息!09"_s), 1);
    EXPECT_TRUE(*WarehouseNameExists(db(), u"原料库"_s));
    // Names are compared whole: 原料 is only the beginning of 原料库 and does not count as existing.
    EXPECT_FALSE(*WarehouseNameExists(db(), u"原料"_s));

    // Passes a new name together with the new address; the name has to be ignored while the
    // address is stored.
    ASSERT_TRUE(UpdateWarehouse(db(), {u"09"_s, u"改不了"_s, u"原"_s, u"二号路"_s, u"原材料"_s, u"李"_s}));
    Query w(db(), u"SELECT 仓库名称, 仓库地址, 仓管员 FROM 仓库信息表"_s);
    ASSERT_TRUE(w.exec() && w.next());
    EXPECT_EQ(w.text(u"仓库名称"_s), u"原料库"_s) << "the name of a warehouse stays";
    EXPECT_EQ(w.text(u"仓库地址"_s), u"二号路"_s);

    // A null id inserts a bin, and the database assigns its number. Passing that number back, as
    // the next save does, changes the same row.
    ASSERT_TRUE(SaveBin(db(), {QVariant(), u"09"_s, u"原料库"_s, u"A-01"_s, u"东墙"_s}));
    auto id = db().scalar(u"SELECT 仓位编号 FROM 仓位信息表"_s);
    ASSERT_TRUE(SaveBin(db(), {*id, u"09"_s, u"原料库"_s, u"A-02"_s, u"西墙"_s}));
    EXPECT_EQ(db().scalar(u"SELECT 仓位名称 FROM 仓位信息表"_s)->toString(), u"A-02"_s);

    ASSERT_TRUE(DeleteWarehouse(db(), u"09"_s, kWho));
    EXPECT_EQ(logRows(db(), u"删除仓库信息,仓库编号是:09"_s), 1);
    // Deleting a warehouse leaves its bins behind, so they have to be deleted one by one with
    // DeleteBin.
    EXPECT_EQ(test::CountRows(db(), u"仓位信息表"_s), 1) << "its bins stay";
    ASSERT_TRUE(DeleteBin(db(), *id));
    EXPECT_EQ(test::CountRows(db(), u"仓位信息表"_s), 0);

    ASSERT_TRUE(AddWarehouse(db(), {u"99"_s, u"末库"_s, {}, {}, {}, {}}, kWho));
    EXPECT_FALSE(NextWarehouseCode(db())) << "no warehouse beyond 99";
}

// Departments and suppliers are numbered each kind apart.
TEST_P(MasterData, UnitsAreNumberedPerKind)
{
    EXPECT_EQ(*NextUnitCode(db(), kSupplierKind), u"001"_s);
    // The codes 001 to 012 are padded by arg to three digits, in line with what NextUnitCode
    // returns.
    for (int i = 1; i <= 12; ++i)
        ASSERT_TRUE(AddUnit(db(), {kSupplierKind, u"%1"_s.arg(i, 3, 10, QChar(u'0')), u"供应商%1"_s.arg(i)}, kWho));
    EXPECT_EQ(*NextUnitCode(db(), kSupplierKind), u"013"_s);
    EXPECT_EQ(*NextUnitCode(db(), kDepartmentKind), u"001"_s) << "suppliers do not count for departments";
    // Code 001 is already taken by a supplier, so a code has to be unique only within its kind.
    ASSERT_TRUE(AddUnit(db(), {kDepartmentKind, u"001"_s, u"一车间"_s}, kWho));
    EXPECT_EQ(logRows(db(), u"新增部门信息!001"_s), 1);
    // The log wording differs by kind, so both sentences are checked.
    EXPECT_EQ(logRows(db(), u"新增加供应商,编号是:012"_s), 1);
    EXPECT_FALSE(AddUnit(db(), {kDepartmentKind, u"001"_s, u"二车间"_s}, kWho)) << "a code is not given twice";

    ASSERT_TRUE(UpdateUnit(db(), {kDepartmentKind, u"001"_s, u"一车间(新)"_s, u"一车"_s}));
    EXPECT_EQ(db().scalar(u"SELECT 单位名称 FROM 部门信息 WHERE 类别 = ?"_s, {kDepartmentKind})->toString(),
              u"一车间(新)"_s);
    ASSERT_TRUE(DeleteUnit(db(), kSupplierKind, u"003"_s, u"供应商3"_s, kWho));
    EXPECT_EQ(logRows(db(), u"删除供销商信息,供销商名称是:供应商3"_s), 1);
    ASSERT_TRUE(DeleteUnit(db(), kDepartmentKind, u"001"_s, u"一车间(新)"_s, kWho));
    EXPECT_EQ(logRows(db(), u"删除部门信息,部门名称是:一车间(新)"_s), 1);
    // 12 suppliers and one department, less one of each: 11.
    EXPECT_EQ(test::CountRows(db(), u"部门信息"_s), 11);

    // A row without a name, put in directly. The cleanup must remove this one and none of the 11
    // named units.
    ASSERT_TRUE(db().insert(u"部门信息"_s, {{u"单位编号"_s, u"050"_s}, {u"类别"_s, kSupplierKind}}));
    ASSERT_TRUE(DeleteUnnamedUnits(db()));
    EXPECT_EQ(test::CountRows(db(), u"部门信息"_s), 11);
}

// A category whose counter fell behind its items (items imported, the
// counter set back) still adds an item, under a number none of them has.
TEST_P(MasterData, ACounterBehindItsItemsStillAddsAnItem)
{
    ASSERT_TRUE(AddCategory(db(), u"003"_s, u"五金"_s, u"主仓库"_s, kWho));
    ASSERT_TRUE(db().exec(u"UPDATE 物品类别 SET 最后编号 = '0005' WHERE 物品分类编号 = '003'"_s));
    // The counter says 0005 but 0030009 exists, so counting on from the counter would run into it
    // at 0030009. 0040050 belongs to category 004, and 003999 has only three digits after the
    // category code.
    for (const QString& code : {u"0030001"_s, u"0030009"_s, u"0040050"_s, u"003999"_s})
        test::AddItem(db(), {code, u"已有"_s + code});
    auto next = NextItemNumber(db(), u"003"_s);
    ASSERT_TRUE(next) << next.message().toStdString();
    EXPECT_EQ(next->number, u"0030010"_s) << "other categories and shorter numbers do not count";
    ASSERT_TRUE(AddItem(db(), u"003"_s, *next, {{u"物品名称"_s, u"新螺栓"_s}, {u"物品单位"_s, u"个"_s}}, kWho));
    // The counter catches up with the number really used, 0010, and does not merely step from 0005
    // to 0006.
    EXPECT_EQ(db().scalar(u"SELECT 最后编号 FROM 物品类别 WHERE 物品分类编号 = '003'"_s)->toString(), u"0010"_s);

    // With the counter ahead again, the counter leads.
    ASSERT_TRUE(db().exec(u"UPDATE 物品类别 SET 最后编号 = '0041' WHERE 物品分类编号 = '003'"_s));
    // The larger of counter and highest item leads: 0041 against 0010 gives 0042.
    EXPECT_EQ(NextItemNumber(db(), u"003"_s)->number, u"0030042"_s);
}

// Two warehouses, categories, suppliers or departments of one name could
// not be told apart where notes and items name them: a second is refused,
// names compared without surrounding blanks, and nothing is written.
TEST_P(MasterData, ASecondRowOfTheSameNameIsRefused)
{
    ASSERT_TRUE(AddWarehouse(db(), {u"01"_s, u"原料库"_s, {}, {}, {}, {}}, kWho));
    ASSERT_TRUE(AddCategory(db(), u"001"_s, u"五金"_s, u"原料库"_s, kWho));
    ASSERT_TRUE(AddUnit(db(), {kSupplierKind, u"001"_s, u"华丰公司"_s}, kWho));
    ASSERT_TRUE(AddUnit(db(), {kDepartmentKind, u"001"_s, u"一车间"_s}, kWho));
    // Taken once, before any of the attempts, so each case is held against the same state.
    const QStringList before = test::DumpDatabase(db());

    const struct {
        const char* name;
        // Kept as a function so that the call happens inside the loop, where its result and the
        // dump can be checked case by case. Each case uses a free code, which leaves the name as
        // the only ground for refusal.
        std::function<Status()> add;
        QString message;
    } cases[] = {
        {"warehouse", [&] { return AddWarehouse(db(), {u"02"_s, u" 原料库 "_s, {}, {}, {}, {}}, kWho); },
         u"仓库名称已经存在,请重新输入!"_s},
        {"category", [&] { return AddCategory(db(), u"002"_s, u"五金 "_s, u"原料库"_s, kWho); },
         u"类别名称已经存在,请重新输入!"_s},
        {"supplier", [&] { return AddUnit(db(), {kSupplierKind, u"002"_s, u"  华丰公司"_s}, kWho); },
         u"单位名称已经存在,请重新输入!"_s},
        {"department", [&] { return AddUnit(db(), {kDepartmentKind, u"002"_s, u"一车间"_s}, kWho); },
         u"部门名称已经存在,请重新输入!"_s},
    };
    for (const auto& c : cases) {
        Status refused = c.add();
        EXPECT_FALSE(refused) << c.name;
        EXPECT_EQ(refused.message, c.message) << c.name;
        EXPECT_EQ(test::DumpDatabase(db()), before) << c.name;
    }
    // A stored name with blanks around it is the same name too.
    ASSERT_TRUE(db().exec(u"UPDATE 仓库信息表 SET 仓库名称 = ' 原料库 '"_s));
    // The blanks are now on the stored side, so trimming only the new name would not be enough to
    // find the match.
    EXPECT_EQ(AddWarehouse(db(), {u"02"_s, u"原料库"_s, {}, {}, {}, {}}, kWho).message,
              u"仓库名称已经存在,请重新输入!"_s);
    // Other names, and the same name in the other kind of unit, are fine.
    EXPECT_TRUE(AddWarehouse(db(), {u"02"_s, u"成品库"_s, {}, {}, {}, {}}, kWho));
    EXPECT_TRUE(AddCategory(db(), u"002"_s, u"电料"_s, u"成品库"_s, kWho));
    // 华丰公司 is already a supplier; names, like codes, are compared within one kind.
    EXPECT_TRUE(AddUnit(db(), {kDepartmentKind, u"002"_s, u"华丰公司"_s}, kWho));
}

// Renaming a unit to the name of another of its kind is refused; keeping
// its own name while changing the rest is not.
TEST_P(MasterData, RenamingAUnitToAnothersNameIsRefused)
{
    // Both kinds get the same two names, so a comparison across kinds would already fail here.
    for (const QString& kind : {kSupplierKind, kDepartmentKind}) {
        ASSERT_TRUE(AddUnit(db(), {kind, u"001"_s, u"甲"_s}, kWho));
        ASSERT_TRUE(AddUnit(db(), {kind, u"002"_s, u"乙"_s}, kWho));
    }
    const QStringList before = test::DumpDatabase(db());
    // The trailing blank must not get the name past the check.
    Status supplier = UpdateUnit(db(), {kSupplierKind, u"002"_s, u"甲 "_s, u"简称"_s});
    EXPECT_EQ(supplier.message, u"单位名称已经存在,请重新输入!"_s);
    Status department = UpdateUnit(db(), {kDepartmentKind, u"001"_s, u"乙"_s});
    EXPECT_EQ(department.message, u"部门名称已经存在,请重新输入!"_s);
    EXPECT_EQ(test::DumpDatabase(db()), before);

    // Unit 002 keeps its name 乙, so the check has to leave out the row being changed or no unit
    // could be saved without renaming it.
    ASSERT_TRUE(UpdateUnit(db(), {kSupplierKind, u"002"_s, u"乙"_s, u"乙简称"_s}));
    EXPECT_EQ(db().scalar(u"SELECT 简称 FROM 部门信息 WHERE 类别 = ? AND 单位编号 = '002'"_s, {kSupplierKind})->toString(),
              u"乙简称"_s);
    // A name no other supplier has is accepted, so renaming as such is allowed.
    ASSERT_TRUE(UpdateUnit(db(), {kSupplierKind, u"002"_s, u"丙"_s}));
}

// Parameterised tests run only once their suite is instantiated, so without this line every TEST_P
// above would be compiled but not run on any engine.
KESTROVA_ON_EVERY_ENGINE(MasterData);

}  // namespace
}  // namespace kestrova
