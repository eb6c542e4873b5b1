/*
 * Builds a query dialog from a QueryWindow description and runs its searches. The constructor
 * makes the edits, the grid and the model from that data and then runs an opening list. The search
 * button collects the filled criteria and goes through the same run method, which loads the model,
 * selects the first row and refreshes the footer. Opening and printing a note both take its number
 * from the model row. description_ must not change after construction, because the picker handlers
 * hold references into its criteria.
 */
#include "query/NoteQueryForm.h"

#include "master/ui/UnitPicker.h"
#include "master/ui/WarehouseList.h"
#include "preview/NoteDetailForm.h"
#include "preview/NotePrintPreview.h"
#include "stock/ui/HandlerPicker.h"
#include "store/Database.h"
#include "lists/QueryModel.h"
#include "ui/AppContext.h"
#include "ui/ListParts.h"
#include "ui/MessageService.h"
#include "ui/QueryFooter.h"
#include "ui/WindowOpener.h"
#include "ui/widgets/FooterGrid.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

// The transfer query's warehouse list: every column of the warehouses.
class TListBoxToFindAccNoteForm : public WarehouseList {
public:
    explicit TListBoxToFindAccNoteForm(AppContext& context, QWidget* parent)
        : WarehouseList(context, u"TListBoxToFindAccNoteForm"_s, QSize(560, 360), u"双击选择仓库加入!"_s,
                        EmptyList::DoesNothing, parent, true)
    {
    }
};

// Keeps the order of the description, so index i means the same column in the model, in setColumn
// and in footerSums.
QStringList columnNames(const std::vector<QueryColumn>& columns)
{
    QStringList names;
    for (const QueryColumn& c : columns)
        names << c.column;
    return names;
}

// The columns with a footer sum, and their patterns.
QStringList summedNames(const std::vector<QueryColumn>& columns)
{
    QStringList names;
    for (const QueryColumn& c : columns)
        if (!c.footerFormat.isEmpty())
            names << c.column;
    return names;
}

// The index counts all columns, not just the summed ones: in showAllLines the quantity is 7 and
// the amount 8. The test for a pattern must stay the same as in summedNames, so that both pick the
// same columns.
FooterSums footerSums(const std::vector<QueryColumn>& columns)
{
    FooterSums sums;
    for (int i = 0; i < static_cast<int>(columns.size()); ++i)
        if (!columns[static_cast<size_t>(i)].footerFormat.isEmpty())
            sums.push_back({i, columns[static_cast<size_t>(i)].footerFormat});
    return sums;
}

}  // namespace

