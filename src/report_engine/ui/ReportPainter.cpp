/*
 * Draws laid-out pages on a paint device, which may be a printer, the preview or a PDF writer.
 * Millimetres become device pixels through the device's resolution, and each text is fitted to its
 * box just before it is drawn, so the same model may shrink or cut a text differently on another
 * device. Fonts named by the layout are first mapped to installed ones. The PDF path uses the same
 * page loop as printing and differs only in the device and in committing the file at the end.
 */
#include "report_engine/ui/ReportPainter.h"

#include "values/OutputFile.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>

#include <algorithm>
#include <initializer_list>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

constexpr double kSmallestPoints = 6.0;
constexpr double kReadableShare = 0.8;  // text is not drawn smaller than this share of its size
constexpr double kDesignAscent = 0.86;

// The list is in order of preference: the first installed family wins, whatever order the system
// lists them in.
QString firstInstalled(std::initializer_list<QString> families, const QString& otherwise)
{
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : families)
        if (installed.contains(family))
            return family;
    return otherwise;
}

QString songFamily() { return firstInstalled({u"Noto Serif CJK SC"_s, u"Noto Sans CJK SC"_s}, u"serif"_s); }

QPageLayout fullPage(const PageModel& model)
{
    QPageLayout page(QPageSize(model.pageSize), model.orientation, QMarginsF(0, 0, 0, 0));
    // In full-page mode the origin is the paper's corner. The model's coordinates already include
    // the margins, so a device margin would shift everything a second time.
    page.setMode(QPageLayout::FullPageMode);
    return page;
}

class PagePainter {
public:
    // Scales are pixels per millimetre: at 254 dpi a millimetre is 10 pixels, so the point (20,
    // 30) lands on (200, 300).
    PagePainter(QPainter& painter, double dpiX, double dpiY)
        : p_(painter), sx_(dpiX / 25.4), sy_(dpiY / 25.4)
    {
    }

    void paint(const PageItem& item)
    {
        switch (item.kind) {
        case ItemKind::Text:
            text(item);
            break;
        case ItemKind::Line:
            p_.setPen(pen(item.pen));
            p_.drawLine(QLineF(point(item.line.p1()), point(item.line.p2())));
            break;
        case ItemKind::Box:
            p_.setPen(pen(item.pen));
            p_.setBrush(Qt::NoBrush);
            p_.drawRect(rect(item.rect));
            break;
        }
    }

private:
    QPointF point(const QPointF& mm) const { return {mm.x() * sx_, mm.y() * sy_}; }
    QRectF rect(const QRectF& mm) const { return {point(mm.topLeft()), point(mm.bottomRight())}; }

    QPen pen(double widthMm) const
    {
        // At least one pixel, so thin rules stay visible on coarse devices: 0.2 mm is 2.4 pixels
        // at 300 dpi but only 0.76 at 96 dpi, which is raised to 1.
        return QPen(Qt::black, std::max(1.0, widthMm * sx_), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    }

    // A text's place is the top of its line in the faces the layouts were
    // drawn with, whose baseline lies 0.86 em below it; the stand-in faces
    // have a taller ascent, so the baseline is put there explicitly.
    void text(const PageItem& item)
    {
        if (item.text.isEmpty())
            return;
        const QRectF box = rect(item.rect);
        const DrawnText drawn = FitTextToBox(item.text, item.face, box.width(), p_.device());
        const QFont& font = drawn.font;
        // Measured again after fitting, since the font and the text may both have changed;
        // alignment needs the final width.
        const double width = QFontMetricsF(font, p_.device()).horizontalAdvance(drawn.text);
        double x = box.left();
        if (item.align & Qt::AlignRight)
            x = box.right() - width;
        else if (item.align & Qt::AlignHCenter)
            x = box.center().x() - width / 2;
        // The em in pixels follows the font as fitted, not the size in the layout. At 300 dpi, 11
        // pt is 45.8 pixels, which puts the baseline 39.4 below the box top.
        const double em = font.pointSizeF() / 72.0 * p_.device()->logicalDpiY();
        p_.save();
        p_.setFont(font);
        p_.setPen(Qt::black);
        // Cuts at the sides only: the clip reaches one box height above and below, so tall glyphs
        // keep their tops and tails. The restore below removes it for the next item.
        if (width > box.width())
            p_.setClipRect(box.adjusted(0, -box.height(), 0, box.height()));
        p_.drawText(QPointF(x, box.top() + kDesignAscent * em), drawn.text);
        p_.restore();
    }

    QPainter& p_;
    double sx_;
    double sy_;
};

}  // namespace

