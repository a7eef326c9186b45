#pragma once

#include <QByteArray>
#include <QString>

namespace varnock {

// A file's name as the program carries it, and the name the file system knows. On Unix a name
// is any string of bytes; the bytes that are not UTF-8 travel in the text as U+DC80 + byte, a
// lone surrogate that no UTF-8 decodes to, so that every name comes back byte for byte.
// Elsewhere the system's names are text already.
QString file_name_text(const QByteArray& native);
QByteArray native_file_name(const QString& text);

} // namespace varnock
