#include "varnock/app/settings.h"

namespace varnock {

QSettings program_settings() {
    return QSettings(QStringLiteral("Varnock"), QStringLiteral("Varnock"));
}

} // namespace varnock
