/*
 * Fills a one-column list with the names that JournalHandlers returns and gives the double-clicked
 * one to onChosen before closing as accepted. The list is read once, in the constructor, so the
 * caller sets onChosen between construction and running the dialog.
 */
#include "stock/ListWordToFindInLibForm.h"

#include "stock/Handlers.h"
#include "store/Database.h"
#include "ui/AppContext.h"
#include "ui/MessageService.h"

using namespace Qt::StringLiterals;

namespace kestrova {

TListWordToFindInLibForm::TListWordToFindInLibForm(AppContext& context, QWidget* parent)
    : TListWordToFindInLibForm(context, u"TListWordToFindInLibForm"_s, parent)
{
}

TListWordToFindInLibForm::TListWordToFindInLibForm(AppContext& context, const QString& objectName, QWidget* parent)
    : GridForm(context, objectName, u"经办人列表"_s, QSize(240, 360), {u"经办人"_s}, parent)
{
    setHeading(u"经办人列表"_s);
    setHint(u"双击选择经办人"_s);
    showColumn(u"经办人"_s, u"经办人"_s, 180);
    BitBtn1 = addButton(u"BitBtn1"_s, u"退出"_s);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid(), &FooterGrid::pickDoubleClicked, this, [this] { DBGridEh1DblClick(); });
    setPickList();
    // A failed query is reported, and the window is still built, with an empty list.
    auto handlers = JournalHandlers(context.db());
    if (!handlers) {
        context.messages().failure(handlers.status());
    } else {
        for (const QString& name : *handlers)
            model()->markStored(model()->appendNew({{u"经办人"_s, name}}));
    }
    if (model()->rowCount() > 0)
        setCurrentRow(0);
    CentreWindow(*this);
}

void TListWordToFindInLibForm::DBGridEh1DblClick()
{
    // Without rows there is no name to give, so a double-click leaves the window open.
    if (model()->rowCount() == 0)
        return;
    if (onChosen)
        onChosen(model()->text(currentRow(), u"经办人"_s));
    accept();
}

}  // namespace kestrova
