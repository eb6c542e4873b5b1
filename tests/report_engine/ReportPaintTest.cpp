/*
 * Checks the step from page model to ink. Pages built by hand are written as PDF files through
 * WriteReportPdf and PaintReport and then counted, while FitTextToBox and ResolveFont are asked
 * directly which text, size and face they choose. The last test paints single items on a 300 dpi
 * image with PaintPage and measures where the dark pixels lie. Positions in the model are
 * millimetres, whereas text widths for fitting are device pixels.
 */
#include "support/TempDir.h"
#include "report_engine/ui/ReportPainter.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

// Counts page objects by their /Type entry, leaving out the /Pages node that groups them; −1 means
// the file could not be opened or is no PDF.
int PdfPageCount(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    if (!bytes.startsWith("%PDF-"))
        return -1;
    static const QRegularExpression page(u"/Type\\s*/Page[^s]"_s);
    return int(QString::fromLatin1(bytes).count(page));
}

// Builds A4 pages with one text and one box each. Only the box sets its kind, as an item is a text
// by default.
PageModel pages(int count)
{
    PageModel model;
    model.name = u"TTest"_s;
    model.paper = QSizeF(210, 297);
    for (int i = 0; i < count; ++i) {
        ReportPage page;
        PageItem text;
        text.rect = QRectF(10, 10, 100, 6);
        text.text = u"第%1页"_s.arg(i + 1);
        PageItem box;
        box.kind = ItemKind::Box;
        box.rect = QRectF(10, 20, 190, 30);
        page.items = {text, box};
        model.pages.push_back(page);
    }
    return model;
}

TEST(ReportPdf, EveryPageIsWrittenAndOnlyTheChosenOnesWhenRangesAreSet)
{
    test::TempDir dir;
    const QString all = dir.file(u"all.pdf"_s);
    ASSERT_TRUE(WriteReportPdf(pages(3), all));
    EXPECT_EQ(PdfPageCount(all), 3);

    // The printer dialog's page range: pages 2 to 3.
    const QString some = dir.file(u"some.pdf"_s);
    {
        // The writer lives in a block of its own, so it is gone and the file complete before the
        // pages are counted.
        QPdfWriter writer(some);
        QPageRanges ranges;
        // Page ranges count from 1 and include both ends, so 2 of the 3 pages are written.
        ranges.addRange(2, 3);
        writer.setPageRanges(ranges);
        ASSERT_TRUE(PaintReport(pages(3), writer));
    }
    EXPECT_EQ(PdfPageCount(some), 2);
}

TEST(ReportPdf, NothingIsWrittenForNoPagesOrAnUnwritablePlace)
{
    test::TempDir dir;
    // A report without pages is a failure and must not leave an empty file behind.
    EXPECT_FALSE(WriteReportPdf(pages(0), dir.file(u"empty.pdf"_s)));
    EXPECT_FALSE(QFileInfo::exists(dir.file(u"empty.pdf"_s)));

    // A file already there is kept when the new one cannot be made.
    const QString kept = dir.file(u"kept.pdf"_s);
    ASSERT_TRUE(WriteReportPdf(pages(2), kept));
    EXPECT_FALSE(WriteReportPdf(pages(0), kept));
    // Still the 2 pages of the earlier write, which shows that the failed one did not touch the
    // file.
    EXPECT_EQ(PdfPageCount(kept), 2);
    EXPECT_FALSE(WriteReportPdf(pages(1), kept + u"/x.pdf"_s)) << "no directory where a file is";

    // A full disk is told as such, and a device is never replaced.
    const Status full = WriteReportPdf(pages(1), u"/dev/full"_s);
    EXPECT_FALSE(full);
    EXPECT_EQ(full.cause, Cause::DiskFull);
    // Had the device been replaced by a finished file, the path would now name a regular file.
    EXPECT_FALSE(QFileInfo(u"/dev/full"_s).isFile());
}

