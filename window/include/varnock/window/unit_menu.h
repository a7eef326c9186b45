#pragma once

#include "varnock/calc/length.h"

#include <span>
#include <string_view>

namespace varnock {

// The entries of the Options menu's Units submenu, mnu_units: one per unit, exclusive.
struct UnitEntry {
    Unit unit;
    std::string_view name;
    std::string_view text;
};
inline constexpr std::string_view units_menu_name = "mnu_units";
// "&Use Cu oz" has the U of the Options menu.
inline constexpr std::string_view units_menu_title = "U&nits";
std::span<const UnitEntry> unit_entries();
std::string_view unit_entry(Unit unit);

} // namespace varnock
