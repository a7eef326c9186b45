#include "varnock/app/recent_files.h"

#include "varnock/app/settings.h"

#include <QFileInfo>

namespace varnock {

namespace {

const QString key = QStringLiteral("recent_files");

} // namespace

QStringList RecentFiles::files() const {
    QStringList list = program_settings().value(key).toStringList();
    list.removeAll(QString());
    return list.mid(0, most);
}

void RecentFiles::add(const QString& path) {
    const QString file = QFileInfo(path).absoluteFilePath();
    QStringList list = files();
    list.removeAll(file);
    list.prepend(file);
    store(list.mid(0, most));
}

void RecentFiles::remove(const QString& path) {
    QStringList list = files();
    list.removeAll(path);
    store(list);
}

void RecentFiles::clear() {
    store({});
}

void RecentFiles::store(const QStringList& files) {
    QSettings s = program_settings();
    s.setValue(key, files);
    // Another run started meanwhile reads what this one did.
    s.sync();
}

} // namespace varnock
