#pragma once
// Master-data codes: zero-padded decimal numbers, the greatest existing
// code plus one. Beyond the last code of its width nothing is made.

#include "values/Status.h"

#include <QString>
#include <QVariant>

namespace kestrova {

// The code after `last` (null or empty: the first code, 1) in `width`
// digits; refused when `last` is not a number or the width is used up.
Result<QString> NextCode(const QVariant& last, int width, const QString& what);

}  // namespace kestrova
