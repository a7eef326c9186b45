#pragma once

#include "varnock/files/technology_json.h"

#include <QString>

namespace varnock {

// The technology file at path, as Open reads it: only a plain file is opened (a pipe or a
// device would keep the reader waiting), at most one byte past the size limit is read, and
// the whole text must decode. When it is refused, problem says so in plain words, starting
// with "Could not open" and the path.
DecodedTechnology read_technology_file(const QString& path);

// Puts bytes in the file at path whole, or leaves the file as it was. Returns why it could not,
// starting with "Could not save" and the path; empty when it was saved.
QString write_technology_file(const QString& path, const QByteArray& bytes);

} // namespace varnock
