// The printed monthly closing, laid out from a summary read in batches:
// texts and places on the page, the opening figures, the sums of every
// figure, and what every page carries.

#include "period_reports/MonthlyClosingLayout.h"
#include "stock/NotePosting.h"
#include "lists/QueryModel.h"
#include "support/EngineTest.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

// Checks the printed closing as a list of placed texts, without drawing anything. SetUp enters
// opening stock and then posts notes on top of it; print() runs the closing query, reads all its
// rows and hands them to the layout with the user, company and print date. The two tests then pick
// texts out of the resulting pages by band and row, or by wording, and compare contents and
// positions in millimetres.
const QString kRaw = u"原料库"_s;

class MonthlyClosingPrint : public test::EngineTest {
protected:
    // The stock rows must be there before the notes, which build on them: 5000 + 2000 − 1500 + 10
    // = 5510 of 螺栓, worth 11020 at 2 each.
    void SetUp() override
    {
        EngineTest::SetUp();
        test::AddItem(db(), {u"0010001"_s, u"螺栓"_s, u"盒"_s, 2});
        test::AddItem(db(), {u"0010003"_s, u"弹簧"_s, u"个"_s, 2.5});
        test::AddStockRow(db(), kRaw, u"0010001"_s, 5000, 10000, 2);
        test::AddStockRow(db(), kRaw, u"0010003"_s, 10, 25, 2.5);
        test::AddStockRow(db(), u"成品库"_s, u"0020001"_s, 5, 50, 10);
        // AddStockRow is given no name or unit, and the closing takes both from the stock row, so
        // they are filled in here for the two items whose printed rows are compared in full.
        for (const auto& [item, name, unit] : {std::tuple{u"0010001"_s, u"螺栓"_s, u"盒"_s},
                                               std::tuple{u"0010003"_s, u"弹簧"_s, u"个"_s}})
            ASSERT_TRUE(db().exec(u"UPDATE 物品库存表 SET 物品名称 = ?, 物品单位 = ? WHERE 物品编号 = ?"_s,
                                  {name, unit, item}));
        post(NoteKind::StockIn, {2011, 5, 3}, 2000);
        post(NoteKind::StockOut, {2011, 5, 5}, 1500);
        post(NoteKind::StockIn, {2011, 6, 2}, 10);  // after the period
    }
    // Returns nothing because ASSERT_TRUE can only be used in a void function; a failed post ends
    // this call but not SetUp.
    void post(NoteKind kind, QDate date, double quantity)
    {
        NoteHeader h;
        h.date = date;
        h.warehouse = kRaw;
        h.partner = u"对方单位"_s;
        auto number = NotePoster(db(), clock).post(
            kind, h, {{u"0010001"_s, u"螺栓"_s, {}, u"盒"_s, 2, quantity, quantity * 2, {}, {}}}, u"管理员"_s);
        ASSERT_TRUE(number) << number.message().toStdString();
    }
    // The batch size is set before open(), so the first read brings a single row and allRows() has
    // to fetch the others. If reading fails, the failure is recorded and an empty list is laid
    // out.
    PageModel print(const ClosingCriteria& criteria)
    {
        QueryModel summary(ClosingColumns());
        summary.setBatchSize(1);  // the rest is read for the print
        EXPECT_TRUE(summary.open(db(), MonthlyClosingQuery(db().dialect(), criteria), kClosingOrder));
        auto rows = summary.allRows();
        EXPECT_TRUE(rows) << rows.message().toStdString();
        return LayOutMonthlyClosing(rows ? *rows : QList<QVariantMap>{},
                                    {criteria, u"张三"_s, u"星河机械厂"_s, QDate(2011, 6, 10)});
    }
    // Texts of one band in layout order, leaving out items that are not text. Detail items carry
    // the index of their row; those of the other bands carry −1, hence the default.
    static QStringList texts(const ReportPage& page, BandKind band, int row = -1)
    {
        QStringList out;
        for (const PageItem& item : page.items)
            if (item.kind == ItemKind::Text && item.band == band && item.row == row)
                out << item.text;
        return out;
    }
    // Returns the first text that matches exactly, or null. The pointer leads into the page, so
    // the page must outlive it.
    static const PageItem* find(const ReportPage& page, const QString& text)
    {
        for (const PageItem& item : page.items)
            if (item.kind == ItemKind::Text && item.text == text)
                return &item;
        return nullptr;
    }
    FixedClock clock{QDateTime(QDate(2011, 6, 10), QTime(9, 0))};
};

