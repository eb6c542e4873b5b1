/*
 * Runs the master list queries against a database and compares one column of the result, row by
 * row, with the list expected. A ListQuery carries its SQL and its bound values; `listed` executes
 * the pair and returns strings, so a missing row, an extra row and a wrong order all fail the same
 * comparison. The rows are inserted out of sorted order, which tells a sorted list from one that
 * echoes insertion order.
 */
#include "master/MasterLists.h"
#include "support/EngineTest.h"

#include "store/Database.h"

#include <gtest/gtest.h>
#include <utility>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

class MasterLists : public test::EngineTest {
protected:
    // One column of the list's rows, in the list's order.
    QStringList listed(const ListQuery& list, const QString& column)
    {
        QStringList out;
        Query q(db(), list.sql);
        // A failed query comes back as a one-element list holding the error text. The comparison
        // in the test then fails and prints the reason, where an empty list could pass for a query
        // that found nothing.
        if (Status s = q.exec(list.values); !s)
            return {u"<failed: "_s + s.message + u">"_s};
        while (q.next())
            out << q.text(column);
        return out;
    }

    void addUnit(const QString& code, const QString& name, const QString& kind)
    {
        ASSERT_TRUE(db().insert(u"部门信息"_s, {{u"单位编号"_s, code}, {u"单位名称"_s, name}, {u"类别"_s, kind}}));
    }
};

// What the user types into the unit search is matched as text, anywhere in
// the name, whatever the kind of unit.
TEST_P(MasterLists, TheUnitSearchFindsTheTypedTextInTheName)
{
    // The codes go in as 004, 001, 003, 002, 005, while the empty search expects the names from
    // 001 to 005, so the result has to be sorted by code.
    addUnit(u"004"_s, u"A_c 工厂"_s, u"供应商"_s);
    addUnit(u"001"_s, u"生产部"_s, u"部门"_s);
    addUnit(u"003"_s, u"Abc 100% 公司"_s, u"供应商"_s);
    addUnit(u"002"_s, u"仓储部"_s, u"部门"_s);
    addUnit(u"005"_s, u"O'Neil 五金"_s, u"供应商"_s);
    // Taken as LIKE wildcards, % and _ would each match all five names; as plain text each is
    // found in one. The quote would end the string early in SQL that pasted the typed text between
    // quotes.
    const struct {
        QString typed;
        QStringList expected;
    } cases[] = {
        {u""_s, {u"生产部"_s, u"仓储部"_s, u"Abc 100% 公司"_s, u"A_c 工厂"_s, u"O'Neil 五金"_s}},
        {u"部"_s, {u"生产部"_s, u"仓储部"_s}},
        {u"100%"_s, {u"Abc 100% 公司"_s}},
        {u"%"_s, {u"Abc 100% 公司"_s}},
        {u"_"_s, {u"A_c 工厂"_s}},
        {u"ABC"_s, {u"Abc 100% 公司"_s}},  // ASCII letters match in any case
        {u"'"_s, {u"O'Neil 五金"_s}},
        {u"没有"_s, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(listed(UnitSearchQuery(db().dialect(), c.typed), u"单位名称"_s), c.expected)
            << "typed " << c.typed.toStdString();
}

TEST_P(MasterLists, ListsOfOneKindCategoryOrWarehouseHoldItsRowsOnly)
{
    addUnit(u"002"_s, u"仓储部"_s, u"部门"_s);
    addUnit(u"001"_s, u"五金商店"_s, u"供应商"_s);
    // Code 001 now belongs to two units of different kinds, so the kind has to be what separates
    // them.
    addUnit(u"001"_s, u"生产部"_s, u"部门"_s);
    EXPECT_EQ(listed(UnitsOfKindQuery(u"部门"_s), u"单位名称"_s), (QStringList{u"生产部"_s, u"仓储部"_s}));
    EXPECT_EQ(listed(UnitsOfKindQuery(u"客户"_s), u"单位名称"_s), QStringList());

    for (const auto& [number, category] : {std::pair{u"0020001"_s, u"电料"_s}, std::pair{u"0010002"_s, u"五金"_s},
                                           std::pair{u"0010001"_s, u"五金"_s}})
        ASSERT_TRUE(db().insert(u"物品资料表"_s, {{u"物品编号"_s, number}, {u"物品类别"_s, category}}));
    EXPECT_EQ(listed(ItemsOfCategoryQuery(u"五金"_s), u"物品编号"_s), (QStringList{u"0010001"_s, u"0010002"_s}));
    EXPECT_EQ(listed(ItemsOfCategoryQuery(u"五"_s), u"物品编号"_s), QStringList()) << "the whole name only";

    for (const auto& [warehouse, bin] : {std::pair{u"01"_s, u"A架"_s}, std::pair{u"02"_s, u"B架"_s},
                                         std::pair{u"01"_s, u"C架"_s}, std::pair{u"01"_s, u"B架"_s}})
        ASSERT_TRUE(db().insert(u"仓位信息表"_s, {{u"仓库编号"_s, warehouse}, {u"仓位名称"_s, bin}}));
    // Sorted by name the bins would read A架, B架, C架. C架 was inserted before B架 and has to stay
    // there.
    EXPECT_EQ(listed(BinsOfWarehouseQuery(u"01"_s), u"仓位名称"_s), (QStringList{u"A架"_s, u"C架"_s, u"B架"_s}))
        << "in the order the bins were made";
    EXPECT_EQ(listed(BinsOfWarehouseQuery(u"03"_s), u"仓位名称"_s), QStringList());
}

TEST_P(MasterLists, TheWholeListsComeInCodeOrder)
{
    for (const auto& [code, name] : {std::pair{u"02"_s, u"成品仓"_s}, std::pair{u"01"_s, u"原料仓"_s}})
        ASSERT_TRUE(db().insert(u"仓库信息表"_s, {{u"仓库编号"_s, code}, {u"仓库名称"_s, name}}));
    // The SQL in the failure text tells which of the three queries went wrong.
    for (const ListQuery& list : {WarehousesQuery(), WarehouseListQuery(), WarehouseNamesQuery()})
        EXPECT_EQ(listed(list, u"仓库名称"_s), (QStringList{u"原料仓"_s, u"成品仓"_s})) << list.sql.toStdString();

    for (const auto& [code, name] : {std::pair{u"002"_s, u"电料"_s}, std::pair{u"001"_s, u"五金"_s}})
        ASSERT_TRUE(db().insert(u"物品类别"_s, {{u"物品分类编号"_s, code}, {u"物品类别"_s, name}}));
    EXPECT_EQ(listed(CategoriesQuery(), u"物品类别"_s), (QStringList{u"五金"_s, u"电料"_s}));

    for (const QString& summary : {u"b 领料"_s, u"a 采购"_s})
        ASSERT_TRUE(db().insert(u"帐务摘要"_s, {{u"帐务摘要"_s, summary}}));
    EXPECT_EQ(listed(AccountSummariesQuery(), u"帐务摘要"_s), (QStringList{u"a 采购"_s, u"b 领料"_s}));
}

KESTROVA_ON_EVERY_ENGINE(MasterLists);

}  // namespace
}  // namespace kestrova
