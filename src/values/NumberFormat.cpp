/*
 * Turns numbers into patterned text and back, working on decimal digits rather than binary
 * fractions. FormatNumber reads the pattern into digit counts, splits the magnitude into a
 * Decimal, rounds it to 15 significant digits and then to the pattern's decimals, and lays the
 * digits out around the point. The sign is added at the end because the helpers see only the
 * magnitude. ParseFormatted is the way back: it takes commas as thousands separators only and
 * reports failure through ok, which may be null.
 */
#include "values/NumberFormat.h"

#include <QLocale>
#include <QRegularExpression>
#include <QVariant>

#include <cmath>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

constexpr int kSignificant = 15;
constexpr int kAllDecimals = 1 << 20;

using Pattern = PatternDigits;

Pattern parsePattern(const QString& text)
{
    const PatternDigits p = DigitsOf(text);
    // Without a placeholder the counts would all be zero and drop every decimal, so one integer
    // digit and unlimited decimals are used; commas in such a pattern group nothing.
    if (!p.anyDigit)
        return Pattern{1, 0, kAllDecimals, false, false};
    return p;
}

// A magnitude as decimal digits: 0.d1d2...dn * 10^point, no trailing zeros;
// zero has no digits.
struct Decimal {
    QString digits;
    int point = 0;
};

// 12.5 becomes digits "125" and point 2; 0.05 becomes "5" and point -1.
Decimal toDecimal(double magnitude)
{
    Decimal d;
    if (magnitude == 0.0)
        return d;
    // Shortest round-trip text, "d.ddde+XX".
    const QString text = QString::number(magnitude, 'e', QLocale::FloatingPointShortest);
    const qsizetype e = text.indexOf(u'e');
    d.digits = text.left(e).remove(u'.');
    d.point = text.mid(e + 1).toInt() + 1;
    while (d.digits.endsWith(u'0'))
        d.digits.chop(1);
    return d;
}

// Keeps the first `keep` digits, rounding half away from zero.
void roundDigits(Decimal& d, int keep)
{
    if (keep >= d.digits.size())
        return;
    // The first digit lies more than one place below the last one kept, so the value is under a
    // tenth of that place and goes to zero.
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits.at(keep) >= u'5';
    d.digits.truncate(keep);
    if (up) {
        // A carry turns trailing nines into zeros, which are not stored: 99.95 at one decimal has
        // "999" left, ends as "1" and moves the point from 2 to 3, giving 100.
        while (d.digits.endsWith(u'9'))
            d.digits.chop(1);
        if (d.digits.isEmpty()) {
            d.digits = u"1"_s;
            ++d.point;
        } else {
            d.digits.back() = QChar(d.digits.back().unicode() + 1);
        }
    }
    while (d.digits.endsWith(u'0'))
        d.digits.chop(1);
}

QString groupThousands(const QString& digits)
{
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += u',';
        out += digits.at(i);
    }
    return out;
}

}  // namespace

PatternDigits DigitsOf(const QString& pattern)
{
    PatternDigits p;
    bool afterPoint = false;
    bool zeroSeen = false;
    for (const QChar ch : pattern) {
        if (ch == u'.') {
            afterPoint = true;
        } else if (ch == u',') {
            p.grouped = p.grouped || !afterPoint;
        } else if (ch == u'0' || ch == u'#') {
            p.anyDigit = true;
            if (afterPoint) {
                ++p.maxDec;
                if (ch == u'0')
                    p.minDec = p.maxDec;
            } else {
                // Every placeholder from the first 0 on is a shown digit: "0##" gives 3, "##0"
                // gives 1.
                zeroSeen = zeroSeen || ch == u'0';
                if (zeroSeen)
                    ++p.minInt;
            }
        }
    }
    return p;
}

bool IsNumberValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

QString FormatNumber(double value, const QString& pattern)
{
    if (std::isnan(value))
        return u"NAN"_s;
    if (std::isinf(value))
        return value < 0 ? u"-INF"_s : u"INF"_s;

    const Pattern p = parsePattern(pattern);
    Decimal d = toDecimal(std::fabs(value));
    // The first rounding clears binary noise: 2.6749999999999998 becomes 2.675, which the second
    // takes to 2.68 at two decimals.
    roundDigits(d, kSignificant);
    if (p.maxDec < kAllDecimals)
        roundDigits(d, d.point + p.maxDec);

    QString integer;
    QString decimals;
    if (d.point > 0) {
        integer = d.digits.left(d.point);
        // 1500 is held as "15" with point 4, so its zeros are put back here.
        integer += QString(d.point - integer.size(), u'0');
        decimals = d.digits.mid(d.point);
    } else if (!d.digits.isEmpty()) {
        decimals = QString(-d.point, u'0') + d.digits;
    }
    if (integer.size() < p.minInt)
        integer.prepend(QString(p.minInt - integer.size(), u'0'));
    if (decimals.size() < p.minDec)
        decimals += QString(p.minDec - decimals.size(), u'0');
    if (p.grouped)
        integer = groupThousands(integer);

    if (integer.isEmpty() && decimals.isEmpty())
        return u"0"_s;
    // Digits are empty once the value has rounded to zero, so -0.001 with "0.00" is "0.00",
    // without a sign.
    QString text = value < 0 && !d.digits.isEmpty() ? u"-"_s : QString();
    text += integer;
    if (!decimals.isEmpty())
        text += u'.' + decimals;
    return text;
}

double ParseFormatted(const QString& text, bool* ok)
{
    QString plain = text.trimmed();
    // A comma groups the integer part by thousands, nothing else: "1,500"
    // is 1500, "1,5" (a decimal comma) is no number at all.
    static const QRegularExpression grouped(u"^[-+]?\\d{1,3}(,\\d{3})+(\\.\\d*)?$"_s);
    if (plain.contains(u',') && !grouped.match(plain).hasMatch()) {
        if (ok)
            *ok = false;
        return 0.0;
    }
    plain.remove(u',');
    bool parsed = true;
    double value = plain.isEmpty() ? 0.0 : QLocale::c().toDouble(plain, &parsed);
    // "nan", "inf" and overflowing figures are not numbers.
    if (parsed && !std::isfinite(value))
        parsed = false;
    if (ok)
        *ok = parsed;
    return parsed ? value : 0.0;
}

}  // namespace kestrova
