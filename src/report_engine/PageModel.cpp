/*
 * Turns a banded layout and its data into pages of placed items, and reads a list's rows for it
 * from the database. One pass moves a vertical cursor down the page: the headers go first, then
 * the detail rows, then the summary, and a footer closes each page before the next begins. Every
 * band goes through the same placing step, which resolves the texts and advances the cursor.
 * Totals grow as rows are placed, so a sum depends on where its band comes in that order. Page
 * numbers are filled in last, once the page count is known.
 */
#include "report_engine/PageModel.h"

#include "store/Database.h"
#include "values/NumberFormat.h"
#include "values/StoredDate.h"

#include <QSet>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

// Good for one run: `run` moves the model out of the object. The layout and the data are held by
// reference and must outlive it.
class Layouter {
public:
    Layouter(const ReportLayout& layout, const ReportData& data, const QDateTime& printed)
        : layout_(layout), data_(data), printed_(printed)
    {
        model_.name = layout.name;
        model_.pageSize = layout.pageSize;
        model_.orientation = layout.orientation;
        model_.paper = layout.paper();
        const double bottom = model_.paper.height() - layout.margins.bottom();
        const ReportBand* footer = layout.band(BandKind::PageFooter);
        // The footer's height is taken off the body in advance. On A4 portrait with a bottom
        // margin of 5 and a footer of 10, the body ends at 297 - 5 - 10 = 282 mm.
        bodyBottom_ = footer ? bottom - footer->height : bottom;
        // Only columns that some Sum item names are added up, whatever band the item stands in.
        for (const ReportBand& band : layout.bands)
            for (const ReportItem& item : band.items)
                if (item.kind == ItemKind::Text && item.source == TextSource::Sum)
                    summed_.insert(item.column);
    }

    PageModel run()
    {
        // The model still carries its name and paper here, but no pages; PaintReport and
        // WriteReportPdf both turn such a model down.
        if (data_.rows.isEmpty() && !layout_.printWhenEmpty)
            return std::move(model_);
        startPage(0);
        if (const ReportBand* detail = layout_.band(BandKind::Detail)) {
            for (int row = 0; row < data_.rows.size(); ++row) {
                // Asked before makeRoom: after a break here the cursor stands at the top of the
                // body, so makeRoom does not break a second time for the same row.
                if (changesPage(row)) {
                    finishPage();
                    startPage(row);
                }
                makeRoom(detail->height, row);
                place(*detail, row);
                // Added after the row is placed. When makeRoom closes a page, its footer therefore
                // sums the rows up to the last one on that page and not the row that moves on. The
                // totals run through the whole report and are not reset per page.
                for (const QString& column : summed_)
                    sums_[column] += data_.rows.at(row).value(column).toDouble();
            }
        }
        if (const ReportBand* summary = layout_.band(BandKind::Summary)) {
            makeRoom(summary->height, -1);  // a page of the summary alone begins with no row
            place(*summary, -1);
        }
        finishPage();
        numberPages();
        return std::move(model_);
    }

private:
    // A page begins with detail row `row`: its page header shows that row.
    void startPage(int row)
    {
        // Must be read before the new page is appended, which makes the list non-empty.
        const bool first = model_.pages.empty();
        model_.pages.emplace_back();
        y_ = layout_.margins.top();
        if (const ReportBand* header = layout_.band(BandKind::PageHeader))
            place(*header, row);
        if (first)
            if (const ReportBand* title = layout_.band(BandKind::Title))
                place(*title, -1);
        if (first || layout_.repeatColumnHeader)
            if (const ReportBand* header = layout_.band(BandKind::ColumnHeader))
                place(*header, -1);
        // Whatever the headers used lies above this mark; a cursor still on it means that the page
        // has no body content yet.
        bodyTop_ = y_;
    }

    void finishPage()
    {
        if (const ReportBand* footer = layout_.band(BandKind::PageFooter)) {
            // The footer sits at a fixed height however full the page is. The cursor is lost by
            // this, which does not matter because startPage sets it anew.
            y_ = bodyBottom_;
            place(*footer, -1);
        }
    }

    // A new page when the band does not fit below what this page holds;
    // a page that holds nothing but its headers takes the band regardless.
    void makeRoom(double height, int row)
    {
        // The tolerance absorbs rounding from repeated additions of band heights. With a body from
        // 30 to 282 mm and rows of 6 mm, 42 rows end exactly at 282 and stay; the 43rd would reach
        // 288 and opens a page.
        if (y_ + height > bodyBottom_ + 1e-9 && y_ > bodyTop_ + 1e-9) {
            finishPage();
            startPage(row);
        }
    }

    // The row differs from the one before it in a column that starts a
    // page, and this page already holds rows.
    bool changesPage(int row) const
    {
        // Row 0 has no row before it to compare with.
        if (row == 0 || y_ <= bodyTop_ + 1e-9)
            return false;
        const QVariantMap& before = data_.rows.at(row - 1);
        const QVariantMap& now = data_.rows.at(row);
        // A column missing from both rows yields an invalid value twice, which counts as no
        // change.
        for (const QString& column : layout_.newPageOnChangeOf)
            if (before.value(column) != now.value(column))
                return true;
        return false;
    }

