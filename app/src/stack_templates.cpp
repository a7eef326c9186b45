#include "varnock/app/stack_templates.h"

#include "varnock/app/material_rows.h"

#include <string>

namespace varnock {

namespace {

// Each lands within a few per cent of its thickness with the shipped FR-4 figures: pre-preg
// outside a core for four layers, alternating pre-preg and cores beyond.
constexpr std::array<StackTemplate, 8> templates = {{
    {"2 layers, 1.6 mm", 2, 1600, {"Core 1.50 mm"}},
    {"4 layers, 1.6 mm", 4, 1600, {"7628", "Core 1.20 mm", "7628"}},
    {"6 layers, 1.6 mm", 6, 1600, {"2116", "Core 0.51 mm", "7628", "Core 0.51 mm", "2116"}},
    {"8 layers, 1.6 mm",
     8,
     1600,
     {"2116", "Core 0.25 mm", "2116", "Core 0.36 mm", "2116", "Core 0.25 mm", "2116"}},
    {"4 layers, 0.8 mm", 4, 800, {"2116", "Core 0.40 mm", "2116"}},
    {"4 layers, 1.0 mm", 4, 1000, {"7628", "Core 0.51 mm", "7628"}},
    {"6 layers, 1.2 mm", 6, 1200, {"2116", "Core 0.36 mm", "2116", "Core 0.36 mm", "2116"}},
    {"8 layers, 1.2 mm",
     8,
     1200,
     {"1080", "Core 0.20 mm", "2116", "Core 0.25 mm", "2116", "Core 0.20 mm", "1080"}},
}};

} // namespace

std::span<const StackTemplate> stack_templates() {
    return templates;
}

Stackup template_stackup(const StackTemplate& build, const MaterialLibrary& library, Unit unit) {
    Stackup s = in_unit(default_stackup(), unit);
    s.layers = std::to_string(build.layers);
    for (int r = 0; r < build.layers; ++r) {
        const bool outer = r == 0 || r == build.layers - 1;
        s.copper.at(static_cast<std::size_t>(r)).ounces = outer ? "1" : ".5";
    }
    for (int k = 0; k < build.layers - 1; ++k) {
        DielectricRowTexts& gap = s.dielectric.at(static_cast<std::size_t>(k));
        const std::string_view name = build.materials.at(static_cast<std::size_t>(k));
        gap.material = std::string(name);
        if (const StockMaterial* m = library.find(name)) {
            gap.kind = m->kind;
            gap.thickness = stock_thickness_text(m->thickness, unit);
        }
    }
    s.target = stock_thickness_text(Length::from_nm(std::int64_t{build.nominal_um} * 1000), unit);
    return s;
}

} // namespace varnock
