#pragma once
// A pick list built from its description: a heading, a read-only grid of
// rows and 退出. A double-click or Enter on a row hands the row's answer
// column to the caller and closes the list; Esc closes it. The window
// classes of the lists keep their names and build themselves from one.

#include "ui/GridForm.h"

#include <QSize>
#include <functional>
#include <optional>
#include <vector>

namespace kestrova {

class Database;

class TextEdit;

// A search row above the grid: its caption, the edit's object name and
// width in bytes (0: none). Enter in the edit searches, as a button whose
// action is Search does.
struct PickSearch {
    QString caption;
    QString edit;
    int maxBytes = 0;
};

// A button of the row under the grid.
struct PickButton {
    enum class Action {
        Close,      // closes the list
        Choose,     // answers the current row, as a double-click does
        Search,     // reads the rows of the search text again (Enter in the edit too)
        AddThenSearch,  // opens `window` to add a row, then reads the rows of the search shown again
    };
    QString name;
    QString caption;
    Action action = Action::Close;
    QString window;
};

struct PickColumn {
    QString column;
    QString title;
    int width = 90;
};

struct PickListWindow {
    QString windowClass;
    QString title;  // caption and heading
    QString hint;
    QSize client;
    std::vector<PickColumn> columns;  // shown in this order
    QString answer;                   // the column handed to the caller
    QString statusLabel;              // empty: the frame's own
    bool wholeRows = false;           // whole rows selected, no cell ever edited
    int frozen = 0;                   // columns kept in view when scrolling sideways
    QString close = QStringLiteral("退出");  // the caption of BitBtn1 when `buttons` is empty
    QString nothingToPick;            // told on a double-click of an empty list; empty: nothing
    bool emptyAnswers = false;        // a double-click on an empty list answers an empty text and closes
    std::optional<PickSearch> search;
    std::vector<PickButton> buttons;  // empty: BitBtn1 alone, which closes
    // Reads the rows into the list: at opening and, with a search row, for
    // each search (the search text given).
    std::function<Status(Database& db, RecordModel& rows, const QString& searched)> rows;
};

class PickList : public GridForm {
    Q_OBJECT
public:
    PickList(AppContext& context, const PickListWindow& description, QWidget* parent);

    // Set by the caller: receives the choice.
    PickAnswer onChosen;
    QPushButton* BitBtn1;  // the first button of the row (退出 when there is only one)

    // The current row's answer to the caller, and the list closed, as on a
    // double-click; an empty list tells `nothingToPick`.
    void DBGridEh1DblClick();
    // Reads the rows again for the search text; the first row current.
    void search();
    // Reads the rows of the search shown again (a row added meanwhile appears).
    void readAgain();

protected:
    TextEdit* searchEdit() const { return searchEdit_; }
    QPushButton* button(const QString& name) const;

private:
    PickListWindow description_;
    TextEdit* searchEdit_ = nullptr;
    QString searched_;  // the search text of the rows shown
};

}  // namespace kestrova
