#pragma once
// A banded report declared as data: the page, its margins and the bands
// (title, column header, detail, summary, page footer) with their items.
// Every position and size is in millimetres; an item's position is taken
// from the top-left corner of its band, and a band's left edge is the left
// margin. Layouts are built with the small makers at the end of this file:
//
//   ReportBand title{BandKind::Title, 24.9};
//   title << Label(u"入库单"_s).at(84.1, 0.8).font(TitleFont)
//         << Field(u"header"_s, u"交货单位"_s).at(22.5, 12.7).width(55)
//         << Box(0.5, 10.8, 187.8, 13.8);

#include <QLineF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

namespace kestrova {

// A face as the layout names it ("宋体", "华文中宋", "华文行楷"); the painter
// maps it to an installed one.
struct ReportFont {
    QString family = QStringLiteral("宋体");
    double points = 11;
    bool bold = false;
    bool underline = false;

    bool operator==(const ReportFont&) const = default;
};

// Height of one line of text in a face of this size, in millimetres.
double TextHeight(const ReportFont& font);
// Nominal width of a text: one em per Chinese or other full-width
// character, half an em per ASCII character.
double TextWidth(const QString& text, const ReportFont& font);

// The page header opens every page; its fields show the detail row the
// page begins with.
enum class BandKind { PageHeader, Title, ColumnHeader, Detail, Summary, PageFooter };
enum class ItemKind { Text, Line, Box };

enum class TextSource {
    Label,       // fixed text
    Field,       // a column of a named record, or of the current detail row
    Sum,         // sum of a column over the detail rows laid out before the band
    PrintDate,   // the day the report is made
    PrintStamp,  // the date and time it is made
    PageNumber,  // "%1" the page, "%2" the number of pages
};

// How a field's value is shown.
enum class Display { Plain, Number, Date };

struct ReportItem {
    ItemKind kind = ItemKind::Text;
    // How tests and later code find the item in the page model; a field
    // is named by its column and a label by its text unless named otherwise.
    QString name;
    QRectF rect;  // texts and boxes; a width of 0 reaches the right margin, a height of 0 is one line
    QLineF line;  // lines
    double pen = 0.2;

    TextSource source = TextSource::Label;
    QString text;    // the label, or the page-number pattern
    QString record;  // the named record of a field; empty: the current detail row
    QString column;
    Display display = Display::Plain;
    QString format;  // number pattern ("#,##0.00"); see FormatNumber
    ReportFont face;
    Qt::Alignment align = Qt::AlignLeft;

    // Placement and look, chained after a maker.
    ReportItem& at(double left, double top);
    ReportItem& top(double y);
    ReportItem& width(double w);
    ReportItem& height(double h);
    ReportItem& span(double left, double right);  // left and right edge
    ReportItem& font(const ReportFont& f);
    ReportItem& points(double pt);
    ReportItem& bold(bool on = true);
    ReportItem& underlined(bool on = true);
    ReportItem& centred();
    ReportItem& right();
    ReportItem& named(const QString& itemName);
};

// Texts.
ReportItem Label(const QString& text);
ReportItem Field(const QString& column);                         // of the current detail row
ReportItem Field(const QString& record, const QString& column);  // of a named record
ReportItem DateField(const QString& record, const QString& column);
ReportItem NumberField(const QString& column, const QString& pattern);  // of the current detail row
ReportItem NumberField(const QString& record, const QString& column, const QString& pattern);
ReportItem Sum(const QString& column, const QString& pattern);
ReportItem PrintDate();
ReportItem PrintStamp();  // "yyyy-MM-dd HH:mm:ss"
ReportItem PageNumber(const QString& pattern = QStringLiteral("第%1页 共%2页"));
// Rules and frames.
ReportItem HLine(double left, double right, double y, double pen = 0.2);
ReportItem VLine(double x, double top, double bottom, double pen = 0.2);
ReportItem Box(double left, double top, double right, double height, double pen = 0.2);

struct ReportBand {
    BandKind kind = BandKind::Detail;
    double height = 0;
    std::vector<ReportItem> items;

    ReportBand& operator<<(const ReportItem& item)
    {
        items.push_back(item);
        return *this;
    }
};

struct ReportLayout {
    QString name;  // the report's class name; the preview window takes it
    QPageSize::PageSizeId pageSize = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 5};  // left, top, right, bottom
    // The column header starts every page, not only the first.
    bool repeatColumnHeader = true;
    // Without detail rows the report has no page at all unless this is set.
    bool printWhenEmpty = false;
    // A detail row whose value in one of these columns differs from the row
    // before it starts a new page (one item of a ledger per page heading).
    QStringList newPageOnChangeOf;
    std::vector<ReportBand> bands;  // at most one of each kind

    QSizeF paper() const;  // in millimetres, turned for landscape
    double printableWidth() const { return paper().width() - margins.left() - margins.right(); }
    const ReportBand* band(BandKind kind) const;
};

}  // namespace kestrova
