#pragma once
// Enter as the windows mean it: Return or the keypad's Enter, no modifier.

#include <QKeyEvent>

namespace kestrova {

inline bool IsEnterKey(const QKeyEvent* e)
{
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
           (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace kestrova
