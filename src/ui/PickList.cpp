#include "ui/PickList.h"

#include "store/Database.h"
#include "ui/AppContext.h"
#include "ui/MessageService.h"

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
      answer_(description.answer)
{
    setHeading(description.title);
    if (!description.statusLabel.isEmpty())
        setStatusLabel(description.statusLabel);
    setHint(description.hint);
    for (const PickColumn& c : description.columns)
        showColumn(c.column, c.title, c.width);
    if (description.wholeRows) {
        model()->setReadOnly(true);
        grid()->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid()->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    }
    if (description.frozen > 0)
        grid()->setFrozenColumns(description.frozen);
    BitBtn1 = addButton(u"BitBtn1"_s, description.close);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid(), &FooterGrid::pickDoubleClicked, this, [this] { DBGridEh1DblClick(); });
    setPickList();
    if (Status s = description.rows(context.db(), *model()); !s)
        context.messages().failure(s);
    if (model()->rowCount() > 0)
        setCurrentRow(0);
    CentreWindow(*this);
}

void PickList::DBGridEh1DblClick()
{
    if (model()->rowCount() == 0 || currentRow() < 0)
        return;
    if (onChosen)
        onChosen(model()->text(currentRow(), answer_));
    accept();
}

}  // namespace kestrova
