#include "varnock/files/technology_file.h"

#include "file_kind.h"
#include "varnock/files/file_name.h"
#include "varnock/files/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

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

#ifdef Q_OS_UNIX

// The start of the file at `path`, or in `problem` why it cannot be had. A pipe or a device
// would keep the reader waiting, with the window frozen all the while, so only a plain file
// is opened, and it is looked at first; and then opened without waiting, as a file that only
// looks plain (one held by another program's lease, or /proc/kmsg) would wait as well: what
// cannot be read at once is refused.
QByteArray read_plain_file(const QString& path, QString& problem) {
    const QByteArray name = native_file_name(path);
    struct stat status {};
    if (::stat(name.constData(), &status) != 0) {
        problem = could_not("open", path, errno == ENOENT ? no_such_file() : qt_error_string());
        return {};
    }
    if (!S_ISREG(status.st_mode)) {
        problem = could_not("open", path, not_a_plain_file(status.st_mode));
        return {};
    }
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        problem = could_not("open", path, qt_error_string());
        return {};
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        problem = could_not("open", path, file.errorString());
        return {};
    }
    // Something else may have taken the name since it was looked at.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        problem = could_not("open", path, not_a_plain_file(status.st_mode));
        return {};
    }
    return read_start(file, path, problem);
}

#else

QByteArray read_plain_file(const QString& path, QString& problem) {
    const QFileInfo info(path);
    if (!info.isFile()) {
        problem = could_not("open", path,
                            info.exists() ? not_a_plain_file(info.isDir()) : no_such_file());
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problem = could_not("open", path, file.errorString());
        return {};
    }
    // Something else may have taken the name since it was looked at.
    if (file.isSequential()) {
        problem = could_not("open", path, not_a_plain_file(false));
        return {};
    }
    return read_start(file, path, problem);
}

#endif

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
