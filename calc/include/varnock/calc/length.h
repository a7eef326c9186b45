#pragma once

#include "varnock/calc/number_text.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varnock {

// A length as a whole number of nanometres: every unit the program knows is a whole number of
// them, so a length converts between units, adds and subtracts exactly. A result that would
// leave the range is empty, never wrapped; the range is symmetric so that negating never
// overflows.
class Length {
public:
    static constexpr std::int64_t max_nm = INT64_MAX;

    constexpr Length() = default;
    static constexpr Length from_nm(std::int64_t nm) {
        Length l;
        l.nm_ = nm;
        return l;
    }
    static constexpr Length max() { return from_nm(max_nm); }
    static constexpr Length min() { return from_nm(-max_nm); }

    constexpr std::int64_t nm() const { return nm_; }

    friend constexpr auto operator<=>(const Length&, const Length&) = default;

    friend constexpr std::optional<Length> operator+(Length a, Length b) {
        if ((b.nm_ > 0 && a.nm_ > max_nm - b.nm_) || (b.nm_ < 0 && a.nm_ < -max_nm - b.nm_)) {
            return std::nullopt;
        }
        return from_nm(a.nm_ + b.nm_);
    }
    friend constexpr std::optional<Length> operator-(Length a, Length b) {
        if ((b.nm_ < 0 && a.nm_ > max_nm + b.nm_) || (b.nm_ > 0 && a.nm_ < -max_nm + b.nm_)) {
            return std::nullopt;
        }
        return from_nm(a.nm_ - b.nm_);
    }
    // The length times a whole number; empty when the product leaves the range.
    friend constexpr std::optional<Length> operator*(Length a, std::int64_t k) {
        if (a.nm_ == 0 || k == 0) {
            return Length();
        }
        const std::int64_t limit = max_nm / (k < 0 ? -k : k);
        if (k == INT64_MIN || a.nm_ > limit || a.nm_ < -limit) {
            return std::nullopt;
        }
        return from_nm(a.nm_ * k);
    }

private:
    std::int64_t nm_ = 0;
};

// The units a length is typed and shown in. The window shows one of them; a typed length may
// name any.
enum class Unit { in, mil, mm, um };

inline constexpr Unit all_units[] = {Unit::in, Unit::mil, Unit::mm, Unit::um};

// Nanometres in one unit: 1 in = 25,400,000 nm, 1 mil = 25,400 nm, 1 mm = 1,000,000 nm,
// 1 um = 1,000 nm.
std::int64_t nm_per_unit(Unit unit);

// The symbol people read beside a figure: "in", "mil", "mm", "µm" (UTF-8).
std::string_view unit_symbol(Unit unit);

// The ASCII key that files, settings and the command line use: "in", "mil", "mm", "um".
std::string_view unit_key(Unit unit);
std::optional<Unit> read_unit_key(std::string_view key);

// The unit's display step in nanometres: 0.0001 in, 0.01 mil, 0.0001 mm, 0.1 um.
std::int64_t resolution_nm(Unit unit);

// Whether the unit is one of the inch system (in, mil) rather than the metric one.
bool is_inch_system(Unit unit);

// A length text: a number as parse_fixed reads it, then optionally a unit, with or without
// blanks between, in any case: in, ", inch, mil, thou, mm, um, µm (U+00B5 or U+03BC). A bare
// number is in default_unit. A number in inches counts to 0.0001 in, as inch figures always
// have; in any other unit, to the nanometre, half-way values away from zero.
// A unit this reader does not know makes the text not a number, like any other text that does
// not read. Beyond the nanometre range a length is out_of_range, except for a number of inches
// that the inch reader still takes: that one is too_long, and value then holds Length::max()
// or min() with the number's sign, so that a pass can still tell a length below zero.
struct TypedLength {
    Length length;
    Unit unit = Unit::in; // the unit named in the text, or the default
};
Parsed<TypedLength> parse_length(std::string_view text, Unit default_unit);

// The length in a unit, rounded half away from zero at the unit's resolution, "." as the
// point and no trailing zeros: 1587500 nm in mm is "1.5875".
std::string format_length(Length length, Unit unit);

// Half-way values away from zero: value / step.
std::int64_t divide_rounded(std::int64_t value, std::int64_t step);

// A copper weight in 0.0001 oz, as fab sheets write it: "0.5", ".5", "1/2", "½", "H" (half an
// ounce), "2oz", "2 oz". Numbers read as parse_fixed reads them.
Parsed<Fixed> parse_copper_weight(std::string_view text);

} // namespace varnock
