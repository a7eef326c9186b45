#include "pass.h"

#include "varnock/calc/routines.h"

namespace varnock {

void update_row_states(Form& form) {
    const int layers = detail::whole_layer_count(form.text({Field::cmb_layers}));
    // A count that is not one of 1..12 leaves every flag as it was.
    if (layers != 0) {
        for (int r = 1; r < copper_rows; ++r) {
            const bool on = r <= layers - 1;
            for (Field f : {Field::cmb_type, Field::box_thick, Field::cmb_oz}) {
                form.set_enabled({f, r}, on);
            }
        }
        for (int r = 1; r < dielectric_rows; ++r) {
            const bool on = r <= layers - 2;
            form.set_enabled({Field::cmb_die, r}, on);
            form.set_enabled({Field::box_diethick, r}, on);
        }
        form.set_enabled({Field::box_thick, bottom_plating}, layers >= 2);
    }
    calculate(form);
}

void start_up(Form& form) {
    form.set_cuoz_mode(format_whole(1));
    update_row_states(form);
    calculate(form);
}

} // namespace varnock