// 螺栓 in May: received 2000 (4000), issued 1500 (3000); now 5510 (11020)
// after June's 10 (20), so its opening is 5510 − 2000 + 1500 = 5010 and
// 11020 − 4000 + 3000 = 10020. 弹簧 did not move: opening = closing.
TEST_P(MonthlyClosingPrint, OneWarehouseWithItsFiguresAndSums)
{
    const PageModel pages = print({QDate(2011, 5, 1), QDate(2011, 5, 31), kRaw, false});
    EXPECT_EQ(pages.name, u"TPrintMonthReportForm"_s);
    EXPECT_EQ(pages.pageSize, QPageSize::A4);
    EXPECT_EQ(pages.orientation, QPageLayout::Landscape);
    ASSERT_EQ(pages.pages.size(), 1u);
    const ReportPage& page = pages.pages.front();

    // Title: left margin 10 mm, top margin 10 mm.
    const struct {
        const char* text;
        double left, right, top;  // right < 0: not checked
    } placed[] = {
        {"仓库月结表", 130.4, -1, 10.0}, {"打印日期：", 12.1, -1, 22.7}, {"2011-06-10", 34.9, -1, 22.7},
        {"2011-05-01", -1, 144.6, 22.7}, {"至", 146.3, -1, 22.7},         {"2011-05-31", 152.6, -1, 22.7},
        {"仓库:原料库", -1, 274.5, 22.4}, {"期初库存数量", 84.3, -1, 29.9}, {"期末库存金额", 265.1, -1, 29.9},
    };
    // Left-aligned texts are checked by their left edge and right-aligned ones by their right
    // edge. Places count from the paper's corner: a column title's top is margin 10 + title band
    // 18.3 + 1.6 = 29.9.
    for (const auto& p : placed) {
        const PageItem* item = find(page, QString::fromUtf8(p.text));
        ASSERT_NE(item, nullptr) << p.text;
        if (p.left >= 0) {
            EXPECT_NEAR(item->rect.left(), p.left, 1e-6) << p.text;
        }
        if (p.right >= 0) {
            EXPECT_NEAR(item->rect.right(), p.right, 1e-6) << p.text;
            EXPECT_TRUE(item->align & Qt::AlignRight) << p.text;
        }
        EXPECT_NEAR(item->rect.top(), p.top, 1e-6) << p.text;
    }
    EXPECT_EQ(find(page, u"仓库月结表"_s)->face, (ReportFont{u"华文中宋"_s, 20}));

    EXPECT_EQ(texts(page, BandKind::Detail, 0),
              (QStringList{u"0010001"_s, u"螺栓"_s, u"盒"_s, u"5,010.000"_s, u"10,020.00"_s, u"2,000.000"_s,
                           u"4,000.00"_s, u"1,500.000"_s, u"3,000.00"_s, u"5,510.000"_s, u"11,020.00"_s}));
    // An item that did not move still gets its row, with zeros printed in the movement columns and
    // not left blank.
    EXPECT_EQ(texts(page, BandKind::Detail, 1),
              (QStringList{u"0010003"_s, u"弹簧"_s, u"个"_s, u"10.000"_s, u"25.00"_s, u"0.000"_s, u"0.00"_s,
                           u"0.000"_s, u"0.00"_s, u"10.000"_s, u"25.00"_s}));
    EXPECT_TRUE(texts(page, BandKind::Detail, 2).isEmpty()) << "成品库 is not printed";
    // The first detail row under title (18.3) and column header (7.1);
    // the closing value ends at 276.0 of the band.
    const PageItem* closing = find(page, u"11,020.00"_s);
    ASSERT_NE(closing, nullptr);
    // The 10 mm left margin added to the 276.0 within the band.
    EXPECT_NEAR(closing->rect.right(), 286.0, 1e-6);
    EXPECT_NEAR(closing->rect.top(), 10 + 18.3 + 7.1 + 1.6, 1e-6);
    EXPECT_NEAR(find(page, u"5,010.000"_s)->rect.right(), 105.2, 1e-6);

    // Every figure summed; the issued quantity without thousands separators.
    EXPECT_EQ(texts(page, BandKind::Summary),
              (QStringList{u"总计"_s, u"5,020.000"_s, u"10,045.00"_s, u"2,000.000"_s, u"4,000.00"_s, u"1500.000"_s,
                           u"3,000.00"_s, u"5,520.000"_s, u"11,045.00"_s}));
    // The search can only hit the sum: the detail row prints the same quantity as 1,500.000.
    EXPECT_EQ(find(page, u"1500.000"_s)->face.points, 8);

    EXPECT_EQ(texts(page, BandKind::PageFooter), (QStringList{u"制表人："_s, u"张三"_s, u"【第1页】"_s, u"星河机械厂"_s}));
    EXPECT_NEAR(find(page, u"张三"_s)->rect.left(), 31.2, 1e-6);
    EXPECT_NEAR(find(page, u"星河机械厂"_s)->rect.right(), 277.0, 1e-6);
}

