// The window without the plugin that writes PDF and SVG and prints: Export Report and Print say
// so in a message and the window carries on; PNG, which needs no plugin, is still written.
#include "app_fixture.h"
#include "file_dialog.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QStandardPaths>

using namespace varnock;
using namespace varnock::testing_support;

namespace {

const QString not_installed =
    QStringLiteral("PDF, SVG and print plugin (varnock_page_writers) is not installed");

} // namespace

class MissingPageWritersTest : public QObject, AppFixture {
    Q_OBJECT

private slots:
    // Neither beside this test nor where Qt looks for plugins.
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::removeLibraryPath(QStringLiteral(VARNOCK_PAGE_WRITERS_BUILD_DIR));
    }

    void init() {
        make_folder();
        start();
    }

    void cleanup() { check_and_close(); }

    void export_says_what_is_missing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("written");
        QTest::newRow("pdf") << "r.pdf" << false;
        QTest::newRow("svg") << "r.svg" << false;
        QTest::newRow("png") << "r.png" << true;
    }
    void export_says_what_is_missing() {
        QFETCH(QString, name);
        QFETCH(bool, written);
        const QString report = path(name);
        QString message;
        answers_->expect<QFileDialog>([report](QFileDialog& d) { type_and_press(d, report); });
        if (!written) {
            answers_->expect<QMessageBox>(press(QMessageBox::Ok, &message));
        }
        file_menu(Qt::Key_E);
        if (written) {
            QCOMPARE(QImage(report).size(), QSize(1240, 1754));
        } else {
            QVERIFY2(message.contains(not_installed), qPrintable(message));
            QVERIFY(!QFile::exists(report));
        }
    }

    void print_says_what_is_missing() {
        QString message;
        answers_->expect<QMessageBox>(press(QMessageBox::Ok, &message));
        QTest::keyClick(&window(), Qt::Key_P, Qt::ControlModifier);
        back_to_window();
        QVERIFY2(message.contains(not_installed), qPrintable(message));
    }
};

QTEST_MAIN(MissingPageWritersTest)
#include "missing_page_writers_test.moc"
