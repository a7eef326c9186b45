#pragma once

#include "varnock/calc/form.h"

namespace varnock {

// One full pass: sketch reset, plating copy, mode pass, copper lines, Total, Adjust,
// dielectric symbols. A pass over its own output writes nothing.
void calculate(Form& form);

// Enables the rows that the layer count uses, disables the rest, then calculates.
void update_row_states(Form& form);

// Flips the mnu_cuoz tick and cuoz_mode together, then calculates.
void toggle_cuoz(Form& form);

// What the window's Load does once it is built: copper-weight mode on, rows, figures.
void start_up(Form& form);

} // namespace varnock
