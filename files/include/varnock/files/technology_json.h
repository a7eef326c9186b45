#pragma once

#include "varnock/calc/evaluate.h"

#include <QByteArray>
#include <QString>

namespace varnock {

// A technology file is never larger than this; anything bigger is refused unread.
inline constexpr qint64 max_technology_file_size = 1024 * 1024;
inline constexpr int technology_format_version = 2;

// A technology file keeps a stack-up: every input text exactly as its field holds it, and
// whether copper weights or thicknesses were being entered. The bottom plating is left out
// because every pass copies it from the top plating. Total and Adjust are written for people
// who read the file, never read back, since the window works them out again.
// Version 2 adds the window's unit ("unit": "in", "mil", "mm" or "um") and, beside each length
// whose field shows a unit switch's rounding, the exact length behind it: "held": {"nm": whole
// nanometres, "typed": the text as typed, "unit": the unit it was typed in}. A version 1 file
// is a stack-up of inch texts.

// One line of compact JSON followed by "\r\n".
QByteArray encode_technology(const Stackup& stackup, const Figures& figures);

struct DecodedTechnology {
    Stackup technology;
    // Empty when the file was accepted; otherwise what is wrong with it, in plain words.
    QString problem;
    bool ok() const { return problem.isEmpty(); }
};

// Checks the whole file before it gives anything back, so that a refused file changes nothing.
DecodedTechnology decode_technology(const QByteArray& bytes);

} // namespace varnock
