#pragma once
// A progress dialog for work that takes longer than a moment: it appears
// only after half a second, shows the label and how far the work is, and
// offers 取消 when the work can stop safely.

#include "store/Progress.h"

#include <QString>

class QWidget;

namespace kestrova {

// The callback to hand to the work; the dialog lives as long as the callback.
Progress ProgressDialogFor(QWidget* parent, const QString& label, bool cancellable);

}  // namespace kestrova
