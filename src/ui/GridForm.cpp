/*
 * Builds a modal window from a record model, a grid over it and a button row, and gives derived
 * windows the tools to fill it. Setup has an order: setStoredTable first, then showColumn for each
 * visible column, then hideOtherColumns, because each step reads what the earlier ones left.
 * Afterwards the current row links the grid to the model for editing and picking, and
 * keyPressEvent decides whether Esc drops a new row or goes on to ModalForm.
 */
#include "ui/GridForm.h"

#include "store/Schema.h"

#include <QKeyEvent>

using namespace Qt::StringLiterals;

namespace kestrova {

GridForm::GridForm(AppContext& context, const QString& objectName, const QString& title, QSize client,
                   const QStringList& columns, QWidget* parent)
    : ModalForm(context, objectName, title, client, Frame::HeadingAndStatus, parent)
{
    bodyLayout_ = new QVBoxLayout(body());
    bodyLayout_->setContentsMargins(6, 6, 6, 6);
    model_ = new RecordModel(columns, this);
    grid_ = new FooterGrid(body());
    grid_->setObjectName(u"DBGridEh1"_s);
    grid_->setModel(model_);
    bodyLayout_->addWidget(grid_, 1);
    buttons_ = new QHBoxLayout;
    // The stretch comes first, so buttons added later gather at the right.
    buttons_->addStretch(1);
    bodyLayout_->addLayout(buttons_);
}

GridForm::~GridForm()
{
    // The window's own handlers of its grid and records die with it: a
    // child destroyed after it (an open editor committing) must not call them.
    for (QObject* source : {static_cast<QObject*>(model_), static_cast<QObject*>(grid_),
                            static_cast<QObject*>(grid_->view()), static_cast<QObject*>(grid_->view()->selectionModel())})
        disconnect(source, nullptr, this, nullptr);
}

QPushButton* GridForm::addButton(const QString& objectName, const QString& caption)
{
    auto* b = new QPushButton(caption, body());
    b->setObjectName(objectName);
    // Otherwise Enter elsewhere in the dialog could press this button.
    b->setAutoDefault(false);
    b->setMinimumWidth(80);
    buttons_->addWidget(b);
    return b;
}

void GridForm::showColumn(const QString& column, const QString& title, int width, const QString& format, bool editable)
{
    const int c = model_->column(column);
    // Checked in debug builds only; the name must be one of the columns given to the constructor.
    Q_ASSERT(c >= 0);
    shown_.insert(c);
    grid_->setColumn(c, title, width, format, editable, true);
    // With no stored table set yet, or a column it does not declare, the cell gets neither numeric
    // treatment nor a length limit.
    const TableDef* table = storedTable_.isEmpty() ? nullptr : Schema::instance().table(storedTable_);
    if (const ColumnDef* def = table ? table->column(column) : nullptr) {
        const bool numeric = def->type == ColumnType::Float || def->type == ColumnType::Integer;
        if (numeric)
            grid_->setColumnNumeric(c, true);
        if (def->type == ColumnType::Text)
            grid_->setColumnMaxBytes(c, def->width);
    }
}

void GridForm::hideOtherColumns()
{
    // Hidden columns stay in the model, so their values can still be read by name.
    for (int c = 0; c < model_->columnCount(); ++c)
        if (!shown_.contains(c))
            grid_->setColumn(c, model_->columns().at(c), 0, {}, false, false);
}

int GridForm::currentRow() const
{
    const QModelIndex current = grid_->view()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void GridForm::setCurrentRow(int row, const QString& column)
{
    // Without a column name the current column is kept; if nothing is current, its -1 becomes 0. A
    // row outside the model leaves the selection alone.
    const int c = column.isEmpty() ? qMax(0, grid_->view()->currentIndex().column()) : model_->column(column);
    if (row >= 0 && row < model_->rowCount())
        grid_->view()->setCurrentIndex(model_->index(row, qMax(0, c)));
}

void GridForm::keyPressEvent(QKeyEvent* event)
{
    // With an add button set, Esc first removes a new row and enables the button again, keeping
    // the window open. In a pick list a second Esc then finds no new row and an enabled button,
    // and goes on to ModalForm. Other windows with an add button stop here each time.
    if (event->key() == Qt::Key_Escape && addButton_) {
        const int row = model_->newRow();
        // A pick list with nothing open is closed; elsewhere Esc offers 新增 again.
        if (!(pickList_ && row < 0 && addButton_->isEnabled())) {
            if (row >= 0)
                model_->removeAt(row);
            addButton_->setEnabled(true);
            return;
        }
    }
    ModalForm::keyPressEvent(event);
}

void GridForm::setPickList()
{
    pickList_ = true;
    grid_->setEnterPicks(true);
}

void GridForm::editCell(int row, const QString& column)
{
    setCurrentRow(row, column);
    grid_->view()->setFocus();
    const QModelIndex index = model_->index(row, model_->column(column));
    if (model_->flags(index) & Qt::ItemIsEditable)
        grid_->view()->edit(index);
}

void GridForm::answerOnPick(const QString& column, const PickAnswer& answer)
{
    setPickList();
    // The answer is captured by reference: one assigned after this call is still used, but the
    // object must live as long as the connection, so a temporary must not be passed.
    connect(grid_, &FooterGrid::pickDoubleClicked, this, [this, column, &answer] {
        if (currentRow() < 0)
            return;
        if (answer)
            answer(model_->text(currentRow(), column));
        accept();
    });
}

}  // namespace kestrova
