#pragma once
// Pieces every list window builds the same way: the read-only grid over a
// QueryModel from a table of columns, the row of buttons BitBtn1, BitBtn2, …
// under it, and the failures of later batches shown to the user.

#include "lists/ListColumn.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <span>

class QBoxLayout;
class QDate;
class QPushButton;
class QWidget;

namespace kestrova {

class AppContext;
class Clock;
class DateEdit;
class TextEdit;
class FooterGrid;
class QueryModel;

// A read-only grid named DBGridEh1 over `model`, whole rows selected,
// added to `layout` with the columns given.
FooterGrid* AddListGrid(QBoxLayout* layout, QWidget* parent, QueryModel* model, std::span<const ListColumn> columns);

// Buttons named BitBtn1, BitBtn2, … in a row of their own at the right of
// `layout`, each stored where it is asked for; Enter does not press them.
struct ButtonSpot {
    QPushButton** button;
    QString caption;
};
void AddButtonRow(QBoxLayout* layout, QWidget* parent, std::initializer_list<ButtonSpot> buttons);

// A text edit named `name` with its caption before it, added to `row` and
// taking its room; `maxBytes` (GBK) when not 0.
TextEdit* AddTextEdit(QBoxLayout* row, QWidget* parent, const QString& name, const QString& caption, int maxBytes = 0);

// A date edit named `name` with its caption before it, added to `row`.
DateEdit* AddDateEdit(QBoxLayout* row, QWidget* parent, const QString& name, const QString& caption, const QDate& date);

// The two date edits of a search, cxDateEdit1 from `startDays` days before
// today and cxDateEdit2 today; an emptied one goes back to its default when
// the user leaves it, and on `reset` (before a search).
struct DateRange {
    DateEdit* start = nullptr;
    DateEdit* end = nullptr;
    const Clock* clock = nullptr;
    int startDays = 0;
    // Puts an emptied date (or only `only`) back to its default; true when
    // one was empty.
    bool reset(DateEdit* only = nullptr) const;
};
DateRange AddDateRange(QBoxLayout* row, QWidget* parent, const QString& startCaption, const QString& endCaption,
                       const Clock& clock, int startDays);

// A batch the model fails to read later is shown by the context's message service.
void ShowReadFailures(QueryModel& model, AppContext& context, QWidget* window);

}  // namespace kestrova
