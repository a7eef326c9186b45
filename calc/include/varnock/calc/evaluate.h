#pragma once

#include "varnock/calc/stackup.h"
#include "varnock/calc/verdict.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace varnock {

// What fills one dielectric gap of the cross-section.
enum class GapKind { empty, core, pre_preg };

// What a dielectric kind's text stands for: exactly "Core" or "Pre-Preg", case and all; any
// other text is no kind the cross-section draws.
GapKind gap_kind(std::string_view kind);

// The cross-section as drawn: the copper layers from the top, and the symbol in each gap.
struct CrossSection {
    int copper_layers = 0;
    std::array<GapKind, dielectric_rows> gaps{};
    friend bool operator==(const CrossSection&, const CrossSection&) = default;
};

// Everything one pass over a stack-up decides. Nothing in it depends on what was shown before.
struct Evaluation {
    // The layer count as a whole number 1..12, or 0 when it is not one: then the rows in use
    // stay as they were.
    int layers_in_use = 0;
    // The copper rows the count reaches, never past the last; the first and the last of them
    // are the outer rows, which carry the plating.
    int rows_reached = 0;
    std::array<bool, copper_rows> outer{};
    // Empty when the mode's text is no mode: then the copper rows are left alone.
    std::optional<CopperMode> mode;
    // In copper-weight mode, the thickness worked out for each row reached; empty elsewhere.
    std::array<std::optional<std::string>, copper_rows> copper_thickness;
    // The tooltip of each copper weight, once there is a mode.
    std::array<std::string, copper_rows> tooltips;

    // The unit the figures are written in: the stack-up's.
    Unit unit = Unit::in;
    std::optional<Length> bottom_plating;
    std::optional<Length> total;  // empty when the pass could not work it out
    std::optional<Length> adjust; // likewise
    std::string message;
    // The input whose text stopped the pass, or the layer count that is not a whole number.
    std::optional<Input> stopped_at;
    CrossSection cross_section;
    // With pressing on, each walked gap's thickness as pressed; the Total counts these.
    std::array<std::optional<Length>, dielectric_rows> pressed{};
    // The fill each copper row takes while its own field is empty.
    std::array<std::string, copper_rows> default_fill{};
    // Where the Total stands against target ± tolerance; empty when either does not read.
    std::optional<Verdict> verdict;
    // "Symmetric" or the first pair that is not; empty when the pass stopped.
    std::string symmetry;

    // Writes the worked-out copper thicknesses into the stack-up, as its fields take them: a
    // second evaluation of the result decides exactly what this one did.
    void write_into(Stackup& stackup) const;

    // A figure as the window shows it: in the unit, at its resolution; empty when there is none.
    std::string shown(const std::optional<Length>& figure) const;

    friend bool operator==(const Evaluation&, const Evaluation&) = default;
};

// Total and Adjust as texts: a technology file keeps them for people who read it.
struct Figures {
    std::string total;
    std::string adjust;
};

// One full pass: copper thicknesses, Total, Adjust, the cross-section and the message, from
// the texts alone. Every text that does not read as a number is named in the message, never
// thrown. Whatever wants a stack-up's figures (a report, the command line) evaluates the
// stack-up it holds, read from a technology file or default_stackup():
//     const Evaluation e = evaluate(stackup); // e.shown(e.total), e.message ...
Evaluation evaluate(const Stackup& stackup);

} // namespace varnock
