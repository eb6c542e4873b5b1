/*
 * Describes a one-column pick list whose rows come from JournalHandlers and whose answer is the
 * chosen 经办人. The short constructor delegates to the one that takes an object name, which becomes
 * the window class of the description.
 */
#include "stock/ui/HandlerPicker.h"

#include "stock/Handlers.h"

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

PickListWindow handlers(const QString& windowClass)
{
    return {.windowClass = windowClass,
            .title = u"经办人列表"_s,
            .hint = u"双击选择经办人"_s,
            .client = QSize(240, 360),
            .columns = {{u"经办人"_s, u"经办人"_s, 180}},
            .answer = u"经办人"_s,
            .rows = [](Database& db, RecordModel& rows, const QString&) -> Status {
                // On a failed read the status goes back to the caller and no row is added.
                auto names = JournalHandlers(db);
                if (!names)
                    return names.status();
                for (const QString& name : *names)
                    rows.markStored(rows.appendNew({{u"经办人"_s, name}}));
                return Status::success();
            }};
}

}  // namespace

TListWordToFindInLibForm::TListWordToFindInLibForm(AppContext& context, QWidget* parent)
    : TListWordToFindInLibForm(context, u"TListWordToFindInLibForm"_s, parent)
{
}

TListWordToFindInLibForm::TListWordToFindInLibForm(AppContext& context, const QString& objectName, QWidget* parent)
    : PickList(context, handlers(objectName), parent)
{
}

}  // namespace kestrova
