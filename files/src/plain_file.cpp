#include "plain_file.h"

#include "file_kind.h"
#include "varnock/files/file_name.h"

#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace varnock {

#ifdef Q_OS_UNIX

QString open_plain_file(const QString& path, QFile& file) {
    const QByteArray name = native_file_name(path);
    struct stat status {};
    if (::stat(name.constData(), &status) != 0) {
        return errno == ENOENT ? no_such_file() : qt_error_string();
    }
    if (!S_ISREG(status.st_mode)) {
        return not_a_plain_file(status.st_mode);
    }
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return qt_error_string();
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return file.errorString();
    }
    // Something else may have taken the name since it was looked at.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        return not_a_plain_file(status.st_mode);
    }
    return {};
}

#else

QString open_plain_file(const QString& path, QFile& file) {
    const QFileInfo info(path);
    if (!info.isFile()) {
        return info.exists() ? not_a_plain_file(info.isDir()) : no_such_file();
    }
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return file.errorString();
    }
    // Something else may have taken the name since it was looked at.
    if (file.isSequential()) {
        return not_a_plain_file(false);
    }
    return {};
}

#endif

} // namespace varnock
