#pragma once

#include "varnock/window/form.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace varnock {

// One straight line of the cross-section sketch, in the client area's units.
struct SketchLine {
    std::string_view array;   // "Line5", "Line3", "Line4", "Line6" or "Line1"
    int index;                // element of that array
    std::optional<Line> flag; // the array that a pass switches; none for lines always shown
    int x1, y1, x2, y2;
    int width_px;
};

// The plating lines, the copper lines, the Core and Pre-Preg symbols of every gap and the
// rule under the layer table.
const std::vector<SketchLine>& sketch_lines();

// The same without the rule, which lies apart from them under the layer table.
std::span<const SketchLine> cross_section_lines();
const SketchLine& rule_line();

} // namespace varnock
