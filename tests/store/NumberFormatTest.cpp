/*
 * Pins down FormatNumber, which turns a double into text by a digit pattern, and ParseFormatted,
 * which reads such text back. Table cases go through two parameterized suites, one for each
 * direction, and compare whole strings or exact doubles. Two plain tests add sweeps: one over
 * decimal ties, where the binary double often lies just beside the written value, and one that
 * formats an amount and parses it again. Grouping commas, dropped optional digits and the lost
 * minus sign of a zero result are all fixed here as exact text.
 */
#include "values/NumberFormat.h"
#include "ui/QtPrinters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

struct FormatCase {
    double value;
    QString pattern;
    QString expected;
};

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the same
// namespace as FormatCase. Without it a failing case would be shown as raw bytes instead of its
// value and pattern.
void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.value << " with \"" << c.pattern.toStdString() << '"';
}

class FormatCases : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatCases, ShowsTheValueAsThePatternSays)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatNumber(c.value, c.pattern), c.expected);
}

// The double nearest to 1.005 is slightly below it, so rounding the binary value would give 1.00;
// the case demands 1.01. 1.0049999 is the counterpart: it is below the tie already in its decimal
// digits and must stay 1.00. The nextafter case moves one step further down from 2.675 and still
// has to give 2.68, so a formatter must absorb such an error before it looks for a tie.
INSTANTIATE_TEST_SUITE_P(
    Rounding, FormatCases,
    ::testing::Values(
        // Ties on the decimal value round away from zero, whatever the binary value is.
        FormatCase{2.675, u"0.00"_s, u"2.68"_s}, FormatCase{1.005, u"0.00"_s, u"1.01"_s},
        FormatCase{1.255, u"0.00"_s, u"1.26"_s}, FormatCase{2.345, u"##0.00"_s, u"2.35"_s},
        FormatCase{1.15, u"0.0"_s, u"1.2"_s}, FormatCase{0.125, u"0.00"_s, u"0.13"_s},
        FormatCase{-0.125, u"0.00"_s, u"-0.13"_s}, FormatCase{-2.675, u"#,##0.00"_s, u"-2.68"_s},
        FormatCase{2.5, u"0"_s, u"3"_s}, FormatCase{-2.5, u"#,##0"_s, u"-3"_s}, FormatCase{0.5, u"#,##0"_s, u"1"_s},
        FormatCase{1.0049999, u"0.00"_s, u"1.00"_s}, FormatCase{0.0005, u"##0.000"_s, u"0.001"_s},
        // Carries through nines into a new digit and a new group.
        FormatCase{9.995, u"0.00"_s, u"10.00"_s}, FormatCase{0.995, u"0.00"_s, u"1.00"_s},
        FormatCase{99.5, u"0"_s, u"100"_s}, FormatCase{999.995, u"#,##0.00"_s, u"1,000.00"_s},
        FormatCase{999999.9996, u"#,##0.000"_s, u"1,000,000.000"_s},
        // Sums that missed the decimal value by one unit in the last place.
        FormatCase{std::nextafter(2.675, 0.0), u"0.00"_s, u"2.68"_s}, FormatCase{0.1 + 0.2, u"##0.00"_s, u"0.30"_s},
        FormatCase{1.1 + 2.2, u"0.0"_s, u"3.3"_s}));

INSTANTIATE_TEST_SUITE_P(
    Signs, FormatCases,
    ::testing::Values(FormatCase{-0.004, u"0.00"_s, u"0.00"_s}, FormatCase{-0.0004, u"##0.000"_s, u"0.000"_s},
                      FormatCase{-0.0049, u"##0.000"_s, u"-0.005"_s}, FormatCase{-0.0001, u"###.###"_s, u"0"_s},
                      FormatCase{-0.0, u"0.00"_s, u"0.00"_s}, FormatCase{-12.5, u"###.###"_s, u"-12.5"_s},
                      FormatCase{-1234567.891, u"#,##0.00"_s, u"-1,234,567.89"_s}, FormatCase{-3.0, u""_s, u"-3"_s}));

