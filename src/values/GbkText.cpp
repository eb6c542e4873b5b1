/*
 * Counts GBK bytes per code point, so a surrogate pair is weighed and kept whole.
 */
#include "values/GbkText.h"

#include <QList>

namespace kestrova {

namespace {

int charWidth(uint c) { return c < 0x80 ? 1 : (c > 0xFFFF ? 4 : 2); }

}  // namespace

int GbkWidth(const QString& text)
{
    int width = 0;
    for (const uint c : text.toUcs4())
        width += charWidth(c);
    return width;
}

QString FitGbk(const QString& text, int maxBytes)
{
    int width = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar ch = text.at(i);
        // An unpaired surrogate goes alone, as 2 bytes.
        const bool pair = ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const uint code = pair ? QChar::surrogateToUcs4(ch, text.at(i + 1)) : ch.unicode();
        const int w = charWidth(code);
        // Checked before the character is added: "a中b" with 3 bytes gives "a中" (1 + 2), with 2
        // bytes only "a".
        if (width + w > maxBytes)
            return text.left(i);
        width += w;
        i += pair ? 2 : 1;
    }
    return text;
}

}  // namespace kestrova
