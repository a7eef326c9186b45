// The stack-up as a document on the real window: the caption with the file in use and the
// modified mark, the question before inputs that differ are lost, a file named at start-up or
// dropped on the window, the file menu's keys and Help > About.
#include "app_fixture.h"
#include "file_contents.h"
#include "file_dialog.h"

#include "varnock/files/technology_json.h"
#include "varnock/window/routines.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QStandardPaths>
#include <QWindow>

#include <functional>
#include <vector>

using namespace varnock;
using namespace varnock::testing_support;

namespace {

enum class Trigger { exit_entry, close_box, open_entry, drop };
enum class Answer { cancel, discard, save, save_as_named, save_as_cancelled, save_fails };

// A stack-up unlike the start-up one, in copper-weight mode as at start-up.
Stackup weight_stack() {
    MemoryForm form;
    start_up(form);
    form.set_text({Field::cmb_layers}, "3");
    form.set_text({Field::box_target}, "0.05");
    update_row_states(form);
    return capture(form);
}

// A stack-up unlike the start-up one, in thickness mode.
Stackup other_stack() {
    MemoryForm form;
    start_up(form);
    toggle_cuoz(form);
    form.set_text({Field::cmb_layers}, "5");
    form.set_text({Field::box_target}, "0.093");
    update_row_states(form);
    return capture(form);
}

bool write_stack(const QString& path, const Stackup& technology) {
    MemoryForm form;
    start_up(form);
    apply(technology, form);
    const QByteArray bytes = encode_technology(technology, capture_figures(form));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class DocumentTest : public QObject, AppFixture {
    Q_OBJECT

    QWidget* field(Field f, int i = 0) { return window().field({f, i}); }
    // What the window gives the platform as its caption, the modified mark worked in; the
    // platform adds the program's name in its own way.
    QString caption() { return window().windowHandle()->title(); }

    // Back to the window after a command that may have closed it.
    void reactivate() {
        if (window().isVisible()) {
            back_to_window();
        }
    }

    // Save As into the test's folder; a name without a folder goes there.
    void save_as(const QString& name) {
        answers_->expect<QFileDialog>(
            [file = path(name)](QFileDialog& d) { type_and_press(d, file); });
        file_menu(Qt::Key_A);
    }

    // Drops a file on the target field and lets the window take it: the drop ends before the
    // file is opened.
    void drop(const QString& file) {
        QWidget* target = field(Field::box_target);
        QVERIFY(person::drop_files(&window(), target->mapTo(&window(), target->rect().center()),
                                   {QUrl::fromLocalFile(file)}));
        QCoreApplication::sendPostedEvents(&window(), QEvent::MetaCall);
        reactivate();
    }

    void pull(Trigger trigger, const QString& file) {
        switch (trigger) {
        case Trigger::exit_entry:
            person::choose(&window(), Qt::Key_F, Qt::Key_X);
            break;
        case Trigger::close_box:
            window().windowHandle()->close();
            break;
        case Trigger::open_entry:
            file_menu(Qt::Key_O);
            break;
        case Trigger::drop:
            drop(file);
            break;
        }
    }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init() { make_folder(); }

    void cleanup() { check_and_close(); }

    void captionNamesTheFileInUse() {
        start();
        QCOMPARE(QGuiApplication::applicationDisplayName(), QString("Varnock"));
        QCOMPARE(caption(), QString("Untitled"));
        QCOMPARE(window().windowFilePath(), QString());
        person::type_into(field(Field::box_target), "0.07");
        QCOMPARE(caption(), QString("Untitled*"));

        save_as("board");
        const QString board = path("board.tec");
        QCOMPARE(app_->document().file(), board);
        QCOMPARE(window().windowFilePath(), board);
        QCOMPARE(window().windowTitle(), QString("board.tec[*]"));
        QCOMPARE(caption(), QString("board.tec"));

        person::type_into(field(Field::box_diethick, 0), ".006");
        QCOMPARE(caption(), QString("board.tec*"));
        QTest::keySequence(person::focus(), QKeySequence::Save);
        QCOMPARE(caption(), QString("board.tec"));
        QCOMPARE(decode_technology(contents(board)).technology, capture(app_->form()));

        const QString other = path("other.tec");
        QVERIFY(write_stack(other, other_stack()));
        answers_->expect<QFileDialog>([other](QFileDialog& d) { choose_file(d, other); });
        file_menu(Qt::Key_O);
        QCOMPARE(caption(), QString("other.tec"));
        QCOMPARE(window().windowFilePath(), other);
    }

    // The mark shows while the inputs differ from the file in use, however they came to
    // differ, and goes when they come back to what the file holds.
    void modifiedMarkFollowsTheInputs_data() {
        QTest::addColumn<int>("gesture");
        QTest::addColumn<bool>("file_in_use");
        for (const char* g : {"typed thickness", "typed weight left untaken", "picked count",
                              "typed count left untaken", "layer type", "copper weight mode"}) {
            QTest::addRow("%s, start-up stack", g) << gesture_index(g) << false;
            QTest::addRow("%s, file in use", g) << gesture_index(g) << true;
        }
    }

    void modifiedMarkFollowsTheInputs() {
        QFETCH(int, gesture);
        QFETCH(bool, file_in_use);
        start();
        if (file_in_use) {
            const QString other = path("other.tec");
            QVERIFY(write_stack(other, weight_stack()));
            answers_->expect<QFileDialog>([other](QFileDialog& d) { choose_file(d, other); });
            file_menu(Qt::Key_O);
            QCOMPARE(app_->document().file(), other);
        }
        const QString name = file_in_use ? "other.tec" : "Untitled";
        QCOMPARE(caption(), name);
        QVERIFY(!window().isWindowModified());
        const QStringList held = state(app_->form());
        const Gesture& g = gestures()[static_cast<std::size_t>(gesture)];
        const QString before = QString::fromStdString(app_->form().text(g.field));

        g.change(*this);
        QCOMPARE(caption(), name + "*");
        QVERIFY(window().isWindowModified());
        QVERIFY(app_->document().modified());

        g.undo(*this, before);
        QCOMPARE(caption(), name);
        QVERIFY(!app_->document().modified());
        QCOMPARE(state(app_->form()), held);
    }

    // Exit, the close box, Open and a dropped file ask before inputs that differ are lost.
    void questionBeforeInputsGo_data() {
        QTest::addColumn<Trigger>("trigger");
        QTest::addColumn<bool>("file_in_use");
        QTest::addColumn<Answer>("answer");
        const struct {
            const char* name;
            Trigger trigger;
        } triggers[] = {{"Exit", Trigger::exit_entry},
                        {"close box", Trigger::close_box},
                        {"Open", Trigger::open_entry},
                        {"drop", Trigger::drop}};
        const struct {
            const char* name;
            bool in_use;
            Answer answer;
        } answers[] = {{"Cancel, no file", false, Answer::cancel},
                       {"Cancel, file in use", true, Answer::cancel},
                       {"Discard, no file", false, Answer::discard},
                       {"Discard, file in use", true, Answer::discard},
                       {"Save, file in use", true, Answer::save},
                       {"Save, named in Save As", false, Answer::save_as_named},
                       {"Save, Save As cancelled", false, Answer::save_as_cancelled},
                       {"Save, save fails", true, Answer::save_fails}};
        for (const auto& t : triggers) {
            for (const auto& a : answers) {
                QTest::addRow("%s: %s", t.name, a.name) << t.trigger << a.in_use << a.answer;
            }
        }
    }

    void questionBeforeInputsGo() {
        QFETCH(Trigger, trigger);
        QFETCH(bool, file_in_use);
        QFETCH(Answer, answer);
        start();
        const QString other = path("other.tec");
        QVERIFY(write_stack(other, other_stack()));
        QString in_use;
        if (file_in_use) {
            QVERIFY(QDir(dir_->path()).mkdir("work"));
            in_use = path("work/board.tec");
            save_as("work/board.tec");
            QCOMPARE(app_->document().file(), in_use);
        }
        person::type_into(field(Field::box_target), "0.07");
        const QStringList edited = state(app_->form());
        const Stackup edited_inputs = capture(app_->form());
        if (answer == Answer::save_fails) {
            QVERIFY(QDir(path("work")).removeRecursively());
        }

        QString question;
        answers_->expect<QMessageBox>([&](QMessageBox& box) {
            question = box.text();
            QCOMPARE(box.parentWidget(), &window());
            QCOMPARE(box.defaultButton(), box.button(QMessageBox::Save));
            switch (answer) {
            case Answer::cancel:
                QTest::mouseClick(box.button(QMessageBox::Cancel), Qt::LeftButton);
                break;
            case Answer::discard:
                QTest::mouseClick(box.button(QMessageBox::Discard), Qt::LeftButton);
                break;
            default: // Save, the default: Enter takes it
                QTest::keyClick(&box, Qt::Key_Return);
                break;
            }
        });
        const QString named = path("named.tec");
        if (answer == Answer::save_as_named) {
            answers_->expect<QFileDialog>(
                [file = path("named")](QFileDialog& d) { type_and_press(d, file); });
        } else if (answer == Answer::save_as_cancelled) {
            answers_->expect<QFileDialog>(cancel);
        } else if (answer == Answer::save_fails) {
            answers_->expect<QMessageBox>(press(QMessageBox::Ok));
        }
        const bool goes_on =
            answer == Answer::discard || answer == Answer::save || answer == Answer::save_as_named;
        if (goes_on && trigger == Trigger::open_entry) {
            answers_->expect<QFileDialog>([other](QFileDialog& d) { choose_file(d, other); });
        }

        pull(trigger, other);
        QVERIFY(answers_->all_answered());
        QVERIFY2(question.contains(file_in_use ? "\"board.tec\"" : "the stack-up"),
                 qPrintable(question));

        if (answer == Answer::save) {
            QCOMPARE(decode_technology(contents(in_use)).technology, edited_inputs);
        } else if (answer == Answer::save_as_named) {
            QCOMPARE(decode_technology(contents(named)).technology, edited_inputs);
        } else if (file_in_use && answer != Answer::save_fails) {
            QVERIFY(decode_technology(contents(in_use)).technology != edited_inputs);
        }
        if (!goes_on) {
            QVERIFY(window().isVisible());
            QCOMPARE(state(app_->form()), edited);
            QVERIFY(app_->document().modified());
            QVERIFY(caption().endsWith("*"));
            QCOMPARE(app_->document().file(), in_use);
            return;
        }
        if (trigger == Trigger::exit_entry || trigger == Trigger::close_box) {
            QTRY_VERIFY(!window().isVisible());
            return;
        }
        QCOMPARE(capture(app_->form()), other_stack());
        QCOMPARE(app_->document().file(), other);
        QCOMPARE(caption(), QString("other.tec"));
    }

    // Without changes nothing is asked: Exit ends at once, Open shows its dialog, a dropped
    // file opens.
    void noQuestionWithoutChanges_data() {
        QTest::addColumn<Trigger>("trigger");
        QTest::addColumn<QString>("before");
        for (const auto& [name, trigger] :
             std::vector<std::pair<const char*, Trigger>>{{"Exit", Trigger::exit_entry},
                                                          {"close box", Trigger::close_box},
                                                          {"Open", Trigger::open_entry},
                                                          {"drop", Trigger::drop}}) {
            for (const char* before : {"untouched", "saved", "typed back"}) {
                QTest::addRow("%s, %s", name, before) << trigger << QString(before);
            }
        }
    }

    void noQuestionWithoutChanges() {
        QFETCH(Trigger, trigger);
        QFETCH(QString, before);
        start();
        const QString other = path("other.tec");
        QVERIFY(write_stack(other, other_stack()));
        if (before != "untouched") {
            person::type_into(field(Field::box_target), "0.07");
        }
        if (before == "saved") {
            save_as("board");
        } else if (before == "typed back") {
            person::type_into(field(Field::box_target), "0.062");
        }
        const long passes = app_->form().passes();
        if (trigger == Trigger::open_entry) {
            answers_->expect<QFileDialog>([other](QFileDialog& d) { choose_file(d, other); });
        }
        pull(trigger, other);
        if (trigger == Trigger::exit_entry || trigger == Trigger::close_box) {
            QVERIFY(!window().isVisible());
            QCOMPARE(app_->form().passes(), passes);
            return;
        }
        QCOMPARE(capture(app_->form()), other_stack());
        QCOMPARE(caption(), QString("other.tec"));
    }

    // A dropped file opens wherever it lands and never lands in a field as text; a drop that
    // is not one local file is not the window's.
    void onlyOneLocalFileIsTakenFromADrop() {
        start();
        const QString other = path("other.tec");
        QVERIFY(write_stack(other, other_stack()));
        const QPoint background = window().centralWidget()->mapTo(&window(), QPoint(2, 2));
        QVERIFY(!person::drop_files(&window(), background,
                                    {QUrl::fromLocalFile(other), QUrl::fromLocalFile(other)}));
        QVERIFY(!person::drop_files(&window(), background, {QUrl("https://example.com/a.tec")}));
        QCoreApplication::sendPostedEvents(&window(), QEvent::MetaCall);
        QCOMPARE(app_->document().file(), QString());

        drop(other);
        QCOMPARE(window().line_edit({Field::box_target})->text(), QString("0.093"));
        QCOMPARE(capture(app_->form()), other_stack());
        QCOMPARE(app_->document().file(), other);
    }

    void startUpOpensTheFileNamedOnTheCommandLine_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes"); // empty: no such file
        QTest::addColumn<QString>("problem");  // empty: the file opens
        QTest::newRow("technology file") << "board.tec" << QByteArray("good") << "";
        QTest::newRow("missing") << "missing.tec" << QByteArray() << "Could not open";
        QTest::newRow("not a technology file")
            << "notes.txt" << QByteArray("shopping list\n") << "does not hold JSON text";
    }

    void startUpOpensTheFileNamedOnTheCommandLine() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, problem);
        const QString file = path(name);
        if (bytes == "good") {
            QVERIFY(write_stack(file, other_stack()));
        } else if (!bytes.isEmpty()) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        auto answers = std::make_unique<DialogAnswers>();
        QString message;
        if (!problem.isEmpty()) {
            answers->expect<QMessageBox>(press(QMessageBox::Ok, &message));
        }
        start(file);
        answers_ = std::move(answers);
        if (problem.isEmpty()) {
            QCOMPARE(capture(app_->form()), other_stack());
            QCOMPARE(app_->document().file(), file);
            QCOMPARE(caption(), name);
            return;
        }
        QVERIFY2(message.contains(QDir::toNativeSeparators(file)), qPrintable(message));
        QVERIFY2(message.contains(problem), qPrintable(message));
        MemoryForm started;
        start_up(started);
        QCOMPARE(oracle::differences(app_->form(), started), QString());
        QCOMPARE(app_->document().file(), QString());
        QCOMPARE(caption(), QString("Untitled"));
    }

    // The platform's standard keys of the four File entries.
    void fileKeys_data() {
        QTest::addColumn<QKeySequence::StandardKey>("key");
        QTest::addColumn<int>("dialog"); // the file dialog's accept mode, -1 for none
        QTest::newRow("Open") << QKeySequence::Open << int(QFileDialog::AcceptOpen);
        QTest::newRow("Save") << QKeySequence::Save << int(QFileDialog::AcceptSave);
        QTest::newRow("Save As") << QKeySequence::SaveAs << int(QFileDialog::AcceptSave);
        QTest::newRow("Quit") << QKeySequence::Quit << -1;
    }

    void fileKeys() {
        QFETCH(QKeySequence::StandardKey, key);
        QFETCH(int, dialog);
        start();
        if (QKeySequence::keyBindings(key).isEmpty()) {
            QSKIP("This platform has no standard key for the entry");
        }
        if (dialog >= 0) {
            answers_->expect<QFileDialog>([dialog](QFileDialog& d) {
                QCOMPARE(int(d.acceptMode()), dialog);
                cancel(d);
            });
        }
        QTest::keySequence(person::focus(), QKeySequence::keyBindings(key).constFirst());
        reactivate();
        QVERIFY(answers_->all_answered());
        QCOMPARE(window().isVisible(), dialog >= 0);
    }

    void aboutShowsVersionPurposeAndLicence() {
        start();
        QFile licence(QStringLiteral(VARNOCK_LICENSE_FILE));
        QVERIFY(licence.open(QIODevice::ReadOnly));
        answers_->expect<QMessageBox>([&](QMessageBox& box) {
            QCOMPARE(box.parentWidget(), &window());
            QCOMPARE(box.windowTitle(), QString("About Varnock"));
            QCOMPARE(box.text(), QString("Varnock " VARNOCK_VERSION));
            QVERIFY2(box.informativeText().contains("finished thickness of a printed-circuit-"
                                                    "board layer stack-up"),
                     qPrintable(box.informativeText()));
            QVERIFY2(box.informativeText().contains("MIT licence"),
                     qPrintable(box.informativeText()));
            QCOMPARE(box.detailedText(), QString::fromUtf8(licence.readAll()));
            QTest::keyClick(&box, Qt::Key_Return);
        });
        person::choose(&window(), Qt::Key_H, Qt::Key_A);
        reactivate();
        QVERIFY(answers_->all_answered());
    }