TEST(ReportFonts, TheFacesOfTheLayoutsMapToInstalledOnes)
{
    const QStringList installed = QFontDatabase::families();
    // The expected families are those of these two font packages, so without them the test is
    // skipped, not failed.
    if (!installed.contains(u"Noto Serif CJK SC"_s) || !installed.contains(u"AR PL UKai CN"_s))
        GTEST_SKIP() << "fonts-noto-cjk and fonts-arphic-ukai are not installed";
    // 华文中宋 comes out bold without asking for it, a face that is itself installed is kept, and an
    // unknown one falls back to the same serif as 宋体.
    const struct {
        ReportFont face;
        QString family;
        bool bold;
    } cases[] = {
        {{u"宋体"_s, 9}, u"Noto Serif CJK SC"_s, false},
        {{u"宋体"_s, 18, true}, u"Noto Serif CJK SC"_s, true},
        {{u"华文中宋"_s, 20}, u"Noto Serif CJK SC"_s, true},
        {{u"华文行楷"_s, 20}, u"AR PL UKai CN"_s, false},
        {{u"AR PL UKai CN"_s, 12}, u"AR PL UKai CN"_s, false},
        {{u"没有这种字体"_s, 12}, u"Noto Serif CJK SC"_s, false},
    };
    for (const auto& c : cases) {
        const QFont font = ResolveFont(c.face);
        EXPECT_EQ(font.family(), c.family) << c.face.family.toStdString();
        EXPECT_EQ(font.bold(), c.bold) << c.face.family.toStdString();
        // Only the family and weight may change in the mapping; the point size has to stay as the
        // layout gave it.
        EXPECT_DOUBLE_EQ(font.pointSizeF(), c.face.points);
    }
    ReportFont underlined{u"宋体"_s, 11};
    underlined.underline = true;
    EXPECT_TRUE(ResolveFont(underlined).underline());
}

