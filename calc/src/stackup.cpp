#include "varnock/calc/stackup.h"

#include "varnock/calc/number_text.h"

#include <utility>

namespace varnock {

namespace {

constexpr std::array<std::string_view, 12> layer_counts = {"1", "2", "3", "4",  "5",  "6",
                                                           "7", "8", "9", "10", "11", "12"};
constexpr std::array<std::string_view, 2> layer_types = {"Signal", "Plane"};
constexpr std::array<std::string_view, 5> weights = {".5", "1", "2", "3", "4"};
constexpr std::array<std::string_view, 2> kinds = {"Pre-Preg", "Core"};
constexpr std::array<std::string_view, 2> kinds_core_first = {"Core", "Pre-Preg"};

// The one dielectric gap whose list starts with "Core".
constexpr int core_first_gap = 3;

std::size_t at(int row) {
    return static_cast<std::size_t>(row);
}

} // namespace

std::optional<CopperMode> read_mode(std::string_view text) {
    const Parsed<double> mode = parse_general(text);
    if (mode.ok() && mode.value == 1) {
        return CopperMode::weight;
    }
    if (mode.ok() && mode.value == 0) {
        return CopperMode::thickness;
    }
    return std::nullopt;
}

std::string mode_text(CopperMode mode) {
    return format_whole(mode == CopperMode::weight ? 1 : 0);
}

std::string label(Input input) {
    const std::string layer = "Layer " + std::to_string(input.row + 1);
    const std::string dielectric = "Dielectric " + std::to_string(input.row + 1);
    switch (input.kind) {
    case Input::Kind::layer_count:
        return "Layers";
    case Input::Kind::copper_type:
        return layer + " type";
    case Input::Kind::copper_thickness:
        return layer + " thickness";
    case Input::Kind::copper_weight:
        return layer + " Cu oz";
    case Input::Kind::dielectric_kind:
        return dielectric + " kind";
    case Input::Kind::dielectric_thickness:
        return dielectric + " thickness";
    case Input::Kind::dielectric_material:
        return dielectric + " material";
    case Input::Kind::plating:
        return "Plating";
    case Input::Kind::target:
        return "Target";
    case Input::Kind::tolerance:
        return "Tolerance";
    case Input::Kind::copper_fill:
        return layer + " Cu fill";
    }
    return {};
}

int input_rows(Input::Kind kind) {
    switch (kind) {
    case Input::Kind::copper_type:
    case Input::Kind::copper_thickness:
    case Input::Kind::copper_weight:
    case Input::Kind::copper_fill:
        return copper_rows;
    case Input::Kind::dielectric_kind:
    case Input::Kind::dielectric_thickness:
    case Input::Kind::dielectric_material:
        return dielectric_rows;
    case Input::Kind::layer_count:
    case Input::Kind::plating:
    case Input::Kind::target:
    case Input::Kind::tolerance:
        return 1;
    }
    return 0;
}

const std::string& Stackup::text(Input input) const {
    switch (input.kind) {
    case Input::Kind::layer_count:
        return layers;
    case Input::Kind::copper_type:
        return copper.at(at(input.row)).type;
    case Input::Kind::copper_thickness:
        return copper.at(at(input.row)).thickness;
    case Input::Kind::copper_weight:
        return copper.at(at(input.row)).ounces;
    case Input::Kind::dielectric_kind:
        return dielectric.at(at(input.row)).kind;
    case Input::Kind::dielectric_thickness:
        return dielectric.at(at(input.row)).thickness;
    case Input::Kind::dielectric_material:
        return dielectric.at(at(input.row)).material;
    case Input::Kind::plating:
        return plating;
    case Input::Kind::tolerance:
        return tolerance;
    case Input::Kind::copper_fill:
        return fill.at(at(input.row));
    case Input::Kind::target:
        break;
    }
    return target;
}

std::string& Stackup::text(Input input) {
    return const_cast<std::string&>(std::as_const(*this).text(input));
}

bool is_length(Input::Kind kind) {
    return kind == Input::Kind::copper_thickness || kind == Input::Kind::dielectric_thickness ||
           kind == Input::Kind::plating || kind == Input::Kind::target;
}

int length_index(Input input) {
    switch (input.kind) {
    case Input::Kind::copper_thickness:
        return input.row;
    case Input::Kind::dielectric_thickness:
        return copper_rows + input.row;
    case Input::Kind::plating:
        return copper_rows + dielectric_rows;
    default:
        break;
    }
    return copper_rows + dielectric_rows + 1;
}

const HeldLength* Stackup::held_length(Input input) const {
    const std::optional<HeldLength>& h = held.at(static_cast<std::size_t>(length_index(input)));
    return h && h->shown == text(input) ? &*h : nullptr;
}

Stackup default_stackup() {
    Stackup s;
    s.mode = mode_text(CopperMode::weight);
    s.layers = "2";
    for (int r = 0; r < copper_rows; ++r) {
        // The outer rows of two layers and of twelve carry 1 oz, the others half as much.
        const bool heavy = r <= 1 || r == copper_rows - 1;
        s.copper[at(r)] = {"Signal", ".0007", heavy ? "1" : ".5"};
    }
    for (int k = 0; k < dielectric_rows; ++k) {
        s.dielectric[at(k)] = {k % 2 == 0 ? "Pre-Preg" : "Core", ".005", ""};
    }
    s.plating = "0.0007";
    s.target = "0.062";
    s.tolerance = "10%";
    return s;
}

std::span<const std::string_view> layer_count_choices() {
    return layer_counts;
}

std::span<const std::string_view> copper_type_choices() {
    return layer_types;
}

std::span<const std::string_view> copper_weight_choices() {
    return weights;
}

std::span<const std::string_view> dielectric_kind_choices(int gap) {
    if (gap == core_first_gap) {
        return kinds_core_first;
    }
    return kinds;
}

} // namespace varnock
