#pragma once

#include "varnock/window/fields.h"

#include <QKeySequence>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnock {

// Positions and sizes are in 1/1440 inch, from the top-left corner of the client area.
inline constexpr int units_per_pixel = 15;
constexpr int px(int units) {
    return units / units_per_pixel;
}

// The client area below the menu bar.
inline constexpr int client_width = 6840;
inline constexpr int client_height = 8310;

enum class ControlKind { label, combo, text, read_only_text, message, button };

struct Control {
    std::string name; // the objectName: "box_thick_12", "lbl_total"
    ControlKind kind;
    std::optional<FieldRef> field; // the field the routines address, for inputs
    int left, top, width, height;  // in units
    std::string caption;           // labels and the button; fields take their initial text
    bool align_right = false;
};

// Every control of the window, in the order they are created: labels first, so that the
// fields drawn later cover the label rectangles that reach under them; within a column each
// field lies over the one above it.
const std::vector<Control>& layout_table();

// The keyboard's tab order, by objectName.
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
};
std::string_view menu_entry(Command command);

} // namespace varnock
