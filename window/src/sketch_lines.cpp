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
constexpr int top_plating_y = 360;
constexpr int bottom_plating_y = 6120;
// Room beside the end of a line for its round cap.
constexpr int cap_px = thick / 2 + 1;

constexpr double px(int units) {
    return units / 15.0;
}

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
    lines.push_back({"Line5", 0, std::nullopt, left, top_plating_y, right, top_plating_y, thick});
    lines.push_back(
        {"Line5", 1, std::nullopt, left, bottom_plating_y, right, bottom_plating_y, thick});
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
    return lines;
}

} // namespace

const std::vector<SketchLine>& sketch_lines() {
    static const std::vector<SketchLine> lines = build();
    return lines;
}

int sketch_width() {
    return static_cast<int>(px(right - left)) + 2 * cap_px;
}

QLineF placed(const SketchLine& line, const SketchLevels& levels) {
    // The drawing's own levels, which stand for the rows' levels on the screen.
    auto level = [](std::size_t i) {
        if (i == 0) {
            return top_plating_y;
        }
        return i <= copper_rows ? first_copper_y + row_step * static_cast<int>(i - 1)
                                : bottom_plating_y;
    };
    auto down = [&](int y) {
        std::size_t i = 1;
        while (i + 1 < levels.size() && level(i) < y) {
            ++i;
        }
        const double t = double(y - level(i - 1)) / (level(i) - level(i - 1));
        return levels[i - 1] + t * (levels[i] - levels[i - 1]);
    };
    auto across = [](int x) { return px(x - left) + cap_px; };
    return {across(line.x1), down(line.y1), across(line.x2), down(line.y2)};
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
