// A keystroke repaints what it changed and little else: with all twelve layers in use, typing
// a digit into a thickness paints at most a dozen widgets.
#include "varnock/app/application.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace varnock;

namespace {

// Counts the paint events of every widget of the program, and notes when one of them is
// painted.
class PaintCounter : public QObject {
public:
    int paints = 0;
    QObject* watched = nullptr;
    bool watched_painted = false;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Paint && object->isWidgetType()) {
            ++paints;
            watched_painted = watched_painted || object == watched;
        }
        return false;
    }
};

} // namespace

class PaintTest : public QObject {
    Q_OBJECT

private slots:
    void a_keystroke_in_a_thickness_paints_at_most_a_dozen_widgets_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("thickness_mode");
        QTest::newRow("dielectric thickness") << QStringLiteral("box_diethick_4") << false;
        QTest::newRow("top plating") << QStringLiteral("box_thick_12") << false;
        QTest::newRow("copper thickness") << QStringLiteral("box_thick_5") << true;
    }

    void a_keystroke_in_a_thickness_paints_at_most_a_dozen_widgets() {
        QFETCH(QString, field);
        QFETCH(bool, thickness_mode);
        // A blinking cursor would add paints of its own.
        QApplication::setCursorFlashTime(0);
        Application app;
        app.start();
        QVERIFY(QTest::qWaitForWindowExposed(&app.window()));
        QComboBox* layers = app.window().combo({Field::cmb_layers});
        layers->setFocus();
        for (int i = 0; i < 10; ++i) {
            QTest::keyClick(layers, Qt::Key_Down);
        }
        QCOMPARE(layers->currentText(), QStringLiteral("12"));
        if (thickness_mode) {
            app.window().action("mnu_cuoz")->trigger();
        }
        auto* edit = app.window().findChild<QLineEdit*>(field);
        QVERIFY(edit != nullptr && edit->isEnabled());
        edit->setFocus();
        // After the first digit: the value changes, and with it whatever follows from it.
        edit->setCursorPosition(1);
        QTest::qWait(50);

        PaintCounter counter;
        counter.watched = edit;
        qApp->installEventFilter(&counter);
        const QString before = edit->text();
        QTest::keyClick(edit, Qt::Key_1);
        QVERIFY(edit->text() != before);
        QVERIFY(QTest::qWaitFor([&] { return counter.watched_painted; }));
        QTest::qWait(50);
        qApp->removeEventFilter(&counter);
        qInfo("widget paints for one keystroke: %d", counter.paints);
        QVERIFY2(counter.paints <= 12, qPrintable(QString::number(counter.paints)));
    }
};

QTEST_MAIN(PaintTest)
#include "paint_test.moc"
