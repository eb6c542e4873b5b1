#pragma once
// Display patterns of grids, footers and reports: "##0.000", "#,##0.00",
// "###.###", "0.00" ...
//   '0'  a digit that is always shown
//   '#'  a digit shown only when significant
//   ','  anywhere before the point: group the integer part by thousands
//   '.'  the decimal point
// The placeholders after the point give the decimals; the value is rounded
// half away from zero at that many decimals, on its decimal digits (the
// shortest text that reads back as the same double, first rounded to 15
// significant digits, so 2.675 is "2.68" and a sum that came out as
// 2.6749999999999998 is too). Optional decimals are dropped when zero,
// and the point with them. A number with no digit to show at all is "0";
// a value rounding to zero has no sign. An empty pattern shows every
// significant digit (up to 15). Other pattern characters are ignored.

#include <QString>

class QVariant;

namespace kestrova {

// The digits a pattern asks for, as written (a pattern without any digit
// placeholder has anyDigit false).
struct PatternDigits {
    int minInt = 0;  // integer digits always shown
    int minDec = 0;  // decimals always shown
    int maxDec = 0;  // decimals shown when significant
    bool grouped = false;
    bool anyDigit = false;
};
PatternDigits DigitsOf(const QString& pattern);

// Whether a value read from the database or a model is a number (an
// integer or floating type), not text that looks like one.
bool IsNumberValue(const QVariant& value);

QString FormatNumber(double value, const QString& pattern);

// Text shown with such a pattern, or typed, read back as a number: commas
// that group the integer part by thousands are dropped ("1,500"), "" is 0.
// Text that is not a number (a comma elsewhere: "1,5"; an overflowing or
// infinite figure) is 0 and sets *ok to false.
double ParseFormatted(const QString& text, bool* ok = nullptr);

}  // namespace kestrova
