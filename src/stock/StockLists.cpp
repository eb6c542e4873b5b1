/*
 * Composes SELECT statements as text together with the values to bind; nothing here runs them.
 * Typed values travel as parameters, so each list of values must follow the order of the question
 * marks in its text. Sorting and LIKE terms come from the Dialect where one is passed in, and
 * ContainsPattern turns a typed fragment into the bound pattern. The searches over notes take
 * their table and column names from NoteTypeOf.
 */
#include "stock/StockLists.h"

#include "lists/Criteria.h"
#include "store/Dialect.h"
#include "values/StoredDate.h"
#include "values/TextMatch.h"

using namespace Qt::StringLiterals;

namespace kestrova {

ListQuery StockCategoriesQuery(const Dialect& dialect, const QString& warehouse)
{
    return {u"SELECT 物品类别 FROM 物品库存表 WHERE 仓库 = ? GROUP BY 物品类别 ORDER BY "_s + dialect.orderBy(u"物品类别"_s),
            {warehouse}};
}

ListQuery StockOfCategoryQuery(const QString& warehouse, const QString& category)
{
    // The values follow the question marks, category before warehouse, which is the reverse of the
    // parameter order.
    return {u"SELECT * FROM 物品库存表 WHERE 物品类别 = ? AND 仓库 = ? ORDER BY 物品编号, 自动编号"_s, {category, warehouse}};
}

ListQuery StockSearchQuery(const Dialect& dialect, const QString& warehouse, const QString& nameContains)
{
    return {u"SELECT * FROM 物品库存表 WHERE 仓库 = ? AND "_s + dialect.likeTerm(u"物品名称"_s) +
                u" ORDER BY 物品编号, 自动编号"_s,
            {warehouse, ContainsPattern(nameContains)}};
}

ListQuery StockItemSearch(const Dialect& dialect, const QString& name, const QString& category, const QString& code,
                          const QString& warehouse)
{
    Criteria c(dialect);
    // Returns before the other criteria are added, so a warehouse, category or name given along
    // with a code has no effect.
    if (StockItemSearchByCode(code))
        return c.contains(u"代替品编号"_s, code).select(u"物品库存表"_s);
    // Trimming serves the blank test alone; the value itself goes on with its blanks.
    if (!warehouse.trimmed().isEmpty())
        c.equalsStored(u"物品库存表"_s, u"仓库"_s, warehouse);
    if (!category.trimmed().isEmpty())
        c.equalsStored(u"物品库存表"_s, u"物品类别"_s, category);
    if (!name.trimmed().isEmpty())
        c.contains(u"物品名称"_s, name);
    return c.select(u"物品库存表"_s);
}

// Not trimmed, unlike the other criteria: a code of one blank still counts as given.
bool StockItemSearchByCode(const QString& code) { return !code.isEmpty(); }

ListQuery DeliveryApproversQuery()
{
    // The comparison drops NULL too, since NULL <> '' is not true in SQL.
    return {u"SELECT 审核人 FROM 销售单主表 WHERE 审核人 <> '' GROUP BY 审核人 ORDER BY 审核人"_s, {}};
}

ListQuery AllStockQuery() { return {u"SELECT * FROM 物品库存表 ORDER BY 物品编号, 自动编号"_s, {}}; }

ListQuery StockOfCategoryAnywhereQuery(const QString& category)
{
    return {u"SELECT * FROM 物品库存表 WHERE 物品类别 = ? ORDER BY 物品编号, 自动编号"_s, {category}};
}

ListQuery StockNamedAnywhereQuery(const Dialect& dialect, const QString& nameContains)
{
    return {u"SELECT * FROM 物品库存表 WHERE "_s + dialect.likeTerm(u"物品名称"_s) + u" ORDER BY 物品编号, 自动编号"_s,
            {ContainsPattern(nameContains)}};
}

ListQuery NotesByItemQuery(const Dialect& dialect, NoteKind kind, const QStringList& headerColumns,
                           const QString& nameContains, const QDate& first, const QDate& last)
{
    const NoteType& t = NoteTypeOf(kind);
    QStringList select{u"h."_s + QuoteName(t.numberColumn), u"h."_s + QuoteName(t.dateColumn)};
    for (const QString& c : headerColumns)
        select << u"h."_s + QuoteName(c);
    for (const char* c : {"物品编号", "物品名称", "物品单价", "物品数量", "金额合计"})
        select << u"l."_s + QuoteName(QString::fromUtf8(c));
    // The fragment is looked for in the item master (a few thousand names),
    // and the lines are read by the items found, not all searched for it;
    // a line still shows only when its own name holds the fragment.
    // Wrapped, so that an order names the result's own columns.
    const QString pattern = ContainsPattern(nameContains);
    // The values fill the marks in reading order: item master name, the line's own name, first
    // day, last day. A line whose 物品编号 is missing from 物品资料表 does not show, even if its own name
    // matches.
    return {u"SELECT * FROM (SELECT DISTINCT "_s + select.join(u", "_s) + u" FROM "_s + QuoteName(t.lineTable) + u" l JOIN "_s +
                QuoteName(t.headerTable) + u" h ON h."_s + QuoteName(t.numberColumn) + u" = l."_s +
                QuoteName(t.numberColumn) + u" WHERE l.物品编号 IN (SELECT m.物品编号 FROM 物品资料表 m WHERE "_s +
                dialect.likeTerm(u"m.物品名称"_s) + u") AND "_s + dialect.likeTerm(u"l.物品名称"_s) + u" AND h."_s +
                QuoteName(t.dateColumn) + u" >= ? AND h."_s + QuoteName(t.dateColumn) + u" <= ?) n"_s,
            {pattern, pattern, RangeStart(first), RangeEnd(last)}};
}

QString NotesByItemOrder(NoteKind kind)
{
    // No h. or l. prefix: these names belong to the wrapped result, where the two aliases are out
    // of reach.
    const NoteType& t = NoteTypeOf(kind);
    return QuoteName(t.numberColumn) + u", 物品编号, 物品单价, 物品数量, 金额合计"_s;
}

}  // namespace kestrova
