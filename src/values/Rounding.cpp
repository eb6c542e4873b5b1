/*
 * Rounds figures to a power of ten by scaling them in long double, rounding to a whole number with
 * ties to even, and scaling back.
 */
#include "values/Rounding.h"

#include <cfenv>
#include <cmath>

namespace kestrova {

namespace {

// Power of ten as the ledger computes it: 10^n for n >= 0, 1 / 10^-n below.
long double powerOfTen(int n)
{
    long double p = 1.0L;
    for (int i = 0; i < (n < 0 ? -n : n); ++i)
        p *= 10.0L;
    return n < 0 ? 1.0L / p : p;
}

// nearbyintl follows the current rounding mode, so nearest is set for the call and the caller's
// mode put back: 2.5 gives 2, 3.5 gives 4.
long double roundHalfEven(long double x)
{
    const int previous = std::fegetround();
    if (previous != FE_TONEAREST)
        std::fesetround(FE_TONEAREST);
    const long double r = std::nearbyintl(x);
    if (previous != FE_TONEAREST)
        std::fesetround(previous);
    return r;
}

}  // namespace

double RoundTo(double value, int digit)
{
    if (!std::isfinite(value))
        return value;
    // With digit -3 the factor is 0.001: 1.2346 becomes 1234.6, then 1235, then 1.235.
    const long double factor = powerOfTen(digit);
    return static_cast<double>(roundHalfEven(static_cast<long double>(value) / factor) * factor);
}

double RoundQuantity(double value) { return RoundTo(value, -3); }

double RoundMoney(double value) { return RoundTo(value, -4); }

double Money4(double value)
{
    if (!std::isfinite(value))
        return value;
    return static_cast<double>(roundHalfEven(static_cast<long double>(value) * 10000.0L) / 10000.0L);
}

bool IsSensibleFigure(double value) { return std::isfinite(value) && std::fabs(value) <= kLargestFigure; }

}  // namespace kestrova
