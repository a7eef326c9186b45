#include "varnock/icon/app_icon.h"

#include <array>

namespace varnock {

QString app_id() {
    return QStringLiteral(VARNOCK_APP_ID);
}

QIcon app_icon() {
    // The sizes compiled in; larger ones come from the icon theme.
    static constexpr std::array sizes{16, 24, 32, 48, 64, 128};
    QIcon icon;
    for (const int size : sizes) {
        icon.addFile(QStringLiteral(":/icons/%1/%2.png").arg(size).arg(app_id()),
                     QSize(size, size));
    }
    return icon;
}

} // namespace varnock
