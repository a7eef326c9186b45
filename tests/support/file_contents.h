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

} // namespace varnock::testing_support
