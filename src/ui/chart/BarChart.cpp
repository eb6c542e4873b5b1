/*
 * Draws a bar chart of a table model's rows, one group of bars per row, with a scroll bar when the
 * rows exceed one screen. bind stores the model and its columns and connects the model's change
 * signals to rebuild, which reads the rows into a bar series and sets up new axes. showFrom then
 * moves the horizontal axis to the rows wanted. Qt Charts supplies the geometry, but its own bars
 * are transparent: the Bars item paints the visible ones, their values and the row names over the
 * plot, using the same first_ and perScreen_ as the axis.
 */
#include "ui/chart/BarChart.h"

#include "values/NumberFormat.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsItem>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollBar>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

// The bars' colours, in turn: neighbouring bars never share one.
const QColor kPalette[] = {QColor(0xE5, 0x39, 0x35), QColor(0x43, 0xA0, 0x47), QColor(0xFB, 0xC0, 0x2D),
                           QColor(0x1E, 0x88, 0xE5), QColor(0x8E, 0x24, 0xAA), QColor(0x00, 0xAC, 0xC1),
                           QColor(0xF4, 0x51, 0x1E), QColor(0x7C, 0xB3, 0x42), QColor(0x39, 0x49, 0xAB),
                           QColor(0xD8, 0x1B, 0x60), QColor(0x6D, 0x4C, 0x41), QColor(0x00, 0x89, 0x7B)};
// barColour wraps its index by this count, so extending the palette needs no other change.
constexpr int kColours = int(std::size(kPalette));

// The least round figure (1, 2, 2.5 or 5 times a power of ten) not below `v`.
double RoundUp(double v)
{
    if (v <= 0)
        return 0;
    // For 37 the power is 10; 10, 20 and 25 are too small, so the result is 50. The tiny tolerance
    // in the loop keeps a value that is a round figure except for rounding error from jumping to
    // the next one.
    const double power = std::pow(10.0, std::floor(std::log10(v)));
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (m * power >= v * (1 - 1e-12))
            return m * power;
    return 10 * power;
}

}  // namespace

// Room under the plot area for the rows' names, upright.
constexpr int kNameRoom = 96;

// The bars of the screen shown, each in its colour, with its value marked,
// and the rows' names under them.
class BarChart::Bars : public QGraphicsItem {
public:
    explicit Bars(BarChart& owner) : owner_(owner) {}

    // The plot area or the rows shown changed.
    void refresh()
    {
        prepareGeometryChange();
        // Scrolling changes what is painted but not the rectangle, so a repaint has to be asked
        // for explicitly.
        update();
    }

