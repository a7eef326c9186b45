#include "varnock/files/whole_file.h"

#include <QSaveFile>

namespace varnock {

QString write_whole_file(const QString& path, const QByteArray& bytes) {
    // QSaveFile replaces the file only once every byte is written, so a failed write leaves
    // an existing file as it was. Its commit does not look at the flush that puts the
    // buffered bytes on the disk, so a full disk would replace the file with an empty one:
    // the flush is checked first.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() &&
        file.commit()) {
        return {};
    }
    return file.errorString();
}

} // namespace varnock