// A 0 in the pattern forces a digit and a # allows one: 5.25 with 00.0 gives 05.3, and 1.0 with
// 0.0# gives 1.0, the second decimal being dropped. With ###.### even the leading zero goes, so
// 0.5 is .5, but a result with no digits left is shown as 0.
INSTANTIATE_TEST_SUITE_P(
    Patterns, FormatCases,
    ::testing::Values(
        // Required and optional digits.
        FormatCase{5.0, u"##0.00"_s, u"5.00"_s}, FormatCase{0.07, u"#0.00"_s, u"0.07"_s},
        FormatCase{0.1, u"##0.000"_s, u"0.100"_s}, FormatCase{3.14159, u"##0.000000"_s, u"3.141590"_s},
        FormatCase{0.0000005, u"##0.000000"_s, u"0.000001"_s}, FormatCase{0.00000049, u"##0.000000"_s, u"0.000000"_s},
        FormatCase{5.25, u"00.0"_s, u"05.3"_s}, FormatCase{1.5, u"0.0#"_s, u"1.5"_s},
        FormatCase{1.234, u"0.0#"_s, u"1.23"_s}, FormatCase{1.0, u"0.0#"_s, u"1.0"_s},
        FormatCase{0.5, u".00"_s, u".50"_s},
        // "###.###": optional decimals and the point disappear, nothing at all is "0".
        FormatCase{12.5, u"###.###"_s, u"12.5"_s}, FormatCase{12.0, u"###.###"_s, u"12"_s},
        FormatCase{0.0, u"###.###"_s, u"0"_s}, FormatCase{0.5, u"###.###"_s, u".5"_s},
        FormatCase{0.0001, u"###.###"_s, u"0"_s}, FormatCase{1234.5678, u"###.###"_s, u"1234.568"_s},
        FormatCase{0.0, u"#,###"_s, u"0"_s},
        // Grouping.
        FormatCase{1234567.891, u"#,##0.00"_s, u"1,234,567.89"_s}, FormatCase{0.0, u"#,##0.00"_s, u"0.00"_s},
        FormatCase{12.0, u"#,##0"_s, u"12"_s}, FormatCase{123.0, u"#,##0"_s, u"123"_s},
        FormatCase{1234.0, u"#,##0"_s, u"1,234"_s}, FormatCase{123456789012.0, u"#,##0"_s, u"123,456,789,012"_s},
        FormatCase{1e20, u"#,##0.00"_s, u"100,000,000,000,000,000,000.00"_s},
        FormatCase{1234567.891, u"##0.00"_s, u"1234567.89"_s},
        // Zero and tiny values.
        FormatCase{0.0, u"0.00"_s, u"0.00"_s}, FormatCase{1e-320, u"0.00"_s, u"0.00"_s},
        FormatCase{0.0, u"##0.000"_s, u"0.000"_s},
        // No pattern: up to 15 significant digits, never an exponent.
        FormatCase{1234.5, u""_s, u"1234.5"_s}, FormatCase{0.1 + 0.2, u""_s, u"0.3"_s},
        FormatCase{1e-7, u""_s, u"0.0000001"_s}, FormatCase{0.0, u""_s, u"0"_s},
        FormatCase{123456789.12345678, u""_s, u"123456789.123457"_s},
        FormatCase{std::numeric_limits<double>::quiet_NaN(), u"0.00"_s, u"NAN"_s},
        FormatCase{-std::numeric_limits<double>::infinity(), u"0.00"_s, u"-INF"_s}));

// Every value written with three decimals ending in 5 is a tie at two
// decimals; none may fall to the lower neighbour because its double is a
// little below the decimal value.
TEST(NumberFormat, EveryDecimalTieRoundsAwayFromZero)
{
    // Covers 0.005 to 199.995 in steps of one cent, each with both signs.
    for (int cents = 0; cents < 20000; ++cents) {
        // The text is built from integers so that no floating-point error enters the expectation.
        // For cents = 267 it is 2.67; appending 5 gives the tie 2.675, and the expected text comes
        // from 268.
        const QString digits = u"%1.%2"_s.arg(cents / 100).arg(cents % 100, 2, 10, QChar(u'0'));
        const double tie = (digits + u'5').toDouble();
        const int up = cents + 1;
        const QString expected = u"%1.%2"_s.arg(up / 100).arg(up % 100, 2, 10, QChar(u'0'));
        ASSERT_EQ(FormatNumber(tie, u"##0.00"_s), expected) << digits.toStdString() << "5";
        ASSERT_EQ(FormatNumber(-tie, u"##0.00"_s), u'-' + expected) << "-" << digits.toStdString() << "5";
    }
}

TEST(NumberFormat, ShownTextReadsBackAsTheRoundedValue)
{
    // The step of 7 keeps the sweep short while the last digits still vary. Dividing a whole
    // number by 100.0 gives the double nearest to that decimal, which is also what a correct parse
    // of the text gives, so exact equality is justified.
    for (long long cents = -300000; cents <= 300000; cents += 7) {
        const double value = double(cents) / 100.0;
        const QString shown = FormatNumber(value, u"#,##0.00"_s);
        ASSERT_EQ(ParseFormatted(shown), value) << shown.toStdString();
    }
    // Here the text holds less than the value did: 12.3456 is shown as 12.35, and parsing returns
    // that rounded number, not the original.
    EXPECT_EQ(ParseFormatted(FormatNumber(12.3456, u"##0.00"_s)), 12.35);
    EXPECT_EQ(ParseFormatted(FormatNumber(-1234.5678, u"#,##0.000"_s)), -1234.568);
}

struct ParseCase {
    QString text;
    double expected;
    bool ok;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.text.toStdString() << '"'; }

class ParseCases : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseCases, ReadsFormattedText)
{
    const ParseCase& c = GetParam();
    // Starts as the opposite of the expected flag, so a parser that leaves ok unwritten fails the
    // case.
    bool ok = !c.ok;
    EXPECT_EQ(ParseFormatted(c.text, &ok), c.expected) << c.text.toStdString();
    EXPECT_EQ(ok, c.ok) << c.text.toStdString();
}

// Empty text counts as a valid zero, while unreadable text also gives 0.0 but clears ok. A caller
// that must tell the two apart needs the flag. A number followed by other characters, as in 12元,
// is refused as a whole rather than read as 12.
INSTANTIATE_TEST_SUITE_P(
    NumberFormat, ParseCases,
    ::testing::Values(ParseCase{u"1,234,567.89"_s, 1234567.89, true}, ParseCase{u""_s, 0.0, true},
                      ParseCase{u"-12.5"_s, -12.5, true}, ParseCase{u".5"_s, 0.5, true},
                      ParseCase{u"  12 "_s, 12.0, true}, ParseCase{u"-1,000.000"_s, -1000.0, true},
                      ParseCase{u"0"_s, 0.0, true}, ParseCase{u"总 计"_s, 0.0, false},
                      ParseCase{u"12元"_s, 0.0, false}));

}  // namespace
}  // namespace kestrova
