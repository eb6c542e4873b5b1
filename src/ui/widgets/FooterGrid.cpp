/*
 * Wraps a table view so that declared columns and a footer of texts, values and sums survive
 * changes of its model. Column declarations are kept here, apart from the model, and put on the
 * header again when its section count changes, so they may be made before or after setModel. Model
 * signals lead to refreshSums, which adds up the sum columns and hands them to showFooter. Enter,
 * from the view or from a committed editor, ends in a signal or a move to the next cell. Two
 * flags, applying_ and headerPressed_, tell the user's width changes from the grid's own.
 */
#include "ui/widgets/FooterGrid.h"

#include "values/NumberFormat.h"
#include "ui/widgets/FooterRow.h"
#include "ui/widgets/GridDelegate.h"
#include "ui/widgets/GridView.h"

#include <QEvent>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace kestrova {

FooterGrid::FooterGrid(QWidget* parent)
    : QWidget(parent), view_(new GridView(this)), delegate_(new GridDelegate(this)), footer_(new FooterRow(view_))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    view_->setItemDelegate(delegate_);
    view_->setFooter(footer_, view_->verticalHeader()->defaultSectionSize());
    // Declared columns apply whenever sections are made: a new model, new
    // columns, a reset to another column count.
    connect(view_->horizontalHeader(), &QHeaderView::sectionCountChanged, this, &FooterGrid::applyColumns);
    // A width the user drags on a header (of the grid or of its frozen part)
    // is kept; widths the window or the grid set are not.
    view_->horizontalHeader()->viewport()->installEventFilter(this);
    view_->viewport()->installEventFilter(this);  // its width: the columns fitted to it
    connect(view_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        // Hiding a section reports a resize to width 0, which must not be remembered as a width
        // the user chose.
        if (applying_ || !headerPressed_ || width <= 0 || !columns_.contains(column))
            return;
        // Widths are kept per column count, so a grid that switches between, say, 5 and 8 columns
        // remembers a separate set for each.
        changedWidths_[view_->horizontalHeader()->count()][column] = width;
    });
    connect(view_, &GridView::enterPressed, this, [this] {
        // Picking by Enter goes through the view's own double-click signal, so the handler below
        // treats both alike. Picking comes before leaving, and leaving before the plain Enter.
        if (enterPicks_)
            emit view_->gridDoubleClicked(view_->currentIndex());
        else if (enterLeaves_)
            emit enterLeavesGrid();
        else
            onEnter();
    });
    connect(view_, &GridView::gridDoubleClicked, this, [this](const QModelIndex& index) {
        emit doubleClicked(index);
        const QAbstractItemModel* rows = view_->model();
        // A double-click beside the rows counts as a pick only when there is no model or it has no
        // rows.
        if (index.isValid() || !rows || rows->rowCount(view_->rootIndex()) == 0)
            emit pickDoubleClicked(index);
    });
    // Enter in an editor goes straight to onEnter: the pick and leave settings apply only to Enter
    // pressed in the view itself.
    connect(delegate_, &GridDelegate::enterCommitted, this, &FooterGrid::onEnter);
    connect(delegate_, &GridDelegate::escapeCommitted, this, &FooterGrid::escapePressed);
}

QTableView* FooterGrid::view() const { return view_; }

QAbstractItemModel* FooterGrid::model() const { return view_->model(); }

void FooterGrid::setModel(QAbstractItemModel* model)
{
    // Only the connections made here are dropped; others to the old model stay. Without this, a
    // replaced model that lives on would still trigger sums.
    for (const auto& connection : modelConnections_)
        disconnect(connection);
    modelConnections_.clear();
    view_->setModel(model);
    if (model) {
        auto changed = [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
            for (auto it = footers_.cbegin(); it != footers_.cend(); ++it) {
                if (it->kind == Footer::Sum && it.key() >= topLeft.column() && it.key() <= bottomRight.column()) {
                    // One refresh covers all sum columns, so the first one touched is enough. With
                    // a sum in column 3, a change of columns 2 to 4 refreshes, one of columns 0 to
                    // 1 does not.
                    refreshSums();
                    return;
                }
            }
        };
        modelConnections_ << connect(model, &QAbstractItemModel::dataChanged, this, changed)
                          << connect(model, &QAbstractItemModel::rowsInserted, this, &FooterGrid::refreshSums)
                          << connect(model, &QAbstractItemModel::rowsRemoved, this, &FooterGrid::refreshSums)
                          << connect(model, &QAbstractItemModel::modelReset, this, &FooterGrid::refreshSums);
    }
    // Needed besides the section count signal, which stays silent when the new model has as many
    // columns as the old one.
    applyColumns();
    refreshSums();
}

