#pragma once

#include "varnock/window/fields.h"

#include <span>
#include <string>
#include <string_view>

namespace varnock {

// The texts and lists every field has when the window opens: those of the default stack-up,
// and for the figures the window only shows, what they show before the first pass.
std::string initial_text(FieldRef ref);
std::span<const std::string_view> list_items(FieldRef ref);

} // namespace varnock
