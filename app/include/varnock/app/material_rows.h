#pragma once

#include "varnock/files/material_library.h"
#include "varnock/window/form.h"

#include <string>
#include <string_view>

namespace varnock {

// The library as this run found it: the shipped file and the user's, read once.
const MaterialLibrary& stock_materials();

// What a row's material text marks as no longer the stock thickness.
inline constexpr std::string_view edited_mark = ", edited";

// The stock name a material text stands for: "2116" for "2116" and for "2116, edited".
std::string_view stock_name(std::string_view material);

// The stock entry a row's material names, if any, for its kind.
const StockMaterial* row_material(const Form& form, int gap, const MaterialLibrary& library);

// A stock thickness as a field takes it: in the window's unit when that writes it exactly,
// else in millimetres with the unit named, so that the field holds the stock length itself.
std::string stock_thickness_text(Length length, Unit unit);

// A pick from a row's material list: the row takes the entry's nominal thickness and loses
// any edited mark, then the figures follow. A name that is no stock entry changes nothing else.
void pick_material(Form& form, int gap, const MaterialLibrary& library);

// After a thickness is typed: every row whose material is a stock entry is marked as edited
// when its thickness differs from the stock one, and unmarked when it is the stock one again.
void mark_edited_materials(Form& form, const MaterialLibrary& library);

// The routine for a typed dielectric thickness: the marks, then a pass.
void dielectric_thickness_typed(Form& form);

} // namespace varnock
