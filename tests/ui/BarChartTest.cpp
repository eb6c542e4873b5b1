// The bar chart follows the rows of its model: its bars are the rows, in
// order, again after every change; repeated names are bars of their own;
// thousands of rows are shown a screen at a time and scrolled with the
// scroll bar under the chart.

#include "ui/chart/BarChart.h"

#include <QApplication>
#include <QChart>
#include <QValueAxis>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

void Fill(QStandardItemModel& model, int rows)
{
    model.clear();
    model.setColumnCount(3);
    for (int r = 0; r < rows; ++r)
        model.appendRow({new QStandardItem(r % 3 == 0 ? u"螺栓"_s : u"垫片%1"_s.arg(r)),
                         new QStandardItem(QString::number(r)), new QStandardItem(QString::number(-r))});
    for (int r = 0; r < rows; ++r) {
        model.setData(model.index(r, 1), double(r * 2), Qt::EditRole);
        model.setData(model.index(r, 2), double(-r), Qt::EditRole);
    }
}

TEST(BarChart, DrawsTheRowsOfItsModel)
{
    QStandardItemModel model;
    Fill(model, 6);
    BarChart chart;
    chart.resize(800, 500);
    chart.setRowsPerScreen(10);
    chart.bind(&model, 0, {{1, u"#,###.###"_s}, {2, u"#,###.###"_s}});
    chart.show();
    EXPECT_EQ(chart.labels(), (QStringList{u"螺栓"_s, u"垫片1"_s, u"垫片2"_s, u"螺栓"_s, u"垫片4"_s, u"垫片5"_s}))
        << "a name twice is two bars";
    EXPECT_EQ(chart.values(0), (QList<double>{0, 2, 4, 6, 8, 10}));
    EXPECT_EQ(chart.values(1), (QList<double>{0, -1, -2, -3, -4, -5}));
    EXPECT_FALSE(chart.chart()->legend()->isVisible());
    EXPECT_FALSE(chart.scrollBar()->isVisible()) << "six rows fit one screen";
    // Every bar its own colour: no two neighbours alike.
    for (int r = 0; r < 6; ++r) {
        EXPECT_NE(chart.barColour(r, 0), chart.barColour(r, 1)) << r;
        if (r > 0) {
            EXPECT_NE(chart.barColour(r - 1, 1), chart.barColour(r, 0)) << r;
        }
    }
    // The model changes: the chart follows.
    Fill(model, 2);
    EXPECT_EQ(chart.labels(), (QStringList{u"螺栓"_s, u"垫片1"_s}));
    EXPECT_EQ(chart.values(0), (QList<double>{0, 2}));
    model.setData(model.index(1, 1), 7.5, Qt::EditRole);
    EXPECT_EQ(chart.values(0), (QList<double>{0, 7.5}));
    model.removeRows(0, 2);
    EXPECT_EQ(chart.rowCount(), 0);
}

TEST(BarChart, ThousandsOfRowsAreScrolled)
{
    QStandardItemModel model;
    Fill(model, 2500);
    BarChart chart;
    chart.resize(800, 500);
    chart.setRowsPerScreen(20);
    chart.bind(&model, 0, {{1, u"#,###.###"_s}});
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    EXPECT_EQ(chart.rowCount(), 2500);
    EXPECT_EQ(chart.values(0).size(), 2500);
    QScrollBar* bar = chart.scrollBar();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->maximum(), 2480);
    EXPECT_EQ(chart.firstShown(), 0);
    // A click on the bar's right arrow and one in its page area.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Horizontal;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    const QRect addLine = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, bar);
    QTest::mouseClick(bar, Qt::LeftButton, {}, addLine.center());
    EXPECT_EQ(chart.firstShown(), 1);
    const QRect addPage = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddPage, bar);
    QTest::mouseClick(bar, Qt::LeftButton, {}, addPage.center());
    EXPECT_EQ(chart.firstShown(), 21);
    bar->setValue(bar->maximum());
    EXPECT_EQ(chart.firstShown(), 2480) << "the last screen";
}

// Few rows spread over the chart (the places fit the rows, four at least,
// the rows in the middle); an empty chart shows no figures on its axis, and
// rows all 0 an axis from 0 to 1.
TEST(BarChart, FewRowsFillTheChartAndAnEmptyOneHasNoOddFigures)
{
    QStandardItemModel model;
    Fill(model, 2);
    BarChart chart;
    chart.resize(800, 500);
    chart.setRowsPerScreen(16);
    chart.bind(&model, 0, {{1, u"#,###.###"_s}});
    chart.show();
    QApplication::processEvents();
    QChart* c = chart.chart();
    auto* series = c->series().value(0);
    ASSERT_NE(series, nullptr);
    const QRectF plot = c->plotArea();
    const double first = c->mapToPosition(QPointF(0, 0), series).x();
    const double second = c->mapToPosition(QPointF(1, 0), series).x();
    EXPECT_NEAR(second - first, plot.width() / 4, 1.0) << "two rows in four places, not sixteen";
    EXPECT_NEAR((first + second) / 2, plot.center().x(), 1.0) << "in the middle";

    const auto axis = [&] {
        for (QAbstractAxis* a : c->axes(Qt::Vertical))
            if (auto* v = qobject_cast<QValueAxis*>(a))
                return v;
        return static_cast<QValueAxis*>(nullptr);
    };
    Fill(model, 0);
    ASSERT_NE(axis(), nullptr);
    EXPECT_FALSE(axis()->labelsVisible());
    EXPECT_GE(axis()->tickInterval(), 1.0) << "no 1e-09 step";

    Fill(model, 3);
    for (int r = 0; r < 3; ++r)
        model.setData(model.index(r, 1), 0.0, Qt::EditRole);
    ASSERT_NE(axis(), nullptr);
    EXPECT_TRUE(axis()->labelsVisible());
    EXPECT_DOUBLE_EQ(axis()->min(), 0);
    EXPECT_DOUBLE_EQ(axis()->max(), 1);
}

}  // namespace
}  // namespace kestrova
