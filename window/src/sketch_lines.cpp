#include "varnock/window/sketch_lines.h"

#include <array>
#include <tuple>

namespace varnock {

namespace {

constexpr int left = 600;
constexpr int right = 1560;
constexpr int first_copper_y = 600;
constexpr int row_step = 480;
constexpr int thick = 5;
constexpr int thin = 1;

struct Stroke {
    int x1, dy1, x2, dy2; // y relative to the copper line above the gap
};

// The Core symbol: both sides the full height of the gap and three parallel hatch lines.
constexpr std::array<Stroke, lines_per_symbol> core = {{
    {left, 0, left, 480},
    {right, 0, right, 480},
    {960, 0, left, 360},
    {right, 120, 1200, 480},
    {1320, 0, 840, 480},
}};

// The Pre-Preg symbol: a box 120 clear of both copper lines, with a shorter line along its
// middle.
constexpr std::array<Stroke, lines_per_symbol> pre_preg = {{
    {left, 120, right, 120},
    {left, 360, right, 360},
    {left, 360, left, 120},
    {right, 360, right, 120},
    {720, 240, 1440, 240},
}};

std::vector<SketchLine> build() {
    std::vector<SketchLine> lines;
    lines.push_back({"Line5", 0, std::nullopt, left, 360, right, 360, thick});
    lines.push_back({"Line5", 1, std::nullopt, left, 6120, right, 6120, thick});
    for (int r = 0; r < copper_rows; ++r) {
        const int y = first_copper_y + row_step * r;
        lines.push_back({"Line3", r, Line::Line3, left, y, right, y, thick});
    }
    for (const auto& [name, line, strokes] :
         {std::tuple{"Line4", Line::Line4, &core}, std::tuple{"Line6", Line::Line6, &pre_preg}}) {
        for (int k = 0; k < dielectric_rows; ++k) {
            const int y = first_copper_y + row_step * k;
            for (int i = 0; i < lines_per_symbol; ++i) {
                const Stroke& s = (*strokes)[static_cast<std::size_t>(i)];
                lines.push_back(
                    {name, lines_per_symbol * k + i, line, s.x1, y + s.dy1, s.x2, y + s.dy2, thin});
            }
        }
    }
    // The rule comes last: cross_section_lines() leaves it out.
    lines.push_back({"Line1", 0, std::nullopt, 1800, 6360, 4560, 6360, thin});
    return lines;
}

} // namespace

const std::vector<SketchLine>& sketch_lines() {
    static const std::vector<SketchLine> lines = build();
    return lines;
}

std::span<const SketchLine> cross_section_lines() {
    return std::span(sketch_lines()).first(sketch_lines().size() - 1);
}

const SketchLine& rule_line() {
    return sketch_lines().back();
}

int line_count(Line line) {
    return line == Line::Line3 ? copper_rows : dielectric_rows * lines_per_symbol;
}

std::string_view line_name(Line line) {
    constexpr std::array<std::string_view, 3> names = {"Line3", "Line4", "Line6"};
    return names.at(static_cast<std::size_t>(line));
}

bool line_shown(const std::optional<CrossSection>& section, Line line, int index) {
    if (!section) {
        return true;
    }
    if (line == Line::Line3) {
        return index < section->copper_layers;
    }
    const GapKind kind = section->gaps.at(static_cast<std::size_t>(index / lines_per_symbol));
    return kind == (line == Line::Line4 ? GapKind::core : GapKind::pre_preg);
}

} // namespace varnock
