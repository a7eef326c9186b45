#include "person.h"

#include "dialog_answers.h"
#include "file_dialog.h"

#include "varnock/app/application.h"
#include "varnock/files/technology_json.h"
#include "varnock/window/client_area.h"
#include "varnock/window/routines.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWindow>

using namespace varnock;
using namespace varnock::testing_support;

// E&xit and the close box end the program without running anything more: a count typed into
// the layer count and not yet taken stays untaken, and nothing runs afterwards. Inputs that
// differ from the start-up stack are asked about first; without a difference the end comes at
// once.
class ExitTest : public QObject {
    Q_OBJECT

    enum class Leave { exit_entry, close_box };

    static void leave(Application& app, Leave how) {
        if (how == Leave::exit_entry) {
            person::choose(&app.window(), Qt::Key_F, Qt::Key_X);
        } else {
            app.window().windowHandle()->close();
        }
    }

    static void nothing_runs_after_the_end(Application& app, long passes) {
        QTRY_VERIFY(!app.window().isVisible());
        QCOMPARE(app.form().passes(), passes);
        QVERIFY(!app.form().enabled({Field::cmb_oz, 3}));
        // Whatever still arrives after the end runs nothing.
        QTest::mouseClick(&app.window().client(), Qt::LeftButton, {}, QPoint(2, 2));
        app.window().action("mnu_cuoz")->trigger();
        QCOMPARE(app.form().passes(), passes);
        QVERIFY(app.form().cuoz_ticked());
    }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void typed_count_left_untaken_data() {
        QTest::addColumn<Leave>("how");
        QTest::addColumn<QString>("answer"); // to the question: Discard, Save or Cancel
        QTest::newRow("E&xit, Discard") << Leave::exit_entry << "Discard";
        QTest::newRow("close box, Discard") << Leave::close_box << "Discard";
        QTest::newRow("E&xit, Save") << Leave::exit_entry << "Save";
        QTest::newRow("close box, Save") << Leave::close_box << "Save";
        QTest::newRow("E&xit, Cancel") << Leave::exit_entry << "Cancel";
        QTest::newRow("close box, Cancel") << Leave::close_box << "Cancel";
    }

    void typed_count_left_untaken() {
        QFETCH(Leave, how);
        QFETCH(QString, answer);
        const QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath("typed.tec");

        Application app;
        app.start();
        QVERIFY(QTest::qWaitForWindowActive(&app.window()));
        person::type_into(app.window().field({Field::cmb_layers}), QStringLiteral("4"));
        const long before = app.form().passes();

        DialogAnswers answers;
        answers.expect<QMessageBox>([&answer](QMessageBox& box) {
            const auto button = answer == "Save"      ? QMessageBox::Save
                                : answer == "Discard" ? QMessageBox::Discard
                                                      : QMessageBox::Cancel;
            QTest::mouseClick(box.button(button), Qt::LeftButton);
        });
        if (answer == "Save") {
            answers.expect<QFileDialog>([&file](QFileDialog& d) { type_and_press(d, file); });
        }
        leave(app, how);
        QVERIFY2(answers.unexpected.isEmpty(), qPrintable(answers.unexpected.join(", ")));
        QVERIFY(answers.all_answered());

        if (answer == "Cancel") {
            // Nothing changes: the window stays with the count still untaken.
            QVERIFY(app.window().isVisible());
            QCOMPARE(app.form().passes(), before);
            QCOMPARE(app.form().text({Field::cmb_layers}), std::string("4"));
            QVERIFY(!app.form().enabled({Field::cmb_oz, 3}));
            return;
        }
        if (answer == "Save") {
            QFile saved(file);
            QVERIFY(saved.open(QIODevice::ReadOnly));
            QCOMPARE(decode_technology(saved.readAll()).technology.layers, std::string("4"));
        }
        nothing_runs_after_the_end(app, before);
    }

    // Without a difference from the start-up stack, nothing is asked.
    void unchanged_inputs_end_at_once_data() {
        QTest::addColumn<Leave>("how");
        QTest::newRow("E&xit") << Leave::exit_entry;
        QTest::newRow("close box") << Leave::close_box;
    }

    void unchanged_inputs_end_at_once() {
        QFETCH(Leave, how);
        Application app;
        app.start();
        QVERIFY(QTest::qWaitForWindowActive(&app.window()));
        // The count typed over with the text it had: no difference, though still untaken.
        person::type_into(app.window().field({Field::cmb_layers}), QStringLiteral("2"));
        person::type_into(app.window().field({Field::cmb_layers}), QStringLiteral("4"));
        person::type_into(app.window().field({Field::cmb_layers}), QStringLiteral("2"));
        const long before = app.form().passes();
        DialogAnswers answers; // expects nothing: any dialog is noted
        leave(app, how);
        QVERIFY2(answers.unexpected.isEmpty(), qPrintable(answers.unexpected.join(", ")));
        QTRY_VERIFY(!app.window().isVisible());
        QCOMPARE(app.form().passes(), before);
    }
};

QTEST_MAIN(ExitTest)
#include "exit_test.moc"
