#pragma once
// Rounding of quantities and money. RoundTo(x, -d) = Round(x / 10^-d) * 10^-d,
// division and multiplication in extended precision, ties to the even
// integer. Money written "with 4 decimals" is Round(x * 10000) / 10000.

namespace kestrova {

double RoundTo(double value, int digit);
double RoundQuantity(double value);  // RoundTo(value, -3)
double RoundMoney(double value);     // RoundTo(value, -4)
double Money4(double value);         // the 4-decimal money type

}  // namespace kestrova
