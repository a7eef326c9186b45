// A keystroke repaints what it changed and little else: with all twelve layers in use, typing
// a digit into a thickness paints at most a dozen widgets.
#include "varnock/app/application.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace varnock;

namespace {

// Counts the paint events of every widget of the program.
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
    void a_keystroke_in_a_thickness_paints_at_most_a_dozen_widgets() {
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
        QLineEdit* dielectric = app.window().line_edit({Field::box_diethick, 4});
        QLineEdit* total = app.window().line_edit({Field::box_total});
        dielectric->setFocus();
        dielectric->end(false);
        QCoreApplication::processEvents();
        QTest::qWait(50);

        PaintCounter counter;
        counter.watched = total;
        qApp->installEventFilter(&counter);
        const QString before = total->text();
        QTest::keyClick(dielectric, Qt::Key_1);
        QVERIFY(total->text() != before);
        QVERIFY(QTest::qWaitFor([&] { return counter.watched_painted; }));
        QTest::qWait(50);
        qApp->removeEventFilter(&counter);
        qInfo("widget paints for one keystroke: %d", counter.paints);
        QVERIFY2(counter.paints <= 12, qPrintable(QString::number(counter.paints)));
    }
};

QTEST_MAIN(PaintTest)
#include "paint_test.moc"
