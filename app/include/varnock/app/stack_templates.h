#pragma once

#include "varnock/calc/stackup.h"
#include "varnock/files/material_library.h"

#include <array>
#include <span>
#include <string_view>

namespace varnock {

// A standard build made from stock materials: its layer count, the board thickness it aims
// at in micrometres, and the stock material of each dielectric gap from the top.
struct StackTemplate {
    std::string_view name;
    int layers;
    int nominal_um;
    std::array<std::string_view, dielectric_rows> materials;
};

std::span<const StackTemplate> stack_templates();

// The template as a stack-up in the window's unit: 1 oz outside and 0.5 oz inside, the
// usual plating, its thickness as the target, each gap with its stock kind, material and
// nominal thickness. A material the library lacks leaves its gap as a free name.
Stackup template_stackup(const StackTemplate& build, const MaterialLibrary& library, Unit unit);

} // namespace varnock
