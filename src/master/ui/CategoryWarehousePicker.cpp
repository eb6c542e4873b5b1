/*
 * Sets up the shared warehouse list for the category window, which receives the chosen name
 * through its onChosen callback.
 */
#include "master/ui/CategoryWarehousePicker.h"

using namespace Qt::StringLiterals;

namespace kestrova {

TListLibBoxToProObjecForm::TListLibBoxToProObjecForm(AppContext& context, QWidget* parent)
    : WarehouseList(context, u"TListLibBoxToProObjecForm"_s, QSize(343, 384), u"双击清单中的仓库加入物品类别中！"_s,
                    EmptyList::DoesNothing, parent)
{
}

}  // namespace kestrova
