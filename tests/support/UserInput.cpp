/*
 * Plays a user's mouse and keyboard on visible widgets and reads grids back as text. Cell clicks
 * go through CellSpot(), which turns a row and column into a viewport and a point. Keys go to the
 * focused widget, so whatever sets the focus has to come first; TypeCell() does this by clicking
 * the cell before it types.
 */
#include "support/UserInput.h"

#include "support/UiDoubles.h"
#include "ui/widgets/FooterGrid.h"
#include "ui/widgets/GridView.h"

#include <QApplication>
#include <QTableView>
#include <QTest>

namespace kestrova::test {

namespace user {

// Cells follow the order of `columns`, so {2, 0} puts column 2 first; an empty list takes every
// model column, hidden ones too.
QStringList Rows(FooterGrid* grid, const QList<int>& columns)
{
    QStringList out;
    const QAbstractItemModel* model = grid->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        if (columns.isEmpty())
            for (int c = 0; c < model->columnCount(); ++c)
                cells << grid->cellText(model->index(r, c));
        else
            for (int c : columns)
                cells << grid->cellText(model->index(r, c));
        out << cells.join(u'|');
    }
    return out;
}

namespace {

// A user sees the window before using it.
void ShowWindowOf(QWidget* widget)
{
    if (!widget->window()->isVisible()) {
        widget->window()->show();
        QApplication::setActiveWindow(widget->window());
        QApplication::processEvents();
    }
}

}  // namespace

void Click(QWidget* widget)
{
    // A failed assertion leaves only this function: the test counts as failed, but the caller runs
    // on.
    ASSERT_NE(widget, nullptr);
    ShowWindowOf(widget);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

void DoubleClick(QWidget* widget)
{
    ASSERT_NE(widget, nullptr);
    ShowWindowOf(widget);
    QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

namespace {

// The viewport and point where a user sees a cell (row -1: below the rows).
std::pair<QWidget*, QPoint> CellSpot(QAbstractItemView* view, int row, int column)
{
    ShowWindowOf(view);
    auto* table = qobject_cast<QTableView*>(view);
    if (table && column >= 0 && table->isColumnHidden(column)) {
        // Not shown: the first column the user sees on that row.
        for (column = 0; column < view->model()->columnCount() && table->isColumnHidden(column); ++column) {
        }
    }
    auto* grid = qobject_cast<GridView*>(view);
    QTableView* frozen = grid ? grid->frozenView() : nullptr;
    // With two frozen columns, 0 and 1 are clicked in the frozen view and 2 in the scrolling one.
    // This is decided after a hidden column has been replaced, since the replacement may lie in
    // the other part.
    QAbstractItemView* shown = frozen && column >= 0 && column < grid->frozenColumns() ? frozen : view;
    if (row < 0) {
        const QWidget* port = view->viewport();
        // A point near the bottom right corner, which is below the rows only when they leave that
        // strip of the viewport free.
        return {view->viewport(), QPoint(port->width() - 8, port->height() - 6)};
    }
    const QModelIndex index = view->model()->index(row, column);
    // A cell out of view has its rectangle outside the viewport, so the scrolling comes before
    // visualRect() is read.
    view->scrollTo(index);
    QApplication::processEvents();
    return {shown->viewport(), shown->visualRect(index).center()};
}

}  // namespace

void ClickCell(QAbstractItemView* view, int row, int column)
{
    const auto [port, at] = CellSpot(view, row, column);
    QTest::mouseClick(port, Qt::LeftButton, Qt::NoModifier, at);
}

void DoubleClickCell(QAbstractItemView* view, int row, int column)
{
    const auto [port, at] = CellSpot(view, row, column);
    QTest::mouseDClick(port, Qt::LeftButton, Qt::NoModifier, at);
}

void Key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr) << "no widget has the focus";
    QTest::keyClick(target, key, modifiers);
}

void TypeCell(FooterGrid* grid, int row, int column, const QString& text)
{
    ClickCell(grid->view(), row, column);
    Type(text);
    // Return goes to the widget focused after the typing, which is the editor if the text opened
    // one.
    Key(Qt::Key_Return);
}

void Type(const QString& text)
{
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr) << "no widget has the focus";
    // Each key goes to the widget that has the focus then: the first key
    // into a grid cell opens its editor, which takes the rest.
    for (const QChar c : text)
        TypeText(QApplication::focusWidget(), QString(c));
}

}  // namespace user

}  // namespace kestrova::test
