#pragma once

#include "varnock/window/fields.h"

#include <QKeySequence>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnock {

// The layer table is one grid: the layer count above, the column headings, the top plating,
// each copper row followed by the dielectric row below it, the bottom plating, a rule, then
// the target, the figures and the message. Each control takes the cells its entry names;
// sizes come from the controls' contents and the desktop's font.
namespace grid {
inline constexpr int number_column = 0; // the layer numbers
inline constexpr int sketch_column = 1;
inline constexpr int kind_column = 2; // copper type and dielectric kind
inline constexpr int thickness_column = 3;
inline constexpr int oz_column = 4;
inline constexpr int material_column = 5; // a dielectric's stock material
inline constexpr int press_column = 6; // copper fills and pressed thicknesses
inline constexpr int columns = 7;

inline constexpr int layers_row = 0;
inline constexpr int heading_row = 1;
inline constexpr int top_plating_row = 2;
constexpr int copper_row(int r) {
    return 3 + 2 * r;
}
constexpr int dielectric_row(int k) {
    return 4 + 2 * k;
}
inline constexpr int bottom_plating_row = copper_row(copper_rows);
inline constexpr int rule_row = bottom_plating_row + 1;
inline constexpr int target_row = rule_row + 1;
inline constexpr int total_row = target_row + 1;
inline constexpr int adjust_row = total_row + 1;
inline constexpr int message_row = adjust_row + 1;
// Each across the whole table, so that a longer text never widens a column.
inline constexpr int verdict_row = message_row + 1;
inline constexpr int symmetry_row = verdict_row + 1;
inline constexpr int last_row = symmetry_row;
} // namespace grid

enum class ControlKind { label, combo, text, read_only_text, message, button };

// The unit a label names after its caption: "Thickness (in)", "Cu (oz)".
enum class CaptionUnit { none, length, weight };

// The symbol of the unit every length of the window is in, and of the copper weight.
inline constexpr std::string_view inch_symbol = "in";
inline constexpr std::string_view ounce_symbol = "oz";

struct Control {
    std::string name; // the objectName: "box_thick_12", "lbl_total"
    ControlKind kind;
    std::optional<FieldRef> field; // the field the routines address, for inputs
    int row, column;               // the grid cell, and how many cells it takes
    int row_span = 1, column_span = 1;
    std::string caption; // labels and the button; fields take their initial text
    bool align_right = false;
    CaptionUnit unit = CaptionUnit::none;
};

// Every control of the window, in the order they are created.
const std::vector<Control>& layout_table();

// What a label reads with lengths in the unit of this symbol: "Total (in)" for lbl_total.
std::string caption(const Control& control, std::string_view length_symbol);

// The keyboard's tab order, by objectName: reading order, inputs only.
const std::vector<std::string>& tab_order();

// "box_thick_12" for an array member, "box_target" for a single field.
std::string object_name(FieldRef ref);

// The title and caption of the menus and their entries, by objectName, in menu-bar order,
// with the platform's own shortcut of each entry that has one, or else keys in portable text
// ("Ctrl+Shift+C"). An entry without a name is a separator; a submenu is filled by the program
// as it opens.
struct MenuEntry {
    std::string_view name;
    std::string_view text;
    QKeySequence::StandardKey key = QKeySequence::UnknownKey;
    std::string_view keys = {};
    bool submenu = false;
};
struct Menu {
    std::string_view name;
    std::string_view title;
    std::vector<MenuEntry> entries;
};
const std::vector<Menu>& menus();

// The entries that carry a tick, each ticked when the window opens.
inline constexpr std::string_view ticked_entries[] = {"mnu_cuoz", "mnu_view_section", "mnu_press"};

// What the program is asked to do from its menus, and the entry that asks it.
enum class Command {
    open,
    save,
    save_as,
    export_report,
    print,
    exit,
    copy,
    toggle_copper_weight,
    about,
    new_file,
    undo,
    redo,
    toggle_press,
};
std::string_view menu_entry(Command command);

} // namespace varnock
