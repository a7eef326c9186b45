#include "varnock/window/unit_menu.h"

#include <array>

namespace varnock {

namespace {

constexpr std::array<UnitEntry, 4> entries = {{
    {Unit::in, "mnu_unit_in", "&Inches"},
    {Unit::mil, "mnu_unit_mil", "Mi&ls"},
    {Unit::mm, "mnu_unit_mm", "&Millimetres"},
    {Unit::um, "mnu_unit_um", "Mi&crometres"},
}};

} // namespace

std::span<const UnitEntry> unit_entries() {
    return entries;
}

std::string_view unit_entry(Unit unit) {
    return entries.at(static_cast<std::size_t>(unit)).name;
}

} // namespace varnock
