// The stock-take statement on both engines (category and warehouse
// together, the order, text taken literally) and the count sheet laid out
// as data: titles, a row's book quantity, the empty count columns, the
// page footer and the column header on a following page.

#include "period_reports/StockTake.h"
#include "store/Database.h"
#include "lists/QueryModel.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

// Runs the stock-take statement against seeded rows and compares them as joined text, then lays
// out the count sheet and looks its items up by their printed text. Each test seeds its own rows
// through add before it queries or lays out, as both read from the same database. Expected
// positions are millimetres on the page, written as the 10 mm margin plus the offset inside the
// printable area, so a changed margin and a changed offset can be told apart.
class StockTake : public test::EngineTest {
protected:
    void add(const QString& warehouse, const QString& item, const QString& category, double quantity = 1,
             const QString& name = u"螺栓"_s)
    {
        // ASSERT_TRUE works only in a function returning void, which is why add returns nothing
        // and reports a failed insert itself.
        ASSERT_TRUE(db().insert(u"物品库存表"_s, {{u"仓库"_s, warehouse},
                                                 {u"物品编号"_s, item},
                                                 {u"物品类别"_s, category},
                                                 {u"物品名称"_s, name},
                                                 {u"物品型号"_s, u"M8"_s},
                                                 {u"物品单位"_s, u"个"_s},
                                                 {u"物品数量"_s, quantity},
                                                 {u"平均成本"_s, 2.5}}));
    }
    // "仓库/物品编号/物品类别" of each row, in the list's order.
    QStringList rows(const StockTakeCriteria& criteria)
    {
        QueryModel model({u"仓库"_s, u"物品编号"_s, u"物品类别"_s});
        const Status s = model.open(db(), StockTakeQuery(db().dialect(), criteria), kStockTakeOrder);
        // EXPECT_TRUE and not ASSERT_TRUE, since the function returns a value; the message tells a
        // failed statement from an empty list.
        EXPECT_TRUE(s) << s.message.toStdString();
        QStringList out;
        for (int r = 0; r < model.rowCount(); ++r)
            out << model.text(r, u"仓库"_s) + u'/' + model.text(r, u"物品编号"_s) + u'/' + model.text(r, u"物品类别"_s);
        return out;
    }
    static QStringList texts(const ReportPage& page)
    {
        QStringList out;
        for (const PageItem& item : page.items)
            if (item.kind == ItemKind::Text)
                out << item.text;
        return out;
    }
    // Returns the first text item that matches exactly, or null. The pointer reaches into the
    // page, so it holds only while the sheet lives, and callers check it before use.
    static const PageItem* find(const ReportPage& page, const QString& text)
    {
        for (const PageItem& item : page.items)
            if (item.kind == ItemKind::Text && item.text == text)
                return &item;
        return nullptr;
    }
    // A fixed moment, so the printed stamp can be compared as exact text.
    const QDateTime printed{QDate(2011, 5, 3), QTime(14, 30, 5)};
};

TEST_P(StockTake, CategoryAndWarehouseTogetherInWarehouseItemCategoryOrder)
{
    add(u"原料库"_s, u"0010002"_s, u"五金"_s);
    add(u"成品库"_s, u"0010001"_s, u"五金"_s);
    add(u"原料库"_s, u"0010001"_s, u"五金"_s);
    add(u"原料库"_s, u"0020001"_s, u"电料"_s);
    add(u"原料库"_s, u"0010001"_s, u"电料"_s);  // same warehouse and item, another category
    add(u"原料库"_s, u"0010001"_s, u"五金"_s);  // same again: the stock row's number decides
    add(u"成品库"_s, u"0030001"_s, u"O'Brien"_s);

    // Rows are added out of order on purpose: the 成品库 row added second comes sixth. The expected
    // order is that of the code points, 原 (U+539F) before 成 (U+6210) and 五 (U+4E94) before 电
    // (U+7535), and both engines have to agree on it.
    const QStringList all{u"原料库/0010001/五金"_s, u"原料库/0010001/五金"_s, u"原料库/0010001/电料"_s,
                          u"原料库/0010002/五金"_s, u"原料库/0020001/电料"_s, u"成品库/0010001/五金"_s,
                          u"成品库/0030001/O'Brien"_s};
    // An empty criterion sets no condition, and blanks around a text are dropped, so three spaces
    // count as empty and " 电料 " finds 电料. What remains must equal the whole field.
    const struct {
        QString category, warehouse;
        QStringList found;
    } cases[] = {
        {{}, {}, all},
        {u"五金"_s, {}, {u"原料库/0010001/五金"_s, u"原料库/0010001/五金"_s, u"原料库/0010002/五金"_s, u"成品库/0010001/五金"_s}},
        {{}, u"成品库"_s, {u"成品库/0010001/五金"_s, u"成品库/0030001/O'Brien"_s}},
        {u"五金"_s, u"原料库"_s, {u"原料库/0010001/五金"_s, u"原料库/0010001/五金"_s, u"原料库/0010002/五金"_s}},
        {u" 电料 "_s, u" 原料库"_s, {u"原料库/0010001/电料"_s, u"原料库/0020001/电料"_s}},
        {u"电料"_s, u"成品库"_s, {}},
        {u"五"_s, {}, {}},  // exact, not a part
        {u"O'Brien"_s, {}, {u"成品库/0030001/O'Brien"_s}},
        {u"五金' OR '1'='1"_s, {}, {}},
        {u"   "_s, u"   "_s, all},
    };
    // The criteria take the category first and the warehouse second, the reverse of how a listed
    // row is written.
    for (const auto& c : cases)
        EXPECT_EQ(rows({c.category, c.warehouse}), c.found)
            << c.category.toStdString() << " | " << c.warehouse.toStdString();
}

