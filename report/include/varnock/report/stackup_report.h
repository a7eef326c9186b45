#pragma once

#include "varnock/calc/length.h"

#include <optional>

#include <string>
#include <string_view>
#include <vector>

namespace varnock {

// What a layer of the finished board is made of; the drawing gives each its colour and pattern.
enum class Material {
    plating,
    copper,
    core,
    prepreg,
    other_dielectric, // a dielectric whose kind is neither "Core" nor "Pre-Preg"
};

// One layer of the report, with its texts as the window shows them.
struct ReportLayer {
    Material material = Material::copper;
    std::string name;      // "Top plating", "1" to "12" for copper, "" for a dielectric
    std::string kind;      // "Signal", "Plane", "Core", "Pre-Preg", "Plating" or what was typed
    std::string ounces;    // copper layers: the weight text
    std::string thickness; // in the report's unit, as the window shows it
    std::optional<Length> length{}; // the exact length the thickness stands for, if it reads
    friend bool operator==(const ReportLayer&, const ReportLayer&) = default;
};

// Everything the report shows, filled in from a stack-up and then written out in any form.
struct StackupReport {
    std::string title; // the technology file's name, or "Untitled stack-up"
    std::string date;  // YYYY-MM-DD
    std::string layer_count;
    // The window's unit: every thickness text is in it.
    Unit unit = Unit::in;
    bool copper_weight = true;
    // The layers the Total counts, top to bottom; none when the layer count is not one of 1..12.
    std::vector<ReportLayer> layers;
    std::string total;
    std::string target;
    std::string adjust;
    std::optional<Length> total_length;
    std::optional<Length> target_length;
    std::optional<Length> adjust_length;
    std::string message;
    bool warning = false;
    // What the user calls the field that stopped the calculation ("Layer 3 Cu oz"); empty when
    // the calculation ran through.
    std::string stopped_by;
    // What the source of the stack-up tells beside it (a KiCad board's masks, its recorded
    // thickness, its materials), one sentence each; none for a technology file.
    std::vector<std::string> notes;
    // How the board comes back from the fab: the tolerance as typed, the verdict on the Total,
    // whether pre-preg is pressed, and the symmetry; empty texts where there is none.
    std::string tolerance;
    std::string verdict;
    bool pressed = false;
    std::string symmetry;

    bool stopped() const { return !stopped_by.empty(); }
    // The message is worth showing when it warns or says why the calculation stopped.
    bool has_notice() const { return warning || stopped(); }
};

inline constexpr std::string_view untitled_stackup = "Untitled stack-up";

std::string mode_name(bool copper_weight);

// The unit of the other system shown beside the report's: millimetres beside inches,
// micrometres beside mils, inches beside millimetres and mils beside micrometres.
Unit beside_unit(Unit unit);
// A thickness in the unit beside the report's: from the text when the report is in inches and
// the text is a bare number (millimetres to three decimals, as ever), else from the exact
// length; empty when there is neither.
std::string beside_figure(const std::string& text, const std::optional<Length>& length, Unit unit);
// The same in micrometres to one decimal, for copper and plating.
std::string copper_micrometres(const std::string& text, const std::optional<Length>& length,
                               Unit unit);

// A length in inches, as text, in millimetres with three decimals and in micrometres with one;
// empty when the text does not read as a number.
std::string millimetres(std::string_view inches);
std::string micrometres(std::string_view inches);

} // namespace varnock
