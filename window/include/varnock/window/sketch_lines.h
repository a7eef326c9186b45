#pragma once

#include "varnock/calc/form.h"

#include <optional>
#include <string_view>
#include <vector>

namespace varnock {

// One straight line of the cross-section sketch, in the client area's units.
struct SketchLine {
    std::string_view array;   // "Line5", "Line3", "Line4", "Line6" or "Line1"
    int index;                // element of that array
    std::optional<Line> flag; // the visible flag that shows it; none for lines always shown
    int x1, y1, x2, y2;
    int width_px;
};

// The plating lines, the copper lines, the Core and Pre-Preg symbols of every gap and the
// rule under the layer table.
const std::vector<SketchLine>& sketch_lines();

} // namespace varnock
