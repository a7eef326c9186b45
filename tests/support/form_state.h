#pragma once

#include "varnock/window/fields.h"
#include "varnock/window/form.h"

#include <string>
#include <vector>

namespace varnock::testing_support {

// Everything a user can see of a form, one entry per field, so that a test can tell that
// nothing at all changed, or name the first field that did.
inline std::vector<std::string> form_state(const Form& form) {
    std::vector<std::string> state;
    for (int f = 0; f < field_kinds; ++f) {
        const auto field = static_cast<Field>(f);
        for (int i = 0; i < field_count(field); ++i) {
            const FieldRef ref{field, i};
            state.push_back(std::string(field_name(field)) + "_" + std::to_string(i) + " \"" +
                            form.text(ref) + (form.enabled(ref) ? "\" enabled" : "\" disabled"));
        }
    }
    for (int r = 0; r < copper_rows; ++r) {
        state.push_back("tooltip_" + std::to_string(r) + " \"" + form.tooltip(r) + "\"");
    }
    for (Line line : {Line::Line3, Line::Line4, Line::Line6}) {
        std::string shown(std::string(line_name(line)) + " ");
        for (int i = 0; i < line_count(line); ++i) {
            shown += form.line_visible(line, i) ? '1' : '0';
        }
        state.push_back(shown);
    }
    state.push_back("cuoz_mode \"" + form.cuoz_mode() + "\"");
    state.push_back(form.cuoz_ticked() ? "mnu_cuoz ticked" : "mnu_cuoz not ticked");
    state.push_back(form.press_ticked() ? "mnu_press ticked" : "mnu_press not ticked");
    return state;
}

} // namespace varnock::testing_support
