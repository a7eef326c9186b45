#pragma once

#include "varnock/app/dispatcher.h"
#include "varnock/app/document.h"
#include "varnock/app/edit_history.h"
#include "varnock/app/recent_files.h"
#include "varnock/files/kicad_exchange.h"
#include "varnock/window/main_window.h"
#include "varnock/window/widget_form.h"

#include <QString>

#include <memory>
#include <optional>
#include <unordered_map>

namespace varnock {

class FileCommands;
class ReportCommands;
struct OpenedFile;

using Routine = void (*)(Form&);

// The program: the window, the routines' view of it, and the wiring of every user event to
// the one routine it runs.
class Application {
public:
    // Builds the window; no handler runs.
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The window's Load, with the window still hidden, then shows it and opens the file at
    // path, when one is given; a file that cannot be opened is reported and the start-up
    // stack stays.
    void start(const QString& path = QString());

    MainWindow& window() { return window_; }
    WidgetForm& form() { return form_; }
    const Document& document() const { return document_; }
    const EditHistory& history() const { return history_; }
    QString app_folder() const { return app_folder_; }

private:
    void wire_fields();
    // The material lists: filled from the library for each row's kind, and their picks.
    void wire_materials();
    // File > New from Template: a standard build from the library, as a new stack-up.
    void new_from_template();
    void wire_menus();
    void wire_edit_menu();
    void fill_recent_menu();
    void open_recent(const QString& path);
    void new_stackup();
    void focus_moved(QWidget* now);
    void exit();

    // Asks whether to save inputs that differ from the file in use before they are replaced
    // or the program ends; true when the caller may go on.
    bool may_discard();
    // Makes a file that a command opened or saved the file in use; false when there is none.
    bool adopt(const std::optional<QString>& path);
    // adopt, for a file that a save wrote, said in the status bar.
    bool saved(const std::optional<QString>& path);
    // Shows the stack-up of a file that a command opened and makes it the file in use.
    bool take(const std::optional<OpenedFile>& opened);
    // The window's stack-up as a technology file holds it.
    QByteArray file_text() const;
    void show_modified();
    EditState edit_state() const;
    // What follows every user event: the change it made taken into the history, as typed into
    // field when it was typing, and the modified mark.
    void event_done(const void* field = nullptr);
    void show_section();
    // Runs a routine as one user event, then event_done.
    template <class Routine>
    void handle(Routine&& routine, const void* field = nullptr);

    Dispatcher dispatcher_;
    MainWindow window_;
    WidgetForm form_{window_};
    Document document_{form_};
    QString app_folder_;
    std::unique_ptr<FileCommands> files_;
    std::unique_ptr<ReportCommands> reports_;
    // What the KiCad board in use tells beside its stack-up; none for a technology file.
    std::optional<KicadFacts> kicad_facts_;
    EditHistory history_;
    RecentFiles recent_;
    // The control of the window that last had the focus: LostFocus is the focus moving from
    // it to another control of the window.
    QWidget* focused_ = nullptr;
    std::unordered_map<QWidget*, Routine> lost_focus_;
    bool section_due_ = false;
};

} // namespace varnock