// What a text too wide for its box is drawn as: a figure whole (its commas
// dropped first, then smaller), other text no smaller than four fifths of
// its size and cut with "…".
TEST(ReportText, FiguresStayWholeAndTextStaysReadable)
{
    constexpr double dpi = 300;
    QImage device(10, 10, QImage::Format_RGB32);
    // Qt keeps resolution in dots per metre, and an inch is 0.0254 m, so 300 dpi becomes 11811.
    device.setDotsPerMeterX(int(dpi / 0.0254));
    device.setDotsPerMeterY(int(dpi / 0.0254));
    const ReportFont face{u"宋体"_s, 9};
    // Measures with the resolved font on the same device that the fitting uses, so the box widths
    // below are fractions of the real text width on whatever fonts are installed.
    const auto widthOf = [&](const QString& text, double points) {
        QFont font = ResolveFont(face);
        font.setPointSizeF(points);
        return QFontMetricsF(font, &device).horizontalAdvance(text);
    };
    const QString amount = u"1,234,567,890.00"_s;
    const QString summary = u"为二号车间月底检修调拨的备用螺栓垫片及其他五金配件共计"_s;
    // At three quarters of the width the figure shrinks from 9 to about 6.75 points, below the 7.2
    // at which other text stops. The summary at 0.9 needs about 8.1 and stays whole; at 0.4 it
    // would need 3.6, so it stops at 7.2 and is cut.
    const struct {
        const char* what;
        QString text;
        double width;  // device pixels
        QString drawn;  // empty: checked below
        double pointsAtLeast, pointsAtMost;
    } cases[] = {
        {"fits", amount, widthOf(amount, 9) + 1, amount, 9, 9},
        {"commas dropped", amount, widthOf(u"1234567890.00"_s, 9) + 1, u"1234567890.00"_s, 9, 9},
        {"then smaller", amount, widthOf(u"1234567890.00"_s, 9) * 0.75, u"1234567890.00"_s, 6.25, 6.75},
        {"text a little smaller", summary, widthOf(summary, 9) * 0.9, summary, 7.7, 8.1},
        {"text cut", summary, widthOf(summary, 9) * 0.4, {}, 7.2, 7.2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DrawnText drawn = FitTextToBox(c.text, face, c.width, &device);
        if (c.drawn.isEmpty()) {
            EXPECT_TRUE(drawn.text.endsWith(u"…"_s)) << drawn.text.toStdString();
            // Without the ellipsis, what is left must be an unchanged beginning of the text.
            EXPECT_TRUE(c.text.startsWith(drawn.text.chopped(1)));
        } else {
            EXPECT_EQ(drawn.text, c.drawn);
        }
        EXPECT_GE(drawn.font.pointSizeF(), c.pointsAtLeast - 0.01);
        EXPECT_LE(drawn.font.pointSizeF(), std::max(c.pointsAtLeast, c.pointsAtMost) + 0.01);
        // Half a pixel is allowed for rounding in the font metrics.
        EXPECT_LE(QFontMetricsF(drawn.font, &device).horizontalAdvance(drawn.text), c.width + 0.5);
    }
}

// Columns of the image that hold ink, as millimetres.
std::pair<double, double> inkColumns(const QImage& image, double dotsPerMm)
{
    // Starting values outside the image: with no ink at all, left comes out greater than right,
    // which the last check of the caller catches.
    int first = image.width();
    int last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    // One is added to the last column so that its right edge is measured and not its left.
    return {first / dotsPerMm, (last + 1) / dotsPerMm};
}

// A text stays within its box: drawn smaller when it is a little too wide,
// cut when it is much too wide; it keeps its alignment.
TEST(ReportText, TextsStayInTheirBoxes)
{
    constexpr double dpi = 300;
    constexpr double dotsPerMm = dpi / 25.4;
    const struct {
        const char* what;
        QString text;
        Qt::Alignment align;
        // A box at 20 with width 40 reaches to 60. The first row still limits the ink to 40, which
        // shows that a short text stays at the left.
        double boxLeft, boxWidth;
        double inkLeftAtLeast, inkRightAtMost;
        double inkRightAtLeast;  // for right alignment: ink reaches the right edge
    } cases[] = {
        {"fits, left", u"12.50"_s, Qt::AlignLeft, 20, 40, 20, 40, 0},
        {"fits, right", u"12.50"_s, Qt::AlignRight, 20, 40, 20, 60, 59},
        {"shrinks", u"1,000,000.000000"_s, Qt::AlignRight, 20, 20, 20, 40, 39},
        {"shrinks, centred", u"双头螺柱及配套螺母垫圈"_s, Qt::AlignHCenter, 20, 30, 20, 50, 49},
        {"cut", u"双头螺柱及配套螺母垫圈组合件热镀锌高强度八点八级双头螺柱及配套螺母"_s, Qt::AlignLeft, 20, 40, 20, 60.1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QImage image(int(100 * dotsPerMm), int(12 * dotsPerMm), QImage::Format_RGB32);
        image.setDotsPerMeterX(int(dpi / 0.0254));
        image.setDotsPerMeterY(int(dpi / 0.0254));
        image.fill(Qt::white);
        ReportPage page;
        PageItem item;
        item.text = c.text;
        item.align = c.align;
        item.face = {u"宋体"_s, 9};
        item.rect = QRectF(c.boxLeft, 2, c.boxWidth, TextHeight(item.face));
        page.items = {item};
        {
            // The painter is ended by the block before the pixels are read.
            QPainter painter(&image);
            PaintPage(painter, page, dpi, dpi);
        }
        const auto [left, right] = inkColumns(image, dotsPerMm);
        EXPECT_GE(left, c.inkLeftAtLeast - 0.1);
        EXPECT_LE(right, c.inkRightAtMost + 0.1);
        // A 0 in the table makes this check empty for the left-aligned rows; for the others the
        // ink must come within about 1 mm of the box's right edge.
        EXPECT_GE(right, c.inkRightAtLeast);
        EXPECT_GT(right, left);
    }
}

}  // namespace
}  // namespace kestrova
