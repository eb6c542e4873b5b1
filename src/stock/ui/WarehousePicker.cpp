/*
 * Configures the shared warehouse list as a 400 by 360 picker whose empty list answers an empty
 * name.
 */
#include "stock/ui/WarehousePicker.h"

using namespace Qt::StringLiterals;

namespace kestrova {

TListBoxToOutLibForm::TListBoxToOutLibForm(AppContext& context, QWidget* parent)
    : WarehouseList(context, u"TListBoxToOutLibForm"_s, QSize(400, 360), u"双击选择仓库加入!"_s,
                    EmptyList::AnswersEmptyName, parent)
{
}

}  // namespace kestrova
