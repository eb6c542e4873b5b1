#pragma once
// Mouse and keyboard on the real widgets, as a user uses them: window tests
// drive a window through these, never through the slots a signal should reach.

#include <QAbstractItemView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

namespace kestrova {
class FooterGrid;
}

namespace kestrova::test {

// Mouse and keyboard on widgets, as the user uses them.
namespace user {

void Click(QWidget* widget);
void DoubleClick(QWidget* widget);
// A click or double-click on a cell of a grid, in whichever part (frozen
// or scrolling) shows it; a double-click below the rows with row -1.
void ClickCell(QAbstractItemView* view, int row, int column);
void DoubleClickCell(QAbstractItemView* view, int row, int column);
// Keys to whatever has the focus.
void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void Type(const QString& text);
// A click on a grid cell, the text typed into the editor it opens, Enter.
void TypeCell(FooterGrid* grid, int row, int column, const QString& text);
// Each row of a grid as it shows it: its cells (all, or those of
// `columns`) joined by '|'.
QStringList Rows(FooterGrid* grid, const QList<int>& columns = {});
// The child of `window` with this object name; fails the test when missing.
template <class W>
W* Find(QWidget& window, const QString& name)
{
    W* w = window.findChild<W*>(name);
    EXPECT_NE(w, nullptr) << "no " << name.toStdString() << " in " << window.objectName().toStdString();
    return w;
}

}  // namespace user

}  // namespace kestrova::test
