#include "varnock/calc/fab_rules.h"

#include <array>

namespace varnock {

namespace {

// The thickest each figure is on any board, what it is called in the warning, and the unit a
// number that large was most likely typed in.
struct Bound {
    Checked what;
    Length most;
    std::string_view thing;
    std::optional<Unit> meant;
};

constexpr std::array<Bound, 5> bounds = {{
    {Checked::copper, Length::from_nm(254'000), "copper", Unit::um},            // 0.01 in
    {Checked::plating, Length::from_nm(127'000), "plating", Unit::um},          // 0.005 in
    {Checked::dielectric, Length::from_nm(6'350'000), "dielectric", Unit::mil}, // 0.25 in
    {Checked::target, Length::from_nm(12'700'000), "board", Unit::mm},          // 0.5 in
    {Checked::total, Length::from_nm(12'700'000), "board", std::nullopt},
}};

} // namespace

std::string implausible(Checked what, std::string_view name, Length value, Unit unit) {
    for (const Bound& b : bounds) {
        if (b.what != what || value <= b.most) {
            continue;
        }
        std::string warning = std::string(name) + ": " + format_length(value, unit) + " " +
                              std::string(unit_symbol(unit)) + " is thicker than any " +
                              std::string(b.thing);
        if (b.meant && *b.meant != unit) {
            warning += "; meant " + std::string(unit_symbol(*b.meant)) + "?";
        }
        return warning;
    }
    return {};
}

} // namespace varnock
