/*
 * Sets up a pick list entirely from constructor data: one column, used both as the visible text
 * and as the answer, filled by a query that ignores the loader's text argument.
 */
#include "query/ApproverPicker.h"

#include "stock/StockLists.h"

using namespace Qt::StringLiterals;

namespace kestrova {

TListWordToFindForm::TListWordToFindForm(AppContext& context, QWidget* parent)
    : PickList(context,
               {.windowClass = u"TListWordToFindForm"_s,
                .title = u"审核人列表"_s,
                .hint = u"双击选择审核人"_s,
                .client = QSize(240, 360),
                .columns = {{u"审核人"_s, u"审核人"_s, 180}},
                .answer = u"审核人"_s,
                .rows = [](Database& db, RecordModel& rows, const QString&) { return rows.load(db, DeliveryApproversQuery()); }},
               parent)
{
}

}  // namespace kestrova
