#pragma once

#include <QByteArray>
#include <QString>

namespace varnock {

// Puts bytes in the file at path whole, or leaves the file as it was. Returns why it could
// not, in the system's words ("No space left on device"); empty when the file is written.
// Only a plain file is replaced: a name for a folder, a pipe, a device, or a link to one, is
// refused and left alone. A link to a plain file stays a link and the file at its end is
// replaced. The file replaced keeps its permissions, and its owner and group where the system
// allows it.
QString write_whole_file(const QString& path, const QByteArray& bytes);

// Whether two names lead to one file, through links and other names alike; false when either
// names nothing.
bool same_file(const QString& a, const QString& b);

} // namespace varnock
