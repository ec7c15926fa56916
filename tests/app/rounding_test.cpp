/*
 * Checks two conversions to whole numbers: rounding a double to the nearest int with ties going to
 * the even neighbour, and halving an int with the fraction dropped toward zero. Each has its own
 * table of inputs and expected results.
 */
#include "app/rounding.h"

#include <gtest/gtest.h>

#include <ostream>

namespace zandrik {
namespace {

struct RoundCase {
    double value;
    int expected;
    friend void PrintTo(const RoundCase& c, std::ostream* os) {
        *os << c.value << " -> " << c.expected;
    }
};

class RoundHalfEvenTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundHalfEvenTest, GoesToNearestAndHalvesToEven) {
    EXPECT_EQ(RoundHalfEven(GetParam().value), GetParam().expected) << GetParam().value;
}

// Ties on both sides of zero tell this rule from rounding halves up: 142.5 gives 142, not 143,
// while 145.5 gives 146. The values 0.49999 and 0.50001 lie just beside a tie and must go to the
// nearest number.
INSTANTIATE_TEST_SUITE_P(Cases, RoundHalfEvenTest,
                         ::testing::Values(RoundCase{127.5, 128}, RoundCase{142.5, 142},
                                           RoundCase{145.5, 146}, RoundCase{1.5, 2},
                                           RoundCase{2.5, 2}, RoundCase{0.5, 0}, RoundCase{-0.5, 0},
                                           RoundCase{-1.5, -2}, RoundCase{-2.5, -2},
                                           RoundCase{-13.5, -14}, RoundCase{0.49999, 0},
                                           RoundCase{0.50001, 1}, RoundCase{-40.93, -41},
                                           RoundCase{91.93, 92}, RoundCase{0.0, 0}));

struct HalveCase {
    int value;
    int expected;
    friend void PrintTo(const HalveCase& c, std::ostream* os) {
        *os << c.value << " -> " << c.expected;
    }
};

class HalveTowardZeroTest : public ::testing::TestWithParam<HalveCase> {};

TEST_P(HalveTowardZeroTest, TruncatesTowardZero) {
    EXPECT_EQ(HalveTowardZero(GetParam().value), GetParam().expected) << GetParam().value;
}

// Odd negatives matter here: -13 / 2 is -6.5 and must give -6, where rounding down would give -7.
INSTANTIATE_TEST_SUITE_P(Cases, HalveTowardZeroTest,
                         ::testing::Values(HalveCase{-13, -6}, HalveCase{13, 6}, HalveCase{-1, 0},
                                           HalveCase{55, 27}, HalveCase{-14, -7}, HalveCase{0, 0}));

}  // namespace
}  // namespace zandrik
