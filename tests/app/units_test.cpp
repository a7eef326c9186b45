#include "oracle.h"
#include "person.h"

#include "varnock/app/application.h"
#include "varnock/app/settings.h"
#include "varnock/app/unit_setting.h"
#include "varnock/window/unit_menu.h"

#include <QAction>
#include <QLabel>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

using namespace varnock;

// The window's unit as a person uses it: the Units submenu, lengths typed with a unit, the
// unit a new stack-up starts in.
class UnitsTest : public QObject {
    Q_OBJECT

    QTemporaryDir home_;
    std::unique_ptr<Application> app_;

    QWidget* control(const char* name) {
        auto* w = app_->window().centralWidget()->findChild<QWidget*>(QLatin1String(name));
        if (w == nullptr) {
            qFatal("no control %s", name);
        }
        return w;
    }
    QString text(FieldRef ref) const { return QString::fromStdString(app_->form().text(ref)); }
    QString total() const { return text({Field::box_total}); }
    QString message() const { return text({Field::txt_message}); }
    QAction* entry(Unit unit) { return app_->window().action(unit_entry(unit)); }

    // Options, Units and the entry's access key, with the keyboard.
    void choose_unit(Qt::Key key) {
        QMainWindow* w = &app_->window();
        QTest::keyClick(w, Qt::Key_O, Qt::AltModifier);
        QMenu* options = nullptr;
        QTRY_VERIFY((options = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr);
        QTest::keyClick(options, Qt::Key_N);
        QMenu* units = nullptr;
        QTRY_VERIFY((units = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr &&
                    units != options);
        QCOMPARE(units->objectName(), QStringLiteral("mnu_units"));
        QTest::keyClick(units, key);
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    }

    QStringList every_text() const {
        QStringList out;
        for (Field f : oracle::all_fields) {
            for (int i = 0; i < field_count(f); ++i) {
                out << text({f, i});
            }
        }
        return out;
    }

    void start() {
        app_ = std::make_unique<Application>();
        app_->start();
        QVERIFY(QTest::qWaitForWindowActive(&app_->window()));
    }

private slots:
    // Settings of a home of its own: the unit picked here is remembered for this test alone.
    void initTestCase() {
        QVERIFY(home_.isValid());
        qputenv("HOME", home_.path().toLocal8Bit());
        QStandardPaths::setTestModeEnabled(true);
    }
    void init() {
        program_settings().clear();
        start();
    }
    void cleanup() {
        if (app_) {
            QCOMPARE(oracle::one_pass_differences(app_->form()), QString());
        }
        app_.reset();
    }

    void inchesOnFirstStart() {
        auto* units = app_->window().menuBar()->findChild<QMenu*>(QStringLiteral("mnu_units"));
        QVERIFY(units != nullptr);
        QCOMPARE(units->title(), QStringLiteral("U&nits"));
        QStringList names;
        for (QAction* a : units->actions()) {
            QVERIFY(a->isCheckable());
            names << a->objectName();
        }
        QCOMPARE(names, QStringList({"mnu_unit_in", "mnu_unit_mil", "mnu_unit_mm", "mnu_unit_um"}));
        QVERIFY(entry(Unit::in)->isChecked());
        QCOMPARE(total(), QStringLiteral("0.0078"));
    }

    void typedSuffixes_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("bottom");
        QTest::addColumn<QString>("total");
        // 1 oz copper less the plating, twice, over 0.005 in of Pre-Preg: plating comes back.
        QTest::newRow("micrometres") << "25um"
                                     << "0.001"
                                     << "0.0078";
        QTest::newRow("micro sign") << "25 \u00b5m"
                                    << "0.001"
                                    << "0.0078";
        QTest::newRow("greek mu") << "25\u03bcM"
                                  << "0.001"
                                  << "0.0078";
        QTest::newRow("millimetres") << "0.025 MM"
                                     << "0.001"
                                     << "0.0078";
        QTest::newRow("mils") << "1mil"
                              << "0.001"
                              << "0.0078";
        QTest::newRow("thou") << "0.5 thou"
                              << "0.0005"
                              << "0.0078";
        QTest::newRow("inch mark") << "0.0007\""
                                   << "0.0007"
                                   << "0.0078";
    }
    void typedSuffixes() {
        QFETCH(QString, typed);
        QFETCH(QString, bottom);
        QFETCH(QString, total);
        person::type_into(control("box_thick_12"), typed);
        QCOMPARE(text({Field::box_thick, bottom_plating}), bottom);
        QCOMPARE(this->total(), total);
        QCOMPARE(text({Field::box_thick, top_plating}), typed);
    }

    void anUnknownUnitNamesTheField() {
        person::type_into(control("box_diethick_0"), QStringLiteral("2 cm"));
        QCOMPARE(message(), QStringLiteral("Dielectric 1 thickness is not a number"));
        QCOMPARE(app_->form().invalid_field(), FieldRef({Field::box_diethick, 0}));
        QCOMPARE(total(), QStringLiteral(""));
    }

    void switchingRewritesEveryLength() {
        choose_unit(Qt::Key_M);
        QVERIFY(entry(Unit::mm)->isChecked());
        QVERIFY(!entry(Unit::in)->isChecked());
        QCOMPARE(text({Field::box_thick, top_plating}), QStringLiteral("0.0178"));
        QCOMPARE(text({Field::box_diethick, 0}), QStringLiteral("0.127"));
        QCOMPARE(text({Field::box_target}), QStringLiteral("1.5748"));
        QCOMPARE(text({Field::box_thick, 0}), QStringLiteral("0.0178")); // 35.56 um less 17.78 um
        QCOMPARE(total(), QStringLiteral("0.1981"));                     // 198,120 nm
        QCOMPARE(text({Field::box_adj}), QStringLiteral("1.3767"));
        // A bare number is now in millimetres.
        person::type_into(control("box_diethick_0"), QStringLiteral("1.5"));
        QCOMPARE(total(), QStringLiteral("1.5711"));
        choose_unit(Qt::Key_C);
        QCOMPARE(text({Field::box_diethick, 0}), QStringLiteral("1500"));
        QCOMPARE(total(), QStringLiteral("1571.1"));
        choose_unit(Qt::Key_L);
        QCOMPARE(total(), QStringLiteral("61.86"));
    }

    // The headings name the unit the figures are in, and a switch is one step of Undo.
    void headingsFollowAndUndoTakesTheSwitchBack() {
        auto label = [this](const char* name) {
            return static_cast<QLabel*>(control(name))->text();
        };
        const QStringList start = every_text();
        QCOMPARE(label("lbl_total"), QStringLiteral("Total (in)"));
        choose_unit(Qt::Key_M);
        QCOMPARE(label("lbl_thick"), QStringLiteral("Thickness (mm)"));
        QCOMPARE(label("lbl_total"), QStringLiteral("Total (mm)"));
        QCOMPARE(label("lbl_adj"), QStringLiteral("Adjust (mm)"));
        QCOMPARE(label("lbl_oz"), QStringLiteral("Cu (oz)"));
        choose_unit(Qt::Key_C);
        QCOMPARE(label("lbl_total"), QStringLiteral("Total (\u00b5m)"));
        QTest::keyClick(&app_->window(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(entry(Unit::mm)->isChecked());
        QCOMPARE(label("lbl_total"), QStringLiteral("Total (mm)"));
        QTest::keyClick(&app_->window(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(entry(Unit::in)->isChecked());
        QCOMPARE(label("lbl_total"), QStringLiteral("Total (in)"));
        QCOMPARE(every_text(), start);
        QVERIFY(!app_->window().isWindowModified());
    }

    void backAndForthChangesNothing() {
        const QStringList start = every_text();
        for (int round = 0; round < 10; ++round) {
            for (Qt::Key key : {Qt::Key_M, Qt::Key_C, Qt::Key_L, Qt::Key_I}) {
                choose_unit(key);
            }
        }
        QCOMPARE(every_text(), start);
        QVERIFY(!app_->window().isWindowModified());
    }

    // A field shows its length rounded, but counts it exactly until it is typed over.
    void aFieldKeepsItsExactLengthUntilEdited() {
        choose_unit(Qt::Key_M);
        person::type_into(control("box_diethick_0"), QStringLiteral("0.12345"));
        choose_unit(Qt::Key_I);
        QCOMPARE(text({Field::box_diethick, 0}), QStringLiteral("0.0049"));
        choose_unit(Qt::Key_M);
        QCOMPARE(text({Field::box_diethick, 0}), QStringLiteral("0.12345"));
        choose_unit(Qt::Key_I);
        person::type_into(control("box_diethick_0"), QStringLiteral("0.005"));
        choose_unit(Qt::Key_M);
        QCOMPARE(text({Field::box_diethick, 0}), QStringLiteral("0.127"));
    }

    void aNewStackUpStartsInTheLastUnitPicked() {
        choose_unit(Qt::Key_C);
        app_.reset();
        QCOMPARE(remembered_unit(), Unit::um);
        start();
        QVERIFY(entry(Unit::um)->isChecked());
        QCOMPARE(text({Field::box_thick, top_plating}), QStringLiteral("17.8"));
        QCOMPARE(total(), QStringLiteral("198.1"));
        QCOMPARE(message(), QStringLiteral("Everything ok!"));
    }
};

QTEST_MAIN(UnitsTest)
#include "units_test.moc"