void FooterGrid::setColumn(int column, const QString& title, int width, const QString& format, bool editable,
                           bool visible)
{
    columns_.insert(column, {width, visible});
    delegate_->setFormat(column, format);
    delegate_->setEditable(column, editable);
    // A format makes the column numeric; an empty one leaves the numeric setting as it was.
    if (!format.isEmpty())
        delegate_->setNumeric(column, true);
    view_->setColumnTitle(column, title);
    applyColumn(column);
    fitColumns();
}

void FooterGrid::setColumnNumeric(int column, bool numeric) { delegate_->setNumeric(column, numeric); }

void FooterGrid::setColumnMaxBytes(int column, int bytes) { delegate_->setMaxBytes(column, bytes); }

void FooterGrid::setColumnTextColour(int column, const QColor& colour)
{
    delegate_->setTextColour(column, colour);
    view_->viewport()->update();
}

QColor FooterGrid::columnTextColour(int column) const { return delegate_->textColour(column); }

void FooterGrid::setChangedWidths(const Widths& widths)
{
    // Replaces the whole set: a declared column without an entry for the present column count goes
    // back to its declared width.
    changedWidths_ = widths;
    applyColumns();
}

void FooterGrid::applyColumns()
{
    for (auto it = columns_.cbegin(); it != columns_.cend(); ++it)
        applyColumn(it.key());
    fitColumns();
}

// Declared widths a little wider than the grid shows are narrowed together,
// so the last column is not cut at the grid's edge; a grid much wider than
// its window scrolls. Widths the user dragged or that were remembered stay
// as they are, and so do the widths of a grid not shown.
void FooterGrid::fitColumns()
{
    constexpr double kMostNarrowed = 0.8;  // never below four fifths of the declared width
    QHeaderView* header = view_->horizontalHeader();
    const int count = header->count();
    if (!view_->isVisible() || columns_.isEmpty() || !changedWidths_.value(count).isEmpty())
        return;
    int declared = 0;
    int last = -1;
    for (int visual = 0; visual < count; ++visual) {
        const int column = header->logicalIndex(visual);
        if (view_->isColumnHidden(column))
            continue;
        const auto it = columns_.constFind(column);
        if (it == columns_.cend())
            return;  // a column the window did not declare: its width is the model's business
        declared += it->width;
        last = column;
    }
    const int available = view_->viewport()->width();
    if (last < 0 || available <= 0)
        return;
    // With 1000 declared and 850 available the scale is 0.85 and the columns are narrowed; with
    // 750 it is 0.75, so they keep their widths and the grid scrolls.
    const double scale = double(available) / declared;
    const bool narrow = scale < 1.0 && scale >= kMostNarrowed;
    if (!narrow && !fitted_)
        return;  // nothing of ours to undo: widths set since stay
    // Remembers that the widths are narrowed, so that a later call, once the window is wide enough
    // or far too narrow, restores the declared ones a single time.
    fitted_ = narrow;
    const QScopedValueRollback guard(applying_, true);
    int used = 0;
    for (int visual = 0; visual < count; ++visual) {
        const int column = header->logicalIndex(visual);
        if (view_->isColumnHidden(column))
            continue;
        const int width = columns_.value(column).width;
        // Rounding down loses pixels, and the last visible column takes up the rest: 333, 333 and
        // 334 at 0.85 in 850 become 283, 283 and 850 - 566 = 284.
        const int shown = !narrow ? width : column == last ? available - used : int(width * scale);
        used += shown;
        if (view_->columnWidth(column) != shown)
            view_->setColumnWidth(column, shown);
    }
}

void FooterGrid::applyColumn(int column)
{
    const auto it = columns_.constFind(column);
    const int count = view_->horizontalHeader()->count();
    // Not an error: a column declared before the model has it waits in columns_ until applyColumns
    // runs again.
    if (it == columns_.cend() || column >= count)
        return;
    const QHash<int, int> changed = changedWidths_.value(count);
    // Keeps the resizes made below from being recorded as the user's; the old value comes back on
    // leaving, also when calls are nested.
    const QScopedValueRollback guard(applying_, true);
    view_->setColumnWidth(column, changed.value(column, it->width));
    view_->setColumnHidden(column, !it->visible);
}

void FooterGrid::setFrozenColumns(int count)
{
    view_->setFrozenColumns(count);
    // A press on the frozen part's header sets the same flag as one on the main header, though
    // widths are recorded from the main header's signal.
    if (QTableView* frozen = view_->frozenView())
        frozen->horizontalHeader()->viewport()->installEventFilter(this);
}

