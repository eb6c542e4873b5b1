#include "ui/widgets/GridView.h"

#include "ui/widgets/EnterKey.h"
#include "ui/widgets/GridDelegate.h"
#include "ui/widgets/RefusalSink.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QTimer>

namespace kestrova {

void ShowRefusal(QWidget* widget, const QString& text)
{
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* sink = dynamic_cast<RefusalSink*>(w)) {
            sink->showRefusal(text);
            return;
        }
    QApplication::beep();
}

namespace {

constexpr char kRefusing[] = "kestrovaRefusing";

// An editor that is about to be committed or closed while it holds what its
// cell cannot take (1e400, 1,5): it stays open on its cell, the window
// tells why, and the user mends it or gives it up with Esc. `grid` is the
// view whose current cell it is. True when the close is refused.
bool HoldRefusedEditor(QTableView* grid, QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (hint == QAbstractItemDelegate::RevertModelCache || GridDelegate::acceptsText(editor))
        return false;
    // One message however many ways the editor was left at once (a click
    // on another cell both moves the cursor and takes the focus).
    if (editor->property(kRefusing).toBool())
        return true;
    editor->setProperty(kRefusing, true);
    const QString text = GridDelegate::refusalOf(editor);
    QPointer<QWidget> held(editor);
    QPointer<QTableView> view(grid);
    QTimer::singleShot(0, editor, [held, view, text] {
        if (!held || !held->isVisible())
            return;  // given up meanwhile (Esc)
        const QPersistentModelIndex cell = GridDelegate::cellOf(held);
        if (view && cell.isValid() && view->currentIndex() != QModelIndex(cell))
            view->setCurrentIndex(cell);
        ShowRefusal(held, text);
        if (held) {
            held->setProperty(kRefusing, false);
            held->setFocus(Qt::OtherFocusReason);
        }
    });
    return true;
}

}  // namespace

// The table of the frozen columns. It never holds the keyboard focus: keys
// go to the grid, which hands it the cells of frozen columns to edit, and
// when one of its editors closes the focus goes back to the grid, so that
// typing goes on in the next cell whichever side of the frozen edge it is.
class FrozenTable final : public QTableView {
public:
    explicit FrozenTable(GridView* grid) : QTableView(grid), grid_(grid) {}

    bool owns(const QWidget* editor) const { return editor && editor->parentWidget() == viewport(); }

protected:
    friend class GridView;

    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override
    {
        if (editTriggers() != grid_->editTriggers())
            setEditTriggers(grid_->editTriggers());
        return QTableView::edit(index, trigger, event);
    }

    void commitData(QWidget* editor) override
    {
        if (owns(editor) && GridDelegate::acceptsText(editor))
            QTableView::commitData(editor);
    }

    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override
    {
        if (!owns(editor) || HoldRefusedEditor(grid_, editor, hint))
            return;
        const bool moves = hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem;
        const bool hadFocus = editor->window()->focusWidget() == editor;  // active window or not
        QTableView::closeEditor(editor, moves ? QAbstractItemDelegate::NoHint : hint);
        // This table takes no focus: it goes back to the grid, where typing goes on.
        if (hadFocus)
            grid_->setFocus(Qt::OtherFocusReason);
        if (moves) {
            // Tab moves on in the grid's order, across the frozen edge.
            const QModelIndex next = grid_->moveCursor(
                hint == QAbstractItemDelegate::EditNextItem ? MoveNext : MovePrevious, Qt::NoModifier);
            if (next.isValid()) {
                grid_->setCurrentIndex(next);
                grid_->edit(next, AllEditTriggers, nullptr);
            }
        }
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        const QModelIndex index = indexAt(event->position().toPoint());
        QTableView::mouseDoubleClickEvent(event);
        if (event->button() == Qt::LeftButton)
            emit grid_->gridDoubleClicked(index);
    }

private:
    GridView* grid_;
};

void GridHeader::setTitle(int column, const QString& title)
{
    titles_.insert(column, title);
    headerDataChanged(orientation(), column, column);
}

void GridHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const
{
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    // Qt marks an ascending column SortDown, which the styles draw as ▼;
    // an ascending column shows ▲ here, smallest first under it.
    if (isSortIndicatorShown() && sortIndicatorSection() == logicalIndex)
        option->sortIndicator = sortIndicatorOrder() == Qt::AscendingOrder ? QStyleOptionHeader::SortUp
                                                                            : QStyleOptionHeader::SortDown;
    const auto it = titles_.constFind(logicalIndex);
    if (it != titles_.cend())
        option->text = *it;
}

QSize GridHeader::sectionSizeFromContents(int logicalIndex) const
{
    const auto it = titles_.constFind(logicalIndex);
    if (it == titles_.cend())
        return QHeaderView::sectionSizeFromContents(logicalIndex);
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.section = logicalIndex;
    option.text = *it;
    return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
}

GridView::GridView(QWidget* parent) : QTableView(parent)
{
    auto* header = new GridHeader(this);
    header->setSectionsClickable(true);
    header->setHighlightSections(true);
    setHorizontalHeader(header);

    connect(header, &QHeaderView::sectionResized, this, [this] { syncFrozenColumns(); });
    connect(header, &QHeaderView::sectionCountChanged, this, [this] { syncFrozenColumns(); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (footer_)
            footer_->update();
    });
    // 底部 of the scroll bar's menu, or Ctrl+End on the bar itself.
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this](int action) {
        if (action == QAbstractSlider::SliderToMaximum && reachListEnd())
            QTimer::singleShot(0, this, [this] { scrollToBottom(); });
    });
}

void GridView::setModel(QAbstractItemModel* model)
{
    QTableView::setModel(model);
    if (frozen_) {
        frozen_->setModel(model);
        if (model)
            frozen_->setSelectionModel(selectionModel());
        syncFrozenColumns();
    }
}

void GridView::setColumnTitle(int column, const QString& title)
{
    static_cast<GridHeader*>(horizontalHeader())->setTitle(column, title);
    if (frozen_)
        static_cast<GridHeader*>(frozen_->horizontalHeader())->setTitle(column, title);
    updateGeometries();
}

void GridView::setFooter(QWidget* footer, int height)
{
    footer_ = footer;
    footerHeight_ = footer ? height : 0;
    if (footer) {
        footer->setParent(this);
        footer->show();
    }
    updateGeometries();
}

QRect GridView::footerCellRect(int column) const
{
    const QHeaderView* header = horizontalHeader();
    if (!footer_ || column < 0 || column >= header->count() || header->isSectionHidden(column))
        return {};
    const QRect viewportRect = viewport()->geometry();
    const bool frozen = frozen_ && column < frozenCount_;
    const int left =
        viewportRect.x() + (frozen ? header->sectionPosition(column) : header->sectionViewportPosition(column));
    const QRect cell(left, viewportRect.bottom() + 1, header->sectionSize(column), footerHeight_);
    // Scrolled columns pass under the frozen ones.
    const int clipLeft = viewportRect.x() + (frozen ? 0 : frozenWidth());
    return cell.intersected(QRect(clipLeft, cell.y(), viewportRect.right() + 1 - clipLeft, footerHeight_));
}

QTableView* GridView::frozenView() const { return frozen_; }

int GridView::frozenWidth() const
{
    if (!frozen_)
        return 0;
    int width = 0;
    const int count = qMin(frozenCount_, horizontalHeader()->count());
    for (int column = 0; column < count; ++column)
        if (!isColumnHidden(column))
            width += columnWidth(column);
    return width;
}

void GridView::setFrozenColumns(int count)
{
    frozenCount_ = qMax(0, count);
    if (frozenCount_ == 0) {
        delete frozen_;
        frozen_ = nullptr;
    } else {
        if (!frozen_)
            makeFrozenView();
        setHorizontalScrollMode(ScrollPerPixel);
        syncFrozenColumns();
    }
    updateGeometries();
}

