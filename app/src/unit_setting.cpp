#include "varnock/app/unit_setting.h"

#include "varnock/app/settings.h"

#include <QString>

namespace varnock {

namespace {

const QString unit_setting = QStringLiteral("window/unit");

} // namespace

Unit remembered_unit() {
    const QString key = program_settings().value(unit_setting).toString();
    return read_unit_key(key.toStdString()).value_or(Unit::in);
}

void remember_unit(Unit unit) {
    program_settings().setValue(unit_setting, QString::fromLatin1(unit_key(unit)));
}

} // namespace varnock
