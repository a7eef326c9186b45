#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varnock {

// A length in ten-thousandths of an inch, its ticks: every thickness, Total and Adjust is
// added and subtracted in this type, exactly. A sum or difference that would leave the range
// is empty, never wrapped.
class Fixed {
public:
    static constexpr std::int64_t scale = 10000; // ticks per inch
    // The range is kept symmetric so that negating a value can never overflow.
    static constexpr std::int64_t max_ticks = INT64_MAX;

    constexpr Fixed() = default;
    static constexpr Fixed from_ticks(std::int64_t ticks) {
        Fixed f;
        f.ticks_ = ticks;
        return f;
    }
    static constexpr Fixed max() { return from_ticks(max_ticks); }
    static constexpr Fixed min() { return from_ticks(-max_ticks); }

    constexpr std::int64_t ticks() const { return ticks_; }

    friend constexpr auto operator<=>(const Fixed&, const Fixed&) = default;

    friend constexpr std::optional<Fixed> operator+(Fixed a, Fixed b) {
        if ((b.ticks_ > 0 && a.ticks_ > max_ticks - b.ticks_) ||
            (b.ticks_ < 0 && a.ticks_ < -max_ticks - b.ticks_)) {
            return std::nullopt;
        }
        return from_ticks(a.ticks_ + b.ticks_);
    }
    friend constexpr std::optional<Fixed> operator-(Fixed a, Fixed b) {
        if ((b.ticks_ < 0 && a.ticks_ > max_ticks + b.ticks_) ||
            (b.ticks_ > 0 && a.ticks_ < -max_ticks + b.ticks_)) {
            return std::nullopt;
        }
        return from_ticks(a.ticks_ - b.ticks_);
    }

private:
    std::int64_t ticks_ = 0;
};

// too_long: a length whose number reads but which lies beyond the nanometre range.
enum class NumError { none, not_a_number, out_of_range, too_long };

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

} // namespace varnock
