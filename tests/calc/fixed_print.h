#pragma once

#include "varnock/calc/number_text.h"

#include <ostream>

namespace varnock {

// A failed comparison names the value as the window would write it.
inline void PrintTo(Fixed value, std::ostream* out) {
    *out << format_fixed(value);
}

} // namespace varnock
