#include "varnock/window/main_window.h"
#include "varnock/window/routines.h"
#include "varnock/window/widget_form.h"
#include "window_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace varnock;

class WidgetFormTest : public QObject, protected testing_support::WindowFixture {
    Q_OBJECT

private slots:
    void init() { build(); }
    void cleanup() { tear_down(); }

    void writes_report_a_change_only_when_the_text_differs_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::newRow("text field") << int(Field::box_thick) << 3 << "0.0021";
        QTest::newRow("read-only bottom plating") << int(Field::box_thick) << 13 << "0.001";
        QTest::newRow("combo box") << int(Field::cmb_oz) << 5 << "heavy";
        QTest::newRow("message") << int(Field::txt_message) << 0 << "Total is out of range";
        QTest::newRow("not ASCII") << int(Field::box_target) << 0 << "0,062 µm";
    }
    void writes_report_a_change_only_when_the_text_differs() {
        QFETCH(int, field);
        QFETCH(int, index);
        QFETCH(QString, text);
        const FieldRef ref{static_cast<Field>(field), index};
        const std::string value = text.toStdString();
        QVERIFY(form_->set_text(ref, value));
        QCOMPARE(form_->text(ref), value);
        QVERIFY(!form_->set_text(ref, value));
        QVERIFY(form_->set_text(ref, ""));
        QCOMPARE(form_->text(ref), std::string());
    }

    void writes_reach_the_widgets() {
        form_->set_text({Field::cmb_die, 4}, "Core");
        QCOMPARE(window_->combo({Field::cmb_die, 4})->currentText(), QStringLiteral("Core"));
        form_->set_text({Field::box_total}, "0.0078");
        QCOMPARE(window_->line_edit({Field::box_total})->text(), QStringLiteral("0.0078"));
        form_->set_enabled({Field::box_diethick, 7}, false);
        QVERIFY(!window_->field({Field::box_diethick, 7})->isEnabled());
        QVERIFY(!form_->enabled({Field::box_diethick, 7}));
        form_->set_tooltip(11, "- External plating");
        QCOMPARE(window_->field({Field::cmb_oz, 11})->toolTip(),
                 QStringLiteral("- External plating"));
        form_->set_cuoz_ticked(false);
        QVERIFY(!window_->action("mnu_cuoz")->isChecked());
        QVERIFY(!form_->cuoz_ticked());
    }

    void a_field_that_does_not_read_is_marked_until_it_does() {
        start_up(*form_);
        QWidget* plating = window_->field({Field::box_thick, top_plating});
        const QColor normal = plating->palette().color(QPalette::Base);
        form_->set_text({Field::box_thick, top_plating}, "thin");
        calculate(*form_);
        QCOMPARE(form_->invalid_field(), (FieldRef{Field::box_thick, top_plating}));
        QVERIFY(plating->palette().color(QPalette::Base) != normal);
        QCOMPARE(window_->message()->toPlainText(),
                 QStringLiteral("Plating: \"thin\" is not a number"));
        form_->set_text({Field::box_thick, top_plating}, "0.0007");
        calculate(*form_);
        QCOMPARE(form_->invalid_field(), std::nullopt);
        QCOMPARE(plating->palette().color(QPalette::Base), normal);
        QCOMPARE(window_->message()->toPlainText(), QStringLiteral("Everything ok!"));
    }

    void the_mark_moves_with_the_field_named() {
        start_up(*form_);
        form_->set_text({Field::cmb_layers}, "2.5");
        calculate(*form_);
        QCOMPARE(form_->invalid_field(), (FieldRef{Field::cmb_layers}));
        QWidget* layers = window_->field({Field::cmb_layers});
        const QColor marked = layers->palette().color(QPalette::Base);
        form_->set_text({Field::cmb_layers}, "2");
        form_->set_text({Field::box_target}, "");
        calculate(*form_);
        QCOMPARE(form_->invalid_field(), (FieldRef{Field::box_target}));
        QVERIFY(layers->palette().color(QPalette::Base) != marked);
        QCOMPARE(window_->field({Field::box_target})->palette().color(QPalette::Base), marked);
    }

    void every_pass_is_counted() {
        QCOMPARE(form_->passes(), 0);
        start_up(*form_); // rows, then one more pass
        QCOMPARE(form_->passes(), 2);
        toggle_cuoz(*form_);
        calculate(*form_);
        QCOMPARE(form_->passes(), 4);
    }
};

QTEST_MAIN(WidgetFormTest)
#include "widget_form_test.moc"