// description_ is a copy, which is why NoteQueryWindow can pass the temporary that Describe()
// returns.
NoteQueryForm::NoteQueryForm(AppContext& context, const QueryWindow& description, QWidget* parent)
    : ModalForm(context, description.windowClass, description.heading, QSize(820, 520), Frame::HeadingAndStatus, parent),
      description_(description)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setHeading(description.heading);
    setHint(u"选择不同的时间段，并选择相关的条件，然后按执行查询进行查询！"_s);
    auto* layout = new QVBoxLayout(body());
    auto* row = new QHBoxLayout;
    const QDate today = context.clock().today();
    // The default range runs from three days back to today: on 10 March it starts on 7 March.
    cxDateEdit1 = AddDateEdit(row, body(), u"cxDateEdit1"_s, u"开始时间"_s, today.addDays(-3));
    cxDateEdit2 = AddDateEdit(row, body(), u"cxDateEdit2"_s, u"结束时间"_s, today);
    for (const QueryCriterion& c : description_.criteria) {
        row->addWidget(new QLabel(c.caption, body()));
        QWidget* widget;
        QLineEdit* line;
        if (!c.choices.isEmpty()) {
            auto* combo = new ComboEdit(body());
            combo->addItems(c.choices);
            // Adding items to an empty combo box selects the first one. Without this reset the
            // criterion would count as filled in from the start.
            combo->setCurrentText(QString());
            line = combo->lineEdit();
            widget = combo;
        } else {
            auto* edit = new TextEdit(body());
            line = edit;
            widget = edit;
            // Only plain text edits are connected to a picker; a criterion with choices gets none.
            // The handlers capture the element inside description_.criteria, not a copy, so that
            // vector must not be resized while the window lives.
            if (c.picker != QueryPicker::None) {
                connect(edit, &TextEdit::doubleClicked, this, [this, &c] { openPicker(c); });
                if (c.f1Opens)
                    connect(edit, &TextEdit::f1Pressed, this, [this, &c] { openPicker(c); });
            }
        }
        // Zero means no limit of its own. Passing it on would stop all typing in the edit.
        if (c.maxLength > 0)
            line->setMaxLength(c.maxLength);
        widget->setObjectName(c.name);
        row->addWidget(widget, 1);
        edits_.insert(c.name, widget);
        if (!c.clears.isEmpty())
            widget->installEventFilter(this);
    }
    layout->addLayout(row);

    model_ = new QueryModel(columnNames(description_.columns), this);
    model_->setSummedColumns(summedNames(description_.columns));
    DBGridEh1 = new FooterGrid(body());
    DBGridEh1->setObjectName(u"DBGridEh1"_s);
    DBGridEh1->setModel(model_);
    for (int i = 0; i < static_cast<int>(description_.columns.size()); ++i) {
        const QueryColumn& c = description_.columns[static_cast<size_t>(i)];
        DBGridEh1->setColumn(i, c.title.isEmpty() ? c.column : c.title, c.width, c.format);
    }
    DBGridEh1->setFooterText(0, description_.footerText);
    DBGridEh1->setFrozenColumns(description_.frozen);
    DBGridEh1->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridEh1->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(DBGridEh1, 1);

    // The row receives the addresses of the button members and fills them in, so it has to come
    // before the tab order and the connections that use them.
    AddButtonRow(layout, body(), {{&BitBtn1, u"执行查询"_s}, {&BitBtn2, u"打印"_s}, {&BitBtn3, u"退出查询"_s}});
    // Tab (and Enter, where it moves): the dates, the criteria, the grid,
    // then 打印, 退出查询, 执行查询.
    QList<QWidget*> order{cxDateEdit1, cxDateEdit2};
    for (const QueryCriterion& c : description_.criteria)
        order << edits_.value(c.name);
    order << DBGridEh1->view() << BitBtn2 << BitBtn3 << BitBtn1;
    // Each call links one pair of neighbours, so the chain has to be built from front to back.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
    connect(BitBtn1, &QPushButton::clicked, this, &NoteQueryForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &NoteQueryForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGridEh1, &FooterGrid::doubleClicked, this, [this](const QModelIndex& index) {
        // The accessor is called through this because plain context would name the constructor's
        // parameter, which the lambda does not capture.
        if (index.isValid())
            OpenNoteDetail(this->context(), description_.kind, numberAt(index.row()), this);
    });
    ShowReadFailures(*model_, context, this);
    if (description_.enterMovesFocus) {
        // Enter moves on along the tab order; on a button it clicks it.
        setEnterMovesToNext(true);
        const auto next = [this] { focusNextChild(); };
        connect(cxDateEdit1, &DateEdit::enterPressed, this, next);
        connect(cxDateEdit2, &DateEdit::enterPressed, this, next);
        // The hash holds text edits and combo boxes alike as QWidget, so a cast finds the class
        // whose signal to connect. as_const keeps the loop from detaching the hash.
        for (QWidget* w : std::as_const(edits_)) {
            if (auto* edit = qobject_cast<TextEdit*>(w))
                connect(edit, &TextEdit::enterPressed, this, next);
            else if (auto* combo = qobject_cast<ComboEdit*>(w))
                connect(combo, &ComboEdit::enterPressed, this, next);
        }
        DBGridEh1->setEnterOnGridLeaves(true);
        connect(DBGridEh1, &FooterGrid::enterLeavesGrid, this, next);
    }
    if (description_.f1ListsLines)
        DBGridEh1->view()->installEventFilter(this);

    // The opening list: the default range (or every note).
    const NoteType& type = NoteTypeOf(description_.kind);
    Criteria opening(context.db().dialect());
    // With openingShowsAll the opening list has no condition at all, although the date edits show
    // the default range. The first press of 执行查询 then narrows the list to that range.
    if (!description_.openingShowsAll)
        opening.onDays(type.dateColumn, cxDateEdit1->date(), cxDateEdit2->date());
    run(opening, description_.order);
    CentreWindow(*this);
}

QLineEdit* NoteQueryForm::criterion(const QString& name) const
{
    // An unknown or empty name finds no widget, and both casts then give null. Callers that pass
    // an optional name, such as clears or pickerClears, rely on that and test the result.
    QWidget* w = edits_.value(name);
    if (auto* combo = qobject_cast<ComboEdit*>(w))
        return combo->lineEdit();
    return qobject_cast<QLineEdit*>(w);
}

