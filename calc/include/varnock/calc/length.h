#pragma once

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

    // Comparisons written out: this header stays clear of <compare>, which Qt's moc cannot read.
    friend constexpr bool operator==(const Length&, const Length&) = default;
    friend constexpr bool operator<(Length a, Length b) { return a.nm_ < b.nm_; }
    friend constexpr bool operator>(Length a, Length b) { return b < a; }
    friend constexpr bool operator<=(Length a, Length b) { return !(b < a); }
    friend constexpr bool operator>=(Length a, Length b) { return !(a < b); }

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
        // INT64_MIN has no positive counterpart to divide by.
        if (k == INT64_MIN) {
            return std::nullopt;
        }
        const std::int64_t limit = max_nm / (k < 0 ? -k : k);
        if (a.nm_ > limit || a.nm_ < -limit) {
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

// The length in a unit, rounded half away from zero at the unit's resolution, "." as the
// point and no trailing zeros: 1587500 nm in mm is "1.5875".
std::string format_length(Length length, Unit unit);

// Half-way values away from zero: value / step.
std::int64_t divide_rounded(std::int64_t value, std::int64_t step);

} // namespace varnock
