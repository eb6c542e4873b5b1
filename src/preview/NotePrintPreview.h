#pragma once
// A note's voucher shown in the modal print preview.

#include "print/NotePrint.h"

#include <QString>

class QWidget;

namespace kestrova {

class AppContext;

// What every "打印" button of the notes calls: the note in the modal print
// preview, or a message when it cannot be printed (no such note, no lines,
// a database error). True when the preview was shown.
bool OpenNotePrintPreview(AppContext& context, PrintedNote note, const QString& number, double total,
                          QWidget* owner);

}  // namespace kestrova
