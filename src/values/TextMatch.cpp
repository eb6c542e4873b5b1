/*
 * Builds LIKE patterns in which the searched text stands for itself.
 */
#include "values/TextMatch.h"

using namespace Qt::StringLiterals;

namespace kestrova {

QString EscapeLike(const QString& text)
{
    QString out;
    out.reserve(text.size() + 4);
    for (QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_')
            out += u'\\';
        out += c;
    }
    return out;
}

QString ContainsPattern(const QString& text) { return u"%"_s + EscapeLike(text) + u"%"_s; }

}  // namespace kestrova
