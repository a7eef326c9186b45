#pragma once

#include "file_contents.h"

#include <QDir>
#include <QTemporaryDir>

namespace varnock::testing_support {

// Points the program's configuration folder at config and puts the user's material file there,
// before the program first reads its library.
inline bool use_user_materials(const QTemporaryDir& config, const QByteArray& json) {
    if (!config.isValid()) {
        return false;
    }
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    return QDir(config.path()).mkpath(QStringLiteral("Varnock")) &&
           write_file(config.filePath(QStringLiteral("Varnock/materials.json")), json);
}

} // namespace varnock::testing_support
