#include "fixed_print.h"

#include "varnock/calc/number_text.h"

#include <gtest/gtest.h>

#include <optional>

namespace varnock {
namespace {

constexpr std::int64_t top = Fixed::max_ticks;

Fixed ticks(std::int64_t t) {
    return Fixed::from_ticks(t);
}

struct SumCase {
    const char* name;
    std::int64_t a;
    std::int64_t b;
    std::optional<std::int64_t> sum;        // a + b, empty when it leaves the range
    std::optional<std::int64_t> difference; // a - b
};

class CheckedArithmetic : public testing::TestWithParam<SumCase> {};

TEST_P(CheckedArithmetic, GivesTheExactResultOrNone) {
    const SumCase& c = GetParam();
    const std::optional<Fixed> sum = ticks(c.a) + ticks(c.b);
    const std::optional<Fixed> difference = ticks(c.a) - ticks(c.b);
    ASSERT_EQ(sum.has_value(), c.sum.has_value());
    ASSERT_EQ(difference.has_value(), c.difference.has_value());
    if (sum) {
        EXPECT_EQ(sum->ticks(), *c.sum);
    }
    if (difference) {
        EXPECT_EQ(difference->ticks(), *c.difference);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CheckedArithmetic,
    testing::Values(SumCase{"Small", 78, 620, 698, -542}, SumCase{"Zeros", 0, 0, 0, 0},
                    SumCase{"UpToTheTop", top - 1, 1, top, top - 2},
                    SumCase{"PastTheTop", top, 1, std::nullopt, top - 1},
                    SumCase{"PastTheBottom", -top, 1, 1 - top, std::nullopt},
                    SumCase{"DownToTheBottom", 0, top, top, -top},
                    SumCase{"BelowTheBottom", -1, top, top - 1, std::nullopt},
                    SumCase{"AboveTheTopByTakingANegative", top, -1, top - 1, std::nullopt},
                    SumCase{"BothEnds", top, -top, 0, std::nullopt},
                    SumCase{"TwoHalves", top / 2, top / 2 + 1, top, -1}),
    [](const testing::TestParamInfo<SumCase>& info) { return std::string(info.param.name); });

TEST(Fixed, StartsAtZeroAndComparesAsItsTicks) {
    EXPECT_EQ(Fixed().ticks(), 0);
    EXPECT_LT(ticks(-1), Fixed());
    EXPECT_LT(ticks(7), ticks(8));
    EXPECT_EQ(ticks(620), ticks(620));
    EXPECT_NE(ticks(620), ticks(-620));
    EXPECT_EQ(Fixed::max().ticks(), top);
    EXPECT_EQ(Fixed::min().ticks(), -top);
    EXPECT_EQ(Fixed::scale, 10000);
}

// The checks work in constant expressions too, so a wrong bound cannot hide behind an
// overflow that the compiler would have to report.
static_assert(!(Fixed::max() + Fixed::from_ticks(1)));
static_assert(!(Fixed::min() - Fixed::from_ticks(1)));
static_assert((Fixed::max() - Fixed::max())->ticks() == 0);

} // namespace
} // namespace varnock
