#include "pass.h"

#include "varnock/calc/messages.h"

namespace varnock::detail {

namespace {

// Copper per ounce is 0.0014 in: 35,560 nm, or 3.556 nm for each 0.0001 oz the weight counts.
constexpr std::int64_t copper_nm_per_oz = 35'560;
constexpr Length least_outer_copper = Length::from_nm(12'700); // 0.0005 in

// Copper per ounce as a decimal in each unit: mantissa * 10^-decimals.
struct PerOunce {
    std::int64_t mantissa;
    int decimals;
};

PerOunce per_ounce(Unit unit) {
    switch (unit) {
    case Unit::in:
        return {14, 4}; // 0.0014
    case Unit::mil:
        return {14, 1}; // 1.4
    case Unit::mm:
        return {3556, 5}; // 0.03556
    case Unit::um:
        break;
    }
    return {3556, 2}; // 35.56
}

// A weight's copper counts as its thickness would if typed in the unit: to 0.0001 in in
// inches, to the nanometre otherwise. Empty when it leaves the range.
std::optional<Length> copper_of(Fixed weight, Unit unit) {
    constexpr std::int64_t per_tick_scaled = copper_nm_per_oz; // nm * 10^4 per 0.0001 oz
    if (weight.ticks() > Length::max_nm / per_tick_scaled) {
        return std::nullopt;
    }
    const std::int64_t step = unit == Unit::in ? resolution_nm(Unit::in) : 1;
    const std::int64_t steps =
        divide_rounded(weight.ticks() * per_tick_scaled, Fixed::scale * step);
    return Length::from_nm(steps) * step;
}

// The weight's copper with every digit, in the unit: the exact product of the weight and the
// copper per ounce, which always ends.
std::optional<std::string> exact_copper_text(Fixed weight, Unit unit) {
    const PerOunce p = per_ounce(unit);
    if (weight.ticks() > INT64_MAX / p.mantissa) {
        return std::nullopt;
    }
    std::string digits = std::to_string(weight.ticks() * p.mantissa);
    const auto decimals = static_cast<std::size_t>(p.decimals + 4);
    if (digits.size() <= decimals) {
        digits.insert(0, decimals + 1 - digits.size(), '0');
    }
    std::string frac = digits.substr(digits.size() - decimals);
    digits.resize(digits.size() - decimals);
    while (!frac.empty() && frac.back() == '0') {
        frac.pop_back();
    }
    return frac.empty() ? digits : digits + "." + frac;
}

struct WorkedCopper {
    std::string text;
    std::optional<Length> length;
};

// An outer row keeps its copper less the plating, written at the unit's resolution.
WorkedCopper outer_copper(Pass& pass, int row, Length plating) {
    const std::optional<Fixed> weight = pass.read_weight(row);
    if (!weight) {
        return {};
    }
    const std::optional<Length> copper = copper_of(*weight, pass.unit());
    const std::optional<Length> net = copper ? *copper - plating : std::nullopt;
    if (!net) {
        pass.fail_range(label(Input::copper_thickness(row)));
        return {};
    }
    if (*net < least_outer_copper) {
        pass.note_low_copper();
    }
    return {format_length(*net, pass.unit()), net};
}

// An inner row is written with every digit of the product, not rounded at the resolution.
WorkedCopper inner_copper(Pass& pass, int row) {
    const std::optional<Fixed> weight = pass.read_weight(row);
    if (!weight) {
        return {};
    }
    const std::optional<Length> copper = copper_of(*weight, pass.unit());
    const std::optional<std::string> text = exact_copper_text(*weight, pass.unit());
    if (!copper || !text) {
        pass.fail_range(label(Input::copper_thickness(row)));
        return {};
    }
    return {*text, copper};
}

} // namespace

void mode_pass(Pass& pass, const std::optional<LayerCount>& count, std::optional<Length> plating,
               Evaluation& e) {
    const int walked = count ? count->copper_rows_walked() : 0;
    for (int row = 0; row < walked; ++row) {
        e.outer.at(static_cast<std::size_t>(row)) = count->is_outer(row);
    }
    e.mode = read_mode(pass.texts().mode);
    if (!e.mode) {
        return;
    }
    const bool weight_mode = e.mode == CopperMode::weight;
    for (int row = 0; row < copper_rows; ++row) {
        const auto r = static_cast<std::size_t>(row);
        if (weight_mode && e.outer.at(r)) {
            e.tooltips.at(r) = tip_outer_row;
        }
        if (!weight_mode || row >= walked) {
            continue;
        }
        // Once the pass has stopped, what it could not work out is left empty, never stale.
        WorkedCopper copper;
        if (!pass.failed()) {
            copper = e.outer.at(r) ? outer_copper(pass, row, *plating) : inner_copper(pass, row);
        }
        pass.write_copper(row, copper.text, copper.length);
        e.copper_thickness.at(r) = std::move(copper.text);
    }
}

} // namespace varnock::detail
