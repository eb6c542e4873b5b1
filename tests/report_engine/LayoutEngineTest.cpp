/*
 * Checks how rows are spread over pages, without painting anything. LayOutReport takes a layout
 * made of bands, the data and a print date, and returns a page model whose items have positions in
 * millimetres. smallReport and rows supply round sizes and numbered rows, so that page breaks,
 * positions and sums can be worked out by hand, and several tests change one setting on a copy of
 * that layout. Items are found by name through count and find, a label going by its own text.
 */
#include "report_engine/PageModel.h"
#include "values/StoredDate.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

// A4 with margins 10 / 10 / 10 / 5: the body ends at 297 − 5 − 10 (footer)
// = 282 mm. The first page has 40 − 10 = 30 mm of title and header above
// its rows, so 24 rows of 10 mm fit; later pages have the header only: 26.
ReportLayout smallReport()
{
    ReportLayout layout;
    layout.name = u"TSmallReport"_s;
    ReportBand title{BandKind::Title, 20};
    title << Label(u"标题"_s).at(0, 1).width(50);
    ReportBand header{BandKind::ColumnHeader, 10};
    // 190 mm is the full width between the side margins: 210 − 10 − 10.
    header << Label(u"名称"_s).at(0, 1).width(40) << Box(0, 0, 190, 10);
    ReportBand detail{BandKind::Detail, 10};
    // The name sits 3 mm below the top of its row; the expected positions further down add or take
    // off that 3.
    detail << Field(u"name"_s).at(5, 3).width(40) << NumberField(u"value"_s, u"0.00"_s).at(50, 3).width(30)
           << HLine(0, 190, 9);
    ReportBand summary{BandKind::Summary, 15};
    summary << Label(u"合计"_s).at(0, 1).width(20) << Sum(u"value"_s, u"0.00"_s).at(50, 1).width(30);
    ReportBand footer{BandKind::PageFooter, 10};
    // The footer's sum is renamed, because by default it would be called SUM(value) like the one
    // in the summary, and find returns only the first match on a page.
    footer << PageNumber().at(0, 2).width(60) << PrintDate().at(100, 2).width(40)
           << Sum(u"value"_s, u"0.00"_s).named(u"pageSum"_s).at(150, 2).width(40);
    layout.bands = {title, header, detail, summary, footer};
    return layout;
}

ReportData rows(int count)
{
    ReportData data;
    // Counting from 1 makes the value equal to the row's number, so the first n rows add up to n(n
    // + 1) / 2.
    for (int i = 1; i <= count; ++i)
        data.rows.append(QVariantMap{{u"name"_s, u"行%1"_s.arg(i)}, {u"value"_s, double(i)}});
    return data;
}

int count(const ReportPage& page, const QString& name)
{
    return int(std::count_if(page.items.begin(), page.items.end(), [&](const PageItem& i) { return i.name == name; }));
}

// The first match on the page, or null. The pointer leads into the page's own items, so the model
// has to outlive it.
const PageItem* find(const ReportPage& page, const QString& name)
{
    for (const PageItem& item : page.items)
        if (item.name == name)
            return &item;
    return nullptr;
}

// A row count and the rows expected on each page. A 0 at the end is a page that holds the summary
// but no rows; an empty list means no pages at all.
struct FlowCase {
    int rows;
    std::vector<int> rowsPerPage;  // the summary is on the last page
};

// GoogleTest finds this by argument-dependent lookup and names a failing case by it, for example
// "23 rows", instead of dumping its bytes.
void PrintTo(const FlowCase& c, std::ostream* os) { *os << c.rows << " rows"; }

class PageFlow : public ::testing::TestWithParam<FlowCase> {};

