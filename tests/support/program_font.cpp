// Built into every Qt test: the application starts with the program's font as its own, as the
// program's start sets it, so that windows built by a test show the text the user sees.
#include "varnock/window/window_font.h"

#include <QApplication>

namespace {

void use_program_font() {
    QApplication::setFont(varnock::window_font());
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(use_program_font)
