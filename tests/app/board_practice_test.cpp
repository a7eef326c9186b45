// The tolerance, the verdict, pressed pre-preg and the symmetry on the real window, driven as
// a person drives it.
#include "app_fixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>

using namespace varnock;
using namespace varnock::testing_support;

class BoardPracticeTest : public QObject, AppFixture {
    Q_OBJECT

    QString text(Field f, int i = 0) { return QString::fromStdString(app_->form().text({f, i})); }
    QLineEdit* edit(Field f, int i = 0) { return window().line_edit({f, i}); }
    void press_menu() {
        person::choose(&window(), Qt::Key_O, Qt::Key_P);
        back_to_window();
    }
    void undo() { QTest::keySequence(person::focus(), QKeySequence::Undo); }

private slots:
    void init() {
        make_folder();
        start();
    }
    void cleanup() { check_and_close(); }

    void verdict_follows_the_tolerance_and_stands_out_when_outside() {
        QCOMPARE(text(Field::box_tol), QStringLiteral("10%"));
        QCOMPARE(text(Field::lbl_verdict), QStringLiteral("0.048 in below 0.0558\u20130.0682 in"));
        QCOMPARE(text(Field::txt_message), QStringLiteral("Everything ok!"));
        auto* verdict = window().findChild<QLabel*>(QStringLiteral("lbl_verdict"));
        QCOMPARE(verdict->foregroundRole(), QPalette::HighlightedText);

        person::type_into(edit(Field::box_tol), QStringLiteral("0.06"));
        QCOMPARE(text(Field::lbl_verdict), QStringLiteral("Within 0.002\u20130.122 in"));
        QCOMPARE(verdict->foregroundRole(), QPalette::WindowText);

        person::type_into(edit(Field::box_tol), QStringLiteral("ten"));
        QCOMPARE(text(Field::txt_message), QStringLiteral("Tolerance: \"ten\" is not a number"));
        QCOMPARE(text(Field::lbl_verdict), QString());
    }

    void a_slip_of_unit_is_named() {
        person::type_into(edit(Field::box_target), QStringLiteral("1.6"));
        QCOMPARE(text(Field::txt_message),
                 QStringLiteral("Target: 1.6 in is thicker than any board; meant mm?"));
    }

    void pressing_shows_fills_and_pressed_thicknesses_and_undo_takes_it_back() {
        QVERIFY(!edit(Field::box_fill, 1)->isVisible());
        person::pick(window().combo({Field::cmb_layers}), 3, false); // four layers
        QCOMPARE(text(Field::lbl_symmetry), QStringLiteral("Symmetric"));
        const QString unpressed = text(Field::box_total);

        press_menu();
        QVERIFY(window().action(Command::toggle_press)->isChecked());
        QVERIFY(edit(Field::box_fill, 1)->isVisible());
        QVERIFY(edit(Field::box_pressed, 0)->isVisible());
        QVERIFY(!edit(Field::box_fill, 0)->isEnabled()); // the outer foil counts as full
        QCOMPARE(edit(Field::box_fill, 1)->placeholderText(), QStringLiteral("30"));
        QVERIFY(text(Field::box_total) != unpressed);
        // Row 1 is .5 oz, 0.0007 in; at 30 % it leaves 0.00049 in open below the 0.005 in sheet.
        QCOMPARE(text(Field::box_pressed, 0), QStringLiteral("0.0045"));
        QCOMPARE(text(Field::box_pressed, 1), QStringLiteral("0.005")); // a Core keeps its own

        person::pick(window().combo({Field::cmb_type, 1}), 1, false); // Plane
        QCOMPARE(edit(Field::box_fill, 1)->placeholderText(), QStringLiteral("70"));
        person::type_into(edit(Field::box_fill, 1), QStringLiteral("0"));
        QCOMPARE(text(Field::box_pressed, 0), QStringLiteral("0.0043"));
        QCOMPARE(text(Field::lbl_symmetry),
                 QStringLiteral("Not symmetric: dielectric 1 0.0043 in, dielectric 3 0.0045 in"));
        person::type_into(edit(Field::box_fill, 1), QStringLiteral("120"));
        QCOMPARE(text(Field::txt_message),
                 QStringLiteral("Layer 2 Cu fill: \"120\" must be 0 to 100"));

        // Typing on in one field is one step.
        undo();
        QCOMPARE(text(Field::box_fill, 1), QString());
        QCOMPARE(text(Field::box_pressed, 0), QStringLiteral("0.0048")); // Plane, 70 %
        while (window().action(Command::toggle_press)->isChecked() &&
               window().action(Command::undo)->isEnabled()) {
            undo();
        }
        QVERIFY(!window().action(Command::toggle_press)->isChecked());
        QVERIFY(!edit(Field::box_fill, 1)->isVisible());
        QCOMPARE(text(Field::box_total), unpressed);
    }
};

QTEST_MAIN(BoardPracticeTest)
#include "board_practice_test.moc"
