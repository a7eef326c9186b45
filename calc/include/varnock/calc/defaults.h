#pragma once

#include "varnock/calc/form.h"

#include <span>
#include <string_view>

namespace varnock {

// The texts and lists every field has when the window opens.
std::string_view initial_text(FieldRef ref);
std::span<const std::string_view> list_items(FieldRef ref);

} // namespace varnock
