#include "varnock/app/application.h"

#include "varnock/app/about.h"
#include "varnock/app/report_commands.h"
#include "varnock/files/file_commands.h"
#include "varnock/files/technology_json.h"
#include "varnock/report/report_source.h"
#include "varnock/window/client_area.h"
#include "varnock/window/routines.h"
#include "varnock/window/section_view.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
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
constexpr std::array<Wire, 10> input_wiring = {{
    {Input::Kind::copper_thickness, Event::change, calculate},
    {Input::Kind::plating, Event::change, calculate},
    {Input::Kind::target, Event::change, calculate},
    {Input::Kind::dielectric_thickness, Event::change, calculate},
    {Input::Kind::dielectric_kind, Event::click, calculate},
    {Input::Kind::dielectric_kind, Event::lost_focus, calculate},
    {Input::Kind::copper_weight, Event::click, calculate},
    {Input::Kind::copper_weight, Event::lost_focus, calculate},
    {Input::Kind::layer_count, Event::click, update_row_states},
    {Input::Kind::layer_count, Event::lost_focus, update_row_states},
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

Application::Application() {
    // The platform names the program after the file in use with this name.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Varnock"));
}

Application::~Application() {
    // Destroying the widgets moves the focus; nothing may run for it.
    dispatcher_.end();
}

template <class Routine>
void Application::handle(Routine&& routine) {
    dispatcher_.handle(std::forward<Routine>(routine));
    show_modified();
}

void Application::start(const QString& path) {
    wire_fields();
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
    handle([this] { start_up(form_); });
    adopt(QString());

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
            auto run = [this, routine = w.routine] { handle([this, routine] { routine(form_); }); };
            switch (w.event) {
            case Event::change:
                QObject::connect(window_.line_edit(field), &QLineEdit::textChanged, control, run);
                break;
            case Event::click:
                QObject::connect(window_.combo(field), &QComboBox::activated, control, run);
                break;
            case Event::lost_focus:
                lost_focus_.emplace(control, w.routine);
                break;
            }
        }
    }
    // Text typed into a list field runs nothing, yet it may make the inputs differ from the
    // file in use or agree with it again. Every other change of an input runs a routine, after
    // which the mark is brought up to date.
    for (QComboBox* combo : window_.client().findChildren<QComboBox*>()) {
        QObject::connect(combo, &QComboBox::editTextChanged, &window_, [this] { show_modified(); });
    }
}

void Application::wire_menus() {
    auto on = [this](Command command, auto routine) {
        QObject::connect(window_.action(command), &QAction::triggered, &window_, routine);
    };
    on(Command::open, [this] {
        handle([this] {
            if (may_discard()) {
                take(files_->open(document_.file()));
            }
        });
    });
    on(Command::save,
       [this] { handle([this] { adopt(files_->save(document_.file(), file_text())); }); });
    on(Command::save_as,
       [this] { handle([this] { adopt(files_->save_as(document_.file(), file_text())); }); });
    on(Command::export_report, [this] { handle([this] { reports_->export_report(); }); });
    on(Command::print, [this] { handle([this] { reports_->print(); }); });
    on(Command::exit, [this] { exit(); });
    on(Command::copy, [this] { handle([this] { reports_->copy(); }); });
    on(Command::toggle_copper_weight, [this] {
        // The entry flipped its own tick on the way here; only the toggle may change it.
        QAction* cuoz = window_.action(Command::toggle_copper_weight);
        cuoz->setChecked(!cuoz->isChecked());
        handle([this] { toggle_cuoz(form_); });
    });
    on(Command::about, [this] { show_about(&window_); });
    // Hidden for the whole run, so never clicked; it keeps its handler all the same.
    QObject::connect(window_.calculate_button(), &QPushButton::clicked, &window_,
                     [this] { handle([this] { calculate(form_); }); });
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
        handle([this, routine = handler->second] { routine(form_); });
    }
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
        return adopt(files_->save(document_.file(), file_text()));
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
    apply(opened->stackup, form_);
    return adopt(opened->path);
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
    show_modified();
    return true;
}

void Application::show_modified() {
    // A pass writes many texts; what they come to is shown once the event has run, in the
    // caption and in the cross-section beside the table.
    if (!dispatcher_.busy() && !dispatcher_.ended()) {
        window_.setWindowModified(document_.modified());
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
