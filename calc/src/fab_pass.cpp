#include "pass.h"

#include "varnock/calc/fab_rules.h"

namespace varnock::detail {

namespace {

std::size_t at(int row) {
    return static_cast<std::size_t>(row);
}

int gaps_of(int layers) {
    return layers == 1 ? 1 : layers - 1;
}

} // namespace

void press_pass(Pass& pass, const LayerCount& count, Evaluation& e) {
    const Stackup& s = pass.texts();
    if (!s.press) {
        return;
    }
    const int layers = count.whole;
    std::array<Length, copper_rows> copper{};
    std::array<Fixed, copper_rows> fills{};
    std::array<GapKind, dielectric_rows> kinds{};
    std::array<Length, dielectric_rows> sheets{};
    // Read in the order the Total reads, so that the first text that does not read is the one
    // the Total would name.
    for (int r = 0; r < layers; ++r) {
        const std::optional<Length> c = pass.read_copper(r);
        if (r < gaps_of(layers)) {
            const std::optional<Length> sheet =
                pass.read_length(Input::dielectric_thickness(r), "Total");
            if (sheet) {
                sheets.at(at(r)) = *sheet;
            }
            kinds.at(at(r)) = gap_kind(s.dielectric.at(at(r)).kind);
        }
        if (!c || pass.failed()) {
            return;
        }
        copper.at(at(r)) = *c;
    }
    for (int r = 0; r < layers; ++r) {
        const std::string& text = s.fill.at(at(r));
        const std::string_view shown =
            e.outer.at(at(r)) || text.empty() ? std::string_view(e.default_fill.at(at(r))) : text;
        const std::optional<Fixed> fill = read_fill(shown);
        if (!fill) {
            pass.fail(Input::copper_fill(r), "must be 0 to 100", text);
            return;
        }
        fills.at(at(r)) = *fill;
    }
    std::array<Length, dielectric_rows> pressed{};
    press_gaps(layers, copper, fills, kinds, sheets, pressed);
    for (int k = 0; k < gaps_of(layers); ++k) {
        if (pressed.at(at(k)) < Length()) {
            pass.fail_with(Input::dielectric_thickness(k),
                           "Dielectric " + std::to_string(k + 1) +
                               ": pressed below zero, the copper beside it needs more pre-preg");
            return;
        }
        e.pressed.at(at(k)) = pressed.at(at(k));
    }
}

void board_checks(Pass& pass, const LayerCount& count, Evaluation& e) {
    const Stackup& s = pass.texts();
    const int layers = count.whole;
    const std::optional<Length> target = pass.read_length(Input::target(), "Adjust");
    if (target) {
        const ToleranceReading tol = read_tolerance(s.tolerance, *target, s.unit);
        if (!tol.half) {
            pass.fail(Input::tolerance(), tol.problem, s.tolerance);
        } else {
            e.verdict = judge(*e.total, *target, *tol.half, s.unit);
        }
    }

    std::array<Length, copper_rows> copper{};
    std::array<Length, dielectric_rows> dielectric{};
    std::array<std::string, dielectric_rows> kinds{};
    for (int r = 0; r < layers; ++r) {
        copper.at(at(r)) = pass.read_copper(r).value_or(Length());
    }
    for (int k = 0; k < gaps_of(layers); ++k) {
        const auto& pressed = e.pressed.at(at(k));
        dielectric.at(at(k)) =
            pressed ? *pressed
                    : pass.read_length(Input::dielectric_thickness(k), "Total").value_or(Length());
        kinds.at(at(k)) = s.dielectric.at(at(k)).kind;
    }
    const Length plating = e.bottom_plating.value_or(Length());
    if (pass.failed()) {
        return;
    }
    e.symmetry = symmetry(layers, copper, kinds, dielectric, plating, plating, s.unit);

    for (int r = 0; r < layers; ++r) {
        pass.note_implausible(implausible(Checked::copper, label(Input::copper_thickness(r)),
                                          copper.at(at(r)), s.unit));
    }
    pass.note_implausible(implausible(Checked::plating, "Plating", plating, s.unit));
    for (int k = 0; k < gaps_of(layers); ++k) {
        pass.note_implausible(implausible(Checked::dielectric,
                                          label(Input::dielectric_thickness(k)),
                                          dielectric.at(at(k)), s.unit));
    }
    if (target) {
        pass.note_implausible(implausible(Checked::target, "Target", *target, s.unit));
    }
    pass.note_implausible(implausible(Checked::total, "Total", *e.total, s.unit));
}

} // namespace varnock::detail
