#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varnock {

// A length in ten-thousandths of an inch: every thickness, Total and Adjust is added and
// subtracted in this type, exactly.
using Fixed = std::int64_t;

inline constexpr Fixed fixed_scale = 10000;
// The range is kept symmetric so that negating a value can never overflow.
inline constexpr Fixed fixed_max = INT64_MAX;
inline constexpr Fixed fixed_min = -INT64_MAX;

enum class NumError { none, not_a_number, out_of_range };

template <class T>
struct Parsed {
    T value{};
    NumError error = NumError::none;
    bool ok() const { return error == NumError::none; }
};

// Text to number. Accepted: optional spaces, an optional sign, digits with at most one ".",
// at least one digit on either side of it, and an optional exponent ("e-3", "E+2").
Parsed<Fixed> parse_fixed(std::string_view text);
Parsed<double> parse_general(std::string_view text);

// Number to text, always with "." and never with digit grouping or a locale.
std::string format_fixed(Fixed value);
std::string format_general(double value);
std::string format_whole(long long value);

// A general number rounded to the nearest 0.0001 through its 15-significant-digit decimal
// text, so that it counts exactly as format_general's text would when read back.
Parsed<Fixed> to_fixed(double value);
double to_general(Fixed value);

// Checked arithmetic: false when the result would leave the fixed-point range.
bool add_fixed(Fixed a, Fixed b, Fixed& out);
bool sub_fixed(Fixed a, Fixed b, Fixed& out);

} // namespace varnock
