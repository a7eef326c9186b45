#include "varnock/window/layout.h"

#include <algorithm>
#include <array>
#include <utility>

namespace varnock {

namespace {

// A column of the layer table: one control per copper or dielectric row.
struct ArrayColumn {
    Field field;
    ControlKind kind;
    int column;
};

constexpr std::array<ArrayColumn, 4> copper_columns = {{
    {Field::cmb_type, ControlKind::combo, grid::kind_column},
    {Field::box_thick, ControlKind::text, grid::thickness_column},
    {Field::cmb_oz, ControlKind::combo, grid::oz_column},
    {Field::box_fill, ControlKind::text, grid::press_column},
}};
constexpr std::array<ArrayColumn, 4> dielectric_columns = {{
    {Field::cmb_die, ControlKind::combo, grid::kind_column},
    {Field::box_diethick, ControlKind::text, grid::thickness_column},
    {Field::cmb_mat, ControlKind::combo, grid::material_column},
    {Field::box_pressed, ControlKind::read_only_text, grid::press_column},
}};

struct Single {
    std::string_view name;
    ControlKind kind;
    std::optional<FieldRef> field;
    int row, column, row_span, column_span;
    std::string_view caption;
    bool align_right = false;
    CaptionUnit unit = CaptionUnit::none;
};

using namespace grid;

const std::array<Single, 14> single_labels = {{
    {"Label3", ControlKind::label, {}, layers_row, number_column, 1, 2, "Layers"},
    {"lbl_layer", ControlKind::label, {}, heading_row, number_column, 1, 2, "Layer"},
    {"lbl_type", ControlKind::label, {}, heading_row, kind_column, 1, 1, "Type"},
    {"lbl_thick",
     ControlKind::label,
     {},
     heading_row,
     thickness_column,
     1,
     1,
     "Thickness",
     false,
     CaptionUnit::length},
    {"lbl_oz",
     ControlKind::label,
     {},
     heading_row,
     oz_column,
     1,
     1,
     "Cu",
     false,
     CaptionUnit::weight},
    {"lbl_material", ControlKind::label, {}, heading_row, material_column, 1, 1, "Material"},
    {"Label2_0", ControlKind::label, {}, top_plating_row, kind_column, 1, 1, "Plating", true},
    {"Label2_1", ControlKind::label, {}, bottom_plating_row, kind_column, 1, 1, "Plating", true},
    {"Label4", ControlKind::label, {}, bottom_plating_row, oz_column, 1, 1, "(Same as top)"},
    {"lbl_fill", ControlKind::label, {}, heading_row, press_column, 1, 1, "Cu fill (%)"},
    {"lbl_tol", ControlKind::label, {}, target_row, material_column, 1, 1, "Tolerance", true},
    {"lbl_target",
     ControlKind::label,
     {},
     target_row,
     kind_column,
     1,
     1,
     "Target",
     true,
     CaptionUnit::length},
    {"lbl_total",
     ControlKind::label,
     {},
     total_row,
     kind_column,
     1,
     1,
     "Total",
     true,
     CaptionUnit::length},
    {"lbl_adj",
     ControlKind::label,
     {},
     adjust_row,
     kind_column,
     1,
     1,
     "Adjust",
     true,
     CaptionUnit::length},
}};

const std::array<Single, 11> single_fields = {{
    {"", ControlKind::combo, FieldRef{Field::cmb_layers}, layers_row, kind_column, 1, 1, ""},
    {"", ControlKind::text, FieldRef{Field::box_thick, top_plating}, top_plating_row,
     thickness_column, 1, 1, ""},
    {"", ControlKind::read_only_text, FieldRef{Field::box_thick, bottom_plating},
     bottom_plating_row, thickness_column, 1, 1, ""},
    {"", ControlKind::text, FieldRef{Field::box_target}, target_row, thickness_column, 1, 1, ""},
    {"btn_calculate", ControlKind::button, {}, target_row, oz_column, 1, 1, "Calculate"},
    {"", ControlKind::read_only_text, FieldRef{Field::box_total}, total_row, thickness_column, 1, 1,
     ""},
    {"", ControlKind::read_only_text, FieldRef{Field::box_adj}, adjust_row, thickness_column, 1, 1,
     ""},
    {"", ControlKind::message, FieldRef{Field::txt_message}, message_row, number_column, 1, columns,
     ""},
    {"", ControlKind::text, FieldRef{Field::box_tol}, target_row, press_column, 1, 1, ""},
    {"", ControlKind::label, FieldRef{Field::lbl_verdict}, verdict_row, number_column, 1, columns,
     ""},
    {"", ControlKind::label, FieldRef{Field::lbl_symmetry}, symmetry_row, number_column, 1, columns,
     ""},
}};

Control from_single(const Single& s) {
    Control c{
        std::string(s.name),    s.kind,        s.field, s.row, s.column, s.row_span, s.column_span,
        std::string(s.caption), s.align_right, s.unit};
    if (s.field) {
        c.name = object_name(*s.field);
    }
    return c;
}

std::vector<Control> build_layout() {
    std::vector<Control> controls;
    for (const Single& s : single_labels) {
        controls.push_back(from_single(s));
    }
    // The layer numbers 1 to 12, right-aligned beside the sketch.
    for (int r = 0; r < copper_rows; ++r) {
        controls.push_back({"Label1_" + std::to_string(r), ControlKind::label, std::nullopt,
                            copper_row(r), number_column, 1, 1, std::to_string(r + 1), true});
    }
    for (const Single& s : single_fields) {
        controls.push_back(from_single(s));
    }
    auto add_row = [&controls](const auto& columns, int index, int row) {
        for (const ArrayColumn& col : columns) {
            const FieldRef ref{col.field, index};
            controls.push_back({object_name(ref), col.kind, ref, row, col.column, 1, 1, ""});
        }
    };
    for (int r = 0; r < copper_rows; ++r) {
        add_row(copper_columns, r, copper_row(r));
        if (r < dielectric_rows) {
            add_row(dielectric_columns, r, dielectric_row(r));
        }
    }
    return controls;
}

// Reading order: the controls that take typing, row by row from the top, each row from the
// left. Figures the program writes are read and copied but never typed into.
std::vector<std::string> build_tab_order() {
    std::vector<const Control*> inputs;
    for (const Control& c : layout_table()) {
        if (c.kind == ControlKind::combo || c.kind == ControlKind::text) {
            inputs.push_back(&c);
        }
    }
    std::stable_sort(inputs.begin(), inputs.end(), [](const Control* a, const Control* b) {
        return std::pair(a->row, a->column) < std::pair(b->row, b->column);
    });
    std::vector<std::string> order;
    for (const Control* c : inputs) {
        order.push_back(c->name);
    }
    return order;
}

} // namespace

const std::vector<Control>& layout_table() {
    static const std::vector<Control> controls = build_layout();
    return controls;
}

std::string caption(const Control& control, std::string_view length_symbol) {
    switch (control.unit) {
    case CaptionUnit::length:
        return control.caption + " (" + std::string(length_symbol) + ")";
    case CaptionUnit::weight:
        return control.caption + " (" + std::string(ounce_symbol) + ")";
    case CaptionUnit::none:
        break;
    }
    return control.caption;
}

const std::vector<std::string>& tab_order() {
    static const std::vector<std::string> order = build_tab_order();
    return order;
}

std::string object_name(FieldRef ref) {
    std::string name(field_name(ref.field));
    if (field_count(ref.field) > 1) {
        name += '_' + std::to_string(ref.index);
    }
    return name;
}

const std::vector<Menu>& menus() {
    static const std::vector<Menu> bar = {
        {"mnu_file",
         "&File",
         {{"mnu_new", "&New", QKeySequence::New},
          {"mnu_template", "New from &Template\xE2\x80\xA6"},
          {"mnu_open", "&Open", QKeySequence::Open},
          {"mnu_recent", "Open &Recent", {}, {}, true},
          {"mnu_save", "&Save", QKeySequence::Save},
          {"mnu_saveas", "Save &As", QKeySequence::SaveAs},
          {"", ""},
          {"mnu_export", "&Export Report\xE2\x80\xA6"},
          {"mnu_print", "&Print\xE2\x80\xA6", QKeySequence::Print},
          {"", ""},
          {"mnu_exit", "E&xit", QKeySequence::Quit}}},
        {"mnu_edit",
         "&Edit",
         {{"mnu_undo", "&Undo", QKeySequence::Undo},
          {"mnu_redo", "&Redo", QKeySequence::Redo},
          {"", ""},
          {"mnu_copy", "&Copy Stack-up", {}, "Ctrl+Shift+C"}}},
        {"mnu_view", "&View", {{"mnu_view_section", "&Cross-Section"}}},
        {"mnu_options", "&Options", {{"mnu_cuoz", "&Use Cu oz"}, {"mnu_press", "&Press pre-preg"}}},
        {"mnu_help", "&Help", {{"mnu_about", "&About Varnock"}}},
    };
    return bar;
}

std::string_view menu_entry(Command command) {
    // In the order of Command.
    static constexpr std::array<std::string_view, 13> entries = {
        "mnu_open", "mnu_save",  "mnu_saveas", "mnu_export", "mnu_print", "mnu_exit",  "mnu_copy",
        "mnu_cuoz", "mnu_about", "mnu_new",    "mnu_undo",   "mnu_redo",  "mnu_press",
    };
    return entries.at(static_cast<std::size_t>(command));
}

} // namespace varnock
