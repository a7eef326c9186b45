#pragma once

#include "varnock/calc/stackup.h"

#include <optional>
#include <string>
#include <string_view>

namespace varnock {

// The window's fields, addressed by control name and row index.
enum class Field {
    cmb_layers,
    cmb_type,     // 0..11
    box_thick,    // 0..11 copper, 12 top plating, 13 bottom plating
    cmb_oz,       // 0..11
    cmb_die,      // 0..10
    box_diethick, // 0..10
    box_target,
    box_total,
    box_adj,
    txt_message,
    cmb_mat, // 0..10
    box_tol,
    box_fill,    // 0..11
    box_pressed, // 0..10
    lbl_verdict,
    lbl_symmetry,
};

inline constexpr int field_kinds = 16;

inline constexpr int top_plating = 12;    // index in box_thick
inline constexpr int bottom_plating = 13; // index in box_thick

struct FieldRef {
    Field field;
    int index = 0;
    friend bool operator==(const FieldRef&, const FieldRef&) = default;
};

int field_count(Field field);

// The control's name without its index: "box_thick", "cmb_layers".
std::string_view field_name(Field field);

// The field that holds an input, and the input a field holds (none for the figures the window
// only shows: the bottom plating, Total, Adjust and the message).
FieldRef field_of(Input input);
std::optional<Input> input_of(FieldRef ref);

// What the user calls the field, for messages and screen readers: "Layer 3 Cu oz".
std::string field_label(FieldRef ref);

} // namespace varnock
