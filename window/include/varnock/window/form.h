#pragma once

#include "varnock/calc/copper_places.h"
#include "varnock/calc/evaluate.h"
#include "varnock/window/fields.h"

#include <optional>
#include <string>
#include <string_view>

namespace varnock {

// The sketch's line arrays that a pass switches; the plating lines and the rule are always
// shown.
enum class Line {
    Line3, // copper line of row r, 0..11
    Line4, // Core symbol of gap k: elements 5k..5k+4, 0..54
    Line6, // Pre-Preg symbol of gap k: elements 5k..5k+4, 0..54
};

inline constexpr int lines_per_symbol = 5;

int line_count(Line line);
std::string_view line_name(Line line);

// Whether a line of the sketch is drawn for a cross-section; with none yet, as the window is
// built, every line is.
bool line_shown(const std::optional<CrossSection>& section, Line line, int index);

// Whatever holds the window's state: the real widgets or their copy in memory. The routines
// read the stack-up from it and show each evaluation on it.
class Form {
public:
    virtual ~Form() = default;

    virtual std::string text(FieldRef ref) const = 0;
    // Returns whether the text changed.
    virtual bool set_text(FieldRef ref, std::string_view text) = 0;

    virtual bool enabled(FieldRef ref) const = 0;
    virtual void set_enabled(FieldRef ref, bool on) = 0;

    // Only the copper weights carry a tooltip.
    virtual std::string tooltip(int oz_row) const = 0;
    virtual void set_tooltip(int oz_row, std::string_view text) = 0;

    // None until the first pass.
    virtual std::optional<CrossSection> cross_section() const = 0;
    virtual void set_cross_section(const CrossSection& section) = 0;
    bool line_visible(Line line, int index) const {
        return line_shown(cross_section(), line, index);
    }

    // The tick of mnu_cuoz.
    virtual bool cuoz_ticked() const = 0;
    virtual void set_cuoz_ticked(bool on) = 0;

    // The tick of mnu_press: the copper fills and pressed thicknesses show while it is ticked.
    virtual bool press_ticked() const = 0;
    virtual void set_press_ticked(bool on) = 0;

    // What an empty text field shows greyed: the fill a copper row takes while it is empty.
    virtual std::string hint(FieldRef ref) const = 0;
    virtual void set_hint(FieldRef ref, std::string_view text) = 0;

    // Where the Total stands, which the verdict's colour tells; none without a verdict.
    virtual std::optional<Standing> standing() const = 0;
    virtual void set_standing(std::optional<Standing> standing) = 0;

    // The mode's text, as read_mode reads it.
    virtual std::string cuoz_mode() const = 0;
    virtual void set_cuoz_mode(std::string_view mode) = 0;

    // The window's unit, ticked among the mnu_units entries.
    virtual Unit unit() const = 0;
    virtual void set_unit(Unit unit) = 0;

    // The exact lengths a unit switch left behind the length fields.
    virtual HeldLengths held() const = 0;
    virtual void set_held(const HeldLengths& held) = 0;

    // The field whose text stopped the last pass (none when it ran through); the window
    // marks it until it reads again.
    virtual void set_invalid_field(std::optional<FieldRef> ref) = 0;

    // The copper weights the user set, by typing, picking or opening a file; the others follow
    // their place when the layer count changes.
    const WeightsSet& weights_set() const { return weights_set_; }
    void set_weights_set(const WeightsSet& set) { weights_set_ = set; }
    void set_weight_set(int row) { weights_set_.at(static_cast<std::size_t>(row)) = true; }

private:
    WeightsSet weights_set_{};
};

} // namespace varnock
