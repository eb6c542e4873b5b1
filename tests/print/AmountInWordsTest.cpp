/*
 * Checks the words AmountInWords gives for money amounts, from plain figures to the edges of what
 * the money type holds. Each Case pairs a double with the exact words expected, and a single
 * parameterised body compares the two, so a new example is only a new Case in one of the suites.
 * The suites share nothing but that body and split the cases by rule: fractions, inner zeros,
 * rounding, sign and limits.
 */
#include "print/AmountInWords.h"

#include <gtest/gtest.h>
#include <iomanip>
#include <limits>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

struct Case {
    // Many of these decimals have no exact double: 1.005 is held as slightly less than 1.005 and
    // must still read as 壹元零壹分.
    double amount;
    // Points at a string literal, which lives as long as the program, so the copies of a Case that
    // gtest keeps stay valid. An empty literal is the expectation for an amount that has no words.
    // QString compares empty and null as equal, so either result meets it.
    const char16_t* words;
};

// gtest finds this overload by argument-dependent lookup, so it has to stay in the namespace of
// Case. Seventeen significant digits tell any two doubles apart, while the default six would show
// 1e14 and 100000000000001 alike.
void PrintTo(const Case& c, std::ostream* os) { *os << std::setprecision(17) << c.amount; }

class AmountInWordsCase : public ::testing::TestWithParam<Case> {};

TEST_P(AmountInWordsCase, Reads)
{
    // The whole string is compared, so a missing 整 or an extra 零 fails the case.
    EXPECT_EQ(AmountInWords(GetParam().amount), QString::fromUtf16(GetParam().words))
        << "amount " << std::setprecision(17) << GetParam().amount;
}

// The examples of the printed notes.
INSTANTIATE_TEST_SUITE_P(Examples, AmountInWordsCase,
                         ::testing::Values(Case{0, u"零元整"}, Case{120.5, u"壹佰贰拾元零伍角整"},
                                           Case{3.07, u"叁元零柒分"}, Case{15.2, u"壹拾伍元贰角整"},
                                           Case{-2, u"负贰元整"}, Case{0.005, u"零元零壹分"},
                                           Case{0.004, u"零元整"}, Case{100, u"壹佰元整"},
                                           Case{100.10, u"壹佰元零壹角整"}, Case{1005, u"壹仟零伍元整"}));

// Fen and jiao alone, and a zero written before the fen or jiao.
INSTANTIATE_TEST_SUITE_P(Fractions, AmountInWordsCase,
                         ::testing::Values(Case{0.01, u"零元零壹分"}, Case{0.05, u"零元零伍分"},
                                           Case{0.3, u"零元叁角整"}, Case{0.35, u"零元叁角伍分"},
                                           Case{1, u"壹元整"}, Case{10.05, u"壹拾元零伍分"},
                                           Case{10.5, u"壹拾元零伍角整"}, Case{10.57, u"壹拾元零伍角柒分"},
                                           Case{11.5, u"壹拾壹元伍角整"}));

// Zeros inside the number and the 万, 亿 group units.
INSTANTIATE_TEST_SUITE_P(Zeros, AmountInWordsCase,
                         ::testing::Values(Case{1001, u"壹仟零壹元整"}, Case{10010, u"壹万零壹拾元整"},
                                           Case{10000, u"壹万元整"}, Case{100000, u"壹拾万元整"},
                                           Case{100000.05, u"壹拾万元零伍分"}, Case{1000000, u"壹佰万元整"},
                                           Case{10000000, u"壹仟万元整"}, Case{10000001, u"壹仟万零壹元整"},
                                           Case{10001000, u"壹仟万壹仟元整"},
                                           Case{99999999, u"玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元整"},
                                           Case{100000000, u"壹亿元整"}, Case{100010000, u"壹亿零壹万元整"},
                                           Case{110000000, u"壹亿壹仟万元整"},
                                           Case{100000001.5, u"壹亿零壹元伍角整"},
                                           Case{1234567890.12, u"壹拾贰亿叁仟肆佰伍拾陆万柒仟捌佰玖拾元零壹角贰分"},
                                           Case{1e12, u"壹万亿元整"}, Case{1e14, u"壹佰万亿元整"},
                                           Case{100000000000001, u"壹佰万亿零壹元整"}));

// Half a fen rounds away from zero, through the 4-decimal money value.
INSTANTIATE_TEST_SUITE_P(Rounding, AmountInWordsCase,
                         ::testing::Values(Case{1.005, u"壹元零壹分"}, Case{1.004, u"壹元整"},
                                           Case{2.675, u"贰元陆角捌分"}, Case{0.995, u"壹元整"},
                                           Case{9.995, u"壹拾元整"}, Case{-1.005, u"负壹元零壹分"},
                                           Case{-2.675, u"负贰元陆角捌分"}, Case{-0.005, u"负零元零壹分"},
                                           Case{-9.995, u"负壹拾元整"}));

// Negative amounts, and one that rounds to nothing (no "负零元整").
INSTANTIATE_TEST_SUITE_P(Negative, AmountInWordsCase,
                         ::testing::Values(Case{-120.5, u"负壹佰贰拾元零伍角整"}, Case{-0.5, u"负零元伍角整"},
                                           Case{-10010, u"负壹万零壹拾元整"}, Case{-0.004, u"零元整"},
                                           Case{-0.0, u"零元整"}));

// The largest amounts the money type holds, and beyond it.
INSTANTIATE_TEST_SUITE_P(Limits, AmountInWordsCase,
                         ::testing::Values(Case{922337203685477.5,
                                                u"玖佰贰拾贰万叁仟叁佰柒拾贰亿零叁佰陆拾捌万伍仟肆佰柒拾柒元伍角整"},
                                           Case{-922337203685477.5,
                                                u"负玖佰贰拾贰万叁仟叁佰柒拾贰亿零叁佰陆拾捌万伍仟肆佰柒拾柒元伍角整"},
                                           Case{922337203685478.0, u""}, Case{-922337203685478.0, u""},
                                           Case{1e15, u""}, Case{std::numeric_limits<double>::quiet_NaN(), u""},
                                           Case{std::numeric_limits<double>::infinity(), u""}));

}  // namespace
}  // namespace kestrova
