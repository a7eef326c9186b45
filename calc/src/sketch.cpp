#include "varnock/calc/sketch.h"

namespace varnock {

void sketch_reset(Form& form) {
    for (int r = 0; r < line_count(Line::Line3); ++r) {
        form.set_line_visible(Line::Line3, r, false);
    }
    for (int i = 0; i < line_count(Line::Line4); ++i) {
        form.set_line_visible(Line::Line4, i, false);
        form.set_line_visible(Line::Line6, i, false);
    }
}

void show_copper_lines(Form& form, int rows) {
    for (int r = 0; r < rows; ++r) {
        form.set_line_visible(Line::Line3, r, true);
    }
}

void show_dielectric_symbols(Form& form, int gaps) {
    for (int k = 0; k < gaps; ++k) {
        // The comparison is of the whole text, case and all: any other text leaves the gap empty.
        const std::string kind = form.text({Field::cmb_die, k});
        const bool core = kind == "Core";
        if (!core && kind != "Pre-Preg") {
            continue;
        }
        for (int i = lines_per_symbol * k; i < lines_per_symbol * (k + 1); ++i) {
            form.set_line_visible(Line::Line4, i, core);
            form.set_line_visible(Line::Line6, i, !core);
        }
    }
}

} // namespace varnock