    void place(const ReportBand& band, int row)
    {
        ReportPage& page = model_.pages.back();
        const double left = layout_.margins.left();
        const double rightEdge = layout_.printableWidth();
        for (const ReportItem& item : band.items) {
            PageItem out;
            out.kind = item.kind;
            out.band = band.kind;
            out.name = item.name;
            // A page header shows a row too, but its items keep -1: only detail items are tied to
            // a row.
            out.row = band.kind == BandKind::Detail ? row : -1;
            out.pen = item.pen;
            out.face = item.face;
            out.align = item.align;
            if (item.kind == ItemKind::Line) {
                out.line = item.line.translated(left, y_);
            } else {
                QRectF r = item.rect;
                if (item.kind == ItemKind::Text) {
                    // Still in band coordinates, so the edge is the printable width without the
                    // left margin. With 190 mm printable, an item at 22.5 becomes 167.5 wide.
                    if (r.width() <= 0)
                        r.setRight(rightEdge);
                    if (r.height() <= 0)
                        r.setHeight(TextHeight(item.face));
                    out.text = textOf(item, row);
                    // Noted before the item is appended, so the current size is the index it is
                    // about to get.
                    if (item.source == TextSource::PageNumber)
                        pageNumbers_.push_back({model_.pages.size() - 1, page.items.size()});
                }
                out.rect = r.translated(left, y_);
            }
            page.items.push_back(std::move(out));
        }
        // The band's declared height counts, not the extent of its items.
        y_ += band.height;
    }

    QString textOf(const ReportItem& item, int row) const
    {
        switch (item.source) {
        case TextSource::Label:
            return item.text;
        case TextSource::Field: {
            // Bands placed with row -1, and a page header without any rows, get a null value here,
            // which `shown` turns into an empty text.
            const QVariant value = item.record.isEmpty()
                                       ? (row >= 0 && row < data_.rows.size() ? data_.rows.at(row).value(item.column)
                                                                              : QVariant())
                                       : data_.records.value(item.record).value(item.column);
            return shown(value, item);
        }
        case TextSource::Sum:
            // With no rows added, the lookup yields 0, so an empty report prints a formatted zero.
            return FormatNumber(static_cast<double>(sums_.value(item.column)), item.format);
        case TextSource::PrintDate:
            return ShortDate(printed_.date());
        case TextSource::PrintStamp:
            return printed_.toString(u"yyyy-MM-dd HH:mm:ss"_s);
        case TextSource::PageNumber:
            return item.text;  // filled in when every page is known
        }
        return {};
    }

    static QString shown(const QVariant& value, const ReportItem& item)
    {
        if (value.isNull())
            return {};
        switch (item.display) {
        case Display::Plain:
            return value.toString();
        case Display::Number:
            return FormatNumber(value.toDouble(), item.format);
        case Display::Date: {
            const QDateTime when = FromStored(value);
            return when.isValid() ? ShortDate(when.date()) : QString();
        }
        }
        return {};
    }

    void numberPages()
    {
        const QString count = QString::number(model_.pages.size());
        for (const PendingNumber& n : pageNumbers_) {
            PageItem& item = model_.pages[n.page].items[n.item];
            // Stored page indices start at 0, hence the + 1: the third page of five turns "第%1页
            // 共%2页" into "第3页 共5页". A pattern may leave out either mark.
            item.text = QString(item.text).replace(u"%1"_s, QString::number(n.page + 1)).replace(u"%2"_s, count);
        }
    }

    // Indices rather than pointers, because the vectors of pages and items move their elements as
    // they grow.
    struct PendingNumber {
        std::size_t page;
        std::size_t item;
    };

    const ReportLayout& layout_;
    const ReportData& data_;
    QDateTime printed_;
    PageModel model_;
    QSet<QString> summed_;
    QHash<QString, long double> sums_;
    std::vector<PendingNumber> pageNumbers_;
    double y_ = 0;
    double bodyTop_ = 0;
    double bodyBottom_ = 0;
};

}  // namespace

PageModel LayOutReport(const ReportLayout& layout, const ReportData& data, const QDateTime& printed)
{
    return Layouter(layout, data, printed).run();
}

PageModel LayOutReport(const ReportLayout& layout, const ReportData& data, const QDate& printDate)
{
    // A bare date counts as midnight, so a PrintStamp item shows 00:00:00.
    return Layouter(layout, data, QDateTime(printDate, QTime(0, 0))).run();
}

Result<QList<QVariantMap>> ReadReportRows(Database& db, const ListQuery& query, const QString& orderBy)
{
    // The order is appended as SQL text, so `query.sql` must not end in an ORDER BY of its own
    // when one is given.
    Query q(db, orderBy.isEmpty() ? query.sql : query.sql + u" ORDER BY "_s + orderBy);
    if (Status s = q.exec(query.values); !s)
        return s;
    QList<QVariantMap> rows;
    const QSqlRecord record = q.record();
    while (q.next()) {
        QVariantMap row;
        // Two result columns of the same name share one key, and the later one wins; such columns
        // need aliases in the statement.
        for (int i = 0; i < record.count(); ++i)
            row.insert(record.fieldName(i), q.value(i));
        rows << row;
    }
    return rows;
}

}  // namespace kestrova
