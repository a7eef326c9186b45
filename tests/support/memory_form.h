#pragma once

#include "varnock/window/form.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace varnock {

// The window's state held in memory, starting from its initial layout: what the routines do
// to the window, done without widgets, for tests to compare the window against.
class MemoryForm final : public Form {
public:
    MemoryForm();

    std::string text(FieldRef ref) const override;
    bool set_text(FieldRef ref, std::string_view text) override;
    bool enabled(FieldRef ref) const override;
    void set_enabled(FieldRef ref, bool on) override;
    std::string tooltip(int oz_row) const override;
    void set_tooltip(int oz_row, std::string_view text) override;
    std::optional<CrossSection> cross_section() const override { return section_; }
    void set_cross_section(const CrossSection& section) override { section_ = section; }
    bool cuoz_ticked() const override { return ticked_; }
    void set_cuoz_ticked(bool on) override { ticked_ = on; }
    std::string cuoz_mode() const override { return mode_; }
    void set_cuoz_mode(std::string_view mode) override { mode_ = mode; }
    bool press_ticked() const override { return press_; }
    void set_press_ticked(bool on) override { press_ = on; }
    std::string hint(FieldRef ref) const override { return cell(ref).hint; }
    void set_hint(FieldRef ref, std::string_view text) override { cell(ref).hint = text; }
    std::optional<Standing> standing() const override { return standing_; }
    void set_standing(std::optional<Standing> standing) override { standing_ = standing; }
    Unit unit() const override { return unit_; }
    void set_unit(Unit unit) override { unit_ = unit; }
    HeldLengths held() const override { return held_; }
    void set_held(const HeldLengths& held) override { held_ = held; }
    void set_invalid_field(std::optional<FieldRef> ref) override { invalid_ = ref; }

    std::optional<FieldRef> invalid_field() const { return invalid_; }
    // How many set_text calls changed a text; tests use it to see that a pass is idempotent.
    int text_changes() const { return changes_; }

private:
    struct Cell {
        std::string text;
        bool enabled = true;
        std::string hint;
    };
    const Cell& cell(FieldRef ref) const;
    Cell& cell(FieldRef ref);

    std::array<std::vector<Cell>, field_kinds> cells_;
    std::optional<CrossSection> section_;
    std::array<std::string, 12> tooltips_;
    bool ticked_ = true;
    bool press_ = false;
    std::optional<Standing> standing_;
    std::string mode_;
    Unit unit_ = Unit::in;
    HeldLengths held_{};
    std::optional<FieldRef> invalid_;
    int changes_ = 0;
};

} // namespace varnock
