#include "oracle.h"
#include "person.h"

#include "varnock/app/application.h"
#include "varnock/app/run.h"
#include "varnock/calc/messages.h"

#include <QDir>
#include <QTimer>

using namespace varnock;

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void the_window_opens_as_start_up_leaves_it() {
        Application app;
        app.start();
        QVERIFY(QTest::qWaitForWindowActive(&app.window()));

        MemoryForm expected;
        start_up(expected);
        QCOMPARE(oracle::differences(app.form(), expected), QString());
        QCOMPARE(app.form().passes(), 2); // update_row_states, then calculate once more
        QCOMPARE(app.form().text({Field::box_total}), std::string("0.0078"));
        QCOMPARE(app.form().text({Field::box_adj}), std::string("0.0542"));
        QCOMPARE(app.form().text({Field::txt_message}), std::string(msg_ok));
        QCOMPARE(app.form().cuoz_mode(), std::string("1"));
        QVERIFY(app.form().cuoz_ticked());
        QCOMPARE(person::focus(), app.window().field({Field::cmb_type, 0}));
    }

    void app_folder_is_the_programs_folder_with_a_separator() {
        Application app;
        app.start();
        const QString folder = app.app_folder();
        QVERIFY(folder.endsWith(QDir::separator()));
        QCOMPARE(QDir(QDir::fromNativeSeparators(folder)).canonicalPath(),
                 QDir(QCoreApplication::applicationDirPath()).canonicalPath());
    }

    // The start that main runs: the window and its menus in the desktop's font, the desktop's
    // icon and id, and the program ends when the window is closed.
    void the_program_keeps_the_desktop_font_and_ends_with_its_window() {
        // The desktop's font, as the platform sets it before the program starts.
        QFont other(QStringLiteral("DejaVu Sans"));
        other.setPixelSize(16);
        other.setStretch(QFont::Unstretched);
        QApplication::setFont(other);
        QMainWindow* shown = nullptr;
        QFont menu_font;
        QFont field_font;
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->isVisible() && qobject_cast<QMainWindow*>(w)) {
                    shown = static_cast<QMainWindow*>(w);
                }
            }
            if (shown == nullptr) {
                QCoreApplication::exit(1);
                return;
            }
            menu_font = shown->menuBar()->font();
            field_font = shown->findChild<QWidget*>(QStringLiteral("box_total"))->font();
            shown->close();
        });
        QCOMPARE(run(*qApp), 0);
        QVERIFY(shown != nullptr);
        QCOMPARE(QApplication::font(), other);
        QCOMPARE(menu_font, other);
        QCOMPARE(field_font, other);
        QVERIFY(!QApplication::windowIcon().isNull());
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("org.varnock.Varnock"));
    }

    void building_runs_nothing() {
        Application app;
        QCOMPARE(app.form().passes(), 0);
        QCOMPARE(app.form().text({Field::box_total}), std::string("0.000"));
        QVERIFY(!app.window().isVisible());
    }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
