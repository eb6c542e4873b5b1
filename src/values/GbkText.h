#pragma once
// Column widths are byte counts in the Chinese (GBK) code page: one byte
// for an ASCII character, two for a Chinese one.

#include <QString>

namespace kestrova {

// Bytes the text takes in GBK (characters outside the basic plane count 4,
// as GB18030 writes them).
int GbkWidth(const QString& text);

// The longest prefix of `text` that fits `maxBytes`; never cuts a character.
QString FitGbk(const QString& text, int maxBytes);

}  // namespace kestrova
