/*
 * Opens the shared WarehouseList with its own size and hint, passing EmptyList::DoesNothing for an
 * empty list.
 */
#include "master/ui/LedgerWarehousePicker.h"

using namespace Qt::StringLiterals;

namespace kestrova {

TListLibBoxForm::TListLibBoxForm(AppContext& context, QWidget* parent)
    : WarehouseList(context, u"TListLibBoxForm"_s, QSize(343, 384), u"双击选中清单中的仓库!"_s, EmptyList::DoesNothing,
                    parent)
{
}

}  // namespace kestrova
