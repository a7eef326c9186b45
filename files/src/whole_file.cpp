#include "varnock/files/whole_file.h"

#include "file_kind.h"
#include "varnock/files/file_name.h"

#ifdef Q_OS_UNIX
#include <QRandomGenerator>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QFileInfo>
#include <QSaveFile>
#endif

namespace varnock {

#ifdef Q_OS_UNIX

// Written here rather than with QSaveFile, which takes names only as text (a name that is not
// UTF-8 would become another name) and gives the new file its writer's owner.

namespace {

QString system_error(int error = errno) {
    return qt_error_string(error);
}

// Keeps writing after a short write, so that the write that fails gives the reason.
bool write_all(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// A new file beside `target`, under a name nobody uses, made with the permissions that the
// user's umask gives a new file.
int create_beside(const QByteArray& target, QByteArray& name) {
    for (int tries = 0; tries < 100; ++tries) {
        name = target + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        const int fd =
            ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// The new file takes the old one's owner and group (only root may give a file away, and a
// user only to a group of their own: each is tried on its own), then its permissions, which
// a change of owner may have narrowed.
void keep_owner_and_mode(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        [[maybe_unused]] const int group_only = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
    [[maybe_unused]] const int mode = ::fchmod(fd, old.st_mode & 07777);
}

} // namespace

QString write_whole_file(const QString& path, const QByteArray& bytes) {
    QByteArray target = native_file_name(path);
    struct stat old {};
    const bool exists = ::stat(target.constData(), &old) == 0;
    if (!exists) {
        struct stat link {};
        if (errno != ENOENT) {
            return system_error();
        }
        // A link to nothing: the file would appear wherever it leads.
        if (::lstat(target.constData(), &link) == 0) {
            return QStringLiteral("It is a link to a file that does not exist.");
        }
    } else if (!S_ISREG(old.st_mode)) {
        return not_a_plain_file(old.st_mode);
    } else if (::access(target.constData(), W_OK) != 0) {
        // Write protection holds, though the folder would let the file be replaced.
        return system_error();
    } else {
        // The file at the end of a link is replaced, and the link stays.
        const std::unique_ptr<char, decltype(&std::free)> real(
            ::realpath(target.constData(), nullptr), &std::free);
        if (!real) {
            return system_error();
        }
        target = real.get();
    }

    QByteArray temporary;
    const int fd = create_beside(target, temporary);
    if (fd < 0) {
        return system_error();
    }
    if (exists) {
        keep_owner_and_mode(fd, old);
    }
    // The bytes must be on the disk before the new file takes the old one's place: a full disk
    // may only say so when they are synced.
    const bool written = write_all(fd, bytes) && ::fsync(fd) == 0;
    const int write_error = errno;
    if (::close(fd) != 0 || !written) {
        const int error = written ? errno : write_error;
        ::unlink(temporary.constData());
        return system_error(error);
    }
    if (::rename(temporary.constData(), target.constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return system_error(error);
    }
    return {};
}

bool same_file(const QString& a, const QString& b) {
    struct stat first {};
    struct stat second {};
    return ::stat(native_file_name(a).constData(), &first) == 0 &&
           ::stat(native_file_name(b).constData(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

#else

QString write_whole_file(const QString& path, const QByteArray& bytes) {
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        return not_a_plain_file(info.isDir());
    }
    // QSaveFile replaces the file only once every byte is written, so a failed write leaves
    // an existing file as it was. Its commit does not look at the flush that puts the
    // buffered bytes on the disk, so a full disk would replace the file with an empty one:
    // the flush is checked first. A short write is followed by another, which says why.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString();
    }
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) {
            return file.errorString();
        }
        done += written;
    }
    if (file.flush() && file.commit()) {
        return {};
    }
    return file.errorString();
}

bool same_file(const QString& a, const QString& b) {
    const QString first = QFileInfo(a).canonicalFilePath();
    return !first.isEmpty() && first == QFileInfo(b).canonicalFilePath();
}

#endif

} // namespace varnock