bool NoteQueryForm::eventFilter(QObject* watched, QEvent* event)
{
    // The grid's view is watched only when f1ListsLines is set, so F1 does nothing special in the
    // other windows. Returning true keeps the key from the grid.
    if (watched == DBGridEh1->view() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        showAllLines();
        return true;
    }
    // Entering one of two exclusive criteria clears the other.
    if (event->type() == QEvent::FocusIn)
        for (const QueryCriterion& c : description_.criteria)
            if (edits_.value(c.name) == watched && !c.clears.isEmpty())
                if (QLineEdit* other = criterion(c.clears))
                    other->clear();
    // The focus event is passed on rather than swallowed, because the edit being entered still has
    // to handle it.
    return ModalForm::eventFilter(watched, event);
}

void NoteQueryForm::openPicker(const QueryCriterion& c)
{
    QLineEdit* edit = criterion(c.name);
    // This happens before the picker opens, so the other criterion stays cleared even if the user
    // closes the picker without choosing.
    if (QLineEdit* other = criterion(c.pickerClears))
        other->clear();
    switch (c.picker) {
    case QueryPicker::None:
        return;
    case QueryPicker::Unit: {
        TListDeptInfoForm picker(context(), this);
        picker.setHeading(c.pickerHeading);
        picker.onChosen = [edit](const QString& name) {
            edit->setText(name);
            // The chosen unit returns the focus to its edit, whereas the handler picker below
            // moves it on to 打印.
            edit->setFocus();
        };
        context().opener().exec(picker);
        return;
    }
    case QueryPicker::Warehouse: {
        TListBoxToFindAccNoteForm picker(context(), this);
        picker.onChosen = [edit](const QString& name) { edit->setText(name); };
        context().opener().exec(picker);
        return;
    }
    case QueryPicker::Own:
        // Calling an empty std::function would throw, so a description that names Own without
        // supplying a picker simply opens nothing.
        if (c.ownPicker)
            c.ownPicker(context(), this, [edit](const QString& name) { edit->setText(name); });
        return;
    case QueryPicker::Handler: {
        TListWordToFindInLibForm picker(context(), u"TListWorkerToFindOutLibForm"_s, this);
        picker.onChosen = [this, edit](const QString& name) {
            edit->setText(name);
            BitBtn2->setFocus();
        };
        context().opener().exec(picker);
        return;
    }
    }
}

void NoteQueryForm::run(const Criteria& criteria, const QString& order)
{
    const NoteType& type = NoteTypeOf(description_.kind);
    if (Status s = model_->open(context().db(), criteria.select(type.headerTable, description_.selectColumns), order);
        !s)
        context().messages().failure(s);
    // Selecting the first row gives 打印 a note to work with at once. An empty result has no row to
    // select, and BitBtn2Click then returns without printing.
    if (model_->rowCount() > 0)
        DBGridEh1->view()->setCurrentIndex(model_->index(0, 0));
    showFooter();
}

// Tells the footer whether the list is open, so this has to be called again after the model is
// opened or closed.
void NoteQueryForm::showFooter()
{
    ShowFooterSums(*DBGridEh1, *model_, footerSums(description_.columns), model_->isOpen());
}