TEST_P(StockTake, SheetShowsTitlesBookQuantityBlankCountsAndFooterOnLandscapePages)
{
    add(u"原料库"_s, u"0010001"_s, u"五金"_s, 1234.5, u"六角螺栓"_s);
    // Padding to two digits keeps text order equal to number order, 0010009 before 0010010. Each
    // quantity equals the item's running number, so the last row is known by 40.000.
    for (int i = 2; i <= 40; ++i)
        add(u"原料库"_s, u"00100%1"_s.arg(i, 2, 10, QChar(u'0')), u"五金"_s, i);
    // A row outside the criteria, to show that the sheet follows the statement it is given.
    add(u"成品库"_s, u"0090001"_s, u"电料"_s, 7);

    auto sheet = LayOutStockTakeSheet(db(), StockTakeQuery(db().dialect(), {u"五金"_s, u"原料库"_s}), u"张三"_s, printed);
    ASSERT_TRUE(sheet) << sheet.message().toStdString();
    EXPECT_EQ(sheet->name, u"TPrintCheckLibNoteForm"_s);
    EXPECT_EQ(sheet->orientation, QPageLayout::Landscape);
    EXPECT_EQ(sheet->pageSize, QPageSize::A4);
    // 40 × 6.9 = 276 mm, more than the 210 mm height of a landscape A4 page. The assertion also
    // guards the access to pages[1].
    ASSERT_EQ(sheet->pages.size(), 2u) << "40 rows of 6.9 mm fill more than one landscape page";
    const ReportPage& first = sheet->pages[0];
    const ReportPage& second = sheet->pages[1];

    // Title band at the top margin (10 mm): the title and the moment of printing.
    const PageItem* title = find(first, u"盘点表"_s);
    ASSERT_NE(title, nullptr);
    // The left edge lies at 137.5 mm from the edge of the paper.
    EXPECT_DOUBLE_EQ(title->rect.left(), 10 + 127.5);
    EXPECT_EQ(title->face.family, u"华文中宋"_s);
    EXPECT_EQ(title->face.points, 20);
    const PageItem* stamp = find(first, u"2011-05-03 14:30:05"_s);
    ASSERT_NE(stamp, nullptr) << texts(first).join(u' ').toStdString();
    // The stamp is right-aligned, so its right edge is the fixed one: 269.6 mm on a page 297 mm
    // wide.
    EXPECT_NEAR(stamp->rect.right(), 10 + 259.6, 1e-9);
    EXPECT_NEAR(stamp->rect.top(), 10 + 10.6, 1e-9);
    EXPECT_TRUE(stamp->align & Qt::AlignRight);

    // Column header below the 15.6 mm title band.
    const struct {
        QString text;
        // Offset from the left margin: 27.5 expects the title at 37.5 mm on the page.
        double left;
    } titles[] = {{u"物品类别"_s, 3.7},  {u"物品编号"_s, 27.5}, {u"物品名称"_s, 66.1}, {u"物品规格"_s, 111.7},
                  {u"单位"_s, 137.8},    {u"仓库"_s, 163.0},    {u"帐面数量"_s, 188.4}, {u"实际数量"_s, 215.9},
                  {u"差额"_s, 242.4},    {u"备注"_s, 262.2}};
    for (const auto& t : titles) {
        const PageItem* item = find(first, t.text);
        ASSERT_NE(item, nullptr) << t.text.toStdString();
        EXPECT_NEAR(item->rect.left(), 10 + t.left, 1e-9) << t.text.toStdString();
        EXPECT_EQ(item->band, BandKind::ColumnHeader) << t.text.toStdString();
        EXPECT_EQ(item->face, (ReportFont{u"宋体"_s, 11})) << t.text.toStdString();
        EXPECT_GE(item->rect.top(), 10 + 15.6) << t.text.toStdString();
    }
    // Counts the vertical lines, those whose two ends share one x. Ten columns with a line on each
    // outer side need eleven.
    int headerRules = 0;
    for (const PageItem& item : first.items)
        if (item.kind == ItemKind::Line && item.band == BandKind::ColumnHeader && item.line.x1() == item.line.x2())
            ++headerRules;
    EXPECT_EQ(headerRules, 11);

    // The first detail row: 1,234.500 right-aligned ending at 208.3, the
    // count columns (实际数量, 差额, 备注 from 209.6 on) left empty.
    const PageItem* quantity = find(first, u"1,234.500"_s);
    ASSERT_NE(quantity, nullptr) << texts(first).join(u' ').toStdString();
    EXPECT_EQ(quantity->band, BandKind::Detail);
    // Detail rows count from 0, and item 0010001 sorts first.
    EXPECT_EQ(quantity->row, 0);
    EXPECT_NEAR(quantity->rect.right(), 10 + 208.3, 1e-9);
    EXPECT_TRUE(quantity->align & Qt::AlignRight);
    EXPECT_EQ(quantity->face, (ReportFont{u"宋体"_s, 9}));
    const PageItem* name = find(first, u"六角螺栓"_s);
    ASSERT_NE(name, nullptr);
    EXPECT_NEAR(name->rect.left(), 10 + 48.4, 1e-9);
    EXPECT_NEAR(name->rect.top(), quantity->rect.top(), 1e-9) << "one row";
    EXPECT_TRUE(find(first, u"2.000"_s)) << "the second row's book quantity";
    EXPECT_FALSE(texts(first).contains(u"0090001"_s)) << "only the rows of category and warehouse";
    // Checks each detail text on both pages, not just the first row: anything starting at 219.6 mm
    // or further right would fill a column meant for handwriting.
    for (const ReportPage& page : sheet->pages) {
        for (const PageItem& item : page.items) {
            if (item.band == BandKind::Detail && item.kind == ItemKind::Text) {
                EXPECT_LT(item.rect.left(), 10 + 209.6) << "a count column holds " << item.text.toStdString();
            }
        }
    }

    // The page footer of every page.
    for (std::size_t p = 0; p < sheet->pages.size(); ++p) {
        const ReportPage& page = sheet->pages[p];
        const PageItem* maker = find(page, u"制表人："_s);
        ASSERT_NE(maker, nullptr);
        EXPECT_NEAR(maker->rect.left(), 10 + 3.7, 1e-9);
        const PageItem* who = find(page, u"张三"_s);
        ASSERT_NE(who, nullptr);
        EXPECT_NEAR(who->rect.left(), 10 + 21.2, 1e-9);
        // p counts from 0 while the printed page number starts at 1.
        const PageItem* number = find(page, u"【第%1页】"_s.arg(p + 1));
        ASSERT_NE(number, nullptr) << texts(page).join(u' ').toStdString();
        EXPECT_NEAR(number->rect.left(), 10 + 112.4, 1e-9);
        EXPECT_TRUE(number->align & Qt::AlignHCenter);
        EXPECT_EQ(number->face, (ReportFont{u"Arial"_s, 11}));
        EXPECT_EQ(number->band, BandKind::PageFooter);
    }

    // The second page starts with the column header again, without the title.
    EXPECT_FALSE(texts(second).contains(u"盘点表"_s));
    const PageItem* again = find(second, u"帐面数量"_s);
    ASSERT_NE(again, nullptr);
    EXPECT_NEAR(again->rect.left(), 10 + 188.4, 1e-9);
    // Without the title band the header moves up: its texts start above 17.1 mm here, but at 25.6
    // mm or lower on the first page.
    EXPECT_LT(again->rect.top(), 10 + 7.1) << "at the top of the page";
    EXPECT_TRUE(texts(second).contains(u"40.000"_s)) << "the last row";
}

TEST_P(StockTake, NoRowsNoPage)
{
    // The only row is in 原料库 while the statement asks for 成品库. An empty result is still a success,
    // with no pages, so it stays distinct from a failed layout.
    add(u"原料库"_s, u"0010001"_s, u"五金"_s);
    auto sheet = LayOutStockTakeSheet(db(), StockTakeQuery(db().dialect(), {u"五金"_s, u"成品库"_s}), u"张三"_s, printed);
    ASSERT_TRUE(sheet) << sheet.message().toStdString();
    EXPECT_TRUE(sheet->pages.empty());
}

KESTROVA_ON_EVERY_ENGINE(StockTake);

}  // namespace
}  // namespace kestrova
