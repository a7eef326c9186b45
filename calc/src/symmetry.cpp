#include "varnock/calc/fab_rules.h"

namespace varnock {

namespace {

std::string pair(const std::string& a, const std::string& a_value, const std::string& b,
                 const std::string& b_value) {
    return "Not symmetric: " + a + " " + a_value + ", " + b + " " + b_value;
}

} // namespace

std::string symmetry(int layers, std::span<const Length> copper, std::span<const std::string> kinds,
                     std::span<const Length> dielectrics, Length top_plating, Length bottom_plating,
                     Unit unit) {
    const std::string symbol = " " + std::string(unit_symbol(unit));
    auto shown = [&](Length l) { return format_length(l, unit) + symbol; };
    for (int i = 0; i < layers / 2; ++i) {
        const int j = layers - 1 - i;
        const auto a = static_cast<std::size_t>(i);
        const auto b = static_cast<std::size_t>(j);
        if (copper[a] != copper[b]) {
            return pair("layer " + std::to_string(i + 1), shown(copper[a]),
                        "layer " + std::to_string(j + 1), shown(copper[b]));
        }
    }
    const int gaps = layers == 1 ? 1 : layers - 1;
    for (int i = 0; i < gaps / 2; ++i) {
        const int j = gaps - 1 - i;
        const auto a = static_cast<std::size_t>(i);
        const auto b = static_cast<std::size_t>(j);
        const std::string first = "dielectric " + std::to_string(i + 1);
        const std::string second = "dielectric " + std::to_string(j + 1);
        if (kinds[a] != kinds[b]) {
            return pair(first, kinds[a], second, kinds[b]);
        }
        if (dielectrics[a] != dielectrics[b]) {
            return pair(first, shown(dielectrics[a]), second, shown(dielectrics[b]));
        }
    }
    if (top_plating != bottom_plating) {
        return pair("top plating", shown(top_plating), "bottom plating", shown(bottom_plating));
    }
    return "Symmetric";
}

} // namespace varnock
