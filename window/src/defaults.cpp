#include "varnock/window/defaults.h"

#include "varnock/calc/messages.h"

namespace varnock {

namespace {

const Stackup& defaults() {
    static const Stackup stackup = default_stackup();
    return stackup;
}

} // namespace

std::string initial_text(FieldRef ref) {
    if (const std::optional<Input> input = input_of(ref)) {
        return defaults().text(*input);
    }
    switch (ref.field) {
    case Field::box_total:
    case Field::box_adj:
        return "0.000";
    case Field::txt_message:
        return std::string(msg_ok);
    case Field::box_pressed:
    case Field::lbl_verdict:
    case Field::lbl_symmetry:
        return {};
    default:
        return defaults().plating; // the bottom plating
    }
}

std::span<const std::string_view> list_items(FieldRef ref) {
    switch (ref.field) {
    case Field::cmb_layers:
        return layer_count_choices();
    case Field::cmb_type:
        return copper_type_choices();
    case Field::cmb_oz:
        return copper_weight_choices();
    case Field::cmb_die:
        return dielectric_kind_choices(ref.index);
    default:
        return {};
    }
}

} // namespace varnock