TEST_P(PageFlow, RowsFlowOnAndEveryBandLandsOnItsPages)
{
    const FlowCase& c = GetParam();
    const PageModel model = LayOutReport(smallReport(), rows(c.rows), QDate(2011, 5, 3));
    // A hard stop, as the loop uses the same index for the pages and for the expected counts.
    ASSERT_EQ(model.pages.size(), c.rowsPerPage.size());
    // Runs on across pages, so a row lost or repeated at a page break shows as a wrong number.
    int row = 0;
    for (std::size_t p = 0; p < model.pages.size(); ++p) {
        SCOPED_TRACE(p);
        const ReportPage& page = model.pages[p];
        const bool last = p + 1 == model.pages.size();
        EXPECT_EQ(count(page, u"name"_s), c.rowsPerPage[p]);
        EXPECT_EQ(count(page, u"标题"_s), p == 0 ? 1 : 0);
        EXPECT_EQ(count(page, u"名称"_s), 1);
        EXPECT_EQ(count(page, u"合计"_s), last ? 1 : 0);
        ASSERT_EQ(count(page, u"PageNumber"_s), 1);
        // Every page names the total, page 1 included, although the total is known only once all
        // rows are placed.
        EXPECT_EQ(find(page, u"PageNumber"_s)->text, u"第%1页 共%2页"_s.arg(p + 1).arg(model.pages.size()));
        // Rows in order, each below the one before, none in the footer.
        double previousTop = 0;
        for (const PageItem& item : page.items) {
            if (item.name != u"name"_s)
                continue;
            EXPECT_EQ(item.text, u"行%1"_s.arg(++row));
            EXPECT_GT(item.rect.top(), previousTop);
            previousTop = item.rect.top();
            // The item's top less 3 is the top of its row, and 10 more is the row's bottom. Row 24
            // on the first page has its top at 273, so it ends at 280, within 282.
            EXPECT_LE(item.rect.top() - 3 + 10, 282.0 + 1e-9);
        }
        // The footer stays at 282 mm even on a page that is nearly empty; it does not move up
        // behind the last row.
        EXPECT_DOUBLE_EQ(find(page, u"PrintDate"_s)->rect.top(), 282.0 + 2);
    }
    EXPECT_EQ(row, c.rows);
}

// The summary needs 15 mm. After 22 rows the first page is filled to 40 + 220 = 260, and the
// summary ends at 275, which fits. After 23 it would end at 285, past 282, so it moves to a page
// without rows. With 50 rows the second page is filled to 20 + 260 = 280, and the summary needs a
// third page.
INSTANTIATE_TEST_SUITE_P(Rows, PageFlow,
                         ::testing::Values(FlowCase{0, {}}, FlowCase{1, {1}}, FlowCase{22, {22}},
                                           FlowCase{23, {23, 0}}, FlowCase{24, {24, 0}}, FlowCase{25, {24, 1}},
                                           FlowCase{50, {24, 26, 0}}, FlowCase{51, {24, 26, 1}}));

