#include "varnock/app/application.h"

#include "varnock/files/file_commands.h"
#include "varnock/window/client_area.h"
#include "varnock/window/routines.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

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
    Field field;
    Event event;
    Routine routine;
};

// Every field event that runs something; all other input runs nothing. One handler serves
// every member of an array.
constexpr std::array<Wire, 9> field_wiring = {{
    {Field::box_thick, Event::change, calculate},
    {Field::box_target, Event::change, calculate},
    {Field::box_diethick, Event::change, calculate},
    {Field::cmb_die, Event::click, calculate},
    {Field::cmb_die, Event::lost_focus, calculate},
    {Field::cmb_oz, Event::click, calculate},
    {Field::cmb_oz, Event::lost_focus, calculate},
    {Field::cmb_layers, Event::click, update_row_states},
    {Field::cmb_layers, Event::lost_focus, update_row_states},
}};

} // namespace

Application::Application() = default;

Application::~Application() {
    // Destroying the widgets moves the focus; nothing may run for it.
    dispatcher_.end();
}

void Application::start() {
    wire_fields();
    wire_menus();
    window_.client().on_background_click(
        [this] { dispatcher_.handle([this] { calculate(form_); }); });
    window_.on_close([this] { dispatcher_.end(); });
    QObject::connect(qApp, &QApplication::focusChanged, &window_,
                     [this](QWidget* /*old*/, QWidget* now) { focus_moved(now); });

    // Load.
    app_folder_ =
        QDir::toNativeSeparators(QCoreApplication::applicationDirPath()) + QDir::separator();
    files_ = std::make_unique<FileCommands>(&window_, form_, app_folder_);
    dispatcher_.handle([this] { start_up(form_); });

    window_.show();
}

void Application::wire_fields() {
    for (const Wire& w : field_wiring) {
        for (int i = 0; i < field_count(w.field); ++i) {
            QWidget* control = window_.field({w.field, i});
            auto run = [this, routine = w.routine] {
                dispatcher_.handle([this, routine] { routine(form_); });
            };
            switch (w.event) {
            case Event::change:
                QObject::connect(window_.line_edit({w.field, i}), &QLineEdit::textChanged, control,
                                 run);
                break;
            case Event::click:
                QObject::connect(window_.combo({w.field, i}), &QComboBox::activated, control, run);
                break;
            case Event::lost_focus:
                lost_focus_.emplace(control, w.routine);
                break;
            }
        }
    }
}

void Application::wire_menus() {
    auto on = [this](std::string_view name, auto routine) {
        QObject::connect(window_.action(name), &QAction::triggered, &window_, routine);
    };
    on("mnu_open", [this] { dispatcher_.handle([this] { files_->open(); }); });
    on("mnu_save", [this] { dispatcher_.handle([this] { files_->save(); }); });
    on("mnu_saveas", [this] { dispatcher_.handle([this] { files_->save_as(); }); });
    on("mnu_exit", [this] { exit(); });
    on("mnu_cuoz", [this] {
        // The entry flipped its own tick on the way here; only the toggle may change it.
        QAction* cuoz = window_.action("mnu_cuoz");
        cuoz->setChecked(!cuoz->isChecked());
        dispatcher_.handle([this] { toggle_cuoz(form_); });
    });
    // Hidden for the whole run, so never clicked; it keeps its handler all the same.
    QObject::connect(window_.findChild<QPushButton*>(QStringLiteral("btn_calculate")),
                     &QPushButton::clicked, &window_,
                     [this] { dispatcher_.handle([this] { calculate(form_); }); });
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
        dispatcher_.handle([this, routine = handler->second] { routine(form_); });
    }
}

void Application::exit() {
    dispatcher_.end();
    window_.close();
}

} // namespace varnock
