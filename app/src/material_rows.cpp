#include "varnock/app/material_rows.h"

#include "varnock/calc/length_text.h"
#include "varnock/window/routines.h"

#include <optional>

namespace varnock {

namespace {

// The exact length a row's thickness field stands for: the one a unit switch left behind it
// while the field still shows the switch's text, else the text read in the window's unit.
std::optional<Length> row_thickness(const Form& form, int gap) {
    const Input input = Input::dielectric_thickness(gap);
    const std::string text = form.text(field_of(input));
    const HeldLengths held = form.held();
    const std::optional<HeldLength>& h = held.at(static_cast<std::size_t>(length_index(input)));
    if (h && h->shown == text) {
        return h->exact;
    }
    const Parsed<TypedLength> typed = parse_length(text, form.unit());
    if (!typed.ok()) {
        return std::nullopt;
    }
    return typed.value.length;
}

} // namespace

std::string stock_thickness_text(Length length, Unit unit) {
    const std::string shown = format_length(length, unit);
    const Parsed<TypedLength> back = parse_length(shown, unit);
    if (back.ok() && back.value.length == length) {
        return shown;
    }
    return format_length(length, Unit::mm) + " mm";
}

const MaterialLibrary& stock_materials() {
    static const MaterialLibrary library =
        load_material_library(shipped_library_path(), user_library_path());
    return library;
}

std::string_view stock_name(std::string_view material) {
    if (material.ends_with(edited_mark)) {
        material.remove_suffix(edited_mark.size());
    }
    return material;
}

const StockMaterial* row_material(const Form& form, int gap, const MaterialLibrary& library) {
    const std::string material = form.text(field_of(Input::dielectric_material(gap)));
    const StockMaterial* m = library.find(stock_name(material));
    const std::string kind = form.text(field_of(Input::dielectric_kind(gap)));
    return m != nullptr && m->kind == kind ? m : nullptr;
}

void pick_material(Form& form, int gap, const MaterialLibrary& library) {
    const FieldRef material = field_of(Input::dielectric_material(gap));
    const StockMaterial* m = library.find(form.text(material));
    if (m == nullptr) {
        calculate(form);
        return;
    }
    form.set_text(field_of(Input::dielectric_thickness(gap)),
                  stock_thickness_text(m->thickness, form.unit()));
    calculate(form);
}

void mark_edited_materials(Form& form, const MaterialLibrary& library) {
    for (int gap = 0; gap < dielectric_rows; ++gap) {
        const StockMaterial* m = row_material(form, gap, library);
        if (m == nullptr) {
            continue;
        }
        const bool stock = row_thickness(form, gap) == m->thickness;
        form.set_text(field_of(Input::dielectric_material(gap)),
                      stock ? m->name : m->name + std::string(edited_mark));
    }
}

void dielectric_thickness_typed(Form& form) {
    mark_edited_materials(form, stock_materials());
    calculate(form);
}

} // namespace varnock
