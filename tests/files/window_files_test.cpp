// Open, Save As and Save on the real window, chosen from its File menu with the keyboard.
#include "app_fixture.h"
#include "file_contents.h"
#include "file_dialog.h"
#include "small_disk.h"

#include "varnock/files/technology_json.h"
#include "varnock/window/routines.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QStandardPaths>
#include <QUrl>

#include <functional>

using namespace varnock;
using namespace varnock::testing_support;

namespace {

QString times(const QString& unit, int n) {
    QString text;
    for (int i = 0; i < n; ++i) {
        text += unit;
    }
    return text;
}

// The start of a KiCad board: two copper layers over a core of two sublayers, and masks.
const QByteArray kicad_board = R"((kicad_pcb (version 20240108) (generator "pcbnew")
	(general
		(thickness 1.6)
	)
	(setup
		(stackup
			(layer "F.Mask" (type "Top Solder Mask") (thickness 0.01))
			(layer "F.Cu" (type "copper") (thickness 0.035))
			(layer "dielectric 1" (type "core") (thickness 0.8) (material "FR4")
				addsublayer (thickness 0.71) (material "FR4"))
			(layer "B.Cu" (type "copper") (thickness 0.035))
			(layer "B.Mask" (type "Bottom Solder Mask") (thickness 0.01))
		)
	)
	(net 0 "")
)
)";

} // namespace

class WindowFilesTest : public QObject, AppFixture {
    Q_OBJECT

    QWidget* field(Field f, int i = 0) { return window().field({f, i}); }
    QComboBox* combo(Field f, int i = 0) { return window().combo({f, i}); }

    void open_file() { file_menu(Qt::Key_O); }
    void save_file() { file_menu(Qt::Key_S); }
    void save_file_as() { file_menu(Qt::Key_A); }
    void export_report() { file_menu(Qt::Key_E); }

    // Opens the KiCad board at file as a person does: its type picked first, as Open lists
    // technology files first.
    void open_board(
        const QString& file, const std::function<void()>& then = [] {}) {
        answers_->expect<QFileDialog>([&](QFileDialog& d) {
            QVERIFY(filter_entries(d).contains(QStringLiteral("KiCad board (*.kicad_pcb)")));
            pick_filter(d, QStringLiteral("KiCad board (*.kicad_pcb)"));
            choose_file(d, file);
        });
        then();
        open_file();
    }

    QString text_of(Field f, int i = 0) { return window().line_edit({f, i})->text(); }

    // What the window shows of the board above.
    void shows_the_board() {
        QCOMPARE(combo(Field::cmb_layers)->currentText(), QString("2"));
        QVERIFY(!window().action("mnu_cuoz")->isChecked());
        QCOMPARE(text_of(Field::box_thick, 1), QString("0.035"));
        QCOMPARE(text_of(Field::box_diethick, 0), QString("1.51"));
        QCOMPARE(combo(Field::cmb_die, 0)->currentText(), QString("Core"));
        QCOMPARE(text_of(Field::box_total), QString("1.58"));
    }
    void toggle_cu_oz() { person::choose(&window(), Qt::Key_O, Qt::Key_U); }

    // A message that stands over the window, answered with OK; its text is kept.
    std::function<void(QMessageBox&)> ok_over_window(QString* text) {
        return [this, text](QMessageBox& box) {
            QCOMPARE(box.parentWidget(), &window());
            press(QMessageBox::Ok, text)(box);
        };
    }

    // A stack-up unlike the start-up one, entered as a person does, in thickness mode.
    void enter_stack() {
        person::pick(combo(Field::cmb_layers), 5, false); // "6"
        person::pick(combo(Field::cmb_die, 1), 0, true);  // "Pre-Preg"
        person::type_into(field(Field::cmb_type, 2), "Plane");
        person::type_into(field(Field::box_diethick, 3), ".0085");
        person::type_into(field(Field::box_thick, top_plating), "0.0012");
        person::type_into(field(Field::box_target), "0.093");
        toggle_cu_oz();
        person::type_into(field(Field::box_thick, 4), ".0021");
    }

