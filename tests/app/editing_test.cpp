// An editor's everyday commands on the real window, driven as a person drives them: File > New,
// Edit > Undo and Redo over every kind of change, File > Open Recent across two runs, Export
// Report in each of its forms read back, the status bar, Save As names, the caption, and what a
// change of the layer count does to the copper weights.
#include "app_fixture.h"
#include "file_contents.h"
#include "file_dialog.h"
#include "pdf_text.h"

#include "varnock/app/recent_files.h"
#include "varnock/calc/messages.h"
#include "varnock/files/technology_json.h"
#include "varnock/window/routines.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QRegularExpression>
#include <QStatusBar>
#include <QWindow>

#include <functional>
#include <vector>

using namespace varnock;
using namespace varnock::testing_support;

class EditingTest : public QObject, AppFixture {
    Q_OBJECT

    QWidget* field(Field f, int i = 0) { return window().field({f, i}); }
    QComboBox* combo(Field f, int i = 0) { return window().combo({f, i}); }
    QString text(Field f, int i = 0) { return QString::fromStdString(app_->form().text({f, i})); }
    QStringList shown() { return state(app_->form()); }
    QString status() { return window().statusBar()->currentMessage(); }
    QTemporaryDir config_;
    bool can_undo() { return window().action(Command::undo)->isEnabled(); }
    bool can_redo() { return window().action(Command::redo)->isEnabled(); }

    void undo_key() { QTest::keySequence(person::focus(), QKeySequence::Undo); }
    void redo_key() { QTest::keySequence(person::focus(), QKeySequence::Redo); }
    void edit_menu(Qt::Key entry) {
        person::choose(&window(), Qt::Key_E, entry);
        back_to_window();
    }
    void toggle_cuoz() {
        person::choose(&window(), Qt::Key_O, Qt::Key_U);
        back_to_window();
    }

    void save_as(const QString& name, const QString& filter = QString()) {
        answers_->expect<QFileDialog>([file = path(name), filter](QFileDialog& d) {
            if (!filter.isEmpty()) {
                pick_filter(d, filter);
            }
            type_and_press(d, file);
        });
        file_menu(Qt::Key_A);
    }

    void open(const QString& file) {
        answers_->expect<QFileDialog>([file](QFileDialog& d) { choose_file(d, file); });
        file_menu(Qt::Key_O);
    }

    // File > Open Recent opened with the keyboard, its entries read as the person sees them,
    // and the entry with the given access key chosen (none: the menu is closed again).
    QStringList recent_menu(Qt::Key entry = Qt::Key_unknown) {
        QStringList entries;
        QTest::keyClick(&window(), Qt::Key_F, Qt::AltModifier);
        QMenu* file = nullptr;
        [&] { QTRY_VERIFY((file = qobject_cast<QMenu*>(QApplication::activePopupWidget()))); }();
        if (file == nullptr) {
            return entries;
        }
        QTest::keyClick(file, Qt::Key_R);
        QMenu* recent = window().submenu("mnu_recent");
        [&] { QTRY_VERIFY(QApplication::activePopupWidget() == recent); }();
        for (QAction* a : recent->actions()) {
            entries << (a->isSeparator() ? QStringLiteral("-")
                                         : a->text() + (a->isEnabled() ? "" : " (off)"));
        }
        if (entry == Qt::Key_unknown) {
            QTest::keyClick(recent, Qt::Key_Escape);
            QTest::keyClick(file, Qt::Key_Escape);
        } else {
            QTest::keyClick(recent, entry);
        }
        [] { QTRY_VERIFY(QApplication::activePopupWidget() == nullptr); }();
        back_to_window();
        return entries;
    }

    // A technology file of a stack-up unlike the start-up one.
    QString make_file(const QString& name, const QString& target) {
        const QString file = path(name);
        MemoryForm form;
        start_up(form);
        form.set_text({Field::box_target}, target.toStdString());
        calculate(form);
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly)) {
            return {};
        }
        out.write(encode_technology(capture(form), capture_figures(form)));
        return file;
    }