void GridView::makeFrozenView()
{
    frozen_ = new FrozenTable(this);
    auto* header = new GridHeader(frozen_);
    for (auto it = static_cast<GridHeader*>(horizontalHeader())->titles().cbegin();
         it != static_cast<GridHeader*>(horizontalHeader())->titles().cend(); ++it)
        header->setTitle(it.key(), it.value());
    frozen_->setHorizontalHeader(header);
    frozen_->verticalHeader()->hide();
    frozen_->setFrameShape(QFrame::NoFrame);
    frozen_->setFocusPolicy(Qt::NoFocus);
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollMode(verticalScrollMode());
    frozen_->setSelectionMode(selectionMode());
    frozen_->setSelectionBehavior(selectionBehavior());
    frozen_->setEditTriggers(editTriggers());
    frozen_->setItemDelegate(itemDelegate());
    frozen_->setModel(model());
    if (model())
        frozen_->setSelectionModel(selectionModel());

    connect(frozen_->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, frozen_->verticalScrollBar(), &QScrollBar::setValue);
    connect(verticalHeader(), &QHeaderView::sectionResized, frozen_,
            [this](int row, int, int size) { frozen_->setRowHeight(row, size); });
    connect(header, &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (!syncing_ && column < frozenCount_ && size > 0)
            setColumnWidth(column, size);
    });
    // The two headers learn of new sections one after the other.
    connect(header, &QHeaderView::sectionCountChanged, this, [this] { syncFrozenColumns(); });
    // Keys stay with this view, also after a click on a frozen cell; a
    // click there is a click on the grid.
    connect(frozen_, &QAbstractItemView::pressed, this, [this] { setFocus(); });
    connect(frozen_, &QAbstractItemView::clicked, this, &QAbstractItemView::clicked);
    frozen_->show();
}

void GridView::syncFrozenColumns()
{
    if (frozen_ && !syncing_) {
        syncing_ = true;
        frozen_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
        const int count = horizontalHeader()->count();
        for (int column = 0; column < count; ++column) {
            const bool shown = column < frozenCount_ && !isColumnHidden(column);
            if (shown)
                frozen_->setColumnWidth(column, columnWidth(column));
            frozen_->setColumnHidden(column, !shown);
        }
        syncing_ = false;
    }
    placeOverlays();
}

void GridView::placeOverlays()
{
    const QRect viewportRect = viewport()->geometry();
    if (frozen_) {
        const QHeaderView* header = horizontalHeader();
        frozen_->horizontalHeader()->setVisible(!header->isHidden());
        frozen_->horizontalHeader()->setFixedHeight(header->height());
        const int top = header->isHidden() ? viewportRect.top() : header->y();
        frozen_->setGeometry(viewportRect.x(), top, qMin(frozenWidth(), viewportRect.width()),
                             viewportRect.bottom() + 1 - top);
    }
    if (footer_) {
        footer_->setGeometry(frameWidth(), viewportRect.bottom() + 1, viewportRect.right() + 1 - frameWidth(),
                             footerHeight_);
        footer_->update();
    }
}

void GridView::updateGeometries()
{
    QTableView::updateGeometries();
    // QTableView resets the margins to its headers; the footer needs the bottom.
    const QMargins margins = viewportMargins();
    if (margins.bottom() != footerHeight_)
        setViewportMargins(margins.left(), margins.top(), margins.right(), footerHeight_);
    placeOverlays();
}

void GridView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!frozen_ || !index.isValid())
        return QTableView::scrollTo(index, hint);
    QScrollBar* bar = horizontalScrollBar();
    const int offset = bar->value();
    QTableView::scrollTo(index, hint);
    if (index.column() < frozenCount_) {
        bar->setValue(offset);  // frozen cells are always in sight
        return;
    }
    const int hiddenBehind = frozenWidth() - visualRect(index).left();
    if (hiddenBehind > 0)
        bar->setValue(bar->value() - hiddenBehind);
}

bool GridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // No second editor while one holds what its cell refused.
    if (holdsRefusedEditor())
        return false;
    if (frozen_ && index.isValid() && index.column() < frozenCount_) {
        const bool allowed = trigger == AllEditTriggers || (editTriggers() & trigger);
        if (!allowed || !(model()->flags(index) & Qt::ItemIsEditable))
            return false;
        return frozen_->edit(index, trigger, event);
    }
    return QTableView::edit(index, trigger, event);
}

