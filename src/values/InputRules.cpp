/*
 * Checks typed or read values and builds the Chinese texts that refuse them. A figure is first
 * parsed by ParseFormatted; only when that or the size check fails is its form looked at, to
 * choose between the out-of-range text and the not-a-number text. Both quote the input through
 * ShortQuote.
 */
#include "values/InputRules.h"

#include "values/NumberFormat.h"
#include "values/Rounding.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace kestrova {

bool IsNoteDate(const QDate& date) { return date.isValid() && date >= kFirstNoteDate && date <= kLastNoteDate; }

QString NoteDateRefusal(const QString& field)
{
    return u"%1必须是%2至%3之间的日期!"_s.arg(field, kFirstNoteDate.toString(Qt::ISODate),
                                               kLastNoteDate.toString(Qt::ISODate));
}

bool HasControlCharacter(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7f && u <= 0x9f))
            return true;
    }
    return false;
}

QString ControlCharacterRefusal(const QString& field)
{
    return u"%1中有控制字符(如换行、制表符),请删去后再保存!"_s.arg(field);
}

QString FigureRefusal(const QString& text)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return {};
    bool ok = false;
    const double value = ParseFormatted(typed, &ok);
    if (ok && IsSensibleFigure(value))
        return {};
    // A figure in form that overflows, or is finite but too large.
    static const QRegularExpression figure(u"^[-+]?(\\d{1,3}(,\\d{3})+|\\d*)(\\.\\d*)?([eE][-+]?\\d+)?$"_s);
    // "1e400" has the form of a number but overflows, so it gets the range text; "1,5" and a lone
    // sign fall to the last return.
    if (figure.match(typed).hasMatch() && typed != u"."_s && typed != u"-"_s && typed != u"+"_s &&
        typed.contains(QRegularExpression(u"\\d"_s)))
        return u"“%1”超出了范围,数字的绝对值不能大于%2!"_s.arg(ShortQuote(typed), FormatNumber(kLargestFigure, u"#,##0"_s));
    return u"“%1”不是有效的数字: 逗号只能用作千位分隔(如1,500),小数点用“.”!"_s.arg(ShortQuote(typed));
}

QString ShortQuote(const QString& value)
{
    constexpr qsizetype kShown = 40;
    if (value.size() <= kShown)
        return value;
    qsizetype cut = kShown;
    // A cut after a high surrogate would split a pair, so 39 units are kept then.
    if (value.at(cut - 1).isHighSurrogate())
        --cut;
    return value.left(cut) + u"…"_s;
}

}  // namespace kestrova
