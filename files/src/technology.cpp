#include "varnock/files/technology.h"

#include "varnock/calc/number_text.h"
#include "varnock/calc/routines.h"

namespace varnock {

namespace {

std::string text(const Form& form, Field field, int index = 0) {
    return form.text({field, index});
}

} // namespace

Technology capture(const Form& form) {
    Technology t;
    // Read the way the mode pass reads it, so that the file keeps the mode the figures show.
    const Parsed<double> mode = parse_general(form.cuoz_mode());
    t.copper_weight = mode.ok() && mode.value == 1;
    t.layers = text(form, Field::cmb_layers);
    for (int r = 0; r < copper_rows; ++r) {
        t.copper[static_cast<std::size_t>(r)] = {text(form, Field::cmb_type, r),
                                                 text(form, Field::box_thick, r),
                                                 text(form, Field::cmb_oz, r)};
    }
    for (int r = 0; r < dielectric_rows; ++r) {
        t.dielectric[static_cast<std::size_t>(r)] = {text(form, Field::cmb_die, r),
                                                     text(form, Field::box_diethick, r)};
    }
    t.plating = text(form, Field::box_thick, top_plating);
    t.target = text(form, Field::box_target);
    return t;
}

Figures capture_figures(const Form& form) {
    return {text(form, Field::box_total), text(form, Field::box_adj)};
}

void apply(const Technology& t, Form& form) {
    form.set_text({Field::cmb_layers}, t.layers);
    for (int r = 0; r < copper_rows; ++r) {
        const CopperRowTexts& row = t.copper[static_cast<std::size_t>(r)];
        form.set_text({Field::cmb_type, r}, row.type);
        form.set_text({Field::box_thick, r}, row.thickness);
        form.set_text({Field::cmb_oz, r}, row.ounces);
    }
    for (int r = 0; r < dielectric_rows; ++r) {
        const DielectricRowTexts& row = t.dielectric[static_cast<std::size_t>(r)];
        form.set_text({Field::cmb_die, r}, row.kind);
        form.set_text({Field::box_diethick, r}, row.thickness);
    }
    form.set_text({Field::box_thick, top_plating}, t.plating);
    form.set_text({Field::box_target}, t.target);
    form.set_cuoz_mode(format_whole(t.copper_weight ? 1 : 0));
    form.set_cuoz_ticked(t.copper_weight);
    update_row_states(form);
}

} // namespace varnock
