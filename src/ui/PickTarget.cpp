/*
 * Carries a choice into another window, found by its class name through AppContext.
 * DeliverToField() checks the mode word, the window and the field in turn before writing, so false
 * means no field was changed.
 */
#include "ui/PickTarget.h"

#include "ui/AppContext.h"

#include <QLineEdit>
#include <QWidget>

namespace kestrova {

bool DeliverToField(AppContext& context, const FieldTargets& targets, const QString& modeWord, const QString& value)
{
    const auto it = targets.constFind(modeWord);
    if (it == targets.constEnd())
        return false;
    QWidget* window = context.openWindow(it->windowClass);
    if (!window)
        return false;
    auto* edit = window->findChild<QLineEdit*>(it->field);
    if (!edit)
        return false;
    edit->setText(value);
    // A focus control that is not found does not undo the delivery; the result is still true.
    if (!it->focus.isEmpty())
        if (auto* next = window->findChild<QWidget*>(it->focus))
            next->setFocus();
    return true;
}

LineReceiver* OpenLineReceiver(AppContext& context, const QString& windowClass)
{
    // The cast gives null both for a null window and for one that is no LineReceiver.
    return dynamic_cast<LineReceiver*>(context.openWindow(windowClass));
}

}  // namespace kestrova
