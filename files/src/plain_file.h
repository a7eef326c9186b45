#pragma once

#include <QFile>
#include <QString>

namespace varnock {

// Opens the file at path for reading when it is a plain file, and says why not otherwise, in
// plain words (empty when it is open). A pipe or a device would keep the reader waiting, with
// the window frozen all the while, so only a plain file is opened, and it is looked at first;
// and then opened without waiting, as a file that only looks plain (one held by another
// program's lease, or /proc/kmsg) would wait as well: what cannot be read at once is refused.
QString open_plain_file(const QString& path, QFile& file);

} // namespace varnock
