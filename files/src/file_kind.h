#pragma once

// Why a name that exists is neither read nor written as a file, in plain words.

#include <QString>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace varnock {

inline QString no_such_file() {
    return QStringLiteral("There is no such file.");
}

inline QString not_a_plain_file(bool folder) {
    return folder ? QStringLiteral("It is a folder, not a file.")
                  : QStringLiteral("It is not a plain file but a pipe, socket or device.");
}

#ifdef Q_OS_UNIX
inline QString not_a_plain_file(mode_t mode) {
    return not_a_plain_file(S_ISDIR(mode));
}
#endif

} // namespace varnock
