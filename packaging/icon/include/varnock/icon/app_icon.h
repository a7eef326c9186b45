#pragma once

#include <QIcon>
#include <QString>

namespace varnock {

// The reverse-domain id under which the desktop knows Varnock: the name of its desktop entry,
// its metainfo and its icon.
QString app_id();

// Varnock's icon in the sizes a window shows it at (16 to 128 pixels), from the resources
// compiled into the program, so the window shows the same icon as the desktop's menu without
// any image plugin.
QIcon app_icon();

} // namespace varnock
