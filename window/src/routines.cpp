#include "varnock/window/routines.h"

namespace varnock {

namespace {

// Every input's field, in the order the window lists them.
template <class Visit>
void for_each_input(Visit visit) {
    visit(Input::layer_count());
    for (int r = 0; r < copper_rows; ++r) {
        visit(Input::copper_type(r));
        visit(Input::copper_thickness(r));
        visit(Input::copper_weight(r));
    }
    for (int k = 0; k < dielectric_rows; ++k) {
        visit(Input::dielectric_kind(k));
        visit(Input::dielectric_thickness(k));
        visit(Input::dielectric_material(k));
    }
    visit(Input::plating());
    visit(Input::target());
    visit(Input::tolerance());
    for (int r = 0; r < copper_rows; ++r) {
        visit(Input::copper_fill(r));
    }
}

// A layer count of 1..12 enables the rows it uses and disables the rest; any other count
// leaves every flag as it was.
void set_rows_in_use(const Evaluation& e, Form& form) {
    const int layers = e.layers_in_use;
    if (layers == 0) {
        return;
    }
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
        form.set_enabled({Field::cmb_mat, r}, on);
    }
    form.set_enabled({Field::box_thick, bottom_plating}, layers >= 2);
}

// Everything one pass decides, put on the form. The mode decides, for the rows the count
// reaches, which of thickness and weight is entered; rows past them keep their flags, and with
// no mode every copper row stays as it was.
void show(const Evaluation& e, Form& form) {
    form.set_text({Field::box_thick, bottom_plating}, e.shown(e.bottom_plating));
    if (e.mode) {
        const bool weight_mode = e.mode == CopperMode::weight;
        for (int r = 0; r < copper_rows; ++r) {
            const auto i = static_cast<std::size_t>(r);
            form.set_tooltip(r, e.tooltips.at(i));
            if (r < e.rows_reached) {
                form.set_enabled({Field::box_thick, r}, !weight_mode);
                form.set_enabled({Field::cmb_oz, r}, weight_mode);
            }
            if (const auto& copper = e.copper_thickness.at(i)) {
                form.set_text({Field::box_thick, r}, *copper);
            }
        }
    }
    for (int r = 0; r < copper_rows; ++r) {
        const auto i = static_cast<std::size_t>(r);
        form.set_hint({Field::box_fill, r}, e.default_fill.at(i));
        // Only the inner rows in use take a fill of their own.
        form.set_enabled({Field::box_fill, r}, r < e.rows_reached && !e.outer.at(i));
    }
    for (int k = 0; k < dielectric_rows; ++k) {
        form.set_text({Field::box_pressed, k}, e.shown(e.pressed.at(static_cast<std::size_t>(k))));
    }
    form.set_text({Field::lbl_verdict}, e.verdict ? e.verdict->text : std::string());
    form.set_standing(e.verdict ? std::optional(e.verdict->standing) : std::nullopt);
    form.set_text({Field::lbl_symmetry}, e.symmetry);
    form.set_cross_section(e.cross_section);
    form.set_text({Field::box_total}, e.shown(e.total));
    form.set_text({Field::box_adj}, e.shown(e.adjust));
    form.set_text({Field::txt_message}, e.message);
    form.set_invalid_field(e.stopped_at ? std::optional(field_of(*e.stopped_at)) : std::nullopt);
}

} // namespace

Stackup capture(const Form& form) {
    Stackup s;
    s.mode = form.cuoz_mode();
    s.unit = form.unit();
    s.held = form.held();
    s.press = form.press_ticked();
    for_each_input([&](Input input) { s.text(input) = form.text(field_of(input)); });
    return s;
}

Figures capture_figures(const Form& form) {
    return {form.text({Field::box_total}), form.text({Field::box_adj})};
}

void calculate(Form& form) {
    show(evaluate(capture(form)), form);
}

void update_row_states(Form& form) {
    const Evaluation e = evaluate(capture(form));
    set_rows_in_use(e, form);
    show(e, form);
}

void change_layer_count(Form& form) {
    Stackup s = capture(form);
    follow_places(s, form.weights_set());
    for (int r = 0; r < copper_rows; ++r) {
        form.set_text(field_of(Input::copper_weight(r)),
                      s.copper.at(static_cast<std::size_t>(r)).ounces);
    }
    update_row_states(form);
}

void toggle_cuoz(Form& form) {
    const bool on = !form.cuoz_ticked();
    form.set_cuoz_ticked(on);
    form.set_cuoz_mode(mode_text(on ? CopperMode::weight : CopperMode::thickness));
    calculate(form);
}

void toggle_press(Form& form) {
    form.set_press_ticked(!form.press_ticked());
    calculate(form);
}

void start_up(Form& form) {
    form.set_cuoz_mode(mode_text(CopperMode::weight));
    form.set_press_ticked(false);
    update_row_states(form);
    calculate(form);
}

void apply(const Stackup& stackup, Form& form) {
    form.set_unit(stackup.unit);
    form.set_held(stackup.held);
    for_each_input([&](Input input) { form.set_text(field_of(input), stackup.text(input)); });
    form.set_cuoz_mode(stackup.mode);
    form.set_cuoz_ticked(read_mode(stackup.mode) == CopperMode::weight);
    form.set_press_ticked(stackup.press);
    update_row_states(form);
}

void switch_unit(Form& form, Unit unit) {
    apply(in_unit(capture(form), unit), form);
}

} // namespace varnock