TEST(PageLayout, ItemsArePlacedFromTheMarginsAndTheirBand)
{
    const PageModel model = LayOutReport(smallReport(), rows(30), QDate(2011, 5, 3));
    ASSERT_EQ(model.pages.size(), 2u);
    EXPECT_EQ(model.paper, QSizeF(210, 297));
    // Each position is margin plus band plus offset. 名称 on page 1 is at 10 + 20 + 1 = 31, and 行1
    // at 10 + 20 + 10 + 3 = 43. On page 2 there is no title, so 行25 is at 10 + 10 + 3 = 23.
    const struct {
        std::size_t page;
        QString text;
        QRectF rect;
    } cases[] = {
        {0, u"标题"_s, {10, 11, 50, TextHeight({})}},
        {0, u"名称"_s, {10, 31, 40, TextHeight({})}},
        {0, u"行1"_s, {15, 43, 40, TextHeight({})}},
        {0, u"行24"_s, {15, 43 + 23 * 10, 40, TextHeight({})}},
        {1, u"名称"_s, {10, 11, 40, TextHeight({})}},
        {1, u"行25"_s, {15, 23, 40, TextHeight({})}},
    };
    for (const auto& c : cases) {
        const ReportPage& page = model.pages[c.page];
        const auto it = std::find_if(page.items.begin(), page.items.end(),
                                     [&](const PageItem& i) { return i.text == c.text; });
        ASSERT_NE(it, page.items.end()) << c.text.toStdString();
        EXPECT_EQ(it->rect, c.rect) << c.text.toStdString();
    }
    // Rules move with their band; a width of 0 reaches the right margin.
    const PageItem* box = nullptr;
    for (const PageItem& item : model.pages[1].items)
        if (item.kind == ItemKind::Box)
            box = &item;
    ASSERT_TRUE(box);
    EXPECT_EQ(box->rect, QRectF(10, 10, 190, 10));
    const PageItem* rule = nullptr;
    // An item's row counts from 0, so 24 is 行25, the first row of page 2.
    for (const PageItem& item : model.pages[1].items)
        if (item.kind == ItemKind::Line && item.row == 24)
            rule = &item;
    ASSERT_TRUE(rule);
    // That row begins at 10 + 10 = 20 mm and the rule lies 9 mm into it, at 29; it runs from the
    // left margin at 10 to 10 + 190 = 200.
    EXPECT_EQ(rule->line, QLineF(10, 29, 200, 29));

    ReportLayout wide;
    ReportBand detail{BandKind::Detail, 5};
    detail << Field(u"name"_s).at(20, 0);
    wide.bands = {detail};
    const PageModel one = LayOutReport(wide, rows(1), QDate());
    // Offset 20 from the margin starts the field at 30, and the right margin is at 200, which
    // leaves 170. With no band before it, the row begins at the top margin.
    EXPECT_EQ(one.pages[0].items[0].rect, QRectF(30, 10, 170, TextHeight({})));
}

// The summary sums every row; the page footer sums the rows up to its page.
TEST(PageLayout, SumsCoverTheRowsLaidOutBeforeTheBand)
{
    ReportData data = rows(30);
    // Index 1 is the second row, whose value was 2. Both expected sums below are therefore 2 short
    // of the full ones: 300 − 2 = 298 and 465 − 2 = 463.
    data.rows[1][u"value"_s] = QVariant();  // no value: counts as nothing
    const PageModel model = LayOutReport(smallReport(), data, QDate(2011, 5, 3));
    ASSERT_EQ(model.pages.size(), 2u);
    const double firstPage = 24 * 25 / 2.0 - 2;
    const double all = 30 * 31 / 2.0 - 2;
    EXPECT_EQ(find(model.pages[0], u"pageSum"_s)->text, QString::number(firstPage, 'f', 2));
    // The last page's footer agrees with the summary, since by then every row has been laid out.
    EXPECT_EQ(find(model.pages[1], u"pageSum"_s)->text, QString::number(all, 'f', 2));
    EXPECT_EQ(find(model.pages[1], u"SUM(value)"_s)->text, QString::number(all, 'f', 2));
    // The row without a value shows nothing rather than 0.
    std::vector<QString> values;
    for (const PageItem& item : model.pages[0].items)
        if (item.name == u"value"_s)
            values.push_back(item.text);
    ASSERT_GE(values.size(), 2u);
    EXPECT_EQ(values[0], u"1.00"_s);
    EXPECT_EQ(values[1], u""_s);
}

