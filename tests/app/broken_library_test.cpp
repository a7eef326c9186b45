// A broken material file of the user's on the real window: named once with its line in the
// status bar, and left out of the lists while the shipped entries stay.
#include "app_fixture.h"
#include "user_materials.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QStatusBar>

using namespace varnock;
using namespace varnock::testing_support;

class BrokenLibraryTest : public QObject, AppFixture {
    Q_OBJECT

    QTemporaryDir config_;

private slots:
    void initTestCase() {
        QVERIFY(use_user_materials(
            config_, "{\"format\": \"varnock-materials\", \"version\": 1, \"materials\": [\n"
                     "  {\"name\": \"Mine\", \"kind\": \"Core\", \"thickness\": \"1 mm\",\n"
                     "   \"resin_content\": 45, \"dk\": 4.5, \"df\": 0.02}\n"
                     "  {\"name\": \"Missing comma\"}\n"
                     "]}\n"));
    }

    void cleanup() { check_and_close(); }

    void namedOnceWithItsLineAndLeftOut() {
        make_folder();
        start();
        const QString said = window().statusBar()->currentMessage();
        QVERIFY2(said.contains(QDir::toNativeSeparators(QStringLiteral("Varnock/materials.json")) +
                               QStringLiteral(", line 4")),
                 qPrintable(said));
        QComboBox* list = window().combo({Field::cmb_mat, 1});
        QVERIFY(list->findText(QStringLiteral("Core 1.00 mm")) >= 0);
        QCOMPARE(list->findText(QStringLiteral("Mine")), -1);
        check_and_close();

        // The file is read once a run: a second window says nothing more.
        make_folder();
        start();
        QCOMPARE(window().statusBar()->currentMessage(), QString());
    }
};

QTEST_MAIN(BrokenLibraryTest)
#include "broken_library_test.moc"