// 执行查询: the date range and every criterion that is filled in.
void NoteQueryForm::BitBtn1Click()
{
    const NoteType& type = NoteTypeOf(description_.kind);
    Criteria criteria(context().db().dialect());
    criteria.onDays(type.dateColumn, cxDateEdit1->date(), cxDateEdit2->date());
    const QueryCriterion* given = nullptr;
    for (const QueryCriterion& c : description_.criteria) {
        // Blank text, spaces included, leaves the criterion out. Only the test trims; a filled
        // criterion is passed on as typed.
        const QString text = criterion(c.name)->text();
        if (text.trimmed().isEmpty())
            continue;
        if (c.match == QueryMatch::Contains)
            criteria.contains(c.column, text);
        else
            criteria.equalsStored(type.headerTable, c.column, text);
        // Ends up at the last filled criterion in description order. If the first and third are
        // filled, the third supplies the message when nothing is found.
        given = &c;
    }
    // The special order applies only if some criterion was filled and the description gives one; a
    // search by dates alone keeps the normal order.
    const QString order = given && !description_.orderWithCriterion.isEmpty() ? description_.orderWithCriterion
                                                                               : description_.order;
    run(criteria, order);
    // The test for an empty criteria list also protects the calls of front() below, which need at
    // least one element.
    if (model_->rowCount() > 0 || description_.criteria.empty())
        return;
    // A search by dates alone that finds nothing stays silent unless notFoundAlways is set; it
    // then borrows the message of the first criterion.
    if (!given && !description_.notFoundAlways)
        return;
    const QueryCriterion& told = given ? *given : description_.criteria.front();
    // Without a message the empty list stays open and the edits keep their text.
    if (told.notFound.isEmpty())
        return;
    // Nothing found: the list closes and the first criterion is cleared for another try.
    model_->close();
    showFooter();
    QLineEdit* first = criterion(description_.criteria.front().name);
    if (description_.notFoundClearsFirst)
        first->clear();
    // The focus goes to the first criterion even if another one supplied the message. If that
    // criterion clears another, eventFilter can empty the other one as well.
    first->setFocus();
    context().messages().warning(told.notFound);
}

// The list binds no table for editing: a line changed here would change
// no stock row and no journal row.
void NoteQueryForm::showAllLines()
{
    const NoteType& type = NoteTypeOf(description_.kind);
    ModalForm list(context(), u"TListPanDianSubNoteForm"_s, type.lineTable, QSize(760, 460), Frame::HeadingAndStatus,
                   this);
    list.setHeading(type.lineTable);
    auto* layout = new QVBoxLayout(list.body());
    // An empty title falls back to the column name when the grid is set up below, so only 物品单位
    // gets a shorter heading.
    const std::vector<QueryColumn> columns{{type.numberColumn, {}, 100},
                                           {u"物品编号"_s, {}, 80},
                                           {u"物品名称"_s, {}, 150},
                                           {u"物品类型"_s, {}, 70},
                                           {u"物品规格"_s, {}, 80},
                                           {u"物品单位"_s, u"单位"_s, 50},
                                           {u"物品单价"_s, {}, 90, u"#,##0.000000"_s},
                                           {u"物品数量"_s, {}, 80, u"#,##0.000"_s, u"#,##0.000"_s},
                                           {u"金额合计"_s, {}, 90, u"#,##0.00"_s, u"#,##0.00"_s}};
    // Owned by the local dialog, so the model goes away together with it when this method returns.
    auto* lines = new QueryModel(columnNames(columns), &list);
    lines->setSummedColumns(summedNames(columns));
    auto* grid = new FooterGrid(list.body());
    grid->setObjectName(u"DBGridEh1"_s);
    grid->setModel(lines);
    grid->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(grid, 1);
    auto* close = new QPushButton(u"退出"_s, list.body());
    close->setObjectName(u"BitBtn1"_s);
    layout->addWidget(close, 0, Qt::AlignRight);
    connect(close, &QPushButton::clicked, &list, &QDialog::reject);
    // No condition is added, so the lines of all notes are read. Sorting by note number and then
    // by line id keeps the lines of one note together.
    if (Status s = lines->open(context().db(), Criteria(context().db().dialect()).select(type.lineTable),
                               type.numberColumn + u", "_s + type.lineIdColumn);
        !s)
        context().messages().failure(s);
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        const QueryColumn& c = columns[static_cast<size_t>(i)];
        grid->setColumn(i, c.title.isEmpty() ? c.column : c.title, c.width, c.format);
    }
    grid->setFooterText(0, u"总计"_s);
    ShowFooterSums(*grid, *lines, footerSums(columns));
    CentreWindow(list);
    context().opener().exec(list);
}

QString NoteQueryForm::numberAt(int row) const
{
    // Looked up by column name, so the result does not depend on where the grid shows the number.
    return model_->text(row, NoteTypeOf(description_.kind).numberColumn);
}

// 打印: the note of the current row, with its stored total.
void NoteQueryForm::BitBtn2Click()
{
    const QModelIndex current = DBGridEh1->view()->currentIndex();
    if (!current.isValid())
        return;
    const NoteType& type = NoteTypeOf(description_.kind);
    // The total comes from the row as the last search loaded it, not from a new read of the note.
    OpenNotePrintPreview(context(), type.layout, numberAt(current.row()),
                         model_->value(current.row(), type.totalColumn).toDouble(), this);
}

}  // namespace kestrova