    QRectF boundingRect() const override
    {
        QChart* chart = owner_.chart();
        // Painting goes beyond the plot area: marks need room above and at the sides, and the
        // names hang below it.
        return chart ? chart->plotArea().adjusted(-40, -24, 40, kNameRoom) : QRectF();
    }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        QChart* chart = owner_.chart();
        QBarSeries* series = owner_.bars_;
        if (!chart || !series)
            return;
        const QList<QBarSet*> sets = series->barSets();
        if (sets.isEmpty())
            return;
        const QRectF plot = chart->plotArea();
        const double width = series->barWidth();
        const int count = static_cast<int>(sets.size());
        QFont marks = QApplication::font();
        marks.setPointSizeF(std::max(7.0, marks.pointSizeF() - 1));
        painter->setFont(marks);
        const QFontMetricsF metrics(marks);
        // The end is exclusive: from row 10 with 12 per screen, rows 10 to 21 are drawn, or fewer
        // when the data ends earlier.
        const int last = std::min(owner_.rowCount(), owner_.first_ + owner_.perScreen_);
        QFont names = QApplication::font();
        const QFontMetricsF nameMetrics(names);
        for (int row = owner_.first_; row < last; ++row) {
            // The row's name under its bars, reading upwards.
            const QPointF foot = chart->mapToPosition(QPointF(row, 0), series);
            painter->save();
            painter->setFont(names);
            painter->setPen(QColor(0x33, 0x33, 0x33));
            // After the turn by -90 degrees the painter's x axis points up the screen, so the
            // rectangle from -92 to 0 hangs below the plot. Right alignment puts the end of the
            // name next to the axis.
            painter->translate(foot.x(), plot.bottom() + 4);
            painter->rotate(-90);
            // The name is cut to 88 pixels, a little less than the 92 of its rectangle, so the
            // ellipsis is not clipped.
            const QString name = nameMetrics.elidedText(owner_.labels_.at(row), Qt::ElideRight, kNameRoom - 8);
            painter->drawText(QRectF(-(kNameRoom - 4), -nameMetrics.height() / 2, kNameRoom - 4, nameMetrics.height()),
                              Qt::AlignRight | Qt::AlignVCenter, name);
            // Undoes the move and the turn, which would otherwise apply to the bars drawn next.
            painter->restore();
            painter->setFont(marks);
            for (int s = 0; s < count; ++s) {
                const double value = sets[s]->at(row);
                // Groups are centred on the row number. For row 3 with two series and a width of
                // 0.8, the bars run from 2.6 to 3.0 and from 3.0 to 3.4.
                const double left = row - width / 2 + s * width / count;
                const QPointF base = chart->mapToPosition(QPointF(left, 0), series);
                const QPointF top = chart->mapToPosition(QPointF(left + width / count, value), series);
                // A negative value lies below the base line, so the corners come in reverse order
                // and have to be normalized.
                QRectF bar = QRectF(base, top).normalized();
                // Keeps a bar from being painted over the names or the axis figures.
                bar = bar.intersected(plot);
                painter->setPen(QPen(owner_.barColour(row, s).darker(140), 0.8));
                painter->setBrush(owner_.barColour(row, s));
                painter->drawRect(bar);
                const QString mark = FormatNumber(value, owner_.series_[static_cast<size_t>(s)].pattern);
                // A zero has no visible bar, so it gets no mark either.
                if (mark.isEmpty() || value == 0)
                    continue;
                const double textWidth = metrics.horizontalAdvance(mark);
                // Marks stand above positive bars and below negative ones, so they do not cover
                // the bar.
                const double y = value >= 0 ? bar.top() - metrics.height() - 1 : bar.bottom() + 1;
                const QRectF box(bar.center().x() - textWidth / 2 - 2, y, textWidth + 4, metrics.height());
                painter->setPen(Qt::black);
                painter->drawText(box, Qt::AlignCenter, mark);
            }
        }
    }

private:
    BarChart& owner_;
};

BarChart::BarChart(QWidget* parent) : QWidget(parent)
{
    auto* chart = new QChart;
    chart->legend()->hide();
    QLinearGradient gradient(0, 0, 0, 1);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, QColor(0xD6, 0xE6, 0xFA));
    gradient.setColorAt(1, Qt::white);
    chart->setBackgroundBrush(gradient);
    chart->setBackgroundRoundness(0);
    QFont title = QApplication::font();
    title.setPointSizeF(title.pointSizeF() + 4);
    title.setBold(true);
    chart->setTitleFont(title);
    // The bottom margin reserves the strip in which the names are painted, since Qt Charts knows
    // nothing of them.
    chart->setMargins(QMargins(8, 4, 16, kNameRoom));
    view_ = new QChartView(chart, this);
    view_->setObjectName(u"chartView"_s);
    view_->setRenderHint(QPainter::Antialiasing);
    scroll_ = new QScrollBar(Qt::Horizontal, this);
    scroll_->setObjectName(u"chartScrollBar"_s);
    scroll_->setRange(0, 0);
    scroll_->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view_, 1);
    layout->addWidget(scroll_);
    connect(scroll_, &QScrollBar::valueChanged, this, &BarChart::showFrom);
    painter_ = new Bars(*this);
    painter_->setZValue(10);
    // As a child of the chart the item is deleted along with it and shares its coordinates, which
    // lets paint use the positions from mapToPosition directly. The Z value of 10 puts it above
    // the series.
    painter_->setParentItem(chart);
    // Resizing or a new axis width moves the plot area, and the item has to follow.
    connect(chart, &QChart::plotAreaChanged, this, [this] { painter_->refresh(); });
}

