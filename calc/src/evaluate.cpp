#include "pass.h"

#include "varnock/calc/fab_rules.h"

namespace varnock {

namespace {

using detail::LayerCount;
using detail::Pass;

// Top plating; then each copper row above the last with the dielectric below it; then the
// last copper row and the bottom plating. One layer counts dielectric 0 and no bottom plating.
std::optional<Length> total(Pass& pass, int layers, Length bottom_plating, const Evaluation& e) {
    Length sum;
    auto dielectric = [&](int gap) {
        if (const auto& pressed = e.pressed.at(static_cast<std::size_t>(gap))) {
            return std::optional<Length>(*pressed);
        }
        return pass.read_length(Input::dielectric_thickness(gap), "Total");
    };
    auto add = [&](std::optional<Length> term) {
        if (term) {
            if (const std::optional<Length> next = sum + *term) {
                sum = *next;
            } else {
                pass.fail_range("Total");
            }
        }
        return !pass.failed();
    };
    if (!add(pass.read_length(Input::plating(), "Total"))) {
        return std::nullopt;
    }
    if (layers == 1) {
        if (!add(pass.read_copper(0)) || !add(dielectric(0))) {
            return std::nullopt;
        }
        return sum;
    }
    for (int r = 0; r < layers - 1; ++r) {
        if (!add(pass.read_copper(r)) || !add(dielectric(r))) {
            return std::nullopt;
        }
    }
    if (!add(pass.read_copper(layers - 1)) || !add(bottom_plating)) {
        return std::nullopt;
    }
    return sum;
}

// Adjust is worked out from the exact Total, not from its rounded text.
void total_and_adjust(Pass& pass, const std::optional<LayerCount>& count,
                      std::optional<Length> plating, Evaluation& e) {
    std::optional<Length> sum;
    if (!pass.failed()) {
        sum = total(pass, count->whole, *plating, e);
    }
    e.total = sum;

    std::optional<Length> adjust;
    if (sum) {
        if (const std::optional<Length> target = pass.read_length(Input::target(), "Adjust")) {
            adjust = *target - *sum;
            if (!adjust) {
                pass.fail_range("Adjust");
            }
        }
    }
    e.adjust = adjust;
}

// The copper lines of the rows the count reaches, and the symbol of each gap it reaches.
CrossSection cross_section(const Stackup& stackup, const LayerCount& count) {
    CrossSection c;
    c.copper_layers = count.copper_rows_walked();
    for (int k = 0; k < count.gaps_walked(); ++k) {
        c.gaps.at(static_cast<std::size_t>(k)) =
            gap_kind(stackup.dielectric.at(static_cast<std::size_t>(k)).kind);
    }
    return c;
}

} // namespace

GapKind gap_kind(std::string_view kind) {
    if (kind == "Core") {
        return GapKind::core;
    }
    return kind == "Pre-Preg" ? GapKind::pre_preg : GapKind::empty;
}

void Evaluation::write_into(Stackup& stackup) const {
    for (int r = 0; r < copper_rows; ++r) {
        if (const auto& text = copper_thickness.at(static_cast<std::size_t>(r))) {
            stackup.copper.at(static_cast<std::size_t>(r)).thickness = *text;
        }
    }
}

std::string Evaluation::shown(const std::optional<Length>& figure) const {
    return figure ? format_length(*figure, unit) : std::string();
}

Evaluation evaluate(const Stackup& stackup) {
    Evaluation e;
    e.unit = stackup.unit;
    Pass pass(stackup);

    const std::optional<Length> plating = pass.read_length(Input::plating(), "Total");
    e.bottom_plating = plating;

    const std::optional<LayerCount> count = pass.read_layer_count();
    if (count) {
        e.layers_in_use = count->whole;
        e.rows_reached = count->copper_rows_walked();
    }
    detail::mode_pass(pass, count, plating, e);
    for (int r = 0; r < copper_rows; ++r) {
        e.default_fill.at(static_cast<std::size_t>(r)) =
            std::string(default_fill(stackup.copper.at(static_cast<std::size_t>(r)).type,
                                     e.outer.at(static_cast<std::size_t>(r))));
    }
    if (count && !pass.failed()) {
        detail::press_pass(pass, *count, e);
    }
    total_and_adjust(pass, count, plating, e);
    if (count) {
        e.cross_section = cross_section(stackup, *count);
        if (e.total) {
            detail::board_checks(pass, *count, e);
        }
    }
    pass.report(e);
    return e;
}

} // namespace varnock
