#include "query/ApproverPicker.h"

#include "stock/StockLists.h"
#include "ui/AppContext.h"
#include "ui/MessageService.h"

using namespace Qt::StringLiterals;

namespace kestrova {

TListWordToFindForm::TListWordToFindForm(AppContext& context, QWidget* parent)
    : GridForm(context, u"TListWordToFindForm"_s, u"审核人列表"_s, QSize(240, 360), {u"审核人"_s}, parent)
{
    setHeading(u"审核人列表"_s);
    setHint(u"双击选择审核人"_s);
    showColumn(u"审核人"_s, u"审核人"_s, 180);
    BitBtn1 = addButton(u"BitBtn1"_s, u"退出"_s);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    answerOnPick(u"审核人"_s, onChosen);
    if (Status s = model()->load(context.db(), DeliveryApproversQuery()); !s)
        context.messages().failure(s);
    setCurrentRow(0);
    CentreWindow(*this);
}

}  // namespace kestrova
