#include "varnock/app/application.h"
#include "varnock/icon/app_icon.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication qapp(argc, argv);
    // The same icon and id as the desktop entry, so the desktop ties the window to its entry.
    QApplication::setWindowIcon(varnock::app_icon());
    QGuiApplication::setDesktopFileName(varnock::app_id());
    varnock::Application app;
    app.start();
    return QApplication::exec();
}
