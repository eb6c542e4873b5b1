#pragma once
// Enter as the windows mean it: Return or the keypad's Enter, no modifier;
// and the desktop's keys that open a list: F4, Alt+Down.

#include <QKeyEvent>

namespace kestrova {

inline bool IsEnterKey(const QKeyEvent* e)
{
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
           (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

inline bool IsOpenListKey(const QKeyEvent* e)
{
    const Qt::KeyboardModifiers modifiers = e->modifiers() & ~Qt::KeypadModifier;
    return (e->key() == Qt::Key_F4 && modifiers == Qt::NoModifier) ||
           (e->key() == Qt::Key_Down && modifiers == Qt::AltModifier);
}

}  // namespace kestrova
