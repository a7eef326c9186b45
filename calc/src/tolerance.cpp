#include "varnock/calc/fab_rules.h"
#include "varnock/calc/length_text.h"
#include "varnock/calc/verdict.h"

namespace varnock {

namespace {

// A hundred percent in a Fixed's ticks.
constexpr std::int64_t whole_percent = 100 * Fixed::scale;

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

Length part_of(Length whole, Fixed percent) {
    // Split so that the product stays in range: percent is at most whole_percent.
    const std::int64_t q = whole.nm() / whole_percent;
    const std::int64_t r = whole.nm() % whole_percent;
    return Length::from_nm(q * percent.ticks() +
                           divide_rounded(r * percent.ticks(), whole_percent));
}

ToleranceReading read_tolerance(std::string_view text, Length target, Unit unit) {
    const std::string_view t = trimmed(text);
    if (!t.empty() && t.back() == '%') {
        const Parsed<Fixed> percent = parse_fixed(t.substr(0, t.size() - 1));
        if (!percent.ok()) {
            return {std::nullopt, "is not a number"};
        }
        if (percent.value < Fixed() || percent.value.ticks() > whole_percent) {
            return {std::nullopt, "must be 0 to 100 %"};
        }
        return {part_of(target, percent.value), {}};
    }
    const Parsed<TypedLength> length = parse_length(text, unit);
    if (!length.ok()) {
        return {std::nullopt,
                length.error == NumError::not_a_number ? "is not a number" : "is out of range"};
    }
    if (length.value.length < Length()) {
        return {std::nullopt, "is below zero"};
    }
    return {length.value.length, {}};
}

std::optional<Verdict> judge(Length total, Length target, Length half, Unit unit) {
    const std::optional<Length> low = target - half;
    const std::optional<Length> high = target + half;
    if (!low || !high) {
        return std::nullopt;
    }
    const std::string symbol(unit_symbol(unit));
    const std::string band =
        format_length(*low, unit) + "\u2013" + format_length(*high, unit) + " " + symbol;
    Verdict v{Standing::within, *low, *high, "Within " + band};
    std::optional<Length> off;
    if (total < *low) {
        v.standing = Standing::below;
        off = *low - total;
    } else if (total > *high) {
        v.standing = Standing::above;
        off = total - *high;
    }
    if (v.standing != Standing::within) {
        if (!off) {
            return std::nullopt;
        }
        v.text = format_length(*off, unit) + " " + symbol +
                 (v.standing == Standing::below ? " below " : " above ") + band;
    }
    return v;
}

} // namespace varnock
