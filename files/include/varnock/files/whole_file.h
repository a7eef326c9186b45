#pragma once

#include <QByteArray>
#include <QString>

namespace varnock {

// Puts bytes in the file at path whole, or leaves the file as it was. Returns why it could
// not, in the system's words ("No space left on device"); empty when the file is written.
QString write_whole_file(const QString& path, const QByteArray& bytes);

} // namespace varnock
