// One keystroke in the top plating with all twelve layers in use, from the key until the pass
// it runs has written Total.
#include "varnock/app/application.h"
#include "varnock/window/window_font.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace varnock;

class KeystrokeBench : public QObject {
    Q_OBJECT

private slots:
    void keystroke_in_the_top_plating_at_twelve_layers() {
        QApplication::setFont(window_font()); // as the program's start sets it
        Application app;
        app.start();
        QVERIFY(QTest::qWaitForWindowActive(&app.window()));
        QComboBox* layers = app.window().combo({Field::cmb_layers});
        layers->setFocus();
        for (int i = 0; i < 10; ++i) { // from "2" down the list to its last entry, "12"
            QTest::keyClick(layers, Qt::Key_Down);
        }
        QCOMPARE(layers->currentText(), QStringLiteral("12"));

        QLineEdit* plating = app.window().line_edit({Field::box_thick, top_plating});
        QLineEdit* total = app.window().line_edit({Field::box_total});
        plating->setFocus();
        plating->end(false);
        const long passes = app.form().passes();
        bool digit = true;
        // Each round types a digit or takes it back, so the text and Total change every time.
        QBENCHMARK {
            QTest::keyClick(plating, digit ? Qt::Key_1 : Qt::Key_Backspace);
            digit = !digit;
        }
        QVERIFY(app.form().passes() > passes);
        QVERIFY(!total->text().isEmpty());
    }
};

QTEST_MAIN(KeystrokeBench)
#include "keystroke_bench.moc"
