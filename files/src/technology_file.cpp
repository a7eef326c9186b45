#include "varnock/files/technology_file.h"

#include "varnock/files/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace varnock {

namespace {

QString could_not(const char* verb, const QString& path, const QString& why) {
    return QStringLiteral("Could not %1 \"%2\".\n%3")
        .arg(QLatin1String(verb), QDir::toNativeSeparators(path), why);
}

QString not_a_file(const QFileInfo& info) {
    if (!info.exists()) {
        return QStringLiteral("There is no such file.");
    }
    if (info.isDir()) {
        return QStringLiteral("It is a folder, not a file.");
    }
    return QStringLiteral("It is not a plain file but a pipe, socket or device.");
}

// The start of the file at `path`, or in `problem` why it cannot be had. Opening a pipe
// waits for a writer, and reading a pipe or a device waits for data, with the window frozen
// all the while; so only a plain file is opened, and it is looked at before.
QByteArray read_plain_file(const QString& path, QString& problem) {
    const QFileInfo info(path);
    if (!info.isFile()) {
        problem = could_not("open", path, not_a_file(info));
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problem = could_not("open", path, file.errorString());
        return {};
    }
    // Something else may have taken the name since it was looked at.
    if (file.isSequential()) {
        problem = could_not("open", path, not_a_file(QFileInfo(path)));
        return {};
    }
    // One byte past the limit is enough for the decoder to refuse a larger file, however
    // large it is.
    QByteArray bytes = file.read(max_technology_file_size + 1);
    if (file.error() != QFileDevice::NoError) {
        problem = could_not("read", path, file.errorString());
        return {};
    }
    return bytes;
}

} // namespace

DecodedTechnology read_technology_file(const QString& path) {
    QString problem;
    const QByteArray bytes = read_plain_file(path, problem);
    if (!problem.isEmpty()) {
        return {{}, problem};
    }
    DecodedTechnology decoded = decode_technology(bytes);
    if (!decoded.ok()) {
        decoded.problem = could_not("open", path, decoded.problem);
    }
    return decoded;
}

QString write_technology_file(const QString& path, const QByteArray& bytes) {
    const QString problem = write_whole_file(path, bytes);
    return problem.isEmpty() ? problem : could_not("save", path, problem);
}

} // namespace varnock
