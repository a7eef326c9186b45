#pragma once

#include <QFont>

namespace varnock {

// The font of every control in the client area.
QFont window_font();

} // namespace varnock