bool FooterGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view_->viewport()) {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            fitColumns();
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // Qt sends a double-click in place of the second press, so a column resized by double-clicking
    // its edge counts as the user's change too.
    case QEvent::MouseButtonDblClick:
        headerPressed_ = true;
        break;
    case QEvent::MouseButtonRelease:
        headerPressed_ = false;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void FooterGrid::setFooterText(int column, const QString& text)
{
    footers_.insert(column, {Footer::Text, text, {}, 0.0});
    showFooter(column);
}

void FooterGrid::setFooterSum(int column, const QString& format)
{
    // Replaces whatever footer the column had; the 0.0 stands only until refreshSums fills it in.
    footers_.insert(column, {Footer::Sum, {}, format, 0.0});
    refreshSums();
}

void FooterGrid::setFooterValue(int column, double value, const QString& format)
{
    footers_.insert(column, {Footer::Value, {}, format, value});
    showFooter(column);
}

void FooterGrid::clearFooter(int column)
{
    footers_.remove(column);
    footer_->clearCell(column);
}

QString FooterGrid::cellText(const QModelIndex& index) const { return delegate_->displayedText(index); }

QString FooterGrid::footerText(int column) const { return footer_->text(column); }

void FooterGrid::setEscapeKeepsTyped(bool keep) { delegate_->setEscapeKeepsTyped(keep); }

bool FooterGrid::commitEditing()
{
    // Takes the focus from an open editor so that it hands in its entry; false means the view
    // still holds an editor that was refused.
    view_->setFocus();
    return !view_->holdsRefusedEditor();
}

// Read back from the text shown, not from the stored value, so it is the number as its format left
// it.
double FooterGrid::footerValue(int column) const { return ParseFormatted(footerText(column)); }

QRect FooterGrid::footerCellRect(int column) const
{
    const QRect cell = view_->footerCellRect(column);
    // From the view's coordinates to this widget's; an empty rectangle is passed on unmoved.
    return cell.isEmpty() ? cell : cell.translated(view_->pos());
}

void FooterGrid::refreshSums()
{
    const QAbstractItemModel* model = view_->model();
    const QModelIndex root = view_->rootIndex();
    for (auto it = footers_.begin(); it != footers_.end(); ++it) {
        if (it->kind != Footer::Sum)
            continue;
        // Added up anew each time rather than adjusted, so no rounding error builds up over edits.
        // Data that does not convert to a number counts as 0, and without a model the sum is 0.
        it->value = 0.0;
        const int rows = model ? model->rowCount(root) : 0;
        for (int row = 0; row < rows; ++row)
            it->value += model->index(row, it.key(), root).data(Qt::EditRole).toDouble();
        showFooter(it.key());
    }
}

void FooterGrid::showFooter(int column)
{
    const Footer& footer = footers_.value(column);
    if (footer.kind == Footer::Text)
        footer_->setCell(column, footer.text, Qt::AlignCenter);
    else
        footer_->setCell(column, FormatNumber(footer.value, footer.format), Qt::AlignRight | Qt::AlignVCenter);
}

void FooterGrid::onEnter()
{
    // The signal goes out before the move, so listeners still find the cell being left as the
    // current one; if they change it, the move starts from their cell.
    emit enterPressed();
    if (enterMoves_)
        moveToNextCell();
}

void FooterGrid::moveToNextCell()
{
    const QAbstractItemModel* model = view_->model();
    if (!model)
        return;
    const QHeaderView* header = view_->horizontalHeader();
    // Steps in visual order, as the user sees the columns after any reordering, and returns the
    // logical column, or -1 when no visible one is left.
    auto visibleFrom = [header](int visual) {
        for (; visual < header->count(); ++visual)
            if (!header->isSectionHidden(header->logicalIndex(visual)))
                return header->logicalIndex(visual);
        return -1;
    };
    const QModelIndex root = view_->rootIndex();
    const QModelIndex current = view_->currentIndex();
    int row = current.isValid() ? current.row() : 0;
    // Without a current cell the search starts at the first visible column of row 0.
    int column = visibleFrom(current.isValid() ? header->visualIndex(current.column()) + 1 : 0);
    if (column < 0) {
        // Past the last visible column the move wraps to the next row. In a grid of 5 rows, row 3
        // leads to row 4, but from the end of row 4 the current cell stays.
        if (row + 1 >= model->rowCount(root))
            return;
        ++row;
        column = visibleFrom(0);
    }
    // Guards the case of all columns hidden, and of a model without rows, where row 0 does not
    // exist.
    if (column >= 0 && row < model->rowCount(root))
        view_->setCurrentIndex(model->index(row, column, root));
}

}  // namespace kestrova
