// The material lists of the dielectric rows on the real window, driven as a person drives
// them, with the shipped library and a user file of the test's own beside it.
#include "app_fixture.h"
#include "user_materials.h"

#include "varnock/files/technology_json.h"
#include "varnock/window/routines.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QStatusBar>

using namespace varnock;
using namespace varnock::testing_support;

class MaterialsTest : public QObject, AppFixture {
    Q_OBJECT

    QTemporaryDir config_;

    QComboBox* list(int gap) { return window().combo({Field::cmb_mat, gap}); }
    QWidget* thickness(int gap) { return window().field({Field::box_diethick, gap}); }
    QString text(Field f, int i = 0) { return QString::fromStdString(app_->form().text({f, i})); }
    QStringList entries(int gap) {
        QStringList names;
        for (int i = 0; i < list(gap)->count(); ++i) {
            names << list(gap)->itemText(i);
        }
        return names;
    }
    void pick(int gap, const QString& name) {
        const int i = list(gap)->findText(name);
        QVERIFY2(i >= 0, qPrintable(name));
        person::pick(list(gap), i, false);
    }

private slots:
    // The user's file is read once, as the program first needs the library: it goes in place
    // before anything starts.
    void initTestCase() {
        QVERIFY(use_user_materials(
            config_,
            "{\"format\": \"varnock-materials\", \"version\": 1, \"materials\": [\n"
            "  {\"name\": \"Fab \\\"HT\\\" 1080\", \"kind\": \"Pre-Preg\", \"family\": \"FR-4 high "
            "Tg\", \"glass_style\": \"1080\",\n"
            "   \"thickness\": \"3 mil\", \"resin_content\": 66, \"dk\": 3.9, \"df\": 0.017},\n"
            "  {\"name\": \"7628\", \"kind\": \"Pre-Preg\", \"family\": \"FR-4\", \"glass_style\": "
            "\"7628\",\n"
            "   \"thickness\": \"0.2 mm\", \"resin_content\": 48, \"dk\": 4.4, \"df\": 0.016}]}"));
    }

    void init() {
        make_folder();
        start();
    }

    void cleanup() { check_and_close(); }

    void listsHoldTheStockOfTheRowsKind() {
        const QStringList prepregs = {"106", "1080", "2116", "3313", "7628", "Fab \"HT\" 1080"};
        QCOMPARE(text(Field::cmb_die, 0), QStringLiteral("Pre-Preg"));
        QCOMPARE(entries(0), prepregs);
        QCOMPARE(text(Field::cmb_die, 1), QStringLiteral("Core"));
        QVERIFY(entries(1).contains(QStringLiteral("Core 0.10 mm")));
        QVERIFY(entries(1).contains(QStringLiteral("Core 1.50 mm")));
        QVERIFY(!entries(1).contains(QStringLiteral("2116")));
        // Another kind brings the other list, and the row's material text stays as it was.
        person::type_into(list(0), QStringLiteral("my own"));
        person::pick(window().combo({Field::cmb_die, 0}), 1, false); // "Core"
        QCOMPARE(text(Field::cmb_die, 0), QStringLiteral("Core"));
        QVERIFY(entries(0).contains(QStringLiteral("Core 0.10 mm")));
        QCOMPARE(text(Field::cmb_mat, 0), QStringLiteral("my own"));
    }

    void pickSetsTheStockThicknessAndTypingMarksTheRowEdited() {
        const QString total_before = text(Field::box_total);
        pick(0, QStringLiteral("2116"));
        QCOMPARE(text(Field::cmb_mat, 0), QStringLiteral("2116"));
        // 0.12 mm has no exact figure in inches: the field holds the stock length itself.
        QCOMPARE(text(Field::box_diethick, 0), QStringLiteral("0.12 mm"));
        QVERIFY(text(Field::box_total) != total_before);
        QVERIFY(window().isWindowModified());

        person::type_into(thickness(0), QStringLiteral(".005"));
        QCOMPARE(text(Field::cmb_mat, 0), QStringLiteral("2116, edited"));
        person::type_into(thickness(0), QStringLiteral("120um"));
        QCOMPARE(text(Field::cmb_mat, 0), QStringLiteral("2116"));
        person::type_into(thickness(0), QStringLiteral("0.0047"));
        QCOMPARE(text(Field::cmb_mat, 0), QStringLiteral("2116, edited"));

        // Picking again takes the stock thickness back and the mark off.
        pick(0, QStringLiteral("2116"));
        QCOMPARE(text(Field::cmb_mat, 0), QStringLiteral("2116"));
        QCOMPARE(text(Field::box_diethick, 0), QStringLiteral("0.12 mm"));
    }

    void userFileAddsAndReplacesEntries() {
        pick(0, QStringLiteral("Fab \"HT\" 1080"));
        QCOMPARE(text(Field::box_diethick, 0), QStringLiteral("0.003"));
        pick(0, QStringLiteral("7628"));
        QCOMPARE(text(Field::box_diethick, 0), QStringLiteral("0.2 mm"));
        QVERIFY(window().statusBar()->currentMessage().isEmpty());
    }

    void stockLengthInTheWindowsUnitWhenItIsExact() {
        // Options > Units > Millimetres, with the keyboard.
        QTest::keyClick(&window(), Qt::Key_O, Qt::AltModifier);
        QMenu* options = nullptr;
        QTRY_VERIFY((options = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr);
        QTest::keyClick(options, Qt::Key_N);
        QMenu* units = nullptr;
        QTRY_VERIFY((units = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr &&
                    units != options);
        QTest::keyClick(units, Qt::Key_M);
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
        back_to_window();
        QCOMPARE(app_->form().unit(), Unit::mm);
        pick(0, QStringLiteral("106"));
        QCOMPARE(text(Field::box_diethick, 0), QStringLiteral("0.05"));
    }

    void freeNameIsKeptAndNeverMarked() {
        person::type_into(list(0), QStringLiteral("Laminate «X» 2116"));
        person::tab();
        person::type_into(thickness(0), QStringLiteral(".0061"));
        QCOMPARE(text(Field::cmb_mat, 0), QStringLiteral("Laminate «X» 2116"));
        QCOMPARE(text(Field::box_diethick, 0), QStringLiteral(".0061"));
    }

    void fileKeepsTheMaterialAndUndoTakesAPickBack() {
        const QString start_thickness = text(Field::box_diethick, 0);
        pick(0, QStringLiteral("3313"));
        person::type_into(thickness(0), QStringLiteral(".004"));
        const Stackup picked = capture(app_->form());
        QCOMPARE(picked.dielectric[0].material, std::string("3313, edited"));
        const DecodedTechnology back =
            decode_technology(encode_technology(picked, capture_figures(app_->form())));
        QVERIFY(back.ok());
        QCOMPARE(back.technology.dielectric[0].material, std::string("3313, edited"));

        QTest::keySequence(person::focus(), QKeySequence::Undo);
        QTest::keySequence(person::focus(), QKeySequence::Undo);
        QCOMPARE(text(Field::cmb_mat, 0), QString());
        QCOMPARE(text(Field::box_diethick, 0), start_thickness);
    }
};

QTEST_MAIN(MaterialsTest)
#include "materials_test.moc"