    // Some other stack-up, back in copper-weight mode.
    void change_stack() {
        toggle_cu_oz();
        person::pick(combo(Field::cmb_layers), 2, false); // "3"
        person::type_into(field(Field::box_target), "0.05");
    }

    // Saves the window as board.tec, changes the stack, opens the file again over the change:
    // the window is as it was saved.
    void save_change_and_open_again() {
        const QStringList saved = state(app_->form());
        const QString file = path("board.tec");
        answers_->expect<QFileDialog>([&](QFileDialog& d) { choose_file(d, file); });
        save_file_as();

        change_stack();
        answers_->expect<QMessageBox>(press(QMessageBox::Discard));
        answers_->expect<QFileDialog>([&](QFileDialog& d) { choose_file(d, file); });
        open_file();
        QCOMPARE(state(app_->form()), saved);
    }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init() {
        make_folder();
        start();
    }

    void cleanup() { check_and_close(); }

    void saveAsChangeOpenBringsBackTheWindow() {
        enter_stack();
        QVERIFY(!window().action("mnu_cuoz")->isChecked());
        const QStringList saved = state(app_->form());
        const QString file = path("board.tec");

        answers_->expect<QFileDialog>([&](QFileDialog& d) {
            QCOMPARE(d.parentWidget(), &window());
            QCOMPARE(d.directory().canonicalPath(),
                     QDir(QCoreApplication::applicationDirPath()).canonicalPath());
            choose_file(d, file);
        });
        save_file_as();
        QVERIFY(QFile::exists(file));

        change_stack();
        QVERIFY(state(app_->form()) != saved);

        // The changes since the save are to go: Open asks first.
        answers_->expect<QMessageBox>(press(QMessageBox::Discard));
        answers_->expect<QFileDialog>([&](QFileDialog& d) { choose_file(d, file); });
        open_file();
        QCOMPARE(state(app_->form()), saved);
        QVERIFY(!window().action("mnu_cuoz")->isChecked());
        QCOMPARE(window().line_edit({Field::box_target})->text(), QString("0.093"));
        QCOMPARE(combo(Field::cmb_type, 2)->currentText(), QString("Plane"));
    }

    void saveWritesToTheFileInUse() {
        const QString file = path("board.tec");
        answers_->expect<QFileDialog>([&](QFileDialog& d) { choose_file(d, file); });
        save_file(); // nothing in use yet: asks for a name
        QVERIFY(QFile::exists(file));

        enter_stack();
        save_file(); // no dialog now
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const DecodedTechnology decoded = decode_technology(f.readAll());
        QVERIFY2(decoded.ok(), qPrintable(decoded.problem));
        QCOMPARE(decoded.technology, capture(app_->form()));
    }

    // Qt's QSaveFile commits a file whose last buffered bytes never reached the disk; on a
    // full disk that replaced a saved file with an empty one and reported nothing.
    void saveOntoAFullDiskLeavesTheFileAsItWas() {
        const SmallDisk disk(path("disk"));
        if (!disk.unavailable().isEmpty()) {
            QSKIP(qPrintable(disk.unavailable()));
        }
        const QString file = path("disk/board.tec");
        answers_->expect<QFileDialog>([&](QFileDialog& d) { choose_file(d, file); });
        save_file_as();
        const QByteArray saved = contents(file);
        QVERIFY(saved.endsWith("\r\n"));
        QVERIFY(disk.fill("filler"));

        enter_stack();
        const QStringList entered = state(app_->form());
        QString message;
        answers_->expect<QMessageBox>(ok_over_window(&message));
        save_file();
        QVERIFY2(message.contains(QDir::toNativeSeparators(file)), qPrintable(message));
        QVERIFY2(message.contains("No space left on device"), qPrintable(message));
        QCOMPARE(contents(file), saved);
        QCOMPARE(state(app_->form()), entered);

        // Still the file in use: with room again, Save writes there without asking.
        QVERIFY(QFile::remove(path("disk/filler")));
        save_file();
        const DecodedTechnology decoded = decode_technology(contents(file));
        QVERIFY2(decoded.ok(), qPrintable(decoded.problem));
        QCOMPARE(decoded.technology, capture(app_->form()));
        QCOMPARE(QDir(path("disk")).entryList(QDir::Files), QStringList({"board.tec"}));
    }

