// The one place that knows how the stack-up is worked out: the technology goes into a form in
// memory, one pass runs there, and the texts are read back as the window would show them.
#include "varnock/report/report_source.h"

#include "varnock/calc/field_names.h"
#include "varnock/calc/memory_form.h"
#include "varnock/calc/messages.h"
#include "varnock/calc/number_text.h"

namespace varnock {

namespace {

// 1..12 when the layer count reads exactly as one of them; 0 otherwise, when no layer counts.
int whole_layers(const std::string& text) {
    const Parsed<double> n = parse_general(text);
    for (int layers = 1; n.ok() && layers <= copper_rows; ++layers) {
        if (n.value == layers) {
            return layers;
        }
    }
    return 0;
}

Material dielectric_material(const std::string& kind) {
    if (kind == "Core") {
        return Material::core;
    }
    return kind == "Pre-Preg" ? Material::prepreg : Material::other_dielectric;
}

// The field that stopped the pass: the one the window marks, or the figure that went out of
// range.
std::string stopping_field(const MemoryForm& form) {
    if (const std::optional<FieldRef> marked = form.invalid_field()) {
        return field_label(*marked);
    }
    for (Field figure : {Field::box_total, Field::box_adj}) {
        if (form.text({figure}).empty()) {
            return field_label({figure});
        }
    }
    return {};
}

} // namespace

StackupReport make_report(const Technology& technology, const std::string& title,
                          const std::string& date) {
    MemoryForm form;
    apply(technology, form);
    auto text = [&form](Field field, int index = 0) { return form.text({field, index}); };

    StackupReport r;
    r.title = title.empty() ? std::string(untitled_stackup) : title;
    r.date = date;
    r.layer_count = text(Field::cmb_layers);
    r.copper_weight = technology.copper_weight;

    // The layers the Total counts: one layer has its dielectric and no bottom plating.
    const int layers = whole_layers(r.layer_count);
    auto plating = [&](const char* name, int index) {
        r.layers.push_back({Material::plating, name, "Plating", {}, text(Field::box_thick, index)});
    };
    if (layers > 0) {
        plating("Top plating", top_plating);
        for (int row = 0; row < layers; ++row) {
            r.layers.push_back({Material::copper, std::to_string(row + 1),
                                text(Field::cmb_type, row), text(Field::cmb_oz, row),
                                text(Field::box_thick, row)});
            if (row < layers - 1 || layers == 1) {
                const std::string kind = text(Field::cmb_die, row);
                r.layers.push_back(
                    {dielectric_material(kind), {}, kind, {}, text(Field::box_diethick, row)});
            }
        }
        if (layers > 1) {
            plating("Bottom plating", bottom_plating);
        }
    }

    r.target = text(Field::box_target);
    r.message = text(Field::txt_message);
    r.stopped_by = stopping_field(form);
    if (!r.stopped()) {
        r.total = text(Field::box_total);
        r.adjust = text(Field::box_adj);
        r.warning = r.message != msg_ok;
    }
    return r;
}

} // namespace varnock
