#pragma once

#include "varnock/calc/form.h"

#include <string>
#include <string_view>

namespace varnock {

// The control's name without its index: "box_thick", "cmb_layers".
std::string_view field_name(Field field);
std::string_view line_name(Line line);

// What the user calls the field, for messages and screen readers: "Layer 3 Cu oz".
std::string field_label(FieldRef ref);

} // namespace varnock
