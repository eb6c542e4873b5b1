/*
 * Assembles the recurring parts of list windows: the read-only grid, the button row, captioned
 * editors and a date range that refills itself. The helpers add to a layout the caller supplies
 * and give the new widgets the caller's parent, which then owns them. AddDateRange builds on
 * AddDateEdit and ties leaving an editor to DateRange::reset.
 */
#include "ui/ListParts.h"

#include "values/Clock.h"
#include "lists/QueryModel.h"
#include "ui/AppContext.h"
#include "ui/MessageService.h"
#include "ui/ModalForm.h"
#include "ui/widgets/Editors.h"
#include "ui/widgets/FooterGrid.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace kestrova {

FooterGrid* AddListGrid(QBoxLayout* layout, QWidget* parent, QueryModel* model, std::span<const ListColumn> columns)
{
    auto* grid = new FooterGrid(parent);
    grid->setObjectName(u"DBGridEh1"_s);
    grid->setModel(model);
    int i = 0;
    // Columns are matched by position, so the list must follow the order of the model's columns.
    for (const ListColumn& c : columns)
        grid->setColumn(i++, QString::fromUtf8(c.title), c.width, QString::fromUtf8(c.format));
    grid->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(grid, 1);
    return grid;
}

void AddButtonRow(QBoxLayout* layout, QWidget* parent, std::initializer_list<ButtonSpot> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    int n = 1;
    for (const ButtonSpot& spot : buttons) {
        auto* b = new QPushButton(spot.caption, parent);
        b->setObjectName(u"BitBtn%1"_s.arg(n++));
        b->setAutoDefault(false);
        // The new button is also written to the caller's pointer, which must be valid; names count
        // from BitBtn1 in list order.
        row->addWidget(b);
        *spot.button = b;
    }
    layout->addLayout(row);
}

TextEdit* AddTextEdit(QBoxLayout* row, QWidget* parent, const QString& name, const QString& caption, int maxBytes)
{
    row->addWidget(new QLabel(caption, parent));
    auto* e = new TextEdit(parent);
    e->setObjectName(name);
    // Zero or less leaves the editor's own limit in place.
    if (maxBytes > 0)
        e->setMaxBytes(maxBytes);
    row->addWidget(e, 1);
    return e;
}

DateEdit* AddDateEdit(QBoxLayout* row, QWidget* parent, const QString& name, const QString& caption, const QDate& date)
{
    row->addWidget(new QLabel(caption, parent));
    auto* e = new DateEdit(parent);
    e->setObjectName(name);
    e->setDate(date);
    row->addWidget(e);
    return e;
}

bool DateRange::reset(DateEdit* only) const
{
    bool emptied = false;
    for (DateEdit* edit : {start, end}) {
        // With no editor named, both ends are checked; otherwise just that one. Blanks count as
        // empty, and an end with text is left alone even if the text is not a date.
        if ((only && edit != only) || !edit->text().trimmed().isEmpty())
            continue;
        const QDate today = clock->today();
        // With startDays at -30 and today 2024-03-31, an empty start becomes 2024-03-01 and an
        // empty end 2024-03-31. The day is read anew here, so a window left open past midnight
        // fills in the new date.
        edit->setDate(edit == start ? today.addDays(startDays) : today);
        emptied = true;
    }
    return emptied;
}

DateRange AddDateRange(QBoxLayout* row, QWidget* parent, const QString& startCaption, const QString& endCaption,
                       const Clock& clock, int startDays)
{
    const QDate today = clock.today();
    // Braced initialisers run left to right, so the start editor enters the row before the end
    // editor.
    DateRange range{AddDateEdit(row, parent, u"cxDateEdit1"_s, startCaption, today.addDays(startDays)),
                    AddDateEdit(row, parent, u"cxDateEdit2"_s, endCaption, today), &clock, startDays};
    // The handler keeps its own copy of range, but that copy points to the clock, which must
    // outlive the editors.
    for (DateEdit* e : {range.start, range.end})
        OnLeave(e, [range, e] { range.reset(e); });
    return range;
}

void ShowReadFailures(QueryModel& model, AppContext& context, QWidget* window)
{
    // Call this before the model first reads, or an earlier failure goes unseen. With window as
    // receiver the connection ends when it is destroyed; context must live at least that long.
    QObject::connect(&model, &QueryModel::readFailed, window,
                     [&context](const Status& s) { context.messages().failure(s); });
}

}  // namespace kestrova
