#include "varnock/calc/length_text.h"
#include "varnock/calc/stackup.h"

namespace varnock {

namespace {

template <class Visit>
void for_each_length(Visit visit) {
    for (int r = 0; r < copper_rows; ++r) {
        visit(Input::copper_thickness(r));
    }
    for (int k = 0; k < dielectric_rows; ++k) {
        visit(Input::dielectric_thickness(k));
    }
    visit(Input::plating());
    visit(Input::target());
}

} // namespace

Stackup in_unit(const Stackup& stackup, Unit unit) {
    Stackup out = stackup;
    out.unit = unit;
    for_each_length([&](Input input) {
        std::optional<HeldLength>& held =
            out.held.at(static_cast<std::size_t>(length_index(input)));
        std::string& text = out.text(input);
        HeldLength h;
        if (const HeldLength* kept = stackup.held_length(input)) {
            h = *kept;
        } else {
            const Parsed<TypedLength> read = parse_length(text, stackup.unit);
            if (!read.ok()) {
                held.reset();
                return;
            }
            h = {{}, read.value.length, text, stackup.unit};
        }
        if (h.typed_unit == unit) {
            text = h.typed;
            held.reset();
            return;
        }
        h.shown = format_length(h.exact, unit);
        text = h.shown;
        held = h;
    });
    return out;
}

} // namespace varnock
