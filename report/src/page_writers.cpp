#include "varnock/report/page_writers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>
#include <QStringList>

namespace varnock {

namespace {

constexpr const char* plugin_name = "varnock_page_writers";

// Beside the program, then where it is installed, then wherever Qt looks for its own plugins.
QStringList places() {
    const QString program = QCoreApplication::applicationDirPath();
    QStringList out{program,
                    QDir::cleanPath(program + QStringLiteral("/" VARNOCK_PAGE_WRITERS_DIR))};
    for (const QString& qt : QCoreApplication::libraryPaths()) {
        if (!out.contains(qt)) {
            out.append(qt);
        }
    }
    return out;
}

} // namespace

LoadedPageWriters page_writers() {
    // Kept once loaded; a plugin that is missing is looked for again the next time.
    static const PageWriters* loaded = nullptr;
    if (loaded != nullptr) {
        return {loaded, {}};
    }
    const QStringList folders = places();
    for (const QString& folder : folders) {
        // The loader adds the platform's prefix and suffix: libvarnock_page_writers.so,
        // varnock_page_writers.dll.
        QPluginLoader loader(folder + QLatin1Char('/') + QLatin1String(plugin_name));
        if (!QFileInfo(loader.fileName()).isFile()) {
            continue;
        }
        QObject* instance = loader.instance();
        loaded = qobject_cast<PageWriters*>(instance);
        if (loaded == nullptr) {
            const QString why = instance == nullptr
                                    ? loader.errorString()
                                    : QStringLiteral("it is not the one this Varnock needs.");
            return {nullptr, QStringLiteral("Varnock's PDF, SVG and print plugin %1 cannot be "
                                            "loaded: %2")
                                 .arg(QDir::toNativeSeparators(loader.fileName()), why)};
        }
        return {loaded, {}};
    }
    return {nullptr,
            QStringLiteral("Varnock's PDF, SVG and print plugin (%1) is not installed: "
                           "it is neither beside the program nor in %2.")
                .arg(QLatin1String(plugin_name), QDir::toNativeSeparators(folders.value(1)))};
}

} // namespace varnock
