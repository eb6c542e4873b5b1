#pragma once
// A pick list built from its description: a heading, a read-only grid of
// rows and 退出. A double-click or Enter on a row hands the row's answer
// column to the caller and closes the list; Esc closes it. The window
// classes of the lists keep their names and build themselves from one.

#include "ui/GridForm.h"

#include <QSize>
#include <functional>
#include <vector>

namespace kestrova {

class Database;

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
    QString close = QStringLiteral("退出");  // the caption of BitBtn1
    // Reads the rows into the list.
    std::function<Status(Database& db, RecordModel& rows)> rows;
};

class PickList : public GridForm {
    Q_OBJECT
public:
    PickList(AppContext& context, const PickListWindow& description, QWidget* parent);

    // Set by the caller: receives the choice.
    PickAnswer onChosen;
    QPushButton* BitBtn1;  // 退出 (关闭)

    // The current row's answer to the caller, and the list closed, as on a
    // double-click; an empty list does nothing.
    void DBGridEh1DblClick();

private:
    QString answer_;
};

}  // namespace kestrova
