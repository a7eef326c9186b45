// The one place that knows how the stack-up is worked out: the model evaluates the stack-up,
// and the report takes its texts as the window would show them.
#include "varnock/report/report_source.h"

#include "varnock/calc/evaluate.h"
#include "varnock/calc/length_text.h"
#include "varnock/calc/messages.h"

#include <QDate>
#include <QFileInfo>

namespace varnock {

namespace {

Material dielectric_material(const std::string& kind) {
    switch (gap_kind(kind)) {
    case GapKind::core:
        return Material::core;
    case GapKind::pre_preg:
        return Material::prepreg;
    case GapKind::empty:
        break;
    }
    return Material::other_dielectric;
}

// The input that stopped the pass, or the figure that went out of range.
std::string stopping_field(const Evaluation& e) {
    if (e.stopped_at) {
        return label(*e.stopped_at);
    }
    if (!e.total) {
        return "Total";
    }
    return !e.adjust ? "Adjust" : std::string();
}

// The exact length a field stands for: the one behind a unit switch's rounding, or its text
// read in the window's unit.
std::optional<Length> length_of(const Stackup& s, Input input) {
    if (const HeldLength* held = s.held_length(input)) {
        return held->exact;
    }
    const Parsed<TypedLength> read = parse_length(s.text(input), s.unit);
    return read.ok() ? std::optional(read.value.length) : std::nullopt;
}

// A thickness as the report's column in the window's unit shows it: as typed, unless the text
// names another unit ("0.1143 mm" among inches), which is then written in the window's unit.
std::string shown_text(const Stackup& s, Input input, const std::string& text) {
    const Parsed<TypedLength> read = parse_length(text, s.unit);
    if (!read.ok() || read.value.unit == s.unit || s.held_length(input) != nullptr) {
        return text;
    }
    return format_length(read.value.length, s.unit);
}

} // namespace

StackupReport make_report(const Stackup& stackup, const std::string& title,
                          const std::string& date) {
    const Evaluation e = evaluate(stackup);
    // The copper thicknesses as the window shows them: worked out in copper-weight mode.
    Stackup shown = stackup;
    e.write_into(shown);

    StackupReport r;
    r.title = title.empty() ? std::string(untitled_stackup) : title;
    r.date = date;
    r.layer_count = shown.layers;
    r.unit = shown.unit;
    r.copper_weight = read_mode(shown.mode) == CopperMode::weight;

    // The layers the Total counts: one layer has its dielectric and no bottom plating.
    const int layers = e.layers_in_use;
    auto plating = [&](const char* name, const std::string& thickness,
                       std::optional<Length> length) {
        r.layers.push_back({Material::plating, name, "Plating", {}, thickness, length});
    };
    if (layers > 0) {
        plating("Top plating", shown_text(shown, Input::plating(), shown.plating),
                length_of(shown, Input::plating()));
        for (int row = 0; row < layers; ++row) {
            const CopperRowTexts& copper = shown.copper.at(static_cast<std::size_t>(row));
            r.layers.push_back({Material::copper, std::to_string(row + 1), copper.type,
                                copper.ounces,
                                shown_text(shown, Input::copper_thickness(row), copper.thickness),
                                length_of(shown, Input::copper_thickness(row))});
            if (row < layers - 1 || layers == 1) {
                const DielectricRowTexts& gap = shown.dielectric.at(static_cast<std::size_t>(row));
                r.layers.push_back(
                    {dielectric_material(gap.kind),
                     {},
                     gap.kind,
                     {},
                     shown_text(shown, Input::dielectric_thickness(row), gap.thickness),
                     length_of(shown, Input::dielectric_thickness(row))});
            }
        }
        if (layers > 1) {
            plating("Bottom plating", e.shown(e.bottom_plating), e.bottom_plating);
        }
    }

    r.target = shown_text(shown, Input::target(), shown.target);
    r.target_length = length_of(shown, Input::target());
    r.message = e.message;
    r.stopped_by = stopping_field(e);
    r.tolerance = shown.tolerance;
    r.verdict = e.verdict ? e.verdict->text : std::string();
    r.pressed = shown.press;
    r.symmetry = e.symmetry;
    if (!r.stopped()) {
        r.total = e.shown(e.total);
        r.adjust = e.shown(e.adjust);
        r.total_length = e.total;
        r.adjust_length = e.adjust;
        r.warning = r.message != msg_ok;
    }
    return r;
}

StackupReport make_report_today(const Stackup& stackup, const QString& path) {
    return make_report(stackup, QFileInfo(path).fileName().toStdString(),
                       QDate::currentDate().toString(Qt::ISODate).toStdString());
}

} // namespace varnock