    // Typed as a person types it; QString::fromUtf8 takes the character for a byte order
    // mark wherever a text starts with it.
    void textsComeBackWithALeadingZeroWidthNoBreakSpace() {
        const QString bom(QChar(0xFEFF));
        enter_stack();
        person::type_into(field(Field::box_target), bom + "0.093");
        person::type_into(field(Field::cmb_type, 2), bom + bom + "Plane");
        person::type_into(field(Field::box_thick, 1), bom);
        save_change_and_open_again();
        if (QTest::currentTestFailed()) {
            return;
        }
        QCOMPARE(window().line_edit({Field::box_target})->text(), bom + "0.093");
        QCOMPARE(combo(Field::cmb_type, 2)->currentText(), bom + bom + "Plane");
        QCOMPARE(window().line_edit({Field::box_thick, 1})->text(), bom);
    }

    void hostileTextsComeBackThroughAFile_data() {
        QTest::addColumn<QString>("text");
        const QString emoji = QString::fromUcs4(U"\U0001F600");
        QTest::newRow("64 emoji") << times(emoji, max_field_chars);
        QTest::newRow("64 Chinese characters") << times(QStringLiteral("\u94dc"), max_field_chars);
        QTest::newRow("emoji sequences")
            << QString::fromUcs4(U"\U0001F468\u200D\U0001F469\u200D\U0001F467\U0001F1E9\U0001F1EA");
        QTest::newRow("quotes and backslashes")
            << times(QStringLiteral("\"\\u0041\\\\\""), max_field_chars / 10);
        QTest::newRow("combining marks") << times(QStringLiteral("a\u0308\u0323"), 21) + "e";
        QTest::newRow("escapes that are no characters")
            << QStringLiteral("\\ud800\\udc00\\ufeff\\u0000\\");
        QTest::newRow("mixed, 64 characters")
            << QChar(0xFEFF) + times(QStringLiteral("\"\u00b5\\") + emoji, 15) + "x\u0301\u4e2d";
    }
    // Pasted into fields as a person pastes them, saved, and opened again: every character
    // comes back, and a field takes 64 characters of any size.
    void hostileTextsComeBackThroughAFile() {
        QFETCH(QString, text);
        QVERIFY(text_length(text.toStdString()) <= max_field_chars);
        const FieldRef fields[] = {{Field::box_target, 0},
                                   {Field::cmb_type, 0},
                                   {Field::cmb_oz, 1},
                                   {Field::cmb_die, 0},
                                   {Field::box_diethick, 0}};
        for (const FieldRef& f : fields) {
            QWidget* control = window().field(f);
            person::click(control);
            QTest::keyClick(person::focus(), Qt::Key_A, Qt::ControlModifier);
            QApplication::clipboard()->setText(text);
            QTest::keyClick(person::focus(), Qt::Key_V, Qt::ControlModifier);
            person::tab();
            QCOMPARE(qobject_cast<QLineEdit*>(person::surface(control))->text(), text);
        }
        save_change_and_open_again();
        if (QTest::currentTestFailed()) {
            return;
        }
        for (const FieldRef& f : fields) {
            QCOMPARE(qobject_cast<QLineEdit*>(person::surface(window().field(f)))->text(), text);
        }
    }

    void refusedFileLeavesTheWindowAsItWas() {
        const QString file = path("broken.tec");
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("{\"format\":\"varnock-technology\",\"version\":1,\"mode\":\"thickness\"}\r\n");
        }
        enter_stack();
        const QStringList before = state(app_->form());

