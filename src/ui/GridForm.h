#pragma once
// A modal window built around one grid of records and a row of buttons:
// the frame of the master-data windows and the lists.

#include "ui/ModalForm.h"
#include "lists/PickTarget.h"
#include "ui/RecordModel.h"
#include "ui/widgets/FooterGrid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrova {

class GridForm : public ModalForm {
    Q_OBJECT
public:
    GridForm(AppContext& context, const QString& objectName, const QString& title, QSize client,
             const QStringList& columns, QWidget* parent = nullptr);
    // Nothing the window connected to its grid runs once it is being
    // destroyed: an editor still open commits as it goes.
    ~GridForm() override;

    FooterGrid* grid() const { return grid_; }
    RecordModel* model() const { return model_; }
    int currentRow() const;
    void setCurrentRow(int row, const QString& column = {});
    // Puts the focus into the grid on a cell and starts editing it when it is editable.
    void editCell(int row, const QString& column);

protected:
    // Esc gives up an unsaved new row and offers this button (新增) again.
    void setAddButton(QPushButton* button) { addButton_ = button; }
    void keyPressEvent(QKeyEvent* event) override;

    // A button in the button row (object name and caption).
    QPushButton* addButton(const QString& objectName, const QString& caption);
    // The table the grid's rows are saved to: its declared columns make
    // number cells numeric and cut text cells at their width.
    void setStoredTable(const QString& table) { storedTable_ = table; }
    // Declares a grid column by name: title, width, pattern, editable in the grid.
    void showColumn(const QString& column, const QString& title, int width, const QString& format = {},
                    bool editable = false);
    void hideOtherColumns();
    // Makes the window a pick list: a double-click on a row gives the row's
    // `column` to `answer` (as it stands then, when set) and closes the list.
    void answerOnPick(const QString& column, const PickAnswer& answer);
    // A pick list answers Enter on its current row as a double-click, and Esc
    // closes it when no new row is open (one that is: Esc gives it up first).
    void setPickList();
    QVBoxLayout* bodyLayout() const { return bodyLayout_; }
    QHBoxLayout* buttonRow() const { return buttons_; }

private:
    FooterGrid* grid_;
    RecordModel* model_;
    QVBoxLayout* bodyLayout_;
    QHBoxLayout* buttons_;
    QSet<int> shown_;
    QPushButton* addButton_ = nullptr;
    bool pickList_ = false;
    QString storedTable_;
};

}  // namespace kestrova
