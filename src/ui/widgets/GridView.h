#pragma once
// The table of the shared grid. Column titles belong to the grid, not to
// the model (they may hold "\n" for two-line titles). A footer widget sits
// between the rows and the horizontal scroll bar; the first columns can be
// frozen: a second table over the left of the viewport shows them while
// the others scroll underneath (same model, same selection).

#include <QHash>
#include <QHeaderView>
#include <QTableView>

namespace kestrova {

class GridHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit GridHeader(QWidget* parent = nullptr) : QHeaderView(Qt::Horizontal, parent) {}

    void setTitle(int column, const QString& title);
    QString title(int column) const { return titles_.value(column); }
    const QHash<int, QString>& titles() const { return titles_; }

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    QHash<int, QString> titles_;
};

class FrozenTable;

// Calls a list model's own `bool name()` (the list model's reachEnd and
// readAll) when its type has one. Whether it had one; `answer` takes what
// it answered.
bool CallListMethod(QAbstractItemModel* model, const char* name, bool& answer);

class GridView : public QTableView {
    Q_OBJECT
public:
    explicit GridView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    using QTableView::edit;
    void setColumnTitle(int column, const QString& title);

    void setFooter(QWidget* footer, int height);
    // Where the footer cell of a column is, in this view's coordinates:
    // under its header section, clipped to the visible part; empty when the
    // column is hidden or scrolled out of sight.
    QRect footerCellRect(int column) const;

    // The frozen table takes this view's item delegate and edit triggers
    // at the time it is made.
    void setFrozenColumns(int count);
    int frozenColumns() const { return frozenCount_; }
    QTableView* frozenView() const;
    int frozenWidth() const;

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

    // Whether an editor of this grid is open with what its cell cannot take
    // (left open and told by the window): a save must not go on past it.
    bool holdsRefusedEditor() const;

signals:
    // Enter outside an editor; the view does nothing else with it.
    void enterPressed();
    // A double-click anywhere on the rows area: on a row of the scrolling
    // or of the frozen columns, or on the empty area below the rows (then
    // `index` is invalid); or F4 / Alt+Down on the current cell. Windows listen to this, not to doubleClicked(),
    // which fires only on a row of the view that was clicked.
    void gridDoubleClicked(const QModelIndex& index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    // The scroll bar dragged to the bottom reaches the end of the list.
    void verticalScrollbarValueChanged(int value) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // The frozen table shares the delegate: each view acts only on the
    // editors it made.
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    // A cell of a frozen column is edited in the frozen table, which lies
    // over the scrolling one and would hide its editor.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void updateGeometries() override;

private:
    // A list whose length is not known yet (it grows as it is scrolled
    // down) is asked for all its rows, so that its end is one step away,
    // not every batch before it. True when the list grew.
    bool reachListEnd();
    void makeFrozenView();
    void syncFrozenColumns();
    void placeOverlays();

    QWidget* footer_ = nullptr;
    int footerHeight_ = 0;
    friend class FrozenTable;
    FrozenTable* frozen_ = nullptr;
    int frozenCount_ = 0;
    bool syncing_ = false;
};

}  // namespace kestrova
