#include "dialog_answers.h"
#include "file_dialog.h"

#include "varnock/files/file_commands.h"
#include "varnock/files/technology_json.h"
#include "varnock/window/memory_form.h"
#include "varnock/window/routines.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace varnock;
using namespace testing_support;

namespace {

// A stack-up unlike the start-up one, in thickness mode.
void edit_stack(Form& form) {
    toggle_cuoz(form);
    form.set_text({Field::cmb_layers}, "5");
    for (int r = 0; r < copper_rows; ++r) {
        form.set_text({Field::box_thick, r}, "0.001" + std::to_string(r));
        form.set_text({Field::cmb_type, r}, r % 2 ? "Plane" : "Signal");
    }
    for (int r = 0; r < dielectric_rows; ++r) {
        form.set_text({Field::cmb_die, r}, r % 3 ? "Core" : "Pre-Preg");
        form.set_text({Field::box_diethick, r}, "0.0" + std::to_string(r + 20));
    }
    form.set_text({Field::box_thick, top_plating}, "0.0015");
    form.set_text({Field::box_target}, "0.093");
    update_row_states(form);
}

// Some other stack-up, back in copper-weight mode.
void change_stack(Form& form) {
    toggle_cuoz(form);
    form.set_text({Field::cmb_layers}, "3");
    form.set_text({Field::cmb_oz, 1}, "4");
    form.set_text({Field::cmb_die, 0}, "Core");
    form.set_text({Field::box_target}, "0.031");
    update_row_states(form);
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool write_file(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray start_up_file() {
    MemoryForm form;
    start_up(form);
    return encode_technology(capture(form), capture_figures(form));
}

QByteArray with(const char* key, const QJsonValue& value) {
    QJsonObject root = QJsonDocument::fromJson(start_up_file()).object();
    root.insert(QLatin1String(key), value);
    return QJsonDocument(root).toJson(QJsonDocument::Compact) + "\r\n";
}

} // namespace

class FileCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void saveAsThenOpenBringsBackTheStack();
    void dialogsCarryTheirFiltersAndFolder();
    void openBeforeAnySaveAsLeavesTheFolderAlone();
    void cancelChangesNothing();
    void saveWritesToTheFileInUse();
    void overwritingAsksFirst();
    void refusedFilesLeaveEveryFieldAsItWas_data();
    void refusedFilesLeaveEveryFieldAsItWas();
    void writeIntoMissingFolderIsReportedAndCreatesNothing();

private:
    QString app_path(const QString& name) const { return app_dir_->filePath(name); }
    QStringList app_files() const {
        return QDir(app_dir_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    std::unique_ptr<QTemporaryDir> app_dir_;
    std::unique_ptr<QWidget> window_;
    std::unique_ptr<MemoryForm> form_;
    std::unique_ptr<FileCommands> commands_;
    std::unique_ptr<DialogAnswers> answers_;
};

void FileCommandsTest::initTestCase() {
    // Keeps Qt's own file dialog memory of the last folder out of the user's settings.
    QStandardPaths::setTestModeEnabled(true);
}

void FileCommandsTest::init() {
    app_dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(app_dir_->isValid());
    window_ = std::make_unique<QWidget>();
    form_ = std::make_unique<MemoryForm>();
    start_up(*form_);
    // The executable's folder as the app hands it over: with its separator at the end.
    commands_ = std::make_unique<FileCommands>(window_.get(), *form_,
                                               QDir::toNativeSeparators(app_dir_->path() + "/"));
    answers_ = std::make_unique<DialogAnswers>();
}

void FileCommandsTest::cleanup() {
    QVERIFY2(answers_->unexpected.isEmpty(), qPrintable(answers_->unexpected.join(", ")));
    QVERIFY(answers_->all_answered());
    commands_.reset();
    window_.reset();
    answers_.reset();
    form_.reset();
    app_dir_.reset();
}

void FileCommandsTest::saveAsThenOpenBringsBackTheStack() {
    edit_stack(*form_);
    const QStringList saved = state(*form_);

    answers_->expect<QFileDialog>([](QFileDialog& d) { choose_file(d, "board.txt"); });
    commands_->save_as();
    const QString path = app_path("board.txt");
    QCOMPARE(commands_->current_file(), path);
    const QByteArray line = contents(path);
    QVERIFY(line.endsWith("\r\n"));
    QCOMPARE(line.count('\n'), 1);

    change_stack(*form_);
    QVERIFY(state(*form_) != saved);

    // "board.txt" is not offered under the Open dialog's first filter.
    answers_->expect<QFileDialog>([path](QFileDialog& d) {
        pick_filter(d, "All Files (*.**)");
        QTRY_VERIFY(offered(d).contains("board.txt"));
        choose_file(d, path);
    });
    commands_->open();
    QCOMPARE(state(*form_), saved);
    QCOMPARE(commands_->current_file(), path);
}

void FileCommandsTest::dialogsCarryTheirFiltersAndFolder() {
    const QString app = QDir(app_dir_->path()).canonicalPath();
    QVERIFY(write_file(app_path("board.txt"), start_up_file()));
    QVERIFY(write_file(app_path("board.tec"), start_up_file()));

    answers_->expect<QFileDialog>([&](QFileDialog& d) {
        QCOMPARE(d.acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(d.nameFilters(), QStringList({"Technology Files (*.txt*)", "All Files (*.**)"}));
        QCOMPARE(filter_entries(d), d.nameFilters());
        QCOMPARE(d.directory().canonicalPath(), app);
        QCOMPARE(d.defaultSuffix(), QString());
        QVERIFY(!d.testOption(QFileDialog::DontConfirmOverwrite));
        cancel(d);
    });
    commands_->save_as();

    answers_->expect<QFileDialog>([&](QFileDialog& d) {
        QCOMPARE(d.acceptMode(), QFileDialog::AcceptOpen);
        QCOMPARE(d.fileMode(), QFileDialog::ExistingFile);
        QCOMPARE(d.nameFilters(), QStringList({"Technology file (*.tec*)", "All Files (*.**)"}));
        QCOMPARE(filter_entries(d), d.nameFilters());
        // The folder that Save As set stays for Open.
        QCOMPARE(d.directory().canonicalPath(), app);

        // What the user sees there: a file saved under the first filter of Save As is not
        // offered under the first filter of Open, and is under "All Files".
        QTRY_VERIFY(offered(d).contains("board.tec"));
        QVERIFY(!offered(d).contains("board.txt"));
        pick_filter(d, "All Files (*.**)");
        QTRY_VERIFY(offered(d).contains("board.txt"));
        cancel(d);
    });
    commands_->open();
}

void FileCommandsTest::openBeforeAnySaveAsLeavesTheFolderAlone() {
    const QString app = QDir(app_dir_->path()).canonicalPath();
    answers_->expect<QFileDialog>([&](QFileDialog& d) {
        QVERIFY(d.directory().canonicalPath() != app);
        cancel(d);
    });
    commands_->open();
}

void FileCommandsTest::cancelChangesNothing() {
    edit_stack(*form_);
    const QStringList before = state(*form_);

    answers_->expect<QFileDialog>(cancel);
    commands_->save_as();
    answers_->expect<QFileDialog>(cancel);
    commands_->save(); // no file in use yet: Save asks for a name as Save As does
    answers_->expect<QFileDialog>(cancel);
    commands_->open();

    QCOMPARE(state(*form_), before);
    QCOMPARE(app_files(), QStringList());
    QCOMPARE(commands_->current_file(), QString());
}

void FileCommandsTest::saveWritesToTheFileInUse() {
    answers_->expect<QFileDialog>([](QFileDialog& d) {
        QCOMPARE(d.acceptMode(), QFileDialog::AcceptSave);
        choose_file(d, "first.txt");
    });
    commands_->save();
    const QString first = app_path("first.txt");
    QCOMPARE(commands_->current_file(), first);
    const QByteArray first_bytes = contents(first);

    edit_stack(*form_);
    commands_->save(); // no dialog this time
    QCOMPARE(decode_technology(contents(first)).technology, capture(*form_));

    // After an Open, Save writes to the file opened.
    const QString second = app_path("second.tec");
    QVERIFY(write_file(second, first_bytes));
    answers_->expect<QFileDialog>([second](QFileDialog& d) { choose_file(d, second); });
    commands_->open();
    QCOMPARE(commands_->current_file(), second);
    change_stack(*form_);
    const QByteArray first_now = contents(first);
    commands_->save();
    QCOMPARE(decode_technology(contents(second)).technology, capture(*form_));
    QCOMPARE(contents(first), first_now);

    // A file in use that can no longer be written is reported, and stays the file in use.
    const QString gone = app_path("gone/board.tec");
    QVERIFY(QDir(app_dir_->path()).mkdir("gone"));
    QVERIFY(write_file(gone, first_bytes));
    answers_->expect<QFileDialog>([gone](QFileDialog& d) { choose_file(d, gone); });
    commands_->open();
    QVERIFY(QDir(app_path("gone")).removeRecursively());
    QString message;
    answers_->expect<QMessageBox>(press(QMessageBox::Ok, &message));
    commands_->save();
    QVERIFY2(message.contains(QDir::toNativeSeparators(gone)), qPrintable(message));
    QCOMPARE(commands_->current_file(), gone);
    QVERIFY(!QFile::exists(app_path("gone")));
}

void FileCommandsTest::overwritingAsksFirst() {
    const QString path = app_path("board.txt");
    QVERIFY(write_file(path, "kept\r\n"));
    edit_stack(*form_);

    // Saying No to the question leaves the file alone; the dialog stays for another name.
    QString question;
    answers_->expect<QFileDialog>([](QFileDialog& d) {
        choose_file(d, "board.txt");
        cancel(d);
    });
    answers_->expect<QMessageBox>(press(QMessageBox::No, &question));
    commands_->save_as();
    QVERIFY2(question.contains("board.txt") && question.contains("already exists"),
             qPrintable(question));
    QCOMPARE(contents(path), QByteArray("kept\r\n"));
    QCOMPARE(commands_->current_file(), QString());

    answers_->expect<QFileDialog>([](QFileDialog& d) { choose_file(d, "board.txt"); });
    answers_->expect<QMessageBox>(press(QMessageBox::Yes));
    commands_->save_as();
    QCOMPARE(decode_technology(contents(path)).technology, capture(*form_));
    QCOMPARE(contents(path).count('\n'), 1);
    QCOMPARE(app_files(), QStringList({"board.txt"}));
}

void FileCommandsTest::refusedFilesLeaveEveryFieldAsItWas_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("problem");

    const QByteArray valid = start_up_file();
    QTest::newRow("garbage") << QByteArray("\x01\x02 not a stack\r\n")
                             << "The file does not hold JSON text";
    QTest::newRow("empty") << QByteArray() << "The file is empty.";
    QTest::newRow("truncated JSON")
        << valid.left(valid.size() - 40) << "The file does not hold JSON text";
    QTest::newRow("wrong type") << with("target", 0.062) << "The target is not a text.";
    QTest::newRow("short row list")
        << with("dielectric", QJsonArray{QJsonObject{{"kind", "Core"}, {"thickness", ".005"}}})
        << "The file lists 1 dielectric layers; a technology file lists 11.";
    QTest::newRow("another format")
        << QByteArray("{\"format\":\"something else\",\"version\":1}\r\n")
        << "This is not a Varnock technology file.";
    QTest::newRow("newer version") << with("version", 7) << "by a newer Varnock";
    QTest::newRow("oversized") << valid + QByteArray(max_technology_file_size, ' ')
                               << "The file is larger than 1 MiB.";
}

void FileCommandsTest::refusedFilesLeaveEveryFieldAsItWas() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, problem);
    const QString path = app_path("refused.tec");
    QVERIFY(write_file(path, bytes));
    edit_stack(*form_);
    const QStringList before = state(*form_);

    QString message;
    answers_->expect<QFileDialog>([path](QFileDialog& d) { choose_file(d, path); });
    answers_->expect<QMessageBox>(press(QMessageBox::Ok, &message));
    commands_->open();

    QVERIFY2(message.contains(QDir::toNativeSeparators(path)), qPrintable(message));
    QVERIFY2(message.contains(problem), qPrintable(message));
    QCOMPARE(state(*form_), before);
    QCOMPARE(commands_->current_file(), QString());
}

void FileCommandsTest::writeIntoMissingFolderIsReportedAndCreatesNothing() {
    const QString path = app_path("missing/board.txt");
    QString message;
    answers_->expect<QFileDialog>([path](QFileDialog& d) { choose_file(d, path); });
    answers_->expect<QMessageBox>(press(QMessageBox::Ok, &message));
    commands_->save_as();

    QVERIFY2(message.contains(QDir::toNativeSeparators(path)), qPrintable(message));
    QCOMPARE(app_files(), QStringList());
    QCOMPARE(commands_->current_file(), QString());
}

QTEST_MAIN(FileCommandsTest)
#include "file_commands_test.moc"