TEST(PageLayout, FieldsShowTheirValuesAsDeclared)
{
    ReportLayout layout;
    ReportBand title{BandKind::Title, 30};
    // The fields read from the record "h" and not from the rows. A missing column and a missing
    // record are both tried; the latter's field is renamed so that find does not stop at the first
    // "text".
    title << Field(u"h"_s, u"text"_s) << DateField(u"h"_s, u"storedDate"_s) << DateField(u"h"_s, u"dateTime"_s)
          << DateField(u"h"_s, u"nothing"_s) << NumberField(u"h"_s, u"amount"_s, u"#,##0.00"_s)
          << Field(u"h"_s, u"missing"_s) << Field(u"noSuchRecord"_s, u"text"_s).named(u"other"_s) << PrintDate();
    // A detail band without items: one row flows through it, and the page exists for the title
    // alone to be checked.
    ReportBand detail{BandKind::Detail, 5};
    layout.bands = {title, detail};
    ReportData data = rows(1);
    // The two dates are held in different forms, a StoredDate and a QDateTime with a time of day,
    // and both must come out as a plain date. The amount ends in an exact half, .125, and is
    // rounded up to .13.
    data.records[u"h"_s] = QVariantMap{{u"text"_s, u"华东五金"_s},
                                       {u"storedDate"_s, StoredDate(QDate(2011, 4, 28))},
                                       {u"dateTime"_s, QDateTime(QDate(2011, 4, 29), QTime(13, 5))},
                                       {u"nothing"_s, QVariant()},
                                       {u"amount"_s, 1234567.125}};
    const PageModel model = LayOutReport(layout, data, QDate(2011, 5, 3));
    const std::pair<QString, QString> expected[] = {
        {u"text"_s, u"华东五金"_s},   {u"storedDate"_s, u"2011-04-28"_s},  {u"dateTime"_s, u"2011-04-29"_s},
        {u"nothing"_s, u""_s},        {u"amount"_s, u"1,234,567.13"_s},    {u"missing"_s, u""_s},
        {u"other"_s, u""_s},          {u"PrintDate"_s, u"2011-05-03"_s}};
    for (const auto& [name, text] : expected) {
        const PageItem* item = find(model.pages[0], name);
        ASSERT_TRUE(item) << name.toStdString();
        EXPECT_EQ(item->text, text) << name.toStdString();
    }
}

TEST(PageLayout, TheColumnHeaderCanStayOnTheFirstPage)
{
    ReportLayout layout = smallReport();
    layout.repeatColumnHeader = false;
    const PageModel model = LayOutReport(layout, rows(40), QDate());
    ASSERT_EQ(model.pages.size(), 2u);
    EXPECT_EQ(count(model.pages[0], u"名称"_s), 1);
    EXPECT_EQ(count(model.pages[1], u"名称"_s), 0);
    // The first page is unchanged with 24 rows, which leaves 40 − 24 = 16.
    EXPECT_EQ(count(model.pages[1], u"name"_s), 16);
    // Without the repeated header the rows start right at the top margin, so the name is at 10 +
    // 3.
    EXPECT_DOUBLE_EQ(find(model.pages[1], u"name"_s)->rect.top(), 10 + 3);
}

TEST(PageLayout, AnEmptyReportHasNoPageUnlessItAsksForOne)
{
    ReportLayout layout = smallReport();
    EXPECT_TRUE(LayOutReport(layout, rows(0), QDate()).pages.empty());
    // With this set, a report without rows gets one page holding its title, summary and footer.
    layout.printWhenEmpty = true;
    const PageModel model = LayOutReport(layout, rows(0), QDate());
    ASSERT_EQ(model.pages.size(), 1u);
    EXPECT_EQ(count(model.pages[0], u"标题"_s), 1);
    // A sum over no rows is shown as 0.00, unlike a single missing value, which shows no figure.
    EXPECT_EQ(find(model.pages[0], u"SUM(value)"_s)->text, u"0.00"_s);
    EXPECT_EQ(find(model.pages[0], u"PageNumber"_s)->text, u"第1页 共1页"_s);
}

// A band taller than a page still goes on one, once; the layout ends.
TEST(PageLayout, ABandTallerThanAPageTakesAPageOfItsOwn)
{
    ReportLayout layout = smallReport();
    for (ReportBand& band : layout.bands)
        if (band.kind == BandKind::Detail)
            band.height = 300;
    const PageModel model = LayOutReport(layout, rows(3), QDate());
    // 300 mm is more than the whole sheet, so no row ever fits. Each is placed anyway, the first
    // one below the title and header, and the summary finds no room after the third, which makes
    // four pages.
    ASSERT_EQ(model.pages.size(), 4u);
    for (std::size_t p = 0; p < 3; ++p)
        EXPECT_EQ(count(model.pages[p], u"name"_s), 1);
    EXPECT_EQ(count(model.pages[3], u"合计"_s), 1);
}