private slots:
    // A configuration folder of this test's own, as the user's would be, set before anything
    // reads the settings: other tests that open and save files may run at the same time.
    void initTestCase() {
        QVERIFY(config_.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_.path()));
    }

    void init() {
        // Each test starts with no recent files.
        RecentFiles().clear();
        make_folder();
        start();
    }

    void cleanup() { check_and_close(); }

    void newGoesBackToTheStartUpStack() {
        const QStringList started = shown();
        const QString board = make_file("board.tec", "0.05");
        open(board);
        person::type_into(field(Field::box_diethick, 0), ".009");
        QVERIFY(window().isWindowModified());

        // Asked first, as Open asks; Cancel keeps everything.
        QString question;
        answers_->expect<QMessageBox>(press(QMessageBox::Cancel, &question));
        QTest::keySequence(&window(), QKeySequence::New);
        back_to_window();
        QVERIFY2(question.contains("board.tec"), qPrintable(question));
        QCOMPARE(text(Field::box_diethick), QStringLiteral(".009"));
        QCOMPARE(app_->document().file(), board);

        answers_->expect<QMessageBox>(press(QMessageBox::Discard));
        file_menu(Qt::Key_N);
        QCOMPARE(shown(), started);
        QCOMPARE(app_->document().file(), QString());
        QVERIFY(!window().isWindowModified());
        QCOMPARE(window().windowHandle()->title(), QStringLiteral("Untitled"));
        // Nothing from before New can be undone into the new stack-up.
        QVERIFY(!can_undo());
        QVERIFY(!can_redo());

        // A weight set before New is no longer the user's: it follows its place again.
        person::type_into(field(Field::cmb_oz, 1), "2");
        person::tab();
        answers_->expect<QMessageBox>(press(QMessageBox::Discard));
        file_menu(Qt::Key_N);
        person::pick(combo(Field::cmb_layers), 3, false); // "4"
        QCOMPARE(text(Field::cmb_oz, 1), QStringLiteral(".5"));
        QCOMPARE(text(Field::cmb_oz, 3), QStringLiteral("1"));
        QCOMPARE(text(Field::txt_message), QString::fromUtf8(msg_ok.data()));
    }

    void savingAtTheQuestionSaysSo() {
        const QString board = make_file("board.tec", "0.05");
        open(board);
        person::type_into(field(Field::box_target), "0.09");
        answers_->expect<QMessageBox>(press(QMessageBox::Save));
        file_menu(Qt::Key_N);
        QCOMPARE(status(), QStringLiteral("Saved board.tec"));
        QVERIFY(contents(board).contains("\"0.09\""));
        QCOMPARE(app_->document().file(), QString());
    }

    // Every gesture in turn is one step: undone, the window shows exactly what it showed
    // before the gesture; redone, what it showed after.
    void undoAndRedoTakeEachGestureBackWhole() {
        struct Gesture {
            const char* name;
            std::function<void()> run;
        };
        const std::vector<Gesture> gestures = {
            {"typed dielectric",
             [&] { person::type_into(field(Field::box_diethick, 0), ".0123"); }},
            {"typed target", [&] { person::type_into(field(Field::box_target), "0.07"); }},
            {"picked kind", [&] { person::pick(combo(Field::cmb_die, 0), 1, false); }},
            {"picked count", [&] { person::pick(combo(Field::cmb_layers), 3, true); }},
            {"picked weight", [&] { person::pick(combo(Field::cmb_oz, 1), 2, false); }},
            {"typed weight, then Tab",
             [&] {
                 person::type_into(field(Field::cmb_oz, 2), "3");
                 person::tab();
             }},
            {"typed count, then Tab",
             [&] {
                 person::type_into(field(Field::cmb_layers), "6");
                 person::tab();
             }},
            {"copper weights off", [&] { toggle_cuoz(); }},
            {"typed thickness", [&] { person::type_into(field(Field::box_thick, 0), ".0031"); }},
            {"typed plating",
             [&] { person::type_into(field(Field::box_thick, top_plating), ".001"); }},
            // Ticking the mode again works the thicknesses out from the weights; Undo must bring
            // the typed ones back.
            {"copper weights on", [&] { toggle_cuoz(); }},
            {"impossible count, then Tab",
             [&] {
                 person::type_into(field(Field::cmb_layers), "13");
                 person::tab();
             }},
        };
        std::vector<QStringList> states{shown()};
        for (const Gesture& g : gestures) {
            g.run();
            QVERIFY2(shown() != states.back(), g.name);
            states.push_back(shown());
        }
        QCOMPARE(text(Field::box_total), QString()); // the last count stopped the pass

        // Back one gesture at a time, by key and by menu in turn, then forward again.
        for (std::size_t i = gestures.size(); i > 0; --i) {
            QVERIFY2(can_undo(), gestures[i - 1].name);
            if (i % 2 == 0) {
                undo_key();
            } else {
                edit_menu(Qt::Key_U);
            }
            QCOMPARE(shown(), states[i - 1]);
        }
        QVERIFY(!can_undo());
        QVERIFY(!window().isWindowModified());
        QCOMPARE(oracle::one_pass_differences(app_->form()), QString());
        for (std::size_t i = 1; i <= gestures.size(); ++i) {
            QVERIFY2(can_redo(), gestures[i - 1].name);
            if (i % 2 == 0) {
                redo_key();
            } else {
                edit_menu(Qt::Key_R);
            }
            QCOMPARE(shown(), states[i]);
        }
        QVERIFY(!can_redo());
    }

    void typedThicknessesComeBackWhenTheModeToggleIsUndone() {
        toggle_cuoz();
        person::type_into(field(Field::box_thick, 0), ".0042");
        person::type_into(field(Field::box_thick, 1), ".0043");
        toggle_cuoz(); // worked out from the weights again
        QCOMPARE(text(Field::box_thick, 0), QStringLiteral("0.0007"));
        toggle_cuoz(); // typed thicknesses are not brought back by the toggle itself
        QCOMPARE(text(Field::box_thick, 0), QStringLiteral("0.0007"));
        undo_key();
        undo_key();
        QCOMPARE(text(Field::box_thick, 0), QStringLiteral(".0042"));
        QCOMPARE(text(Field::box_thick, 1), QStringLiteral(".0043"));
        QVERIFY(!window().action("mnu_cuoz")->isChecked());
    }

    void undoingToTheSavedStateClearsTheMark() {
        person::type_into(field(Field::box_target), "0.08");
        save_as("saved");
        QVERIFY(!window().isWindowModified());
        person::type_into(field(Field::box_diethick, 0), ".007");
        QVERIFY(window().isWindowModified());
        undo_key();
        QVERIFY(!window().isWindowModified());
        QCOMPARE(text(Field::box_target), QStringLiteral("0.08"));
        // Further back than the save is modified again.
        undo_key();
        QVERIFY(window().isWindowModified());
        redo_key();
        QVERIFY(!window().isWindowModified());
    }

    void openClearsTheHistory() {
        const QString board = make_file("board.tec", "0.05");
        person::type_into(field(Field::box_target), "0.08");
        answers_->expect<QMessageBox>(press(QMessageBox::Discard));
        open(board);
        QVERIFY(!can_undo());
        undo_key();
        QCOMPARE(text(Field::box_target), QStringLiteral("0.05"));
    }

    // A text field's own undo gives way to the window's, which also undoes what the pass wrote.
    void undoInATextFieldUndoesTheWholeEdit() {
        const QString total = text(Field::box_total);
        person::type_into(field(Field::box_diethick, 0), ".01");
        QVERIFY(text(Field::box_total) != total);
        QCOMPARE(window().control_of(person::focus()), field(Field::box_diethick, 0));
        undo_key();
        QCOMPARE(text(Field::box_diethick, 0), QStringLiteral(".005"));
        QCOMPARE(text(Field::box_total), total);
        // Typing on in the same field afterwards is a step of its own.
        person::type_into(field(Field::box_diethick, 0), ".02");
        undo_key();
        QCOMPARE(text(Field::box_diethick, 0), QStringLiteral(".005"));
        QVERIFY(!can_undo());
    }

    void recentFilesAcrossTwoRuns() {
        const QString a = make_file("a.tec", "0.05");
        const QString b = make_file("b & c.tec", "0.06");
        open(a);
        save_as("saved.tec");
        QCOMPARE(status(), QStringLiteral("Saved saved.tec"));
        open(b);
        QCOMPARE(recent_menu(), (QStringList{"&1 " + QDir::toNativeSeparators(b).replace("&", "&&"),
                                             "&2 " + QDir::toNativeSeparators(path("saved.tec")),
                                             "&3 " + a, "-", "&Clear"}));

        // The program ends and starts again with the same settings, which are on the disk.
        app_.reset();
        QVERIFY(QFile(config_.filePath("Varnock/Varnock.conf")).size() > 0);
        start();
        QCOMPARE(recent_menu().size(), 5);
        recent_menu(Qt::Key_3);
        QCOMPARE(app_->document().file(), a);
        QCOMPARE(text(Field::box_target), QStringLiteral("0.05"));
        QCOMPARE(recent_menu().value(0), "&1 " + a);

        // A file that is gone is taken off the list, with a word why.
        QVERIFY(QFile::remove(b));
        QString message;
        answers_->expect<QMessageBox>(press(QMessageBox::Ok, &message));
        recent_menu(Qt::Key_2);
        QVERIFY2(message.contains(QDir::toNativeSeparators(b)), qPrintable(message));
        QCOMPARE(app_->document().file(), a);
        QCOMPARE(recent_menu(),
                 (QStringList{"&1 " + a, "&2 " + QDir::toNativeSeparators(path("saved.tec")), "-",
                              "&Clear"}));

        recent_menu(Qt::Key_C);
        QCOMPARE(recent_menu(), (QStringList{"-", "&Clear (off)"}));
        app_.reset();
        start();
        QCOMPARE(recent_menu(), (QStringList{"-", "&Clear (off)"}));
    }

    void recentFilesKeepTheLastEight() {
        RecentFiles recent;
        for (int i = 0; i < 10; ++i) {
            recent.add(path(QStringLiteral("f%1.tec").arg(i)));
        }
        recent.add(path("f5.tec"));
        const QStringList files = recent.files();
        QCOMPARE(files.size(), 8);
        QCOMPARE(files.value(0), path("f5.tec"));
        QCOMPARE(files.value(1), path("f9.tec"));
        QCOMPARE(files.value(7), path("f2.tec"));
        QCOMPARE(files.count(path("f5.tec")), 1);
    }

    void exportWritesEveryFormAndSaysSo_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("filter"); // empty: as the dialog offers it
        QTest::addColumn<QString>("written");
        QTest::newRow("pdf by extension") << "r.pdf"
                                          << ""
                                          << "r.pdf";
        QTest::newRow("pdf by default") << "r"
                                        << ""
                                        << "r.pdf";
        QTest::newRow("svg by type") << "r"
                                     << "SVG (*.svg)"
                                     << "r.svg";
        QTest::newRow("png by extension") << "r.PNG"
                                          << ""
                                          << "r.PNG";
        QTest::newRow("csv by type, dotted name") << "4L_1.6mm"
                                                  << "CSV (*.csv)"
                                                  << "4L_1.6mm.csv";
        QTest::newRow("json by extension") << "r.json"
                                           << ""
                                           << "r.json";
        QTest::newRow("text by type") << "r.v2"
                                      << "Text (*.txt)"
                                      << "r.v2.txt";
        QTest::newRow("extension over type") << "r.csv"
                                             << "JSON (*.json)"
                                             << "r.csv";
    }

    void exportWritesEveryFormAndSaysSo() {
        QFETCH(QString, typed);
        QFETCH(QString, filter);
        QFETCH(QString, written);
        person::type_into(field(Field::box_target), "0.071");
        const QString total = text(Field::box_total);
        answers_->expect<QFileDialog>([&](QFileDialog& d) {
            QVERIFY(filter_entries(d).contains("CSV (*.csv)"));
            QVERIFY(filter_entries(d).contains("JSON (*.json)"));
            QVERIFY(filter_entries(d).contains("Text (*.txt)"));
            if (!filter.isEmpty()) {
                pick_filter(d, filter);
            }
            type_and_press(d, path(typed));
        });
        file_menu(Qt::Key_E);
        const QString file = path(written);
        QCOMPARE(QDir(path(".")).entryList(QDir::Files), QStringList{written});
        QCOMPARE(status(), QStringLiteral("Report exported to %1").arg(written));

        const QString suffix = QFileInfo(written).suffix().toLower();
        if (suffix == "pdf") {
            QVERIFY(pdf_text(file).simplified().contains("Total " + total));
        } else if (suffix == "png") {
            QVERIFY(!QImage(file).isNull());
        } else if (suffix == "json") {
            QJsonParseError error{};
            const QJsonDocument doc = QJsonDocument::fromJson(contents(file), &error);
            QCOMPARE(error.error, QJsonParseError::NoError);
            QCOMPARE(doc.object().value("total").toString(), total);
            QCOMPARE(doc.object().value("target").toString(), QStringLiteral("0.071"));
        } else if (suffix == "csv") {
            QVERIFY(contents(file).contains("\r\nTotal,,," + total.toUtf8() + ","));
            QVERIFY(contents(file).contains("\r\nTarget,,,0.071,"));
        } else if (suffix == "svg") {
            QVERIFY(contents(file).contains(">" + total.toUtf8() + "</text>"));
        } else {
            const QString report = QString::fromUtf8(contents(file));
            QVERIFY2(report.contains(QRegularExpression("Total\\s+" + total)), qPrintable(report));
            QVERIFY(!report.startsWith('<'));
        }
    }

    void exportAsksBeforeReplacingAFileItNamed() {
        QVERIFY(QFile(path("r.csv")).open(QIODevice::WriteOnly));
        answers_->expect<QFileDialog>([&](QFileDialog& d) {
            pick_filter(d, "CSV (*.csv)");
            type_and_press(d, path("r"));
        });
        QString question;
        answers_->expect<QMessageBox>(press(QMessageBox::No, &question));
        file_menu(Qt::Key_E);
        QVERIFY2(question.contains("r.csv"), qPrintable(question));
        QCOMPARE(contents(path("r.csv")), QByteArray());
        QCOMPARE(status(), QString());
    }

    void saveAsGivesDottedNamesTheTechnologyExtension() {
        save_as("4L_1.6mm", "Technology Files (*.tec)");
        QCOMPARE(app_->document().file(), path("4L_1.6mm.tec"));
        QVERIFY(QFile::exists(path("4L_1.6mm.tec")));
        QCOMPARE(status(), QStringLiteral("Saved 4L_1.6mm.tec"));
        // Open lists it among the technology files.
        answers_->expect<QFileDialog>([&](QFileDialog& d) {
            QTRY_VERIFY(offered(d).contains("4L_1.6mm.tec"));
            cancel(d);
        });
        file_menu(Qt::Key_O);
        person::type_into(field(Field::box_target), "0.09");
        QTest::keySequence(person::focus(), QKeySequence::Save);
        QCOMPARE(status(), QStringLiteral("Saved 4L_1.6mm.tec"));
    }

    void captionSaysUntitledWithNoFileInUse() {
        QCOMPARE(window().windowTitle(), QStringLiteral("Untitled[*]"));
        QCOMPARE(window().windowHandle()->title(), QStringLiteral("Untitled"));
        person::type_into(field(Field::box_target), "0.07");
        QCOMPARE(window().windowHandle()->title(), QStringLiteral("Untitled*"));
    }

    // The new outer layer takes 1 oz and the old one, now inside, .5 oz: a fresh stack-up of
    // any count has no copper warning.
    void unsetWeightsFollowTheirPlace_data() {
        QTest::addColumn<int>("entry"); // of the layer count's list
        QTest::addColumn<QString>("weights");
        QTest::newRow("4") << 3 << "1 .5 .5 1";
        QTest::newRow("6") << 5 << "1 .5 .5 .5 .5 1";
        QTest::newRow("8") << 7 << "1 .5 .5 .5 .5 .5 .5 1";
        QTest::newRow("3") << 2 << "1 .5 1";
    }

    void unsetWeightsFollowTheirPlace() {
        QFETCH(int, entry);
        QFETCH(QString, weights);
        person::pick(combo(Field::cmb_layers), entry, false);
        QStringList got;
        for (int r = 0; r <= entry; ++r) {
            got << text(Field::cmb_oz, r);
        }
        QCOMPARE(got.join(' '), weights);
        QCOMPARE(text(Field::txt_message), QString::fromUtf8(msg_ok.data()));
        // And back to two layers: the bottom row is outer again.
        person::pick(combo(Field::cmb_layers), 1, false);
        QCOMPARE(text(Field::cmb_oz, 1), QStringLiteral("1"));
        QCOMPARE(text(Field::txt_message), QString::fromUtf8(msg_ok.data()));
    }

    void weightsTheUserSetStay() {
        person::pick(combo(Field::cmb_layers), 3, false); // "4"
        person::pick(combo(Field::cmb_oz, 1), 2, false);  // "2", picked
        person::type_into(field(Field::cmb_oz, 3), "3");  // typed
        person::type_into(field(Field::cmb_oz, 2), ".5"); // typed over with what it held
        person::tab();
        person::pick(combo(Field::cmb_layers), 5, false); // "6"
        QCOMPARE(text(Field::cmb_oz, 0), QStringLiteral("1"));
        QCOMPARE(text(Field::cmb_oz, 1), QStringLiteral("2"));
        QCOMPARE(text(Field::cmb_oz, 2), QStringLiteral(".5"));
        QCOMPARE(text(Field::cmb_oz, 3), QStringLiteral("3"));
        QCOMPARE(text(Field::cmb_oz, 4), QStringLiteral(".5"));
        QCOMPARE(text(Field::cmb_oz, 5), QStringLiteral("1"));
        // Undo takes the count back, and what the weights were with it.
        undo_key();
        QCOMPARE(text(Field::cmb_oz, 5), QStringLiteral(".5"));
        QCOMPARE(text(Field::cmb_oz, 3), QStringLiteral("3"));

        // Every weight of an opened file is one its user set.
        MemoryForm form;
        start_up(form);
        form.set_text({Field::cmb_layers}, "4");
        form.set_text({Field::cmb_oz, 3}, ".5");
        update_row_states(form);
        QFile out(path("low.tec"));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(encode_technology(capture(form), capture_figures(form)));
        out.close();
        answers_->expect<QMessageBox>(press(QMessageBox::Discard));
        open(path("low.tec"));
        person::pick(combo(Field::cmb_layers), 5, false); // "6"
        QCOMPARE(text(Field::cmb_oz, 1), QStringLiteral("1"));
        QCOMPARE(text(Field::cmb_oz, 3), QStringLiteral(".5"));
        QCOMPARE(text(Field::cmb_oz, 5), QStringLiteral(".5"));
    }

    void aCountOutsideOneToTwelveStopsThePass_data() {
        QTest::addColumn<QString>("count");
        QTest::newRow("13") << "13";
        QTest::newRow("0") << "0";
        QTest::newRow("2.5") << "2.5";
        QTest::newRow("not a number") << "four";
    }

    void aCountOutsideOneToTwelveStopsThePass() {
        QFETCH(QString, count);
        person::pick(combo(Field::cmb_layers), 3, false); // "4"
        QList<bool> rows;
        for (int r = 0; r < copper_rows; ++r) {
            rows << field(Field::cmb_oz, r)->isEnabled() << field(Field::box_thick, r)->isEnabled();
        }
        const QString weights = text(Field::cmb_oz, 3);
        person::type_into(field(Field::cmb_layers), count);
        person::tab();
        QCOMPARE(text(Field::box_total), QString());
        QCOMPARE(text(Field::box_adj), QString());
        QCOMPARE(app_->form().invalid_field(), (FieldRef{Field::cmb_layers}));
        QVERIFY2(text(Field::txt_message).startsWith("Layers"),
                 qPrintable(text(Field::txt_message)));
        QList<bool> now;
        for (int r = 0; r < copper_rows; ++r) {
            now << field(Field::cmb_oz, r)->isEnabled() << field(Field::box_thick, r)->isEnabled();
        }
        QCOMPARE(now, rows);
        QCOMPARE(text(Field::cmb_oz, 3), weights);
    }
};

QTEST_MAIN(EditingTest)
#include "editing_test.moc"
