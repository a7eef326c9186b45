#include "varnock/files/technology_file.h"

#include "plain_file.h"
#include "varnock/files/whole_file.h"

#include <QDir>
#include <QFile>

namespace varnock {

namespace {

QString could_not(const char* verb, const QString& path, const QString& why) {
    return QStringLiteral("Could not %1 \"%2\".\n%3")
        .arg(QLatin1String(verb), QDir::toNativeSeparators(path), why);
}

// One byte past the limit is enough for the decoder to refuse a larger file, however large it
// is.
QByteArray read_start(QFile& file, const QString& path, QString& problem) {
    QByteArray bytes = file.read(max_technology_file_size + 1);
    if (file.error() != QFileDevice::NoError) {
        problem = could_not("read", path, file.errorString());
        return {};
    }
    return bytes;
}

// The start of the file at `path`, or in `problem` why it cannot be had.
QByteArray read_plain_file(const QString& path, QString& problem) {
    QFile file;
    if (const QString why = open_plain_file(path, file); !why.isEmpty()) {
        problem = could_not("open", path, why);
        return {};
    }
    return read_start(file, path, problem);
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
