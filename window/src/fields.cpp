#include "varnock/window/fields.h"

#include <array>

namespace varnock {

namespace {

struct FieldInfo {
    std::string_view name;
    int count;
};

constexpr std::array<FieldInfo, field_kinds> fields = {{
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
    {"cmb_mat", dielectric_rows},
    {"box_tol", 1},
    {"box_fill", copper_rows},
    {"box_pressed", dielectric_rows},
    {"lbl_verdict", 1},
    {"lbl_symmetry", 1},
}};

const FieldInfo& info(Field field) {
    return fields[static_cast<std::size_t>(field)];
}

} // namespace

int field_count(Field field) {
    return info(field).count;
}

std::string_view field_name(Field field) {
    return info(field).name;
}

FieldRef field_of(Input input) {
    switch (input.kind) {
    case Input::Kind::layer_count:
        return {Field::cmb_layers};
    case Input::Kind::copper_type:
        return {Field::cmb_type, input.row};
    case Input::Kind::copper_thickness:
        return {Field::box_thick, input.row};
    case Input::Kind::copper_weight:
        return {Field::cmb_oz, input.row};
    case Input::Kind::dielectric_kind:
        return {Field::cmb_die, input.row};
    case Input::Kind::dielectric_thickness:
        return {Field::box_diethick, input.row};
    case Input::Kind::dielectric_material:
        return {Field::cmb_mat, input.row};
    case Input::Kind::plating:
        return {Field::box_thick, top_plating};
    case Input::Kind::tolerance:
        return {Field::box_tol};
    case Input::Kind::copper_fill:
        return {Field::box_fill, input.row};
    case Input::Kind::target:
        break;
    }
    return {Field::box_target};
}

std::optional<Input> input_of(FieldRef ref) {
    switch (ref.field) {
    case Field::cmb_layers:
        return Input::layer_count();
    case Field::cmb_type:
        return Input::copper_type(ref.index);
    case Field::box_thick:
        if (ref.index == top_plating) {
            return Input::plating();
        }
        if (ref.index == bottom_plating) {
            return std::nullopt;
        }
        return Input::copper_thickness(ref.index);
    case Field::cmb_oz:
        return Input::copper_weight(ref.index);
    case Field::cmb_die:
        return Input::dielectric_kind(ref.index);
    case Field::box_diethick:
        return Input::dielectric_thickness(ref.index);
    case Field::cmb_mat:
        return Input::dielectric_material(ref.index);
    case Field::box_target:
        return Input::target();
    case Field::box_tol:
        return Input::tolerance();
    case Field::box_fill:
        return Input::copper_fill(ref.index);
    case Field::box_pressed:
    case Field::lbl_verdict:
    case Field::lbl_symmetry:
    case Field::box_total:
    case Field::box_adj:
    case Field::txt_message:
        break;
    }
    return std::nullopt;
}

std::string field_label(FieldRef ref) {
    if (const std::optional<Input> input = input_of(ref)) {
        return label(*input);
    }
    switch (ref.field) {
    case Field::box_total:
        return "Total";
    case Field::box_adj:
        return "Adjust";
    case Field::txt_message:
        return "Message";
    case Field::box_pressed:
        return "Dielectric " + std::to_string(ref.index + 1) + " pressed";
    case Field::lbl_verdict:
        return "Verdict";
    case Field::lbl_symmetry:
        return "Symmetry";
    default:
        return "Bottom plating";
    }
}

} // namespace varnock
