#include "stock/ListWordToFindInLibForm.h"

#include "store/Database.h"
#include "ui/AppContext.h"
#include "ui/MessageService.h"

using namespace Qt::StringLiterals;

namespace kestrova {

Result<QStringList> JournalHandlers(Database& db)
{
    // Each step finds the next greater name through the index on 经办人, so
    // the cost follows the number of handlers, not of journal rows.
    return db.column(u"WITH RECURSIVE h(n) AS ("
                     u"SELECT MIN(经办人) FROM 业务流水 WHERE 经办人 > '' "
                     u"UNION ALL SELECT (SELECT MIN(经办人) FROM 业务流水 WHERE 经办人 > h.n) FROM h WHERE h.n IS NOT NULL) "
                     u"SELECT n FROM h WHERE n IS NOT NULL ORDER BY n"_s);
}

TListWordToFindInLibForm::TListWordToFindInLibForm(AppContext& context, QWidget* parent)
    : GridForm(context, u"TListWordToFindInLibForm"_s, u"经办人列表"_s, QSize(240, 360), {u"经办人"_s}, parent)
{
    setHeading(u"经办人列表"_s);
    setHint(u"双击选择经办人"_s);
    showColumn(u"经办人"_s, u"经办人"_s, 180);
    BitBtn1 = addButton(u"BitBtn1"_s, u"退出"_s);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid(), &FooterGrid::pickDoubleClicked, this, [this] { DBGridEh1DblClick(); });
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
    if (model()->rowCount() == 0)
        return;
    if (onChosen)
        onChosen(model()->text(currentRow(), u"经办人"_s));
    accept();
}

}  // namespace kestrova
