#pragma once

#include "varnock/window/fields.h"
#include "varnock/window/layout.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <string_view>
#include <vector>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace varnock {

class ClientArea;
class SectionView;
class Sketch;

// The one window, built from the layout tables with every initial text, list and state in
// place: the layer table in a grid that takes its size from its contents, scrolled when the
// screen is too small for it, with the cross-section beside it. Building it raises no handler:
// nothing is connected yet.
class MainWindow : public QMainWindow {
public:
    MainWindow();

    // The widget of a field: a QLineEdit, an editable QComboBox or, for txt_message, a
    // QPlainTextEdit.
    QWidget* field(FieldRef ref) const;
    QLineEdit* line_edit(FieldRef ref) const;
    QComboBox* combo(FieldRef ref) const;
    QPlainTextEdit* message() const;

    QAction* action(std::string_view name) const;
    QAction* action(Command command) const { return action(menu_entry(command)); }
    // A submenu of the table, by its name: "mnu_recent".
    QMenu* submenu(std::string_view name) const;
    // The hidden Calculate button.
    QPushButton* calculate_button() const;
    ClientArea& client() const { return *client_; }
    Sketch& sketch() const { return *sketch_; }
    // The cross-section to scale beside the table, which View > Cross-Section shows or hides.
    SectionView& section() const { return *section_; }

    // Shows or hides the copper fills, the pressed thicknesses and their heading.
    void show_press_columns(bool on);

    // Names the unit of every length in the labels that carry one: "Thickness (in)".
    void show_length_unit(std::string_view symbol);

    // The control of the client area that holds widget (the control itself or one of its
    // parts), or null for anything else: menus, popups, dialogs, other windows.
    QWidget* control_of(QWidget* widget) const;

    // Runs when the window is asked to close, by its close box or by the program; the window
    // closes only when the handler agrees.
    void on_close(std::function<bool()> handler) { closing_ = std::move(handler); }

    // Runs when a file is dropped on the window, from a file manager for instance.
    void on_file_drop(std::function<void(const QString&)> handler) {
        file_dropped_ = std::move(handler);
    }

    // The caption: "Untitled" while no file is in use, else the file's name; the platform
    // shows either in its own way with the program's name. Both show the modified mark.
    void show_file_in_use(const QString& path);

    // A short note in the status bar, such as what a save or an export wrote.
    void show_status(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build_controls();
    void build_menus();
    void build_units_menu();
    void set_tab_order();

    ClientArea* client_;
    Sketch* sketch_;
    SectionView* section_;
    bool fitted_ = false;
    std::array<std::vector<QWidget*>, field_kinds> fields_;
    std::function<bool()> closing_;
    std::function<void(const QString&)> file_dropped_;
};

} // namespace varnock
