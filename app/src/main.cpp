#include "varnock/app/application.h"
#include "varnock/app/command_line.h"
#include "varnock/app/export_command.h"
#include "varnock/icon/app_icon.h"

#include <QApplication>
#if defined(VARNOCK_QUIT_WHEN_SHOWN)
#include "quit_when_painted.h"
#endif

int main(int argc, char* argv[]) {
    const varnock::CommandLine line = varnock::read_command_line(argc, argv);
    switch (line.action) {
    case varnock::CommandLine::Action::print:
        return varnock::print(line);
    case varnock::CommandLine::Action::export_report:
        return varnock::export_report(argc, argv, line.output, line.file);
    case varnock::CommandLine::Action::open_window:
        break;
    }

    QApplication qapp(argc, argv);
#if defined(VARNOCK_QUIT_WHEN_SHOWN)
    // Built this way only for the start-up benchmark: the same start, then the end as soon as
    // the window has been painted.
    QuitWhenPainted quit_when_painted;
    qapp.installEventFilter(&quit_when_painted);
#endif
    // The same icon and id as the desktop entry, so the desktop ties the window to its entry.
    QApplication::setWindowIcon(varnock::app_icon());
    QGuiApplication::setDesktopFileName(varnock::app_id());
    varnock::Application app;
    app.start(line.file);
    return QApplication::exec();
}
