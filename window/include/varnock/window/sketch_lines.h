#pragma once

#include "varnock/window/form.h"

#include <QLineF>

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace varnock {

// One straight line of the sketch, in 1/1440 inch, on the sketch's own drawing where the rows
// stand 480 apart.
struct SketchLine {
    std::string_view array;   // "Line5", "Line3", "Line4" or "Line6"
    int index;                // element of that array
    std::optional<Line> flag; // the array that a pass switches; none for lines always shown
    int x1, y1, x2, y2;
    int width_px;
};

// The plating lines, the copper lines and the Core and Pre-Preg symbols of every gap.
const std::vector<SketchLine>& sketch_lines();

// Where the rows stand, in pixels down the sketch: the top plating, each copper row and the
// bottom plating.
using SketchLevels = std::array<double, copper_rows + 2>;

// The width the sketch takes, in pixels, its widest lines whole.
int sketch_width();

// A line in pixels of the sketch. Across, the drawing keeps its one scale; down, each line on
// a row stays level with it and a symbol stretches with the gap between its copper rows.
QLineF placed(const SketchLine& line, const SketchLevels& levels);

} // namespace varnock
