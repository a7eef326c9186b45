#include "varnock/app/unit_setting.h"

#include <QSettings>
#include <QString>

namespace varnock {

namespace {

const QString unit_setting = QStringLiteral("window/unit");

QSettings settings() {
    return QSettings(QStringLiteral("Varnock"), QStringLiteral("Varnock"));
}

} // namespace

Unit remembered_unit() {
    const QString key = settings().value(unit_setting).toString();
    return read_unit_key(key.toStdString()).value_or(Unit::in);
}

void remember_unit(Unit unit) {
    settings().setValue(unit_setting, QString::fromLatin1(unit_key(unit)));
}

} // namespace varnock
