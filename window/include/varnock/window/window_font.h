#pragma once

#include <QFont>

namespace varnock {

// The program's one font, set as the application's font at start: every control of the window
// and its menus.
QFont window_font();

} // namespace varnock
