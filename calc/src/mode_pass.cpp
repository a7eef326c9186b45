#include "pass.h"

#include "varnock/calc/messages.h"

namespace varnock::detail {

namespace {

constexpr double inch_per_oz = 0.0014;
constexpr Fixed least_outer_copper = Fixed::from_ticks(5); // 0.0005 in

std::optional<double> copper_from_weight(Pass& pass, int row) {
    const std::optional<Fixed> weight = pass.read_amount(Input::copper_weight(row));
    if (!weight) {
        return std::nullopt;
    }
    return to_general(*weight) * inch_per_oz;
}

// An outer row keeps its copper less the plating, written as fixed-point text.
std::string outer_copper(Pass& pass, int row, Fixed plating) {
    const std::optional<double> copper = copper_from_weight(pass, row);
    if (!copper) {
        return {};
    }
    const Parsed<Fixed> weight_ticks = to_fixed(*copper);
    const std::optional<Fixed> net =
        weight_ticks.ok() ? weight_ticks.value - plating : std::optional<Fixed>();
    if (!net) {
        pass.fail_range(label(Input::copper_thickness(row)));
        return {};
    }
    if (*net < least_outer_copper) {
        pass.note_low_copper();
    }
    return format_fixed(*net);
}

// An inner row is written with every digit of the product, not rounded to four decimals.
std::string inner_copper(Pass& pass, int row) {
    const std::optional<double> copper = copper_from_weight(pass, row);
    return copper ? format_general(*copper) : std::string();
}

} // namespace

void mode_pass(Pass& pass, const std::optional<LayerCount>& count, std::optional<Fixed> plating,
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
        std::string copper;
        if (!pass.failed()) {
            copper = e.outer.at(r) ? outer_copper(pass, row, *plating) : inner_copper(pass, row);
        }
        pass.write_copper(row, copper);
        e.copper_thickness.at(r) = std::move(copper);
    }
}

} // namespace varnock::detail
