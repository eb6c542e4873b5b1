#pragma once
// Searches by part of a name. The user's text is matched literally: its
// %, _ and \ are escaped, so a search for "%" finds only names holding "%".
// Used with Dialect::likeTerm (which declares \ as the escape character).

#include <QString>

namespace kestrova {

QString EscapeLike(const QString& text);
// Pattern for "contains": % + escaped text + %.
QString ContainsPattern(const QString& text);

}  // namespace kestrova
