#include "varnock/app/application.h"

#include "varnock/app/about.h"
#include "varnock/app/material_rows.h"
#include "varnock/app/report_commands.h"
#include "varnock/app/unit_setting.h"
#include "varnock/files/file_commands.h"
#include "varnock/files/technology_json.h"
#include "varnock/report/report_source.h"
#include "varnock/window/client_area.h"
#include "varnock/window/routines.h"
#include "varnock/window/section_view.h"
#include "varnock/window/unit_menu.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <array>
#include <utility>

namespace varnock {

namespace {

enum class Event {
    change,     // the text of a text field changed, typed or written
    click,      // an entry picked from a combo box's list, by mouse or keyboard
    lost_focus, // the focus moved from the control to another control of the window
};

struct Wire {
    Input::Kind input;
    Event event;
    Routine routine;
};

// Every event on an input that runs something; all other input runs nothing. One handler
// serves every row of a kind. The figures the window only shows (the bottom plating, Total,
// Adjust, the message) are written by passes alone and run nothing.
constexpr std::array<Wire, 13> input_wiring = {{
    {Input::Kind::copper_thickness, Event::change, calculate},
    {Input::Kind::plating, Event::change, calculate},
    {Input::Kind::target, Event::change, calculate},
    {Input::Kind::tolerance, Event::change, calculate},
    {Input::Kind::copper_fill, Event::change, calculate},
    {Input::Kind::dielectric_thickness, Event::change, dielectric_thickness_typed},
    {Input::Kind::dielectric_kind, Event::click, calculate},
    {Input::Kind::dielectric_kind, Event::lost_focus, calculate},
    // A copper type moves the fill of a row whose own field is empty.
    {Input::Kind::copper_type, Event::click, calculate},
    {Input::Kind::copper_weight, Event::click, calculate},
    {Input::Kind::copper_weight, Event::lost_focus, calculate},
    {Input::Kind::layer_count, Event::click, change_layer_count},
    {Input::Kind::layer_count, Event::lost_focus, change_layer_count},
}};

// Save, Discard or Cancel for inputs that differ from the file in use.
QMessageBox::StandardButton ask_to_save(QWidget* parent, const QString& file) {
    QMessageBox box(
        QMessageBox::Warning, QStringLiteral("Varnock"),
        file.isEmpty()
            ? QStringLiteral("Save the changes to the stack-up?")
            : QStringLiteral("Save the changes to \"%1\"?").arg(QFileInfo(file).fileName()),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setInformativeText(QStringLiteral("Changes that are not saved are lost."));
    box.setDefaultButton(QMessageBox::Save);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

Application::Application()
    : history_([this](const EditState& state) {
          form_.set_weights_set(state.weights_set);
          apply(state.stackup, form_);
          return edit_state();
      }) {
    // The platform names the program after the file in use with this name.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Varnock"));
}

Application::~Application() {
    // Destroying the widgets moves the focus; nothing may run for it.
    dispatcher_.end();
}

template <class Routine>
void Application::handle(Routine&& routine, const void* field) {
    dispatcher_.handle(std::forward<Routine>(routine));
    event_done(field);
}

EditState Application::edit_state() const {
    return {capture(form_), form_.weights_set()};
}

void Application::event_done(const void* field) {
    // The notifications of an event's own writes come while it runs; the event is done only
    // when it has run to its end.
    if (dispatcher_.busy() || dispatcher_.ended()) {
        return;
    }
    history_.record(edit_state(), field);
    show_modified();
}

void Application::start(const QString& path) {
    wire_fields();
    wire_materials();
    wire_menus();
    window_.client().on_background_click([this] { handle([this] { calculate(form_); }); });
    window_.on_close([this] {
        bool agreed = dispatcher_.ended();
        handle([this, &agreed] { agreed = may_discard(); });
        if (agreed) {
            dispatcher_.end();
        }
        return agreed;
    });
    window_.on_file_drop([this](const QString& dropped) {
        handle([this, &dropped] {
            if (may_discard()) {
                take(files_->open_file(dropped));
            }
        });
    });
    QObject::connect(qApp, &QApplication::focusChanged, &window_,
                     [this](QWidget* /*old*/, QWidget* now) { focus_moved(now); });
    QObject::connect(window_.action("mnu_view_section"), &QAction::toggled, &window_,
                     [this] { show_section(); });

    // Load.
    app_folder_ =
        QDir::toNativeSeparators(QCoreApplication::applicationDirPath()) + QDir::separator();
    files_ = std::make_unique<FileCommands>(&window_, app_folder_);
    reports_ = std::make_unique<ReportCommands>(
        &window_, form_, [this] { return document_.file(); },
        [this] { return files_->start_folder(document_.file()); });
    reports_->on_kicad_facts([this] { return kicad_facts_ ? &*kicad_facts_ : nullptr; });
    handle([this] {
        start_up(form_);
        // The start-up stack is written in inches; another unit shows it from its exact lengths.
        if (const Unit unit = remembered_unit(); unit != Unit::in) {
            switch_unit(form_, unit);
        }
    });
    adopt(QString());
    history_.reset(edit_state());

    window_.show();
    if (!path.isEmpty()) {
        handle([this, &path] { take(files_->open_file(path)); });
    }
}

void Application::wire_fields() {
    for (const Wire& w : input_wiring) {
        for (int row = 0; row < input_rows(w.input); ++row) {
            const FieldRef field = field_of({w.input, row});
            QWidget* control = window_.field(field);
            auto run = [this, routine = w.routine, control] {
                handle([this, routine] { routine(form_); }, control);
            };
            const bool weight = w.input == Input::Kind::copper_weight;
            switch (w.event) {
            case Event::change:
                QObject::connect(window_.line_edit(field), &QLineEdit::textChanged, control, run);
                break;
            case Event::click:
                // A pick is a step of its own, joined only with what was typed over it before.
                QObject::connect(window_.combo(field), &QComboBox::activated, control,
                                 [this, run, row, weight] {
                                     if (weight) {
                                         form_.set_weight_set(row);
                                     }
                                     run();
                                     history_.break_typing();
                                 });
                break;
            case Event::lost_focus:
                lost_focus_.emplace(control, w.routine);
                break;
            }
        }
    }
    // Text typed into a list field runs nothing, yet it may make the inputs differ from the
    // file in use or agree with it again, and it is a change that Undo takes back. Every other
    // change of an input runs a routine, after which the same is brought up to date.
    for (int row = 0; row < copper_rows; ++row) {
        QComboBox* weight = window_.combo(field_of(Input::copper_weight(row)));
        QObject::connect(weight, &QComboBox::editTextChanged, &window_, [this, row] {
            if (!dispatcher_.busy() && !dispatcher_.ended()) {
                form_.set_weight_set(row);
            }
        });
    }
    for (QComboBox* combo : window_.client().findChildren<QComboBox*>()) {
        QObject::connect(combo, &QComboBox::editTextChanged, &window_,
                         [this, combo] { event_done(combo); });
    }
}

void Application::wire_menus() {
    auto on = [this](Command command, auto routine) {
        QObject::connect(window_.action(command), &QAction::triggered, &window_, routine);
    };
    on(Command::new_file, [this] {
        handle([this] {
            if (may_discard()) {
                new_stackup();
            }
        });
    });
    on(Command::open, [this] {
        handle([this] {
            if (may_discard()) {
                take(files_->open(document_.file()));
            }
        });
    });
    on(Command::save,
       [this] { handle([this] { saved(files_->save(document_.file(), file_text())); }); });
    on(Command::save_as,
       [this] { handle([this] { saved(files_->save_as(document_.file(), file_text())); }); });
    on(Command::export_report, [this] {
        handle([this] {
            if (const std::optional<QString> path = reports_->export_report()) {
                window_.show_status(
                    QStringLiteral("Report exported to %1").arg(QFileInfo(*path).fileName()));
            }
        });
    });
    on(Command::print, [this] { handle([this] { reports_->print(); }); });
    on(Command::exit, [this] { exit(); });
    on(Command::copy, [this] { handle([this] { reports_->copy(); }); });
    on(Command::toggle_copper_weight, [this] {
        // The entry flipped its own tick on the way here; only the toggle may change it.
        QAction* cuoz = window_.action(Command::toggle_copper_weight);
        cuoz->setChecked(!cuoz->isChecked());
        handle([this] { toggle_cuoz(form_); });
    });
    on(Command::toggle_press, [this] {
        // As with the copper weights, only the toggle may change the tick.
        QAction* press = window_.action(Command::toggle_press);
        press->setChecked(!press->isChecked());
        handle([this] { toggle_press(form_); });
    });
    on(Command::about, [this] { show_about(&window_); });
    for (const UnitEntry& e : unit_entries()) {
        QObject::connect(window_.action(e.name), &QAction::triggered, &window_,
                         [this, unit = e.unit] {
                             handle([this, unit] {
                                 switch_unit(form_, unit);
                                 remember_unit(unit);
                             });
                         });
    }
    wire_edit_menu();
    QMenu* recent = window_.submenu("mnu_recent");
    // Filled as it opens, from the list as it is then: another run may have changed it.
    QObject::connect(recent, &QMenu::aboutToShow, &window_, [this] { fill_recent_menu(); });
    // Hidden for the whole run, so never clicked; it keeps its handler all the same.
    QObject::connect(window_.calculate_button(), &QPushButton::clicked, &window_,
                     [this] { handle([this] { calculate(form_); }); });
}

void Application::wire_edit_menu() {
    QAction* undo = window_.action(Command::undo);
    QAction* redo = window_.action(Command::redo);
    QObject::connect(undo, &QAction::triggered, &window_,
                     [this] { handle([this] { history_.undo(); }); });
    QObject::connect(redo, &QAction::triggered, &window_,
                     [this] { handle([this] { history_.redo(); }); });
    undo->setEnabled(false);
    redo->setEnabled(false);
    QObject::connect(&history_.stack(), &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    QObject::connect(&history_.stack(), &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
}

void Application::fill_recent_menu() {
    QMenu* menu = window_.submenu("mnu_recent");
    menu->clear();
    const QStringList files = recent_.files();
    for (int i = 0; i < files.size(); ++i) {
        const QString& path = files.at(i);
        QString shown = QDir::toNativeSeparators(path);
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* entry = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
        entry->setObjectName(QStringLiteral("mnu_recent_%1").arg(i));
        QObject::connect(entry, &QAction::triggered, &window_,
                         [this, path] { handle([this, &path] { open_recent(path); }); });
    }
    menu->addSeparator();
    QAction* clear = menu->addAction(QStringLiteral("&Clear"));
    clear->setObjectName(QStringLiteral("mnu_recent_clear"));
    clear->setEnabled(!files.isEmpty());
    QObject::connect(clear, &QAction::triggered, &window_, [this] { recent_.clear(); });
}

void Application::open_recent(const QString& path) {
    if (!QFileInfo::exists(path)) {
        recent_.remove(path);
        QMessageBox::warning(&window_, QStringLiteral("Open Recent"),
                             QStringLiteral("%1 is no longer there, and is taken off the list "
                                            "of recent files.")
                                 .arg(QDir::toNativeSeparators(path)));
        return;
    }
    if (may_discard()) {
        take(files_->open_file(path));
    }
}

void Application::new_stackup() {
    form_.set_weights_set({});
    apply(default_stackup(), form_);
    adopt(QString());
    history_.reset(edit_state());
}

void Application::focus_moved(QWidget* now) {
    if (dispatcher_.ended()) {
        return;
    }
    QWidget* control = window_.control_of(now);
    if (control == nullptr || control == focused_) {
        return;
    }
    QWidget* left = std::exchange(focused_, control);
    const auto handler = lost_focus_.find(left);
    if (handler != lost_focus_.end()) {
        handle([this, routine = handler->second] { routine(form_); }, left);
    }
    history_.break_typing();
}

void Application::exit() {
    window_.close();
}

bool Application::may_discard() {
    if (!document_.modified()) {
        return true;
    }
    switch (ask_to_save(&window_, document_.file())) {
    case QMessageBox::Save:
        return saved(files_->save(document_.file(), file_text()));
    case QMessageBox::Discard:
        return true;
    default: // Cancel, or the question closed without an answer
        return false;
    }
}

bool Application::take(const std::optional<OpenedFile>& opened) {
    if (!opened) {
        return false;
    }
    // Every weight of a file is one that its user set.
    WeightsSet all;
    all.fill(true);
    form_.set_weights_set(all);
    apply(opened->stackup, form_);
    kicad_facts_ = opened->kicad;
    adopt(opened->path);
    history_.reset(edit_state());
    return true;
}

QByteArray Application::file_text() const {
    return encode_technology(capture(form_), capture_figures(form_));
}

bool Application::adopt(const std::optional<QString>& path) {
    if (!path) {
        return false;
    }
    document_.adopt(*path);
    window_.show_file_in_use(*path);
    if (!path->isEmpty()) {
        recent_.add(*path);
    }
    show_modified();
    return true;
}

bool Application::saved(const std::optional<QString>& path) {
    if (!adopt(path)) {
        return false;
    }
    // The file in use is a technology file from now on, and tells nothing more.
    kicad_facts_.reset();
    window_.show_status(QStringLiteral("Saved %1").arg(QFileInfo(*path).fileName()));
    return true;
}

void Application::show_modified() {
    // A pass writes many texts; what they come to is shown once the event has run, in the
    // caption and in the cross-section beside the table.
    if (!dispatcher_.busy() && !dispatcher_.ended()) {
        window_.setWindowModified(document_.modified());
        window_.show_length_unit(unit_symbol(form_.unit()));
        show_section();
    }
}

// The cross-section is drawn once the event has run and the figures it changed are on the
// screen, and not at all while it is hidden.
void Application::show_section() {
    if (section_due_ || !window_.section().isVisibleTo(&window_)) {
        return;
    }
    section_due_ = true;
    QTimer::singleShot(0, &window_, [this] {
        section_due_ = false;
        if (!dispatcher_.ended()) {
            window_.section().show_report(make_report(capture(form_), {}, {}));
        }
    });
}

} // namespace varnock