BarChart::~BarChart()
{
    // QObject would drop these connections itself, but only after this class's members are gone;
    // ending them here means no rebuild can reach destroyed members.
    for (const auto& c : connections_)
        disconnect(c);
}

QChart* BarChart::chart() const { return view_->chart(); }

void BarChart::setTitle(const QString& title) { chart()->setTitle(title); }

QString BarChart::title() const { return chart()->title(); }

void BarChart::setRowsPerScreen(int rows)
{
    // showFrom uses this number as the upper bound of a clamp and as the axis length, so it must
    // be at least 1.
    perScreen_ = std::max(1, rows);
    rebuild();
}

void BarChart::bind(QAbstractItemModel* model, int labelColumn, std::vector<Series> series)
{
    // Otherwise changes in the model bound before would go on rebuilding the chart from the new
    // one.
    for (const auto& c : connections_)
        disconnect(c);
    connections_.clear();
    model_ = model;
    labelColumn_ = labelColumn;
    series_ = std::move(series);
    if (model) {
        const auto again = [this] { rebuild(); };
        // Each of these signals leads to a complete rebuild, which also scrolls back to the first
        // row.
        connections_ << connect(model, &QAbstractItemModel::modelReset, this, again)
                     << connect(model, &QAbstractItemModel::rowsInserted, this, again)
                     << connect(model, &QAbstractItemModel::rowsRemoved, this, again)
                     << connect(model, &QAbstractItemModel::dataChanged, this, again)
                     << connect(model, &QAbstractItemModel::layoutChanged, this, again);
    }
    rebuild();
}

// The chart's data anew from the model's rows.
void BarChart::rebuild()
{
    QChart* chart = this->chart();
    if (bars_) {
        chart->removeSeries(bars_);
        // removeSeries hands ownership back to the caller, so the series must be deleted here; the
        // same holds for the axes below.
        delete bars_;
        bars_ = nullptr;
    }
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    x_ = nullptr;
    y_ = nullptr;
    labels_.clear();
    const int rows = model_ ? model_->rowCount() : 0;
    bars_ = new QBarSeries;
    bars_->setBarWidth(0.8);
    std::vector<QList<qreal>> values(series_.size());
    // Starting both at 0 keeps the base line of the bars inside the axis range, even when all
    // values lie on one side of it.
    double low = 0, high = 0;
    for (int row = 0; row < rows; ++row) {
        const QString label = model_->index(row, labelColumn_).data().toString();
        labels_ << label;
        for (size_t s = 0; s < series_.size(); ++s) {
            // The edit role gives the raw value instead of formatted text; a value that is not a
            // number counts as 0.
            const double v = model_->index(row, series_[s].column).data(Qt::EditRole).toDouble();
            values[s] << v;
            low = std::min(low, v);
            high = std::max(high, v);
        }
    }
    for (size_t s = 0; s < series_.size(); ++s) {
        auto* set = new QBarSet(model_ ? model_->headerData(series_[s].column, Qt::Horizontal).toString() : QString());
        set->append(values[s]);
        // Drawn by the item over the plot area, each bar in its own colour.
        set->setColor(Qt::transparent);
        set->setBorderColor(Qt::transparent);
        bars_->append(set);
    }
    chart->addSeries(bars_);
    // The rows by their place; their names are drawn with the bars (a
    // category axis would want every name once, and take its time over
    // thousands).
    x_ = new QValueAxis;
    x_->setLabelsVisible(false);
    x_->setGridLineVisible(false);
    x_->setTickCount(2);
    chart->addAxis(x_, Qt::AlignBottom);
    bars_->attachAxis(x_);
    y_ = new QValueAxis;
    y_->setLabelsFont(QApplication::font());
    // Room above the highest bar for its mark; ticks on round figures from 0.
    // Nothing to show (no rows, or every value 0): the axis from 0 to 1, its
    // figures hidden when there are no rows at all.
    const double step = high > low ? RoundUp((high - low) * 1.1 / 5) : 1.0;
    // Values from -30 to 80 give 110 * 1.1 / 5 = 24.2, so a step of 25, a top of 100 and a bottom
    // of -50. The lower limit of one step matters when no value is above 0, as the top would
    // otherwise be 0.
    const double top = std::max(step, std::ceil(high * 1.1 / step) * step);
    const double bottom = low < 0 ? -std::ceil(-low * 1.1 / step) * step : 0.0;
    y_->setRange(bottom, top);
    y_->setTickType(QValueAxis::TicksDynamic);
    // Ticks are counted from 0, so the base line has a figure even when the axis starts below it.
    y_->setTickAnchor(0);
    y_->setTickInterval(step);
    y_->setLabelFormat(u"%g"_s);
    y_->setLabelsVisible(rows > 0);
    chart->addAxis(y_, Qt::AlignLeft);
    bars_->attachAxis(y_);
    const int hidden = std::max(0, rows - perScreen_);
    // Changing the range or value would call showFrom in the middle of the update. It is called
    // once at the end instead, which is also needed when the scroll bar already stood at 0 and
    // would have reported no change.
    scroll_->blockSignals(true);
    scroll_->setRange(0, hidden);
    scroll_->setPageStep(perScreen_);
    scroll_->setValue(0);
    scroll_->blockSignals(false);
    scroll_->setVisible(hidden > 0);
    showFrom(0);
}

