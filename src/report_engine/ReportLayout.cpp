/*
 * Supplies the makers and chained setters that layouts are declared with, and the measures the
 * layout step asks for. A maker fills in the fields that its kind of item needs and leaves the
 * rest at their defaults; the setters then change that item in place and return it, so calls can
 * be chained. Nothing is checked or placed here: positions stay relative to the band until the
 * report is laid out.
 */
#include "report_engine/ReportLayout.h"

namespace kestrova {

namespace {

constexpr double kMillimetresPerPoint = 25.4 / 72.0;

}  // namespace

// One and a half times the type size: 11 pt is 3.88 mm, so a line is 5.82 mm high.
double TextHeight(const ReportFont& font) { return font.points * kMillimetresPerPoint * 1.5; }

double TextWidth(const QString& text, const ReportFont& font)
{
    double ems = 0;
    // Counts UTF-16 units: "AB入库" is 0.5 + 0.5 + 1 + 1 = 3 ems, and a character outside the basic
    // plane counts as two units, 2 ems.
    for (const QChar c : text)
        ems += c.unicode() < 0x80 ? 0.5 : 1.0;
    return ems * font.points * kMillimetresPerPoint;
}

ReportItem& ReportItem::at(double left, double top)
{
    // Moving keeps the size, so `at` can come before or after `width` and `height`.
    rect.moveTo(left, top);
    return *this;
}

ReportItem& ReportItem::top(double y)
{
    rect.moveTop(y);
    return *this;
}

ReportItem& ReportItem::width(double w)
{
    rect.setWidth(w);
    return *this;
}

ReportItem& ReportItem::height(double h)
{
    rect.setHeight(h);
    return *this;
}

ReportItem& ReportItem::span(double left, double right)
{
    rect.moveLeft(left);
    // Takes edges, not a width: span(10, 40) gives a left of 10 and a width of 30.
    rect.setWidth(right - left);
    return *this;
}

ReportItem& ReportItem::font(const ReportFont& f)
{
    // Replaces the whole face, so `points`, `bold` and `underlined` must follow `font` in a chain
    // or they are lost.
    face = f;
    return *this;
}

ReportItem& ReportItem::points(double pt)
{
    face.points = pt;
    return *this;
}

ReportItem& ReportItem::bold(bool on)
{
    face.bold = on;
    return *this;
}

ReportItem& ReportItem::underlined(bool on)
{
    face.underline = on;
    return *this;
}

ReportItem& ReportItem::centred()
{
    align = Qt::AlignHCenter;
    return *this;
}

ReportItem& ReportItem::right()
{
    align = Qt::AlignRight;
    return *this;
}

ReportItem& ReportItem::named(const QString& itemName)
{
    name = itemName;
    return *this;
}

ReportItem Label(const QString& text)
{
    ReportItem item;
    item.source = TextSource::Label;
    item.text = text;
    // Two labels with the same text share a name; `named` tells them apart.
    item.name = text;
    return item;
}

ReportItem Field(const QString& column) { return Field(QString(), column); }

ReportItem Field(const QString& record, const QString& column)
{
    ReportItem item;
    item.source = TextSource::Field;
    item.record = record;
    item.column = column;
    item.name = column;
    return item;
}

ReportItem DateField(const QString& record, const QString& column)
{
    ReportItem item = Field(record, column);
    item.display = Display::Date;
    return item;
}

ReportItem NumberField(const QString& column, const QString& pattern)
{
    return NumberField(QString(), column, pattern);
}

ReportItem NumberField(const QString& record, const QString& column, const QString& pattern)
{
    ReportItem item = Field(record, column);
    item.display = Display::Number;
    item.format = pattern;
    item.align = Qt::AlignRight;
    return item;
}

ReportItem Sum(const QString& column, const QString& pattern)
{
    ReportItem item;
    item.source = TextSource::Sum;
    // The layout step gathers its totals under this column name, so it must match the key in the
    // detail rows exactly.
    item.column = column;
    item.display = Display::Number;
    item.format = pattern;
    item.align = Qt::AlignRight;
    item.name = QStringLiteral("SUM(%1)").arg(column);
    return item;
}

ReportItem PrintDate()
{
    ReportItem item;
    item.source = TextSource::PrintDate;
    item.name = QStringLiteral("PrintDate");
    return item;
}

ReportItem PrintStamp()
{
    ReportItem item;
    item.source = TextSource::PrintStamp;
    item.name = QStringLiteral("PrintStamp");
    return item;
}

ReportItem PageNumber(const QString& pattern)
{
    ReportItem item;
    item.source = TextSource::PageNumber;
    item.text = pattern;
    item.name = QStringLiteral("PageNumber");
    return item;
}

ReportItem HLine(double left, double right, double y, double pen)
{
    ReportItem item;
    item.kind = ItemKind::Line;
    item.line = QLineF(left, y, right, y);
    item.pen = pen;
    return item;
}

ReportItem VLine(double x, double top, double bottom, double pen)
{
    ReportItem item;
    item.kind = ItemKind::Line;
    item.line = QLineF(x, top, x, bottom);
    item.pen = pen;
    return item;
}

ReportItem Box(double left, double top, double right, double height, double pen)
{
    ReportItem item;
    item.kind = ItemKind::Box;
    // The third argument is the right edge but the fourth is a height: Box(0.5, 10.8, 187.8, 13.8)
    // is 187.3 wide and ends at 24.6.
    item.rect = QRectF(left, top, right - left, height);
    item.pen = pen;
    return item;
}

QSizeF ReportLayout::paper() const
{
    const QSizeF size = QPageSize(pageSize).size(QPageSize::Millimeter);
    // The size comes upright and is swapped for landscape: A4 turns from 210 x 297 into 297 x 210.
    return orientation == QPageLayout::Landscape ? size.transposed() : size;
}

const ReportBand* ReportLayout::band(BandKind kind) const
{
    // The first band of the kind wins. The pointer leads into `bands` and is void once that vector
    // changes.
    for (const ReportBand& b : bands)
        if (b.kind == kind)
            return &b;
    return nullptr;
}

}  // namespace kestrova
