#pragma once

#include <QByteArrayView>
#include <QJsonValue>
#include <QString>

namespace varnock {

struct StrictJson {
    QJsonValue value;
    // Empty when the bytes were one JSON text; otherwise what is wrong and where.
    QString problem;
    // The character (counted from 1) where the reader stopped.
    qsizetype at = 0;
    bool ok() const { return problem.isEmpty(); }
};

// Reads bytes that must be exactly one JSON text in UTF-8, and nothing JSON allows only
// loosely: no raw control characters in a text, no escape but JSON's own, no half of a
// surrogate pair, no name twice in one object, no byte that is not UTF-8. Every text keeps
// each of its characters, a U+FEFF at its start included. A byte order mark before the
// text is the caller's to remove.
StrictJson read_strict_json(QByteArrayView bytes);

} // namespace varnock
