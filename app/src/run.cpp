#include "varnock/app/run.h"

#include "varnock/app/application.h"
#include "varnock/icon/app_icon.h"

#include <QApplication>

namespace varnock {

int run(QApplication& qapp, const QString& path) {
    // The same icon and id as the desktop entry, so the desktop ties the window to its entry.
    QApplication::setWindowIcon(app_icon());
    QGuiApplication::setDesktopFileName(app_id());
    Application app;
    app.start(path);
    return qapp.exec();
}

} // namespace varnock
