#include "varnock/calc/fab_rules.h"

namespace varnock {

namespace {

constexpr std::int64_t whole_percent = 100 * Fixed::scale;

} // namespace

std::string_view default_fill(std::string_view type, bool outer) {
    if (outer) {
        return "100";
    }
    return type == "Plane" ? "70" : "30";
}

std::optional<Fixed> read_fill(std::string_view text) {
    const Parsed<Fixed> fill = parse_fixed(text);
    if (!fill.ok() || fill.value < Fixed() || fill.value.ticks() > whole_percent) {
        return std::nullopt;
    }
    return fill.value;
}

Length etched_away(Length copper, Fixed fill) {
    return part_of(copper, Fixed::from_ticks(whole_percent - fill.ticks()));
}

void press_gaps(int layers, std::span<const Length> copper, std::span<const Fixed> fills,
                std::span<const GapKind> kinds, std::span<const Length> sheets,
                std::span<Length> pressed) {
    const int gaps = layers == 1 ? 1 : layers - 1;
    auto inner = [&](int row) { return row > 0 && row < layers - 1; };
    for (int k = 0; k < gaps; ++k) {
        const auto g = static_cast<std::size_t>(k);
        Length thickness = sheets[g];
        if (kinds[g] == GapKind::pre_preg) {
            for (const int row : {k, k + 1}) {
                if (inner(row)) {
                    const auto r = static_cast<std::size_t>(row);
                    // Thicknesses that read are far inside the range, so this cannot leave it.
                    thickness = (thickness - etched_away(copper[r], fills[r])).value_or(thickness);
                }
            }
        }
        pressed[g] = thickness;
    }
}

} // namespace varnock
