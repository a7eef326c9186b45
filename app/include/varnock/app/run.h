#pragma once

#include <QString>
#include <QStringList>

class QApplication;

namespace varnock {

// The program's start and its life, once qapp exists: the font, icon and desktop id of the
// application, then the window built, loaded with the file at path (if any) and shown, and its
// events until it ends. Returns the program's exit code.
int run(QApplication& qapp, const QString& path = QString());

// The window's application object made from qt_arguments (the program's name and Qt's own
// options), then run() with the file at path. When Qt cannot start (no platform by the name
// given, no display), it says so and the program ends with status 2.
int run_window(const QStringList& qt_arguments, const QString& path);

} // namespace varnock
