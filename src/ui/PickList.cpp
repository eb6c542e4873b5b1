/*
 * Builds a pick list from its description and runs it: the constructor sets up the search row,
 * columns and buttons and then reads the first rows. search() stores the search text and
 * readAgain() reads the rows for the stored text, so a reread after adding a row repeats the
 * search shown and ignores anything typed since. Both a double-click and a Choose button end in
 * DBGridEh1DblClick(), which hands the answer to onChosen and accepts the dialog.
 */
#include "ui/PickList.h"

#include "store/Database.h"
#include "ui/AppContext.h"
#include "ui/MessageService.h"
#include "ui/widgets/Editors.h"

#include <QLabel>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

QStringList columnsOf(const PickListWindow& d)
{
    QStringList names;
    for (const PickColumn& c : d.columns)
        names << c.column;
    return names;
}

}  // namespace

PickList::PickList(AppContext& context, const PickListWindow& description, QWidget* parent)
    : GridForm(context, description.windowClass, description.title, description.client, columnsOf(description),
               parent),
      description_(description)
{
    setHeading(description.title);
    if (!description.statusLabel.isEmpty())
        setStatusLabel(description.statusLabel);
    setHint(description.hint);
    if (const auto& s = description.search) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(s->caption, body()));
        searchEdit_ = new TextEdit(body());
        searchEdit_->setObjectName(s->edit);
        if (s->maxBytes > 0)
            searchEdit_->setMaxBytes(s->maxBytes);
        row->addWidget(searchEdit_, 1);
        // Index 0 puts the search row ahead of whatever the body layout already holds.
        bodyLayout()->insertLayout(0, row);
        connect(searchEdit_, &TextEdit::enterPressed, this, &PickList::search);
    }
    for (const PickColumn& c : description.columns)
        showColumn(c.column, c.title, c.width);
    if (description.frozen > 0)
        grid()->setFrozenColumns(description.frozen);
    if (description.wholeRows) {
        model()->setReadOnly(true);
        grid()->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid()->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    }
    std::vector<PickButton> buttons = description.buttons;
    // A description without buttons gets a single closing one, so BitBtn1 is set in every case by
    // the loop below.
    if (buttons.empty())
        buttons.push_back({u"BitBtn1"_s, description.close, PickButton::Action::Close, {}});
    BitBtn1 = nullptr;
    for (const PickButton& b : buttons) {
        QPushButton* button = addButton(b.name, b.caption);
        if (!BitBtn1)
            BitBtn1 = button;
        switch (b.action) {
        case PickButton::Action::Close:
            connect(button, &QPushButton::clicked, this, &QDialog::reject);
            break;
        case PickButton::Action::Choose:
            connect(button, &QPushButton::clicked, this, &PickList::DBGridEh1DblClick);
            break;
        case PickButton::Action::Search:
            connect(button, &QPushButton::clicked, this, &PickList::search);
            break;
        case PickButton::Action::AddThenSearch:
            // The window name is copied into the lambda because `buttons` is a local vector, gone
            // by the time of a click.
            connect(button, &QPushButton::clicked, this, [this, window = b.window] {
                this->context().openWindowModal(window, this);
                readAgain();
            });
            break;
        }
    }
    connect(grid(), &FooterGrid::pickDoubleClicked, this, [this] { DBGridEh1DblClick(); });
    setPickList();
    // The first read happens inside the constructor, so a failure is told before the list itself
    // appears. It has to follow the column and model setup above.
    search();
    CentreWindow(*this);
}

QPushButton* PickList::button(const QString& name) const { return findChild<QPushButton*>(name); }

void PickList::search()
{
    // Without a search row the reader is given an empty text.
    searched_ = searchEdit_ ? searchEdit_->text() : QString();
    readAgain();
}

void PickList::readAgain()
{
    if (Status s = description_.rows(context().db(), *model(), searched_); !s)
        context().messages().failure(s);
    // An empty result has no row 0 to make current.
    if (model()->rowCount() > 0)
        setCurrentRow(0);
}

void PickList::DBGridEh1DblClick()
{
    // With no row to answer, emptyAnswers decides first: the caller gets an empty text and the
    // dialog is accepted. Otherwise the list stays open, after telling nothingToPick if it has
    // words.
    if (model()->rowCount() == 0 || currentRow() < 0) {
        if (description_.emptyAnswers) {
            if (onChosen)
                onChosen(QString());
            accept();
            return;
        }
        if (!description_.nothingToPick.isEmpty())
            context().messages().plain(description_.nothingToPick);
        return;
    }
    // The answer is handed over before accept(), so the caller already has it when the dialog's
    // modal run returns.
    if (onChosen)
        onChosen(model()->text(currentRow(), description_.answer));
    accept();
}

}  // namespace kestrova
