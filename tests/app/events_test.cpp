#include "oracle.h"
#include "person.h"

#include "varnock/app/application.h"
#include "varnock/calc/messages.h"
#include "varnock/report/report_page.h"
#include "varnock/window/client_area.h"
#include "varnock/window/defaults.h"
#include "varnock/window/section_view.h"

#include <QAction>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QPainter>

#include <memory>

using namespace varnock;

class EventsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Application> app_;

    QWidget* control(const QString& name) {
        auto* w = app_->window().client().findChild<QWidget*>(name);
        if (w == nullptr) {
            qFatal("no control %s", qPrintable(name));
        }
        return w;
    }
    QComboBox* combo(const QString& name) { return qobject_cast<QComboBox*>(control(name)); }
    long passes() const { return app_->form().passes(); }
    std::string text(FieldRef ref) const { return app_->form().text(ref); }
    void click_at(QPoint p) { QTest::mouseClick(&app_->window().client(), Qt::LeftButton, {}, p); }

private slots:
    void init() {
        app_ = std::make_unique<Application>();
        app_->start();
        QVERIFY(QTest::qWaitForWindowActive(&app_->window()));
    }
    void cleanup() {
        if (app_) {
            QCOMPARE(oracle::one_pass_differences(app_->form()), QString());
        }
        app_.reset();
    }

    void typing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("passes"); // one for each key that changes a watched text
        QTest::newRow("top plating") << "box_thick_12"
                                     << "0.001" << 5;
        QTest::newRow("target") << "box_target"
                                << "0.07" << 4;
        QTest::newRow("dielectric thickness") << "box_diethick_0"
                                              << ".01" << 3;
        QTest::newRow("cleared target") << "box_target"
                                        << "" << 1;
        QTest::newRow("Total") << "box_total"
                               << "9" << 0;
        QTest::newRow("Adjust") << "box_adj"
                                << "9" << 0;
        QTest::newRow("message") << "txt_message"
                                 << "hello" << 0;
        QTest::newRow("read-only bottom plating") << "box_thick_13"
                                                  << "5" << 0;
        QTest::newRow("Cu oz") << "cmb_oz_0"
                               << "2" << 0;
        QTest::newRow("dielectric kind") << "cmb_die_0"
                                         << "Core" << 0;
        QTest::newRow("layer count") << "cmb_layers"
                                     << "4" << 0;
        QTest::newRow("layer type") << "cmb_type_1"
                                    << "Plane" << 0;
    }
    void typing() {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(int, passes);
        const long before = this->passes();
        person::type_into(control(name), typed);
        QCOMPARE(this->passes() - before, passes);
        if (passes == 0) {
            app_.reset(); // what was typed into a list field is taken later, not now
        }
    }

    void a_plating_typed_reaches_the_bottom_and_the_outer_rows() {
        person::type_into(control("box_thick_12"), "0.001");
        QCOMPARE(text({Field::box_thick, bottom_plating}), std::string("0.001"));
        QCOMPARE(text({Field::box_thick, 0}), std::string("0.0004"));
        QCOMPARE(text({Field::box_thick, 1}), std::string("0.0004"));
        QCOMPARE(text({Field::box_total}), std::string("0.0078"));
        QCOMPARE(text({Field::txt_message}), std::string(msg_low_copper));
    }

    // Results are written by the program alone: they can be selected and copied, never typed
    // or pasted over.
    void results_take_no_typing_or_pasting_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("Total") << "box_total";
        QTest::newRow("Adjust") << "box_adj";
        QTest::newRow("message") << "txt_message";
        QTest::newRow("bottom plating") << "box_thick_13";
    }
    void results_take_no_typing_or_pasting() {
        QFETCH(QString, name);
        QWidget* field = control(name);
        auto shown = [field] {
            auto* message = qobject_cast<QPlainTextEdit*>(field);
            return message ? message->toPlainText() : qobject_cast<QLineEdit*>(field)->text();
        };
        const QString before = shown();
        person::type_into(field, "9");
        QApplication::clipboard()->setText(QStringLiteral("123"));
        QTest::keyClick(person::focus(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(shown(), before);
        QTest::keyClick(person::focus(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(person::focus(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), before);
    }

    // A field takes as many characters as a number or a name can need; a long paste keeps what
    // fits, at once.
    void a_long_paste_keeps_what_fits_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("target") << "box_target";
        QTest::newRow("dielectric thickness") << "box_diethick_0";
        QTest::newRow("Cu oz") << "cmb_oz_0";
        QTest::newRow("layer type") << "cmb_type_0";
    }
    void a_long_paste_keeps_what_fits() {
        QFETCH(QString, name);
        QString pasted = QStringLiteral("0.") + QString(1 << 20, QLatin1Char('5'));
        QApplication::clipboard()->setText(pasted);
        person::click(control(name));
        QTest::keyClick(person::focus(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(person::focus(), Qt::Key_V, Qt::ControlModifier);
        auto* edit = qobject_cast<QLineEdit*>(person::surface(control(name)));
        QCOMPARE(edit->text(), pasted.left(max_field_chars));

        // A character outside the Basic Multilingual Plane is one character like any other,
        // though it takes two UTF-16 units: the last place takes it whole.
        const QString emoji = QString::fromUcs4(U"\U0001F600");
        pasted = QString(max_field_chars - 1, QLatin1Char('5')) + emoji + emoji;
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(person::focus(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(person::focus(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), QString(max_field_chars - 1, QLatin1Char('5')) + emoji);
        app_.reset(); // a list field takes its text later
    }

    void picks_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("entry");
        QTest::addColumn<bool>("by_mouse");
        QTest::addColumn<int>("passes");
        QTest::newRow("Cu oz by keyboard") << "cmb_oz_0" << 3 << false << 1;
        QTest::newRow("Cu oz by mouse") << "cmb_oz_1" << 0 << true << 1;
        QTest::newRow("kind by keyboard") << "cmb_die_0" << 1 << false << 1;
        QTest::newRow("kind by mouse") << "cmb_die_0" << 1 << true << 1;
        QTest::newRow("layer count by mouse") << "cmb_layers" << 11 << true << 1;
        QTest::newRow("layer count by keyboard") << "cmb_layers" << 0 << false << 1;
        QTest::newRow("the same layer count again") << "cmb_layers" << 1 << false << 1;
        // The type decides the fill a row takes while pressing, so a pick runs a pass.
        QTest::newRow("layer type") << "cmb_type_0" << 1 << false << 1;
    }
    void picks() {
        QFETCH(QString, name);
        QFETCH(int, entry);
        QFETCH(bool, by_mouse);
        QFETCH(int, passes);
        const long before = this->passes();
        person::pick(combo(name), entry, by_mouse);
        QCOMPARE(combo(name)->currentText(), combo(name)->itemText(entry));
        QCOMPARE(this->passes() - before, passes);
    }

    void picking_core_draws_a_core_block_at_once() {
        person::pick(combo("cmb_die_0"), 1, false);
        QVERIFY(app_->form().line_visible(Line::Line4, 0));
        QVERIFY(!app_->form().line_visible(Line::Line6, 0));
        const long before = passes();
        person::tab(); // leaving the field runs the pass again
        QCOMPARE(passes() - before, 1);
    }

    void picking_twelve_layers_enables_every_row() {
        person::pick(combo("cmb_layers"), 11, true);
        for (int r = 0; r < dielectric_rows; ++r) {
            QVERIFY(app_->form().enabled({Field::cmb_die, r}));
        }
        QVERIFY(app_->form().enabled({Field::cmb_oz, 11}));
        QVERIFY(!app_->form().enabled({Field::box_thick, 11})); // copper-weight mode
    }

    void an_arrow_key_in_a_list_field_is_a_pick() {
        person::click(control("cmb_oz_0"));
        const long before = passes();
        QTest::keyClick(person::focus(), Qt::Key_Down);
        QCOMPARE(passes() - before, 1);
        QCOMPARE(text({Field::cmb_oz, 0}), std::string("2"));
        QCOMPARE(text({Field::box_thick, 0}), std::string("0.0021"));
    }

    void a_typed_count_is_taken_when_the_focus_moves_on() {
        person::type_into(control("cmb_layers"), "4");
        QVERIFY(!app_->form().enabled({Field::cmb_oz, 3}));
        const long before = passes();
        person::click(control("box_target"));
        QCOMPARE(passes() - before, 1);
        QVERIFY(app_->form().enabled({Field::cmb_oz, 3}));
        QVERIFY(!app_->form().enabled({Field::cmb_oz, 4}));
        person::click(control("box_thick_12")); // from a field with no LostFocus
        QCOMPARE(passes() - before, 1);
    }

    void a_typed_kind_is_taken_when_the_focus_moves_on() {
        person::type_into(control("cmb_die_0"), "Core");
        QVERIFY(app_->form().line_visible(Line::Line6, 0));
        const long before = passes();
        person::tab();
        QCOMPARE(passes() - before, 1);
        QVERIFY(app_->form().line_visible(Line::Line4, 0));
    }

    void a_typed_weight_is_taken_when_the_focus_moves_on_data() {
        QTest::addColumn<bool>("by_tab");
        QTest::newRow("Tab") << true;
        QTest::newRow("a click on another field") << false;
    }
    void a_typed_weight_is_taken_when_the_focus_moves_on() {
        QFETCH(bool, by_tab);
        person::type_into(control("cmb_oz_0"), "3");
        QCOMPARE(text({Field::box_thick, 0}), std::string("0.0007"));
        const long before = passes();
        if (by_tab) {
            person::tab();
        } else {
            person::click(control("box_target"));
        }
        QCOMPARE(passes() - before, 1);
        QCOMPARE(text({Field::box_thick, 0}), std::string("0.0035"));
        QCOMPARE(text({Field::box_total}), std::string("0.0106"));
        QCOMPARE(text({Field::box_adj}), std::string("0.0514"));
    }

    void clicks_on_the_window_data() {
        QTest::addColumn<QString>("on");
        QTest::addColumn<int>("passes");
        QTest::newRow("empty background") << "" << 1;
        QTest::newRow("a label") << "Label1_3" << 0;
        QTest::newRow("the caption of the total") << "lbl_total" << 0;
        QTest::newRow("a disabled field") << "box_thick_0" << 1;
    }
    void clicks_on_the_window() {
        QFETCH(QString, on);
        QFETCH(int, passes);
        const QPoint p = on.isEmpty() ? QPoint(2, 2) : control(on)->geometry().center();
        const long before = this->passes();
        click_at(p);
        QCOMPARE(this->passes() - before, passes);
    }

    void the_copper_weight_entry_switches_the_mode_once() {
        QAction* cuoz = app_->window().action("mnu_cuoz");
        const long before = passes();
        person::choose(&app_->window(), Qt::Key_O, Qt::Key_U);
        QCOMPARE(passes() - before, 1);
        QVERIFY(!cuoz->isChecked());
        QCOMPARE(app_->form().cuoz_mode(), std::string("0"));
        QVERIFY(app_->form().enabled({Field::box_thick, 0}));
        QVERIFY(!app_->form().enabled({Field::cmb_oz, 0}));
        person::choose(&app_->window(), Qt::Key_O, Qt::Key_U);
        QCOMPARE(passes() - before, 2);
        QVERIFY(cuoz->isChecked());
        QCOMPARE(app_->form().cuoz_mode(), std::string("1"));
    }

    void the_edit_menu_does_nothing() {
        const long before = passes();
        QTest::keyClick(&app_->window(), Qt::Key_E, Qt::AltModifier);
        if (QApplication::activePopupWidget() != nullptr) {
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        }
        QCOMPARE(passes(), before);
    }

    // Whatever is typed anywhere, the program keeps going and explains what it cannot read.
    void nothing_typed_breaks_it() {
        const QStringList nasty{"",
                                "-",
                                ".",
                                "1e309",
                                "9223372036854775807",
                                "1e-400",
                                "  ",
                                "0x10",
                                "NaN",
                                "inf",
                                "13",
                                "99",
                                "1e15",
                                "2.5",
                                "-1",
                                "١٢",
                                "1,5",
                                QString(300, QLatin1Char('9'))};
        person::pick(combo("cmb_layers"), 11, false);
        const QStringList fields{"cmb_layers", "box_thick_12",   "cmb_oz_0",   "box_thick_0",
                                 "cmb_die_4",  "box_diethick_4", "box_target", "cmb_oz_11"};
        for (const QString& name : fields) {
            for (const QString& typed : nasty) {
                if (!control(name)->isEnabled()) {
                    continue;
                }
                person::type_into(control(name), typed);
                click_at(QPoint(2, 2));
                QVERIFY(!text({Field::txt_message}).empty());
                QCOMPARE(oracle::one_pass_differences(app_->form()), QString());
            }
            person::type_into(control(name), qobject_cast<QComboBox*>(control(name))
                                                 ? combo(name)->itemText(1)
                                                 : QStringLiteral("0.001"));
        }
        person::tab();
        click_at(QPoint(2, 2));
        QVERIFY(app_->form().invalid_field() == std::nullopt);
    }

    // The cross-section beside the table follows every pass: typed keys, picks, the mode; while
    // hidden it waits, and shows the stack as it is when it is shown again.
    void the_cross_section_follows_every_pass() {
        const SectionView& section = app_->window().section();
        auto layers = [&section] { return section.report().layers; };
        QTRY_COMPARE(layers().size(), std::size_t{5}); // plating, copper, gap, copper, plating
        person::type_into(control("box_diethick_0"), QStringLiteral(".012"));
        QTRY_COMPARE(layers()[2].thickness, std::string(".012"));
        person::pick(combo("cmb_layers"), 3, false);
        QTRY_COMPARE(layers().size(), std::size_t{2 + 4 + 3});
        QCOMPARE(layers()[4].kind, std::string("Core"));
        person::type_into(control("cmb_die_1"), QStringLiteral("Pre-Preg"));
        person::tab();
        QTRY_COMPARE(layers()[4].kind, std::string("Pre-Preg"));
        QVERIFY(section.report().copper_weight);
        app_->window().action("mnu_cuoz")->trigger();
        QTRY_VERIFY(!section.report().copper_weight);

        person::choose(&app_->window(), Qt::Key_V, Qt::Key_C); // View > Cross-Section
        QVERIFY(!section.isVisible());
        person::type_into(control("box_diethick_0"), QStringLiteral(".02"));
        QTest::qWait(20);
        QCOMPARE(layers()[2].thickness, std::string(".012"));
        app_->window().action("mnu_view_section")->trigger();
        QVERIFY(section.isVisible());
        QTRY_COMPARE(layers()[2].thickness, std::string(".02"));

        // What it shows is the report's own drawing of that stack.
        const QImage shown = app_->window().section().grab().toImage();
        QImage expected(shown.size(), QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::white);
        QPainter painter(&expected);
        draw_cross_section(painter, QRectF(expected.rect()).adjusted(4, 4, -4, -4),
                           section.report());
        painter.end();
        QCOMPARE(shown.convertToFormat(expected.format()), expected);
    }
};

QTEST_MAIN(EventsTest)
#include "events_test.moc"
