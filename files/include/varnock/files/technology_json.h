#pragma once

#include "varnock/files/technology.h"

#include <QByteArray>
#include <QString>

namespace varnock {

// A technology file is never larger than this; anything bigger is refused unread.
inline constexpr qint64 max_technology_file_size = 1024 * 1024;
inline constexpr int technology_format_version = 1;

// One line of compact JSON followed by "\r\n".
QByteArray encode_technology(const Technology& technology, const Figures& figures);

struct DecodedTechnology {
    Technology technology;
    // Empty when the file was accepted; otherwise what is wrong with it, in plain words.
    QString problem;
    bool ok() const { return problem.isEmpty(); }
};

// Checks the whole file before it gives anything back, so that a refused file changes nothing.
DecodedTechnology decode_technology(const QByteArray& bytes);

} // namespace varnock
