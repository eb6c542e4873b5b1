/*
 * Checks the numeric rounding helpers, which send exact ties to the even neighbour. RoundTo is
 * tested with a chosen decimal place, Money4 and the two named helpers with their fixed ones.
 */
#include "values/Rounding.h"

#include <gtest/gtest.h>

namespace kestrova {
namespace {

struct RoundCase {
    double value;
    // Power of ten to round to: 1 means tens, 0 units and -3 three decimals.
    int digit;
    double expected;
};

class RoundToCases : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundToCases, RoundsToNearestWithTiesToEven)
{
    const RoundCase c = GetParam();
    // Compares within four units in the last place, because a result such as 1.235 has no exact
    // binary form.
    EXPECT_DOUBLE_EQ(RoundTo(c.value, c.digit), c.expected) << c.value << " at " << c.digit;
}

// 25.0 at digit 1 is 2.5 tens, a tie that goes to 2 tens, so 20; 35.0 is 3.5 tens and goes to 40.
INSTANTIATE_TEST_SUITE_P(
    Rounding, RoundToCases,
    ::testing::Values(
        // Exact ties go to the even neighbour, on both sides of zero.
        RoundCase{0.5, 0, 0.0}, RoundCase{1.5, 0, 2.0}, RoundCase{2.5, 0, 2.0}, RoundCase{3.5, 0, 4.0},
        RoundCase{-2.5, 0, -2.0}, RoundCase{-3.5, 0, -4.0}, RoundCase{25.0, 1, 20.0}, RoundCase{35.0, 1, 40.0},
        RoundCase{-25.0, 1, -20.0},
        // Quantities to 3 decimals, money to 4.
        RoundCase{0.0004, -3, 0.0}, RoundCase{-0.0004, -3, 0.0}, RoundCase{0.0006, -3, 0.001},
        RoundCase{15.0004, -3, 15.0}, RoundCase{1.23456, -3, 1.235}, RoundCase{-1.23456, -3, -1.235},
        RoundCase{160.0 / 15.0, -4, 10.6667}, RoundCase{15.0 * (160.0 / 15.0), -4, 160.0},
        RoundCase{123456789.123456, -4, 123456789.1235}, RoundCase{0.0, -4, 0.0}));

struct MoneyCase {
    double value;
    double expected;
};

class Money4Cases : public ::testing::TestWithParam<MoneyCase> {};

TEST_P(Money4Cases, KeepsFourDecimalsWithTiesToEven)
{
    // 0.03125 is 312.5 ten-thousandths and goes down to the even 312; 0.09375 is 937.5 and goes up
    // to 938.
    EXPECT_DOUBLE_EQ(Money4(GetParam().value), GetParam().expected) << GetParam().value;
}

// 1/32 and 3/32 are exact binary values whose 4th-decimal rounding is a true tie.
INSTANTIATE_TEST_SUITE_P(Rounding, Money4Cases,
                         ::testing::Values(MoneyCase{0.03125, 0.0312}, MoneyCase{0.09375, 0.0938},
                                           MoneyCase{-0.03125, -0.0312}, MoneyCase{-0.09375, -0.0938},
                                           MoneyCase{12.34567, 12.3457}, MoneyCase{-12.34564, -12.3456},
                                           MoneyCase{100.0, 100.0}, MoneyCase{12345678.90125, 12345678.9012}));

TEST(Rounding, NamedHelpersUseTheirDigits)
{
    // Both inputs lie just above a tie, so they must go up. The digit after the kept ones also
    // tells the helpers apart: three decimals for quantities, four for money.
    EXPECT_DOUBLE_EQ(RoundQuantity(2.0005000001), 2.001);
    EXPECT_DOUBLE_EQ(RoundMoney(2.00005000001), 2.0001);
}

}  // namespace
}  // namespace kestrova
