#pragma once

#include "varnock/calc/number_text.h"

#include <cstdint>
#include <string_view>

namespace varnock::detail {

// A number text taken apart: value = digits * 10^(exponent - frac.size()), where digits is
// whole followed by frac.
struct Decimal {
    bool negative = false;
    std::string_view whole;
    std::string_view frac;
    long long exponent = 0;

    std::size_t size() const { return whole.size() + frac.size(); }
    char digit(std::size_t i) const { return i < whole.size() ? whole[i] : frac[i - whole.size()]; }
};

// Takes a number text apart; false when it is not one.
bool scan(std::string_view text, Decimal& d);

// The number times 10^power as a whole number, half-way values away from zero; out of range
// beyond limit.
Parsed<std::int64_t> scale_decimal(const Decimal& d, long long power, std::int64_t limit);

} // namespace varnock::detail
