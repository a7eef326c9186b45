// Built into every Qt test: the page writers plugin is found in the build tree, where it sits
// beside the program rather than beside the test.
#include <QCoreApplication>

namespace {

void find_page_writers_in_build() {
    QCoreApplication::addLibraryPath(QStringLiteral(VARNOCK_PAGE_WRITERS_BUILD_DIR));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(find_page_writers_in_build)
