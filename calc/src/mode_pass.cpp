#include "pass.h"

#include "varnock/calc/field_names.h"
#include "varnock/calc/messages.h"
#include "varnock/calc/routines.h"

namespace varnock::detail {

namespace {

constexpr double inch_per_oz = 0.0014;
constexpr Fixed least_outer_copper = 5; // 0.0005 in

std::optional<double> copper_from_weight(Pass& pass, int row) {
    const std::optional<Fixed> weight = pass.read_amount({Field::cmb_oz, row});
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
    Fixed net = 0;
    if (!weight_ticks.ok() || !sub_fixed(weight_ticks.value, plating, net)) {
        pass.fail_range(field_label({Field::box_thick, row}));
        return {};
    }
    if (net < least_outer_copper) {
        pass.note_low_copper();
    }
    return format_fixed(net);
}

// An inner row is written with every digit of the product, not rounded to four decimals.
std::string inner_copper(Pass& pass, int row) {
    const std::optional<double> copper = copper_from_weight(pass, row);
    return copper ? format_general(*copper) : std::string();
}

} // namespace

void mode_pass(Pass& pass, const std::optional<LayerCount>& count, std::optional<Fixed> plating) {
    Form& form = pass.form();
    const Parsed<double> mode = parse_general(form.cuoz_mode());
    const bool weight_mode = mode.ok() && mode.value == 1;
    if (!weight_mode && !(mode.ok() && mode.value == 0)) {
        return;
    }
    pass.set_copper_typed(!weight_mode);
    const int walked = count ? count->copper_rows_walked() : 0;
    for (int row = 0; row < copper_rows; ++row) {
        const bool outer = row < walked && count->is_outer(row);
        form.set_tooltip(row, weight_mode && outer ? tip_outer_row : std::string_view());
        if (row >= walked) {
            continue;
        }
        form.set_enabled({Field::box_thick, row}, !weight_mode);
        form.set_enabled({Field::cmb_oz, row}, weight_mode);
        if (!weight_mode) {
            continue;
        }
        // Once the pass has stopped, what it could not work out is left empty, never stale.
        std::string copper;
        if (!pass.failed()) {
            copper = outer ? outer_copper(pass, row, *plating) : inner_copper(pass, row);
        }
        form.set_text({Field::box_thick, row}, copper);
    }
}

} // namespace varnock::detail

namespace varnock {

void toggle_cuoz(Form& form) {
    const bool on = !form.cuoz_ticked();
    form.set_cuoz_ticked(on);
    form.set_cuoz_mode(format_whole(on ? 1 : 0));
    calculate(form);
}

} // namespace varnock
