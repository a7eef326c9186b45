#pragma once

#include <QString>

class QApplication;

namespace varnock {

// The program's start and its life, once qapp exists: the font, icon and desktop id of the
// application, then the window built, loaded with the file at path (if any) and shown, and its
// events until it ends. Returns the program's exit code.
int run(QApplication& qapp, const QString& path = QString());

} // namespace varnock
