#include "print/AmountInWords.h"

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

const QString kDigits = u"零壹贰叁肆伍陆柒捌玖"_s;
// Position units from the decimal point leftwards: 0 the point, 4 万, 8 亿, 16 兆.
const QString kUnits = u"点拾佰仟万拾佰仟亿拾佰仟万拾佰仟兆拾佰仟"_s;
constexpr int kPositions = 20;

// The amount in ten-thousandths, as the money type holds it after adding
// the half fen; false when it does not fit.
bool toMoney(double amount, std::int64_t* tenThousandths)
{
    if (!std::isfinite(amount))
        return false;
    const long double b = amount >= 0 ? static_cast<long double>(amount) + 0.005L
                                      : static_cast<long double>(amount) - 0.005L;
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const long double scaled = std::nearbyintl(b * 10000.0L);
    std::fesetround(previous);
    const long double limit = static_cast<long double>(std::numeric_limits<std::int64_t>::max());
    if (scaled > limit || scaled < -limit)
        return false;
    *tenThousandths = static_cast<std::int64_t>(scaled);
    return true;
}

QString digit(int d) { return kDigits.at(d); }

// The whole yuan in capital numerals, without "元".
QString integerWords(std::uint64_t value)
{
    int digits[kPositions];
    for (int p = 0; p < kPositions; ++p) {
        digits[p] = int(value % 10);
        value /= 10;
    }
    QString out;
    int lastWritten = -1;  // position of the last non-zero digit written
    for (int p = kPositions - 1; p >= 0; --p) {
        const int d = digits[p];
        if (d != 0) {
            const bool previousZero = p + 1 < kPositions && digits[p + 1] == 0;
            if (lastWritten >= 0 && previousZero && p % 4 != 3)
                out += u'零';
            out += digit(d);
            if (p > 0)
                out += kUnits.at(p);
            lastWritten = p;
        } else if (lastWritten >= 0 && p > 0 && p % 4 == 0) {
            const int reach = p % 8 == 0 ? 7 : 3;
            if (lastWritten - p <= reach)
                out += kUnits.at(p);
        }
    }
    return out.isEmpty() ? u"零"_s : out;
}

}  // namespace

QString AmountInWords(double amount)
{
    std::int64_t money = 0;
    if (!toMoney(amount, &money))
        return {};
    const std::uint64_t v = money < 0 ? std::uint64_t(0) - std::uint64_t(money) : std::uint64_t(money);
    const std::uint64_t yuan = v / 10000;
    const int fen = int((v / 100) % 100);

    QString out = integerWords(yuan) + u'元';
    if (yuan > 0 && yuan % 10 == 0 && fen >= 10)
        out += u'零';
    if (fen == 0)
        out += u'整';
    else if (fen < 10)
        out += u'零' + digit(fen) + u'分';
    else if (fen % 10 != 0)
        out += digit(fen / 10) + u'角' + digit(fen % 10) + u'分';
    else
        out += digit(fen / 10) + u'角' + u'整';
    // A negative amount reads "负" unless it rounds to nothing.
    if (amount < 0 && v >= 100)
        out.prepend(u'负');
    return out;
}

}  // namespace kestrova
