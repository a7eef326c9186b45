#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace varnock::testing_support {

// The bytes of the file at path; none when it cannot be read.
inline QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes bytes as the whole file at path; whether all of them were written.
inline bool write_file(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace varnock::testing_support