void GridView::commitData(QWidget* editor)
{
    // What the cell cannot take is never written; closeEditor() says why.
    if ((!frozen_ || !frozen_->owns(editor)) && GridDelegate::acceptsText(editor))
        QTableView::commitData(editor);
}

void GridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    if ((frozen_ && frozen_->owns(editor)) || HoldRefusedEditor(this, editor, hint))
        return;
    // The view hands its focus back only when the editor has it in the active
    // window; an editor typed into while the window was not active (a pick
    // list just closed, no window manager to activate the note again) holds
    // its window's focus all the same, and the grid takes it back from it.
    const bool heldWindowFocus = editor->window()->focusWidget() == editor;
    QTableView::closeEditor(editor, hint);
    if (heldWindowFocus && !hasFocus())
        setFocus(Qt::OtherFocusReason);
}

bool GridView::holdsRefusedEditor() const
{
    // An editor closed a moment ago lingers until it is deleted; only one
    // still open on its cell counts.
    const auto refused = [](const QTableView* view) {
        for (QWidget* w : view->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (GridDelegate::isEditor(w) && view->indexWidget(GridDelegate::cellOf(w)) == w &&
                !GridDelegate::acceptsText(w))
                return true;
        return false;
    };
    return refused(this) || (frozen_ && refused(frozen_));
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit gridDoubleClicked(index);
}

bool CallListMethod(QAbstractItemModel* model, const char* name, bool& answer)
{
    const QByteArray signature = QByteArray(name) + "()";
    if (!model || model->metaObject()->indexOfMethod(signature.constData()) < 0)
        return false;
    return QMetaObject::invokeMethod(model, name, Qt::DirectConnection, Q_RETURN_ARG(bool, answer));
}

bool GridView::reachListEnd()
{
    QAbstractItemModel* list = model();
    if (!list || !list->canFetchMore({}))
        return false;
    const int before = list->rowCount();
    bool reached = false;
    return CallListMethod(list, "reachEnd", reached) && reached && list->rowCount() > before;
}

void GridView::verticalScrollbarValueChanged(int value)
{
    QScrollBar* bar = verticalScrollBar();
    if (value == bar->maximum() && bar->isSliderDown() && reachListEnd()) {
        // Held at the bottom of the track, the slider stays there once the
        // list has all its rows.
        QTimer::singleShot(0, this, [this] {
            if (verticalScrollBar()->isSliderDown())
                verticalScrollBar()->setValue(verticalScrollBar()->maximum());
        });
    }
    QTableView::verticalScrollbarValueChanged(value);
}

void GridView::keyPressEvent(QKeyEvent* event)
{
    // Ctrl+End goes to the last row of the whole list, not of the rows read.
    if (event->key() == Qt::Key_End && (event->modifiers() & Qt::ControlModifier) && state() != EditingState)
        reachListEnd();
    if (IsEnterKey(event) && state() != EditingState) {
        event->accept();
        emit enterPressed();
        return;
    }
    // The keys that open a list do what a double-click on the current cell does.
    if (IsOpenListKey(event) && state() != EditingState) {
        event->accept();
        emit gridDoubleClicked(currentIndex());
        return;
    }
    QTableView::keyPressEvent(event);
}

// Tab past the last cell, or Shift+Tab before the first, leaves the grid for
// the window's next field, so a keyboard user is never held in it.
bool GridView::focusNextPrevChild(bool next)
{
    if (state() != EditingState && model() && tabKeyNavigation()) {
        const QModelIndex at = currentIndex();
        const int lastRow = model()->rowCount(rootIndex()) - 1;
        bool edge = !at.isValid() || lastRow < 0;
        if (!edge && at.row() == (next ? lastRow : 0)) {
            edge = true;
            const int visual = horizontalHeader()->visualIndex(at.column());
            for (int v = visual + (next ? 1 : -1); v >= 0 && v < horizontalHeader()->count(); v += next ? 1 : -1)
                if (!isColumnHidden(horizontalHeader()->logicalIndex(v)))
                    edge = false;
        }
        if (edge)
            return QWidget::focusNextPrevChild(next);
    }
    return QTableView::focusNextPrevChild(next);
}

}  // namespace kestrova
