/*
 * Paints a strip of bordered cells under the columns of a GridView. setCell() and clearCell() only
 * change the text kept per column and ask for a repaint; paintEvent() gets each position afresh
 * from the view, so no width or scroll offset is kept here.
 */
#include "ui/widgets/FooterRow.h"

#include "ui/widgets/GridDelegate.h"
#include "ui/widgets/GridView.h"

#include <QPainter>

using namespace Qt::StringLiterals;

namespace kestrova {

FooterRow::FooterRow(GridView* view) : QWidget(view), view_(view)
{
    setObjectName(u"footer"_s);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
}

void FooterRow::setCell(int column, const QString& text, Qt::Alignment alignment)
{
    cells_.insert(column, {text, alignment});
    update();
}

void FooterRow::clearCell(int column)
{
    cells_.remove(column);
    update();
}

void FooterRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, 0, width() - 1, 0);
    const int columns = view_->horizontalHeader()->count();
    for (int column = 0; column < columns; ++column) {
        // The view answers in its own coordinates; taking off pos() makes them local to this child
        // widget. Hidden or fully covered columns come back empty.
        const QRect cell = view_->footerCellRect(column).translated(-pos());
        if (cell.isEmpty())
            continue;
        painter.setPen(palette().color(QPalette::Mid));
        // A one-pixel pen draws the right and bottom edges just outside the rectangle, hence the
        // -1.
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
        const auto it = cells_.constFind(column);
        if (it == cells_.cend())
            continue;
        const QRect textRect = cell.adjusted(3, 0, -4, 0);
        painter.setPen(palette().color(QPalette::ButtonText));
        // Sums are shown whole, smaller when the column is narrow.
        painter.setFont(FontToFit(font(), it->text, textRect.width()));
        painter.drawText(textRect, int(it->alignment), it->text);
    }
}

}  // namespace kestrova
