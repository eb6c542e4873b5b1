#pragma once
// Rounding of quantities and money. RoundTo(x, -d) = Round(x / 10^-d) * 10^-d,
// division and multiplication in extended precision, ties to the even
// integer. Money written "with 4 decimals" is Round(x * 10000) / 10000.

namespace kestrova {

double RoundTo(double value, int digit);
double RoundQuantity(double value);  // RoundTo(value, -3)
double RoundMoney(double value);     // RoundTo(value, -4)
double Money4(double value);         // the 4-decimal money type

// The largest quantity, price or amount taken anywhere: beyond it a figure
// is a typing slip, and stock written from it could not be undone.
inline constexpr double kLargestFigure = 1e12;
// A finite figure within ±kLargestFigure.
bool IsSensibleFigure(double value);

}  // namespace kestrova
