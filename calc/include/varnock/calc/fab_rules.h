#pragma once

#include "varnock/calc/evaluate.h"
#include "varnock/calc/length.h"
#include "varnock/calc/number_text.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace varnock {

// How far the finished board may lie from the target, either side of it.
struct ToleranceReading {
    std::optional<Length> half; // empty when the text does not read
    std::string_view problem;   // why it does not read
};

// A percentage (0 to 100, as a Fixed counts it) of a length, rounded to the nanometre.
Length part_of(Length whole, Fixed percent);

// A tolerance text: a percentage of the target ("10%", "7.5 %"), 0 to 100, or a length in
// any unit the length fields take, which means plus or minus that length.
ToleranceReading read_tolerance(std::string_view text, Length target, Unit unit);

// The default fill of a copper row in percent: a Signal layer is mostly etched away, a Plane
// mostly kept; the outer foil is pressed before it is etched, so it counts as full.
std::string_view default_fill(std::string_view type, bool outer);

// A fill text in percent, 0 to 100, in ten-thousandths of a percent as a Fixed counts them.
std::optional<Fixed> read_fill(std::string_view text);

// The copper that etching leaves open beside a pre-preg: thickness × (1 − fill).
Length etched_away(Length copper, Fixed fill);

// The pressed thickness of each gap a stack of `layers` copper layers walks: a pre-preg
// flows into the etched part of each inner copper layer it touches; a Core keeps its
// thickness. copper and fills hold one entry per layer; kinds and sheets one per gap.
void press_gaps(int layers, std::span<const Length> copper, std::span<const Fixed> fills,
                std::span<const GapKind> kinds, std::span<const Length> sheets,
                std::span<Length> pressed);

// What a figure may be at most on any board, and the slip a larger one most likely is.
enum class Checked { copper, plating, dielectric, target, total };

// Empty when the figure fits a board; otherwise the warning that names the field, its value
// in the window's unit and, where one fits, the unit the user likely meant.
std::string implausible(Checked what, std::string_view name, Length value, Unit unit);

// "Symmetric" when the stack mirrors about its middle, or "Not symmetric:" with the first pair
// that differs: copper layers from the outside in, then dielectric kinds and thicknesses,
// then the platings.
std::string symmetry(int layers, std::span<const Length> copper, std::span<const std::string> kinds,
                     std::span<const Length> dielectrics, Length top_plating, Length bottom_plating,
                     Unit unit);

} // namespace varnock
