#pragma once

// "What one full pass over the current inputs gives": the window's whole state copied into
// memory, one pass run there, and the two compared.

#include "memory_form.h"
#include "varnock/window/fields.h"
#include "varnock/window/routines.h"

#include <QString>

#include <string>

namespace oracle {

using namespace varnock;

inline constexpr Field all_fields[] = {
    Field::cmb_layers,  Field::cmb_type,     Field::box_thick,    Field::cmb_oz,
    Field::cmb_die,     Field::box_diethick, Field::box_target,   Field::box_total,
    Field::box_adj,     Field::txt_message,  Field::box_tol,      Field::box_fill,
    Field::box_pressed, Field::lbl_verdict,  Field::lbl_symmetry, Field::cmb_mat};
inline constexpr Line all_lines[] = {Line::Line3, Line::Line4, Line::Line6};

inline void copy(const Form& from, Form& to) {
    for (Field f : all_fields) {
        for (int i = 0; i < field_count(f); ++i) {
            to.set_text({f, i}, from.text({f, i}));
            to.set_enabled({f, i}, from.enabled({f, i}));
        }
    }
    for (int r = 0; r < copper_rows; ++r) {
        to.set_tooltip(r, from.tooltip(r));
    }
    if (const std::optional<CrossSection> section = from.cross_section()) {
        to.set_cross_section(*section);
    }
    to.set_cuoz_ticked(from.cuoz_ticked());
    to.set_cuoz_mode(from.cuoz_mode());
    to.set_press_ticked(from.press_ticked());
    to.set_standing(from.standing());
    for (int r = 0; r < copper_rows; ++r) {
        to.set_hint({Field::box_fill, r}, from.hint({Field::box_fill, r}));
    }
    to.set_unit(from.unit());
    to.set_held(from.held());
}

// The first differences between two forms, empty when they agree in everything.
inline QString differences(const Form& a, const Form& b) {
    QString out;
    auto note = [&out](const std::string& what) {
        if (out.count(QLatin1Char('\n')) < 5) {
            out += QString::fromStdString(what) + QLatin1Char('\n');
        }
    };
    for (Field f : all_fields) {
        for (int i = 0; i < field_count(f); ++i) {
            const std::string name = field_label({f, i});
            if (a.text({f, i}) != b.text({f, i})) {
                note(name + " text \"" + a.text({f, i}) + "\" vs \"" + b.text({f, i}) + "\"");
            }
            if (a.enabled({f, i}) != b.enabled({f, i})) {
                note(name + " enabled " + std::to_string(a.enabled({f, i})));
            }
        }
    }
    for (int r = 0; r < copper_rows; ++r) {
        if (a.tooltip(r) != b.tooltip(r)) {
            note("tooltip of row " + std::to_string(r));
        }
    }
    for (Line l : all_lines) {
        for (int i = 0; i < line_count(l); ++i) {
            if (a.line_visible(l, i) != b.line_visible(l, i)) {
                note(std::string(line_name(l)) + "(" + std::to_string(i) + ") visible " +
                     std::to_string(a.line_visible(l, i)));
            }
        }
    }
    if (a.unit() != b.unit() || a.held() != b.held()) {
        note("unit");
    }
    if (a.cuoz_ticked() != b.cuoz_ticked() || a.cuoz_mode() != b.cuoz_mode()) {
        note("copper-weight mode");
    }
    if (a.press_ticked() != b.press_ticked() || a.standing() != b.standing()) {
        note("pressing or verdict colour");
    }
    for (int r = 0; r < copper_rows; ++r) {
        if (a.hint({Field::box_fill, r}) != b.hint({Field::box_fill, r})) {
            note("default fill of row " + std::to_string(r));
        }
    }
    return out;
}

// Empty when the window already shows what one more full pass over its inputs would give.
inline QString one_pass_differences(const Form& window) {
    MemoryForm memory;
    copy(window, memory);
    calculate(memory);
    return differences(window, memory);
}

} // namespace oracle
