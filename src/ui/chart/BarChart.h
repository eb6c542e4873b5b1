#pragma once
// The bar chart of the analysis windows, on Qt Charts: one bar per row of
// a list model in each of its series, labelled by one column of the row.
// It follows the model: whenever the model's rows change the bars are
// built again from them, in the model's order, so the chart always shows
// the rows its grid shows. Every bar has its own colour and its value
// marked above it; there is no legend; a gradient lies behind.
//
// The values live in the chart's bar sets, placed on a value axis by row;
// the bars and the rows' names are drawn by an item of our own over the
// plot area (a bar set has one colour for all its bars, and a category
// axis takes a name only once). Many rows are shown a screen at a time,
// with a scroll bar under the chart.

#include <QColor>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <vector>

class QAbstractItemModel;
class QChart;
class QChartView;
class QBarSeries;
class QValueAxis;
class QScrollBar;

namespace kestrova {

class BarChart : public QWidget {
    Q_OBJECT
public:
    // A series: the model column of its values and the pattern of their marks.
    struct Series {
        int column;
        QString pattern;
    };

    explicit BarChart(QWidget* parent = nullptr);
    ~BarChart() override;

    void setTitle(const QString& title);
    QString title() const;
    // Draws the rows of `model`: labels from `labelColumn`, a series per entry.
    void bind(QAbstractItemModel* model, int labelColumn, std::vector<Series> series);
    // Rows shown side by side on one screen (the others by scrolling).
    void setRowsPerScreen(int rows);
    int rowsPerScreen() const { return perScreen_; }

    // What is drawn, read from the chart's own data: the rows' labels and
    // each series' values, in order; the colour of a bar.
    int rowCount() const;
    QStringList labels() const;
    QList<double> values(int series) const;
    QColor barColour(int row, int series) const;
    // The first row on the screen.
    int firstShown() const { return first_; }
    QScrollBar* scrollBar() const { return scroll_; }
    QChartView* view() const { return view_; }
    QChart* chart() const;

private:
    class Bars;
    void rebuild();
    void showFrom(int first);

    QChartView* view_;
    QScrollBar* scroll_;
    QBarSeries* bars_ = nullptr;
    QValueAxis* x_ = nullptr;
    QValueAxis* y_ = nullptr;
    Bars* painter_ = nullptr;
    QPointer<QAbstractItemModel> model_;
    QList<QMetaObject::Connection> connections_;
    int labelColumn_ = 0;
    std::vector<Series> series_;
    QStringList labels_;
    int perScreen_ = 16;
    int first_ = 0;
};

}  // namespace kestrova