// Every warehouse: no warehouse label; many rows run onto further pages,
// each with the column titles and its footer, the sums after the last row.
TEST_P(MonthlyClosingPrint, EveryWarehouseOverSeveralPages)
{
    // Items 0030001 to 0030040, each adding 1 (2) to opening and closing. With 0020001's 5 (50)
    // the opening sums grow from 5,020 to 5,020 + 5 + 40 = 5,065 and from 10,045 to 10,045 + 50 +
    // 80 = 10,175.
    for (int i = 1; i <= 40; ++i)
        test::AddStockRow(db(), u"成品库"_s, u"0030%1"_s.arg(i, 3, 10, QChar(u'0')), 1, 2, 2);
    const PageModel pages = print({QDate(2011, 5, 1), QDate(2011, 5, 31), {}, false});
    // At least two pages, not an exact number: the test does not fix how many rows a page takes.
    ASSERT_GE(pages.pages.size(), 2u);
    const ReportPage& first = pages.pages.front();
    // The warehouse label is still laid out but with an empty text, so it appears as the last
    // entry.
    EXPECT_EQ(texts(first, BandKind::Title),
              (QStringList{u"仓库月结表"_s, u"打印日期："_s, u"2011-06-10"_s, u"2011-05-01"_s, u"至"_s,
                           u"2011-05-31"_s, QString()}));
    // The page number in the footer counts from 1 while p counts from 0.
    for (std::size_t p = 0; p < pages.pages.size(); ++p) {
        const ReportPage& page = pages.pages[p];
        EXPECT_TRUE(texts(page, BandKind::ColumnHeader).contains(u"期初库存金额"_s)) << p;
        EXPECT_EQ(texts(page, BandKind::PageFooter),
                  (QStringList{u"制表人："_s, u"张三"_s, u"【第%1页】"_s.arg(p + 1), u"星河机械厂"_s}));
    }
    // 43 rows: 螺栓, 弹簧 and 成品库's 0020001 and 40 rows of 1 (2).
    EXPECT_EQ(texts(pages.pages.back(), BandKind::Summary),
              (QStringList{u"总计"_s, u"5,065.000"_s, u"10,175.00"_s, u"2,000.000"_s, u"4,000.00"_s, u"1500.000"_s,
                           u"3,000.00"_s, u"5,565.000"_s, u"11,175.00"_s}));
}

KESTROVA_ON_EVERY_ENGINE(MonthlyClosingPrint);

}  // namespace
}  // namespace kestrova
