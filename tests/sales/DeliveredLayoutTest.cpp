// The printed 送货单统计表: the statistic's days and summary, its rows and
// total, the company; written as a PDF in the build directory to be looked at.

#include "sales/DeliveredLayout.h"
#include "report_engine/ui/ReportPainter.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

// The pointer refers into the page's own item list, so it holds only while the model lives
// unchanged. When several items share a name the first one wins; when none has it the result is
// null.
const PageItem* find(const ReportPage& page, const QString& name)
{
    for (const PageItem& i : page.items)
        if (i.name == name)
            return &i;
    return nullptr;
}

QStringList texts(const ReportPage& page)
{
    // Items without text are left out, so a list entry is the full text of one item in page order.
    QStringList out;
    for (const PageItem& i : page.items)
        if (!i.text.isEmpty())
            out << i.text;
    return out;
}

TEST(DeliveredPrintout, TheTableOfAStatistic)
{
    // Forty rows of 37.5 make the expected total 40 × 37.5 = 1500.00 and are enough to fill more
    // than one page.
    QList<QVariantMap> rows;
    for (int i = 0; i < 40; ++i)
        rows << QVariantMap{{u"收货单位"_s, i < 30 ? u"东方机械厂"_s : u"西城商行"_s},
                            {u"商品编号"_s, u"00100%1"_s.arg(i, 2, 10, QChar(u'0'))},
                            {u"商品名称"_s, u"六角螺栓"_s},
                            {u"商品规格"_s, u"M8×30"_s},
                            {u"商品单位"_s, u"盒"_s},
                            {u"物料品数量合计"_s, 2.5},
                            {u"金额总计"_s, 37.5},
                            {u"发货仓库"_s, u"原料库"_s}};
    const PageModel model = LayOutDeliveredStatistics(
        rows, {u"2011-04-03"_s, u"2011-05-03"_s, u"合同A"_s, u"华兴机械有限公司"_s}, QDate(2011, 5, 4));
    EXPECT_EQ(model.name, u"TCountPrintForm"_s);
    ASSERT_GE(model.pages.size(), 2u);
    const ReportPage& first = model.pages.front();
    ASSERT_NE(find(first, u"title"_s), nullptr);
    EXPECT_EQ(find(first, u"title"_s)->text, u"送货单统计表"_s);
    EXPECT_EQ(find(first, u"dates"_s)->text, u"开始日期：2011-04-03   结束日期：2011-05-03"_s);
    EXPECT_EQ(find(first, u"summary"_s)->text, u"摘要：合同A"_s);
    const QStringList firstTexts = texts(first);
    // The list is searched for whole entries: 单位 must be printed as an item of its own, and 收货单位
    // does not satisfy it. The values also show the formats, 2.5 as 2.500 and 37.5 as 37.50.
    for (const char* t : {"打印日期：", "2011-05-04", "收货单位", "商品名称", "规  格", "单位", "数量合计", "金额合计",
                          "发货仓库", "东方机械厂", "2.500", "37.50"})
        EXPECT_TRUE(firstTexts.contains(QString::fromUtf8(t))) << t;
    const ReportPage& last = model.pages.back();
    ASSERT_NE(find(last, u"total"_s), nullptr);
    EXPECT_EQ(find(last, u"total"_s)->text, u"1500.00"_s);
    EXPECT_TRUE(texts(last).contains(u"总计:"_s));
    EXPECT_TRUE(texts(last).contains(u"华兴机械有限公司"_s));
    EXPECT_TRUE(texts(last).contains(u"收货单位"_s)) << "the column titles on every page";

    // The directory macro has to expand to a string literal, because it is joined to the file name
    // at compile time.
    const QString path = QStringLiteral(KESTROVA_PDF_DIR "/TCountPrintForm.pdf");
    ASSERT_TRUE(WriteReportPdf(model, path));
    EXPECT_TRUE(QFile::exists(path));
}

}  // namespace
}  // namespace kestrova
