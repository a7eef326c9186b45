// One keystroke with all twelve layers in use: in the top plating, from the key until the pass
// it runs has written Total; in a dielectric thickness, from the key until Total is repainted.
#include "varnock/app/application.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace varnock;

namespace {

// Notes when one widget is painted.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject* /*object*/, QEvent* event) override {
        painted = painted || event->type() == QEvent::Paint;
        return false;
    }
};

void twelve_layers(Application& app) {
    QComboBox* layers = app.window().combo({Field::cmb_layers});
    layers->setFocus();
    for (int i = 0; i < 10; ++i) { // from "2" down the list to its last entry, "12"
        QTest::keyClick(layers, Qt::Key_Down);
    }
}

} // namespace

class KeystrokeBench : public QObject {
    Q_OBJECT

private slots:
    void keystroke_in_the_top_plating_at_twelve_layers() {
        Application app;
        app.start();
        QVERIFY(QTest::qWaitForWindowActive(&app.window()));
        twelve_layers(app);
        QCOMPARE(app.window().combo({Field::cmb_layers})->currentText(), QStringLiteral("12"));

        QLineEdit* plating = app.window().line_edit({Field::box_thick, top_plating});
        QLineEdit* total = app.window().line_edit({Field::box_total});
        plating->setFocus();
        plating->end(false);
        const long passes = app.form().passes();
        bool digit = true;
        // Each round types a digit or takes it back, so the text changes every time.
        QBENCHMARK {
            QTest::keyClick(plating, digit ? Qt::Key_1 : Qt::Key_Backspace);
            digit = !digit;
        }
        QVERIFY(app.form().passes() > passes);
        QVERIFY(!total->text().isEmpty());
    }

    void keystroke_in_a_thickness_until_total_is_repainted() {
        QApplication::setCursorFlashTime(0);
        Application app;
        app.start();
        QVERIFY(QTest::qWaitForWindowActive(&app.window()));
        twelve_layers(app);
        QLineEdit* dielectric = app.window().line_edit({Field::box_diethick, 4});
        QLineEdit* total = app.window().line_edit({Field::box_total});
        dielectric->setFocus();
        dielectric->end(false);
        QCoreApplication::processEvents();
        PaintWatch watch(total);
        bool digit = true;
        // Each round types a digit or takes it back, so Total changes every time.
        QBENCHMARK {
            watch.painted = false;
            const QString before = total->text();
            QTest::keyClick(dielectric, digit ? Qt::Key_1 : Qt::Key_Backspace);
            digit = !digit;
            while (!watch.painted) {
                QCoreApplication::processEvents();
            }
            QVERIFY(total->text() != before);
        }
    }
};

QTEST_MAIN(KeystrokeBench)
#include "keystroke_bench.moc"