private:
    // A change of the inputs and the way back to what the field held before it.
    struct Gesture {
        const char* name;
        FieldRef field;
        std::function<void(DocumentTest&)> change;
        std::function<void(DocumentTest&, const QString& before)> undo;
    };

    static const std::vector<Gesture>& gestures() {
        const auto type_back = [](DocumentTest& t, const QString& before, FieldRef ref) {
            person::type_into(t.window().field(ref), before);
        };
        static const std::vector<Gesture> list = {
            {"typed thickness",
             {Field::box_diethick, 0},
             [](DocumentTest& t) { person::type_into(t.field(Field::box_diethick, 0), ".0061"); },
             [=](DocumentTest& t, const QString& b) {
                 type_back(t, b, {Field::box_diethick, 0});
             }},
            {"typed weight left untaken",
             {Field::cmb_oz, 0},
             [](DocumentTest& t) { person::type_into(t.field(Field::cmb_oz, 0), "3"); },
             [=](DocumentTest& t, const QString& b) {
                 type_back(t, b, {Field::cmb_oz, 0});
             }},
            {"picked count",
             {Field::cmb_layers},
             [](DocumentTest& t) { person::pick(t.window().combo({Field::cmb_layers}), 0, false); },
             [](DocumentTest& t, const QString& b) {
                 QComboBox* layers = t.window().combo({Field::cmb_layers});
                 person::pick(layers, layers->findText(b), true);
             }},
            {"typed count left untaken",
             {Field::cmb_layers},
             [](DocumentTest& t) { person::type_into(t.field(Field::cmb_layers), "7"); },
             [=](DocumentTest& t, const QString& b) { type_back(t, b, {Field::cmb_layers}); }},
            {"layer type",
             {Field::cmb_type, 0},
             [](DocumentTest& t) { person::type_into(t.field(Field::cmb_type, 0), "Plane 2"); },
             [=](DocumentTest& t, const QString& b) {
                 type_back(t, b, {Field::cmb_type, 0});
             }},
            {"copper weight mode",
             {Field::box_thick, 0},
             [](DocumentTest& t) { person::choose(&t.window(), Qt::Key_O, Qt::Key_U); },
             [](DocumentTest& t, const QString&) {
                 person::choose(&t.window(), Qt::Key_O, Qt::Key_U);
             }},
        };
        return list;
    }

    static int gesture_index(const char* name) {
        for (std::size_t i = 0; i < gestures().size(); ++i) {
            if (std::string_view(gestures()[i].name) == name) {
                return static_cast<int>(i);
            }
        }
        qFatal("no gesture %s", name);
    }
};

QTEST_MAIN(DocumentTest)
#include "document_test.moc"
