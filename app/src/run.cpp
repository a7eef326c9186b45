#include "varnock/app/run.h"

#include "varnock/app/application.h"
#include "varnock/app/command_line.h"
#include "varnock/icon/app_icon.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace varnock {

namespace {

constexpr int start_failed = 2;

QtMessageHandler qt_handler = nullptr;

// Qt ends a program whose platform cannot start with an abort, as if it had crashed; here it
// ends as a wrong command line does, with Qt's reason.
void start_failure(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        if (qt_handler != nullptr) {
            qt_handler(type, context, text);
        }
        return;
    }
    const QByteArray bytes = (QStringLiteral("varnock: ") + text + QLatin1Char('\n')).toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
    std::fflush(stderr);
    std::_Exit(start_failed);
}

} // namespace

int run(QApplication& qapp, const QString& path) {
    // The same icon and id as the desktop entry, so the desktop ties the window to its entry.
    QApplication::setWindowIcon(app_icon());
    QGuiApplication::setDesktopFileName(app_id());
    Application app;
    app.start(path);
    return qapp.exec();
}

int run_window(const QStringList& qt_arguments, const QString& path) {
    ApplicationArguments arguments(qt_arguments);
    qt_handler = qInstallMessageHandler(start_failure);
    QApplication qapp(arguments.argc(), arguments.argv());
    qInstallMessageHandler(qt_handler);
    return run(qapp, path);
}

} // namespace varnock
