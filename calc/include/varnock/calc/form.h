#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varnock {

// The window's fields as the routines see them, addressed by name and row index.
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
};

inline constexpr int copper_rows = 12;
inline constexpr int dielectric_rows = 11;
inline constexpr int top_plating = 12;    // index in box_thick
inline constexpr int bottom_plating = 13; // index in box_thick

struct FieldRef {
    Field field;
    int index = 0;
    friend bool operator==(const FieldRef&, const FieldRef&) = default;
};

// The sketch's switchable line arrays; the plating lines and the rule are always shown.
enum class Line {
    Line3, // copper line of row r, 0..11
    Line4, // Core symbol of gap k: elements 5k..5k+4, 0..54
    Line6, // Pre-Preg symbol of gap k: elements 5k..5k+4, 0..54
};

inline constexpr int lines_per_symbol = 5;

int field_count(Field field);
int line_count(Line line);

// The interface between the routines and whatever holds the fields: real widgets or memory.
class Form {
public:
    virtual ~Form() = default;

    virtual std::string text(FieldRef ref) const = 0;
    // Returns whether the text changed.
    virtual bool set_text(FieldRef ref, std::string_view text) = 0;

    virtual bool enabled(FieldRef ref) const = 0;
    virtual void set_enabled(FieldRef ref, bool on) = 0;

    // Only the ounce choices carry a tooltip.
    virtual std::string tooltip(int oz_row) const = 0;
    virtual void set_tooltip(int oz_row, std::string_view text) = 0;

    virtual bool line_visible(Line line, int index) const = 0;
    virtual void set_line_visible(Line line, int index, bool on) = 0;

    // The tick of mnu_cuoz.
    virtual bool cuoz_ticked() const = 0;
    virtual void set_cuoz_ticked(bool on) = 0;

    // "1" in copper-weight mode, "0" in thickness mode.
    virtual std::string cuoz_mode() const = 0;
    virtual void set_cuoz_mode(std::string_view mode) = 0;

    // The field whose text stopped the last pass (none when it ran through); the window
    // marks it until it reads again.
    virtual void set_invalid_field(std::optional<FieldRef> ref) = 0;
};

} // namespace varnock