DrawnText FitTextToBox(const QString& text, const ReportFont& face, double width, const QPaintDevice* device)
{
    // QFontMetricsF takes a non-const device only to read its resolution.
    auto* on = const_cast<QPaintDevice*>(device);
    DrawnText drawn{ResolveFont(face), text};
    const auto advance = [&] { return QFontMetricsF(drawn.font, on).horizontalAdvance(drawn.text); };
    double needed = advance();
    // A box without width gives nothing to fit to, so the text stays as it is.
    if (needed <= width || width <= 0)
        return drawn;
    // Accepts "1,234.50", "-5%" and ".5", but not "12." or a date such as "2024-01-31", which is
    // fitted as ordinary text.
    static const QRegularExpression figure(u"^[-+]?[0-9,]*\\.?[0-9]+%?$"_s);
    const bool isFigure = figure.match(text).hasMatch();
    // Dropping the commas is tried at full size first; the shrinking below then starts from the
    // shorter text.
    if (isFigure && text.contains(u',')) {
        drawn.text.remove(u',');
        needed = advance();
        if (needed <= width)
            return drawn;
    }
    // Ordinary text of 11 pt stops at 8.8 pt and text of 7 pt at 6, since 5.6 would be below the
    // floor. A figure may go down to 6 from any size.
    const double smallest = isFigure ? kSmallestPoints : std::max(kSmallestPoints, face.points * kReadableShare);
    // Scales by the missing width: 11 pt needing 120 pixels in a box of 100 starts at 9.17. The
    // outer minimum keeps a face already below 6 pt from being enlarged to the floor.
    double points = std::min(face.points, std::max(smallest, face.points * width / needed));
    drawn.font.setPointSizeF(points);
    // Glyphs do not scale exactly with the size: a step smaller where the scaled size is still too wide.
    while (points > smallest && advance() > width) {
        points = std::max(smallest, points - 0.25);
        drawn.font.setPointSizeF(points);
    }
    // Elides the original text, which is still what is drawn here, because only figures lose their
    // commas.
    if (!isFigure && advance() > width)
        drawn.text = QFontMetricsF(drawn.font, on).elidedText(text, Qt::ElideRight, width);
    return drawn;
}

QFont ResolveFont(const ReportFont& face)
{
    QString family;
    bool bold = face.bold;
    if (face.family == u"宋体"_s) {
        family = songFamily();
    } else if (face.family == u"华文中宋"_s) {
        family = songFamily();
        // Both faces resolve to the same family, so the weight is what sets this one apart; it is
        // bold even where the layout does not ask for it.
        bold = true;
    } else if (face.family == u"华文行楷"_s || face.family == u"楷体_GB2312"_s) {
        family = firstInstalled({u"AR PL UKai CN"_s, u"AR PL UKai TW"_s}, songFamily());
    } else {
        family = firstInstalled({face.family}, songFamily());
    }
    QFont font(family);
    font.setPointSizeF(face.points);
    font.setBold(bold);
    font.setUnderline(face.underline);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

void PaintPage(QPainter& painter, const ReportPage& page, double dpiX, double dpiY)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    PagePainter draw(painter, dpiX, dpiY);
    for (const PageItem& item : page.items)
        draw.paint(item);
}

void PreparePrinter(QPrinter& printer, const PageModel& model)
{
    printer.setFullPage(true);
    printer.setPageLayout(fullPage(model));
    printer.setCopyCount(1);
    printer.setDocName(model.name);
}

bool PaintReport(const PageModel& model, QPagedPaintDevice& device)
{
    if (model.pages.empty())
        return false;
    // The ranges count pages from 1 and the loop from 0, hence the + 1 below. An empty set means
    // all pages.
    const QPageRanges ranges = device.pageRanges();
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    bool first = true;
    for (std::size_t i = 0; i < model.pages.size(); ++i) {
        if (!ranges.isEmpty() && !ranges.contains(int(i) + 1))
            continue;
        // Beginning to paint already opens the first sheet, so a new one is asked for only between
        // painted pages. For pages 3 to 4, page 3 goes on the opening sheet and one break follows.
        if (!first && !device.newPage()) {
            painter.end();
            return false;
        }
        first = false;
        PaintPage(painter, model.pages[i], device.logicalDpiX(), device.logicalDpiY());
    }
    return painter.end();
}

Status WriteReportPdf(const PageModel& model, const QString& path)
{
    // Tested before the output file is opened, so an empty report does not touch the target path.
    if (model.pages.empty())
        return Status::failure(u"没有可以输出的页"_s);
    OutputFile file(path);
    if (Status s = file.open(); !s)
        return s;
    {
        // The inner scope ends the writer's life before the commit, so it is done with the device
        // when the file is completed. A failed painting returns without committing.
        QPdfWriter writer(&file.device());
        writer.setPageLayout(fullPage(model));
        writer.setTitle(model.name);
        writer.setCreator(u"Kestrova"_s);
        if (!PaintReport(model, writer))
            return Status::failure(u"无法输出 PDF 文件"_s);
    }
    return file.commit();
}

}  // namespace kestrova
