#include "person.h"

#include "varnock/app/application.h"

#include <QWindow>

using namespace varnock;

// E&xit and the close box end the program at once: a count typed into the layer count and
// not yet taken stays untaken, and nothing runs afterwards.
class ExitTest : public QObject {
    Q_OBJECT

    void typed_count_left_untaken(Application& app, const std::function<void()>& leave) {
        app.start();
        QVERIFY(QTest::qWaitForWindowActive(&app.window()));
        person::type_into(app.window().field({Field::cmb_layers}), QStringLiteral("4"));
        const long before = app.form().passes();
        leave();
        QTRY_VERIFY(!app.window().isVisible());
        QCOMPARE(app.form().passes(), before);
        QVERIFY(!app.form().enabled({Field::cmb_oz, 3}));
        // Whatever still arrives after the end runs nothing.
        QTest::mouseClick(app.window().centralWidget(), Qt::LeftButton, {}, QPoint(420, 300));
        app.window().action("mnu_cuoz")->trigger();
        QCOMPARE(app.form().passes(), before);
        QVERIFY(app.form().cuoz_ticked());
    }

private slots:
    void exit_entry() {
        Application app;
        typed_count_left_untaken(app,
                                 [&app] { person::choose(&app.window(), Qt::Key_F, Qt::Key_X); });
    }

    void close_box() {
        Application app;
        typed_count_left_untaken(app, [&app] { app.window().windowHandle()->close(); });
    }
};

QTEST_MAIN(ExitTest)
#include "exit_test.moc"
