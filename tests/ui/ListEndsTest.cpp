// The shared grid over a list read in batches: the user goes to its end
// with Ctrl+End, with 底部 of the scroll bar or by dragging the slider to the
// bottom, and sees the last rows at once; the list reads the last batch and
// those on the screen, not every batch before them.

#include "lists/QueryModel.h"
#include "support/UiDoubles.h"
#include "support/UserInput.h"
#include "ui/widgets/FooterGrid.h"
#include "ui/widgets/GridView.h"

#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

// The slider taken with the mouse and let go at the bottom of its track.
void DragSliderToBottom(QScrollBar* bar)
{
    // The option is filled by hand from the bar's public getters, since
    // QScrollBar::initStyleOption is protected. The style works out the handle's place from the
    // range, page step and position given here, so a value left out could put the press beside the
    // slider.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    const QRect handle = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
    ASSERT_TRUE(handle.isValid());
    // The x stays at the handle's centre all the way down, as some styles snap the slider back
    // when the pointer strays too far sideways.
    const QPoint bottom(handle.center().x(), bar->height() - 1);
    QTest::mousePress(bar, Qt::LeftButton, {}, handle.center());
    // The loop stops short of the bottom whatever the height, so the move after it lands on the
    // last pixel row exactly.
    for (int y = handle.center().y(); y < bottom.y(); y += 4)
        QTest::mouseMove(bar, QPoint(bottom.x(), y));
    QTest::mouseMove(bar, bottom);
    QApplication::processEvents();
    QTest::mouseRelease(bar, Qt::LeftButton, {}, bottom);
}

TEST(GridOverAList, ItsLastRowsAreOneStepAway)
{
    test::WindowFixture f;
    constexpr int kRows = 500;
    // Zero-padded numbers sort as text in the order of i, and the quantity equals i: row 499 must
    // show 0000500 and 500.000.
    for (int i = 1; i <= kRows; ++i)
        ASSERT_TRUE(f.db().insert(u"物品库存表"_s, {{u"物品编号"_s, u"%1"_s.arg(i, 7, 10, QChar(u'0'))},
                                                   {u"仓库"_s, u"原料库"_s},
                                                   {u"物品数量"_s, i}}));
    const struct {
        const char* how;
        std::function<void(GridView*)> act;
    } ways[] = {
        {"Ctrl+End",
         [](GridView* view) {
             test::user::ClickCell(view, 0, 0);
             test::user::Key(Qt::Key_End, Qt::ControlModifier);
         }},
        {"底部 of the scroll bar",
         [](GridView* view) { view->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum); }},
        {"the slider dragged to the bottom", [](GridView* view) { DragSliderToBottom(view->verticalScrollBar()); }},
    };
    // Each way gets its own model and grid; batches read by one way would otherwise count for the
    // next.
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        QueryModel model({u"物品编号"_s, u"物品数量"_s});
        // With 8 rows a batch, 500 rows make 63 batches, the last holding 4.
        model.setBatchSize(8);
        ASSERT_TRUE(model.openByKey(f.db(), {u"SELECT * FROM 物品库存表"_s, {}}, {u"物品编号"_s, u"自动编号"_s}));
        // Declared after the model, the grid is destroyed before the model it points to.
        FooterGrid grid;
        grid.setModel(&model);
        grid.setColumn(0, u"物品编号"_s, 80);
        grid.setColumn(1, u"物品数量"_s, 80, u"#,##0.000"_s);
        grid.resize(260, 240);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        auto* view = static_cast<GridView*>(grid.view());
        const int readAtOpening = model.rowCount();
        // Fewer than 40 rows here proves that the 500 counted below come from the user's step, not
        // from the opening.
        ASSERT_LT(readAtOpening, 40) << "a screen's worth read at opening";

        way.act(view);
        QTest::qWait(20);
        EXPECT_EQ(model.rowCount(), kRows) << "the list has all its rows";
        // A point 4 pixels above the viewport's bottom may fall below the last row, where indexAt
        // gives an invalid index; the row is then looked for 20 pixels up.
        const QModelIndex lowest = view->indexAt(QPoint(4, view->viewport()->height() - 4));
        const int lastShown = lowest.isValid() ? lowest.row() : view->rowAt(view->viewport()->height() - 20);
        EXPECT_EQ(lastShown, kRows - 1) << "the last row on the screen";
        EXPECT_EQ(grid.cellText(model.index(kRows - 1, 0)), u"0000500"_s);
        EXPECT_EQ(grid.cellText(model.index(kRows - 1, 1)), u"500.000"_s);
        EXPECT_LT(model.heldBatches(), 10) << "the batches at each end, not the " << kRows / 8 << " between";
        // Only the key moves the current cell; scrolling leaves it alone.
        if (QString::fromUtf8(way.how) == u"Ctrl+End"_s) {
            EXPECT_EQ(view->currentIndex().row(), kRows - 1);
        }
    }
}

}  // namespace
}  // namespace kestrova
