#pragma once

#include "varnock/calc/form.h"

namespace varnock {

// The sketch's three stages of a pass. rows and gaps are the copper rows and dielectric gaps
// that the layer count walks.
void sketch_reset(Form& form);
void show_copper_lines(Form& form, int rows);
void show_dielectric_symbols(Form& form, int gaps);

} // namespace varnock
