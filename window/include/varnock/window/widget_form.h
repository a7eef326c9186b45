#pragma once

#include "varnock/window/form.h"

#include <optional>
#include <string>

namespace varnock {

class MainWindow;

// The real window's state: texts, enabled flags, tooltips, the sketch's drawing and the menu
// tick are those of the widgets themselves.
class WidgetForm final : public Form {
public:
    explicit WidgetForm(MainWindow& window) : window_(window) {}

    std::string text(FieldRef ref) const override;
    bool set_text(FieldRef ref, std::string_view text) override;
    bool enabled(FieldRef ref) const override;
    void set_enabled(FieldRef ref, bool on) override;
    std::string tooltip(int oz_row) const override;
    void set_tooltip(int oz_row, std::string_view text) override;
    std::optional<CrossSection> cross_section() const override;
    void set_cross_section(const CrossSection& section) override;
    bool press_ticked() const override;
    void set_press_ticked(bool on) override;
    std::string hint(FieldRef ref) const override;
    void set_hint(FieldRef ref, std::string_view text) override;
    std::optional<Standing> standing() const override { return standing_; }
    void set_standing(std::optional<Standing> standing) override;
    bool cuoz_ticked() const override;
    void set_cuoz_ticked(bool on) override;
    std::string cuoz_mode() const override { return mode_; }
    void set_cuoz_mode(std::string_view mode) override { mode_ = mode; }
    Unit unit() const override { return unit_; }
    // Moves the tick among the mnu_units entries too.
    void set_unit(Unit unit) override;
    HeldLengths held() const override { return held_; }
    void set_held(const HeldLengths& held) override { held_ = held; }
    // Marks the field in red until a later pass no longer names it.
    void set_invalid_field(std::optional<FieldRef> ref) override;

    std::optional<FieldRef> invalid_field() const { return invalid_; }
    // Every pass of calculate ends by naming the field that stopped it, or none: counting
    // those calls counts the passes.
    long passes() const { return passes_; }

private:
    MainWindow& window_;
    std::string mode_;
    // The unit is kept here rather than read from the tick: an entry ticks itself before its
    // handler runs, and the switch needs the unit the fields are still written in.
    Unit unit_ = Unit::in;
    HeldLengths held_{};
    std::optional<FieldRef> invalid_;
    std::optional<Standing> standing_;
    long passes_ = 0;
};

} // namespace varnock
