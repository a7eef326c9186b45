#include "varnock/calc/defaults.h"

#include <array>

namespace varnock {

namespace {

constexpr std::array<std::string_view, 12> layer_counts = {"1", "2", "3", "4",  "5",  "6",
                                                           "7", "8", "9", "10", "11", "12"};
constexpr std::array<std::string_view, 2> layer_types = {"Signal", "Plane"};
constexpr std::array<std::string_view, 5> weights = {".5", "1", "2", "3", "4"};
constexpr std::array<std::string_view, 2> kinds = {"Pre-Preg", "Core"};
constexpr std::array<std::string_view, 2> kinds_core_first = {"Core", "Pre-Preg"};

// The one dielectric row whose list starts with "Core".
constexpr int core_first_row = 3;

} // namespace

std::string_view initial_text(FieldRef ref) {
    switch (ref.field) {
    case Field::cmb_layers:
        return "2";
    case Field::cmb_type:
        return "Signal";
    case Field::box_thick:
        return ref.index >= top_plating ? "0.0007" : ".0007";
    case Field::cmb_oz:
        return ref.index <= 1 || ref.index == copper_rows - 1 ? "1" : ".5";
    case Field::cmb_die:
        return ref.index % 2 == 0 ? "Pre-Preg" : "Core";
    case Field::box_diethick:
        return ".005";
    case Field::box_target:
        return "0.062";
    case Field::box_total:
    case Field::box_adj:
        return "0.000";
    case Field::txt_message:
        return "Everything ok!";
    }
    return {};
}

std::span<const std::string_view> list_items(FieldRef ref) {
    switch (ref.field) {
    case Field::cmb_layers:
        return layer_counts;
    case Field::cmb_type:
        return layer_types;
    case Field::cmb_oz:
        return weights;
    case Field::cmb_die:
        return ref.index == core_first_row ? std::span<const std::string_view>(kinds_core_first)
                                           : std::span<const std::string_view>(kinds);
    default:
        return {};
    }
}

} // namespace varnock