void BarChart::showFrom(int first)
{
    const int rows = rowCount();
    // With 40 rows and 12 per screen the first row can be at most 28, so the last screen is full.
    first_ = std::clamp(first, 0, std::max(0, rows - perScreen_));
    // A screen holds as many places as rows, at least kFewestPlaces so that
    // one or two bars are not drawn across the whole chart; rows fewer than
    // the places stand in the middle.
    constexpr int kFewestPlaces = 4;
    // The lower bound is itself limited by perScreen_, because std::clamp requires it not to
    // exceed the upper one.
    const int places = std::clamp(rows, std::min(kFewestPlaces, perScreen_), perScreen_);
    const double free = (places - std::min(rows, places)) / 2.0;
    // Bars are centred on whole numbers, so the axis starts half a place earlier. Two rows with 12
    // per screen get 4 places with 1 free on each side: the axis runs from -1.5 to 2.5 and rows 0
    // and 1 stand in the middle.
    if (x_)
        x_->setRange(first_ - 0.5 - free, first_ - 0.5 - free + places);
    painter_->refresh();
}

// Counts the rows read by the last rebuild and not the model's present ones, so it matches labels_
// and the bar sets that paint indexes.
int BarChart::rowCount() const { return static_cast<int>(labels_.size()); }

QStringList BarChart::labels() const { return labels_; }

QList<double> BarChart::values(int series) const
{
    QList<double> out;
    // A series number out of range gives an empty list; otherwise the values of all rows are
    // returned, not just those on screen.
    if (!bars_ || series < 0 || series >= static_cast<int>(bars_->barSets().size()))
        return out;
    QBarSet* set = bars_->barSets().at(series);
    for (int i = 0; i < set->count(); ++i)
        out << set->at(i);
    return out;
}

QColor BarChart::barColour(int row, int series) const
{
    const int count = std::max<int>(1, static_cast<int>(series_.size()));
    // Colours run on from row to row: with two series, row 3 starts at colour 6 and its second bar
    // takes 7, while row 6 starts again at 0.
    return kPalette[(row * count + series) % kColours];
}

}  // namespace kestrova
