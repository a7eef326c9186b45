#include "pass.h"

#include "varnock/calc/routines.h"
#include "varnock/calc/sketch.h"

namespace varnock {

namespace {

using detail::LayerCount;
using detail::Pass;

// Top plating; then each copper row above the last with the dielectric below it; then the
// last copper row and the bottom plating. One layer counts dielectric 0 and no bottom plating.
std::optional<Fixed> total(Pass& pass, int layers) {
    Fixed sum = 0;
    auto add = [&](std::optional<Fixed> term) {
        if (term && !add_fixed(sum, *term, sum)) {
            pass.fail_range("Total");
        }
        return !pass.failed();
    };
    if (!add(pass.read_amount({Field::box_thick, top_plating}))) {
        return std::nullopt;
    }
    if (layers == 1) {
        if (!add(pass.read_copper(0)) || !add(pass.read_amount({Field::box_diethick, 0}))) {
            return std::nullopt;
        }
        return sum;
    }
    for (int r = 0; r < layers - 1; ++r) {
        if (!add(pass.read_copper(r)) || !add(pass.read_amount({Field::box_diethick, r}))) {
            return std::nullopt;
        }
    }
    if (!add(pass.read_copper(layers - 1)) ||
        !add(pass.read_fixed({Field::box_thick, bottom_plating}))) {
        return std::nullopt;
    }
    return sum;
}

void write_total_and_adjust(Pass& pass, const std::optional<LayerCount>& count) {
    Form& form = pass.form();
    std::optional<Fixed> sum;
    if (!pass.failed()) {
        sum = count->whole == 0 ? Fixed{0} : total(pass, count->whole);
    }
    form.set_text({Field::box_total}, sum ? format_fixed(*sum) : std::string());

    // Adjust reads the Total back from its field, as written a moment ago.
    std::optional<Fixed> adjust;
    if (sum) {
        const std::optional<Fixed> target = pass.read_amount({Field::box_target});
        const std::optional<Fixed> written = pass.read_fixed({Field::box_total});
        Fixed diff = 0;
        if (target && written) {
            if (sub_fixed(*target, *written, diff)) {
                adjust = diff;
            } else {
                pass.fail_range("Adjust");
            }
        }
    }
    form.set_text({Field::box_adj}, adjust ? format_fixed(*adjust) : std::string());
}

} // namespace

void calculate(Form& form) {
    Pass pass(form);
    sketch_reset(form);

    const std::optional<Fixed> plating = pass.read_amount({Field::box_thick, top_plating});
    form.set_text({Field::box_thick, bottom_plating},
                  plating ? format_fixed(*plating) : std::string());

    const std::optional<LayerCount> count = pass.read_layer_count();
    detail::mode_pass(pass, count, plating);

    if (count) {
        show_copper_lines(form, count->copper_rows_walked());
    }
    write_total_and_adjust(pass, count);
    if (count) {
        show_dielectric_symbols(form, count->gaps_walked());
    }
    pass.report();
}

} // namespace varnock
