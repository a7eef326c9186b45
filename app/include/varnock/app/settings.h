#pragma once

#include <QSettings>

namespace varnock {

// What the program remembers between runs (the unit, the recent files), in the one place the
// platform keeps a user's settings for Varnock.
QSettings program_settings();

} // namespace varnock
