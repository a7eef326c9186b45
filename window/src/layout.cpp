#include "varnock/window/layout.h"

#include <algorithm>
#include <array>

namespace varnock {

namespace {

// A column of the layer table: one control per row, every row_step units further down.
struct ArrayColumn {
    Field field;
    ControlKind kind;
    int rows;
    int left, top, width, height;
};

constexpr int row_step = 480;

constexpr std::array<ArrayColumn, 5> field_columns = {{
    {Field::cmb_type, ControlKind::combo, copper_rows, 1800, 480, 975, 315},
    {Field::box_thick, ControlKind::text, copper_rows, 2880, 480, 615, 285},
    {Field::cmb_oz, ControlKind::combo, copper_rows, 3600, 480, 975, 315},
    {Field::cmb_die, ControlKind::combo, dielectric_rows, 1800, 720, 975, 315},
    {Field::box_diethick, ControlKind::text, dielectric_rows, 2880, 720, 615, 285},
}};

struct Single {
    std::string_view name;
    ControlKind kind;
    std::optional<FieldRef> field;
    int left, top, width, height;
    std::string_view caption;
};

const std::array<Single, 10> single_labels = {{
    {"lbl_layer", ControlKind::label, {}, 120, 0, 495, 255, "Layer"},
    {"lbl_type", ControlKind::label, {}, 1920, 0, 735, 255, "Type"},
    {"lbl_thick", ControlKind::label, {}, 2880, 0, 855, 255, "Thickness"},
    {"Label3", ControlKind::label, {}, 3840, 0, 615, 255, "Layers"},
    {"Label2_0", ControlKind::label, {}, 2280, 240, 615, 255, "Plating"},
    {"Label2_1", ControlKind::label, {}, 1800, 6120, 855, 255, "Plating"},
    {"Label4", ControlKind::label, {}, 3600, 6120, 1095, 255, "(Same as top)"},
    {"lbl_target", ControlKind::label, {}, 2160, 6480, 975, 255, "Target"},
    {"lbl_total", ControlKind::label, {}, 2160, 6720, 855, 255, "Total"},
    {"lbl_adj", ControlKind::label, {}, 2160, 6960, 975, 255, "Adjust"},
}};

const std::array<Single, 8> single_fields = {{
    {"", ControlKind::combo, FieldRef{Field::cmb_layers}, 4560, 0, 855, 315, ""},
    {"", ControlKind::text, FieldRef{Field::box_thick, top_plating}, 2880, 240, 615, 285, ""},
    {"", ControlKind::read_only_text, FieldRef{Field::box_thick, bottom_plating}, 2880, 6000, 615,
     285, ""},
    {"", ControlKind::text, FieldRef{Field::box_target}, 2880, 6480, 615, 285, ""},
    {"btn_calculate", ControlKind::button, {}, 3720, 6600, 855, 255, "Calculate"},
    {"", ControlKind::read_only_text, FieldRef{Field::box_total}, 2880, 6720, 615, 285, ""},
    {"", ControlKind::read_only_text, FieldRef{Field::box_adj}, 2880, 6960, 615, 285, ""},
    {"", ControlKind::message, FieldRef{Field::txt_message}, 3720, 6960, 1935, 495, ""},
}};

Control from_single(const Single& s) {
    Control c{std::string(s.name),   s.kind, s.field, s.left, s.top, s.width, s.height,
              std::string(s.caption)};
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
        controls.push_back({"Label1_" + std::to_string(r), ControlKind::label, std::nullopt, 120,
                            480 + row_step * r, 255, 255, std::to_string(r + 1), true});
    }
    const auto first_field = static_cast<std::ptrdiff_t>(controls.size());
    for (const Single& s : single_fields) {
        controls.push_back(from_single(s));
    }
    for (const ArrayColumn& col : field_columns) {
        for (int r = 0; r < col.rows; ++r) {
            const FieldRef ref{col.field, r};
            controls.push_back({object_name(ref), col.kind, ref, col.left, col.top + row_step * r,
                                col.width, col.height, ""});
        }
    }
    // Fields of a column overlap their neighbours by a few pixels. The field above is drawn
    // over the one below it: that hides only the frame and blank top margin of the lower one,
    // where the other way round would cut the descenders of the upper one's text.
    std::stable_sort(controls.begin() + first_field, controls.end(),
                     [](const Control& a, const Control& b) { return a.top > b.top; });
    return controls;
}

std::vector<std::string> build_tab_order() {
    std::vector<std::string> order;
    for (int r = 0; r < copper_rows; ++r) {
        for (Field f : {Field::cmb_type, Field::box_thick, Field::cmb_oz}) {
            order.push_back(object_name({f, r}));
        }
    }
    for (int r = 0; r < dielectric_rows; ++r) {
        order.push_back(object_name({Field::cmb_die, r}));
        order.push_back(object_name({Field::box_diethick, r}));
    }
    for (FieldRef ref : {FieldRef{Field::box_target}, FieldRef{Field::box_total},
                         FieldRef{Field::box_adj}, FieldRef{Field::box_thick, top_plating},
                         FieldRef{Field::box_thick, bottom_plating}, FieldRef{Field::cmb_layers}}) {
        order.push_back(object_name(ref));
    }
    order.emplace_back("btn_calculate");
    order.push_back(object_name({Field::txt_message}));
    return order;
}

} // namespace

const std::vector<Control>& layout_table() {
    static const std::vector<Control> controls = build_layout();
    return controls;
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
        {"mnu_options", "&Options", {{"mnu_cuoz", "&Use Cu oz"}}},
        {"mnu_help", "&Help", {{"mnu_about", "&About Varnock"}}},
    };
    return bar;
}

std::string_view menu_entry(Command command) {
    // In the order of Command.
    static constexpr std::array<std::string_view, 12> entries = {
        "mnu_open", "mnu_save", "mnu_saveas", "mnu_export", "mnu_print", "mnu_exit",
        "mnu_copy", "mnu_cuoz", "mnu_about",  "mnu_new",    "mnu_undo",  "mnu_redo",
    };
    return entries.at(static_cast<std::size_t>(command));
}

} // namespace varnock
