#include "varnock/calc/field_names.h"

#include <array>

namespace varnock {

namespace {

struct FieldInfo {
    std::string_view name;
    int count;
};

constexpr std::array<FieldInfo, 10> fields = {{
    {"cmb_layers", 1},
    {"cmb_type", copper_rows},
    {"box_thick", copper_rows + 2},
    {"cmb_oz", copper_rows},
    {"cmb_die", dielectric_rows},
    {"box_diethick", dielectric_rows},
    {"box_target", 1},
    {"box_total", 1},
    {"box_adj", 1},
    {"txt_message", 1},
}};

constexpr std::array<std::string_view, 3> lines = {"Line3", "Line4", "Line6"};

const FieldInfo& info(Field field) {
    return fields[static_cast<std::size_t>(field)];
}

} // namespace

int field_count(Field field) {
    return info(field).count;
}

int line_count(Line line) {
    return line == Line::Line3 ? copper_rows : dielectric_rows * lines_per_symbol;
}

std::string_view field_name(Field field) {
    return info(field).name;
}

std::string_view line_name(Line line) {
    return lines[static_cast<std::size_t>(line)];
}

std::string field_label(FieldRef ref) {
    const std::string layer = "Layer " + std::to_string(ref.index + 1);
    switch (ref.field) {
    case Field::cmb_layers:
        return "Layers";
    case Field::cmb_type:
        return layer + " type";
    case Field::box_thick:
        if (ref.index == top_plating) {
            return "Plating";
        }
        if (ref.index == bottom_plating) {
            return "Bottom plating";
        }
        return layer + " thickness";
    case Field::cmb_oz:
        return layer + " Cu oz";
    case Field::cmb_die:
        return "Dielectric " + std::to_string(ref.index + 1) + " kind";
    case Field::box_diethick:
        return "Dielectric " + std::to_string(ref.index + 1) + " thickness";
    case Field::box_target:
        return "Target";
    case Field::box_total:
        return "Total";
    case Field::box_adj:
        return "Adjust";
    case Field::txt_message:
        return "Message";
    }
    return {};
}

} // namespace varnock