TEST(PageLayout, LandscapePaperIsTurned)
{
    ReportLayout layout = smallReport();
    layout.orientation = QPageLayout::Landscape;
    EXPECT_EQ(layout.paper(), QSizeF(297, 210));
    // The side margins stay at 10 mm after turning: 297 − 20 = 277.
    EXPECT_DOUBLE_EQ(layout.printableWidth(), 277);
    const PageModel model = LayOutReport(layout, rows(20), QDate());
    // 210 − 5 − 10 − 40 leaves room for 15 rows on the first page.
    ASSERT_EQ(model.pages.size(), 2u);
    EXPECT_EQ(count(model.pages[0], u"name"_s), 15);
}

// A page header opens every page with the row that page begins with; a
// change of a named column starts a page; the stamp is the moment given.
TEST(PageLayout, APageHeaderShowsTheRowItsPageBeginsWith)
{
    ReportLayout layout = smallReport();
    ReportBand head{BandKind::PageHeader, 12};
    head << Label(u"物品："_s).at(0, 2).width(20) << Field(u"group"_s).at(20, 2).width(30) << PrintStamp().at(120, 2).width(60);
    // The page header goes in front of the title band and appears above it on the first page as
    // well.
    layout.bands.insert(layout.bands.begin(), head);
    ReportData data;
    // 30 rows of 甲 (more than one page), then 2 of 乙.
    for (int i = 1; i <= 32; ++i)
        data.rows.append(QVariantMap{{u"name"_s, u"行%1"_s.arg(i)}, {u"value"_s, 1.0}, {u"group"_s, i <= 30 ? u"甲"_s : u"乙"_s}});
    const QDateTime printed(QDate(2011, 5, 3), QTime(14, 30, 5));

    // Passing a date with a time, not a date alone, lets PrintStamp show the hour, minute and
    // second.
    const PageModel flowing = LayOutReport(layout, data, printed);
    // 282 − 10 − 12 − 20 − 10 = 230 mm: 23 rows first; then 282 − 10 − 12 − 10: 25.
    ASSERT_EQ(flowing.pages.size(), 2u);
    // The remaining 7 rows of 甲 and both rows of 乙 share the second page here, since a change of
    // group does not yet break it.
    EXPECT_EQ(count(flowing.pages[0], u"name"_s), 23);
    EXPECT_EQ(find(flowing.pages[0], u"group"_s)->text, u"甲"_s);
    EXPECT_EQ(find(flowing.pages[1], u"group"_s)->text, u"甲"_s) << "page 2 begins with row 24, still 甲";
    EXPECT_DOUBLE_EQ(find(flowing.pages[0], u"group"_s)->rect.top(), 10 + 2);
    EXPECT_DOUBLE_EQ(find(flowing.pages[0], u"标题"_s)->rect.top(), 10 + 12 + 1) << "the title follows the page header";
    EXPECT_DOUBLE_EQ(find(flowing.pages[1], u"名称"_s)->rect.top(), 10 + 12 + 1);
    EXPECT_EQ(find(flowing.pages[0], u"PrintStamp"_s)->text, u"2011-05-03 14:30:05"_s);

    // Now the page ends where the value of "group" changes, however much room is left: 甲 fills 23
    // rows and then 7, and 乙 starts the third page.
    layout.newPageOnChangeOf = {u"group"_s};
    const PageModel broken = LayOutReport(layout, data, printed);
    ASSERT_EQ(broken.pages.size(), 3u);
    EXPECT_EQ(count(broken.pages[1], u"name"_s), 7) << "the rest of 甲";
    EXPECT_EQ(count(broken.pages[2], u"name"_s), 2);
    EXPECT_EQ(find(broken.pages[2], u"group"_s)->text, u"乙"_s);
    EXPECT_EQ(find(broken.pages[2], u"name"_s)->text, u"行31"_s);
    EXPECT_EQ(find(broken.pages[2], u"PageNumber"_s)->text, u"第3页 共3页"_s);
    EXPECT_EQ(count(broken.pages[2], u"合计"_s), 1) << "the summary follows the last row";
}

}  // namespace
}  // namespace kestrova