        QString message;
        answers_->expect<QMessageBox>(press(QMessageBox::Discard));
        answers_->expect<QFileDialog>([&](QFileDialog& d) { choose_file(d, file); });
        answers_->expect<QMessageBox>(ok_over_window(&message));
        open_file();
        QVERIFY2(message.contains(QDir::toNativeSeparators(file)), qPrintable(message));
        QVERIFY2(message.contains("The layer count is missing."), qPrintable(message));
        QCOMPARE(state(app_->form()), before);
    }

    // Open lists KiCad boards under their own type; the board is never written back: Save
    // asks for a technology file of its name.
    void aKicadBoardOpensAndSaveOffersATechnologyFile() {
        const QString board = path("two layers.kicad_pcb");
        QVERIFY(write_file(board, kicad_board));
        open_board(board);
        shows_the_board();

        person::type_into(field(Field::box_target), "1.6");
        answers_->expect<QFileDialog>([&](QFileDialog& d) {
            QCOMPARE(d.acceptMode(), QFileDialog::AcceptSave);
            auto* name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name != nullptr);
            QCOMPARE(name->text(), QString("two layers.tec"));
            type_and_press(d, path("two layers.tec"));
        });
        save_file();
        QCOMPARE(contents(board), kicad_board);
        QVERIFY(QFile::exists(path("two layers.tec")));
        QVERIFY(!window().isWindowModified());
    }

    // A board dropped on the window opens as Open opens it.
    void aDroppedBoardOpens() {
        const QString board = path("dropped.kicad_pcb");
        QVERIFY(write_file(board, kicad_board));
        QWidget* target = field(Field::box_target);
        QVERIFY(person::drop_files(&window(), target->mapTo(&window(), target->rect().center()),
                                   {QUrl::fromLocalFile(board)}));
        QCoreApplication::sendPostedEvents(&window(), QEvent::MetaCall);
        back_to_window();
        shows_the_board();
    }

    // A board KiCad cannot have made is refused with its reason and line, and the window stays.
    void aMalformedBoardIsRefusedWithItsLine() {
        const QStringList before = state(app_->form());
        const QString board = path("broken.kicad_pcb");
        QVERIFY(write_file(board,
                           QByteArray(kicad_board).replace("(type \"core\")", "(type \"core\"")));
        QString message;
        open_board(board, [&] { answers_->expect<QMessageBox>(ok_over_window(&message)); });
        QVERIFY2(message.contains(QStringLiteral("Line ")), qPrintable(message));
        QCOMPARE(state(app_->form()), before);
    }

    // Export writes the stack-up as a KiCad board for the type picked; the board in use is
    // never written over by it.
    void exportWritesAKicadBoardButNotOverTheBoardInUse() {
        const QString board = path("design.kicad_pcb");
        QVERIFY(write_file(board, kicad_board));
        open_board(board);

        QString message;
        answers_->expect<QFileDialog>([&](QFileDialog& d) { type_and_press(d, board); });
        // Qt's dialog asks whether to replace what has the name.
        answers_->expect<QMessageBox>(press(QMessageBox::Yes));
        answers_->expect<QMessageBox>(ok_over_window(&message));
        export_report();
        QVERIFY2(message.contains(QStringLiteral("is the board in use")), qPrintable(message));
        QCOMPARE(contents(board), kicad_board);

        answers_->expect<QFileDialog>([&](QFileDialog& d) {
            pick_filter(d, QStringLiteral("KiCad board (stack-up) (*.kicad_pcb)"));
            type_and_press(d, path("stack-up only"));
        });
        export_report();
        const QByteArray written = contents(path("stack-up only.kicad_pcb"));
        QVERIFY2(written.startsWith("(kicad_pcb (version 20211014) (generator \"varnock\")"),
                 written.constData());
        // The sublayers as their sum, and the masks the board had.
        QVERIFY(written.contains("(layer \"dielectric 1\" (type \"core\") (thickness 1.51))"));
        QVERIFY(written.contains("(layer \"F.Mask\" (type \"Top Solder Mask\") (thickness 0.01))"));
        QVERIFY(written.contains("(thickness 1.6)"));
    }
};

QTEST_MAIN(WindowFilesTest)
#include "window_files_test.moc"
