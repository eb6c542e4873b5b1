/*
 * Offers the warehouses for picking and writes the chosen name into the edit that ModeWord selects
 * from a fixed table of targets.
 */
#include "master/ListLibBoxForm.h"

#include "ui/AppContext.h"
#include "ui/MessageService.h"

using namespace Qt::StringLiterals;

namespace kestrova {

const FieldTargets& TListLibBoxForm::Targets()
{
    static const FieldTargets targets{
        {u"出入库流水"_s, {u"TFlowNoteForm"_s, u"W"_s, {}}},
    };
    return targets;
}

TListLibBoxForm::TListLibBoxForm(AppContext& context, QWidget* parent)
    : WarehouseList(context, u"TListLibBoxForm"_s, QSize(343, 384), u"双击选中清单中的仓库!"_s, parent)
{
}

bool TListLibBoxForm::chosen(const QString& name)
{
    // Without a current row nothing is delivered and the answer is false.
    return currentRow() >= 0 && DeliverToField(context(), Targets(), ModeWord, name);
}

}  // namespace kestrova
