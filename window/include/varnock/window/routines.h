#pragma once

#include "varnock/window/form.h"

namespace varnock {

// The one adapter between the window and the model: each routine reads the stack-up from the
// form, evaluates it and shows the evaluation, so the window ends as the pass decided.

// The stack-up as the form holds it.
Stackup capture(const Form& form);

// Total and Adjust as the window shows them.
Figures capture_figures(const Form& form);

// One full pass. A pass over its own output writes nothing.
void calculate(Form& form);

// Enables the rows that the layer count uses, disables the rest, then calculates.
void update_row_states(Form& form);

// A new layer count: the copper weights the user has not set take the weight of their place,
// then the rows and the figures follow as update_row_states brings them.
void change_layer_count(Form& form);

// Flips the mnu_cuoz tick and the mode together, then calculates.
void toggle_cuoz(Form& form);

// Flips the mnu_press tick, which shows the fills and pressed thicknesses, then calculates.
void toggle_press(Form& form);

// What the window's Load does once it is built: copper-weight mode on, rows, figures.
void start_up(Form& form);

// Puts every text of a stack-up in place, sets the mode together with its menu tick, then
// brings the rows and the figures up to date in one pass.
void apply(const Stackup& stackup, Form& form);

// Rewrites every length field in another unit from its exact length and works the figures out
// in it.
void switch_unit(Form& form, Unit unit);

} // namespace varnock
