#pragma once
// The shared grid of note and list windows: a table over any model with
// a footer row under its columns.
// Columns are declared by the window (title, width, display pattern,
// editable, visible) and applied whenever the header makes its sections:
// a new model, new columns, a reset to another column count. Within one
// column count, widths the user dragged are kept; they win over the
// declared widths from then on (and are what the window memory keeps
// between runs).
// A footer cell shows a fixed text, the sum of its column over all rows
// (note lines: recomputed on every change), or a value the window gives
// (list windows: a SUM computed by the database, since their rows are
// fetched lazily and must not be walked).
// Enter, in a cell or in an editor (which commits), emits enterPressed()
// and then, unless turned off, moves to the next visible cell to the
// right, then to the first one of the next row; on the last cell it stays.

#include <QHash>
#include <QList>
#include <QTableView>
#include <QWidget>

namespace kestrova {

class FooterRow;
class GridDelegate;
class GridView;

class FooterGrid : public QWidget {
    Q_OBJECT
public:
    explicit FooterGrid(QWidget* parent = nullptr);

    QTableView* view() const;
    // Ends the editing in the grid (the focus goes to it). False when an
    // editor holds what its cell cannot take: it stays open, the window says
    // why, and whatever was to follow (a save) must not go on.
    bool commitEditing();
    void setModel(QAbstractItemModel* model);
    QAbstractItemModel* model() const;

    // A column with a number pattern is numeric: its cells are edited as numbers.
    void setColumn(int column, const QString& title, int width, const QString& format = {}, bool editable = false,
                   bool visible = true);
    // Cells of a column are numbers (edited as such even while empty).
    void setColumnNumeric(int column, bool numeric);
    // GBK bytes a text cell of the column takes; 0: no limit.
    void setColumnMaxBytes(int column, int bytes);
    // The colour of a column's text (the alarm's red item numbers).
    void setColumnTextColour(int column, const QColor& colour);
    QColor columnTextColour(int column) const;
    // The first `count` columns stay in place when the others scroll.
    void setFrozenColumns(int count);
    // Widths the user dragged, or that were remembered from an earlier run:
    // by the header's column count (a window may show other columns in
    // another mode), then by column.
    using Widths = QHash<int, QHash<int, int>>;
    const Widths& changedWidths() const { return changedWidths_; }
    void setChangedWidths(const Widths& widths);
    void setEnterMovesToNextCell(bool move) { enterMoves_ = move; }
    // Esc in an editor keeps what was typed and reports escapePressed()
    // (a window where Esc ends the typing, not the row).
    void setEscapeKeepsTyped(bool keep);
    // Enter on the grid itself (no editor open) moves nowhere and reports
    // enterLeavesGrid(), for the window to put the focus elsewhere; Enter
    // in an editor still commits and moves on.
    void setEnterOnGridLeaves(bool leaves) { enterLeaves_ = leaves; }
    // A pick list: Enter on the grid itself chooses the current row as a
    // double-click does (doubleClicked, pickDoubleClicked).
    void setEnterPicks(bool picks) { enterPicks_ = picks; }

    void setFooterText(int column, const QString& text);
    void setFooterSum(int column, const QString& format);
    void setFooterValue(int column, double value, const QString& format);
    void clearFooter(int column);

    // What a cell shows: numbers in their column's pattern.
    QString cellText(const QModelIndex& index) const;

    // What the footer shows, and that text read back as a number (a note
    // header total is the footer as shown, rounded to its pattern).
    QString footerText(int column) const;
    double footerValue(int column) const;
    // Where a footer cell is drawn, in this widget's coordinates; empty
    // when the column is hidden or scrolled out of sight.
    QRect footerCellRect(int column) const;

signals:
    void enterPressed();
    void enterLeavesGrid();
    // Esc in an editor that kept what was typed (setEscapeKeepsTyped).
    void escapePressed();
    // A double-click on the rows area: a row (frozen or scrolling columns)
    // or the empty area below the rows, where `index` is invalid.
    void doubleClicked(const QModelIndex& index);
    // A double-click that chooses from a list: on a row, or anywhere while
    // the list is empty (for the window to say there is nothing to choose);
    // not on the empty area below the rows of a list that has some.
    void pickDoubleClicked(const QModelIndex& index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Column {
        int width = 0;
        bool visible = true;
    };
    struct Footer {
        enum Kind { Text, Sum, Value } kind = Text;
        QString text;
        QString format;
        double value = 0.0;
    };

    void applyColumns();
    void applyColumn(int column);
    void fitColumns();
    void refreshSums();
    void showFooter(int column);
    void onEnter();
    void moveToNextCell();

    GridView* view_;
    GridDelegate* delegate_;
    FooterRow* footer_;
    QHash<int, Column> columns_;
    QHash<int, Footer> footers_;
    Widths changedWidths_;
    bool applying_ = false;
    bool fitted_ = false;  // the columns are narrowed to the grid by fitColumns
    bool headerPressed_ = false;  // a mouse button is down on a header
    QList<QMetaObject::Connection> modelConnections_;
    bool enterMoves_ = true;
    bool enterLeaves_ = false;
    bool enterPicks_ = false;
};

}  // namespace kestrova
