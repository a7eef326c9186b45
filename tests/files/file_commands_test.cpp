#include "dialog_answers.h"
#include "file_contents.h"
#include "file_dialog.h"

#include "memory_form.h"
#include "varnock/files/file_commands.h"
#include "varnock/files/technology_json.h"
#include "varnock/window/defaults.h"
#include "varnock/window/routines.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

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
    void nameWithoutExtensionGetsTheTechnologyOne_data();
    void nameWithoutExtensionGetsTheTechnologyOne();
    void dialogsStartWhereTheUserWorks_data();
    void dialogsStartWhereTheUserWorks();
    void cancelChangesNothing();
    void saveWritesToTheFileInUse();
    void overwritingAsksFirst();
    void refusedFilesLeaveEveryFieldAsItWas_data();
    void refusedFilesLeaveEveryFieldAsItWas();
    void writeIntoMissingFolderIsReportedAndCreatesNothing();
    void openRefusesWhatIsNoPlainFileWithoutWaiting_data();
    void openRefusesWhatIsNoPlainFileWithoutWaiting();

private:
    QString app_path(const QString& name) const { return app_dir_->filePath(name); }
    // Runs the commands as the program does: the stack-up a file holds goes into the form, and
    // the file a command gives back is the file in use from then on.
    std::optional<QString> adopt(const std::optional<QString>& file) {
        if (file) {
            in_use_ = *file;
        }
        return file;
    }
    std::optional<QString> open() {
        const std::optional<OpenedFile> opened = commands_->open(in_use_);
        if (!opened) {
            return std::nullopt;
        }
        apply(opened->stackup, *form_);
        return adopt(opened->path);
    }
    QByteArray file_text() const {
        return encode_technology(capture(*form_), capture_figures(*form_));
    }
    std::optional<QString> save() { return adopt(commands_->save(in_use_, file_text())); }
    std::optional<QString> save_as() { return adopt(commands_->save_as(in_use_, file_text())); }

    QStringList app_files() const {
        return QDir(app_dir_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    std::unique_ptr<QTemporaryDir> app_dir_;
    std::unique_ptr<QWidget> window_;
    std::unique_ptr<MemoryForm> form_;
    std::unique_ptr<FileCommands> commands_;
    std::unique_ptr<DialogAnswers> answers_;
    std::unique_ptr<QTemporaryDir> home_;
    QString in_use_;
};

void FileCommandsTest::initTestCase() {
    // Keeps Qt's own file dialog memory of the last folder out of the user's settings.
    QStandardPaths::setTestModeEnabled(true);
    // A home of the test's own, whose documents folder the test makes and takes away.
    home_ = std::make_unique<QTemporaryDir>();
    QVERIFY(home_->isValid());
    qputenv("HOME", QFile::encodeName(home_->path()));
    QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
             home_->filePath("Documents"));
}

void FileCommandsTest::init() {
    app_dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(app_dir_->isValid());
    window_ = std::make_unique<QWidget>();
    form_ = std::make_unique<MemoryForm>();
    start_up(*form_);
    // The executable's folder as the app hands it over: with its separator at the end.
    commands_ = std::make_unique<FileCommands>(window_.get(),
                                               QDir::toNativeSeparators(app_dir_->path() + "/"));
    answers_ = std::make_unique<DialogAnswers>();
    in_use_.clear();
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

    // A name typed without an extension is saved as a technology file.
    answers_->expect<QFileDialog>([](QFileDialog& d) { choose_file(d, "board"); });
    const QString path = app_path("board.tec");
    QCOMPARE(save_as(), std::optional(path));
    const QByteArray line = contents(path);
    QVERIFY(line.endsWith("\r\n"));
    QCOMPARE(line.count('\n'), 1);

    change_stack(*form_);
    QVERIFY(state(*form_) != saved);

    // Open's first filter offers what Save As's first filter saved.
    answers_->expect<QFileDialog>([path](QFileDialog& d) {
        QCOMPARE(d.selectedNameFilter(), d.nameFilters().constFirst());
        choose_file(d, path);
    });
    QCOMPARE(open(), std::optional(path));
    QCOMPARE(state(*form_), saved);
}

void FileCommandsTest::dialogsCarryTheirFiltersAndFolder() {
    const QString app = QDir(app_dir_->path()).canonicalPath();
    // Files saved before under other names: one under the old first filter of Save As, one
    // typed without any extension.
    QVERIFY(write_file(app_path("board.txt"), start_up_file()));
    QVERIFY(write_file(app_path("board"), start_up_file()));
    QVERIFY(write_file(app_path("board.tec"), start_up_file()));

    answers_->expect<QFileDialog>([&](QFileDialog& d) {
        QCOMPARE(d.acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(d.nameFilters(), QStringList({"Technology Files (*.tec)", "All Files (*)"}));
        QCOMPARE(filter_entries(d), d.nameFilters());
        QCOMPARE(d.directory().canonicalPath(), app);
        QCOMPARE(d.defaultSuffix(), QString("tec"));
        QVERIFY(!d.testOption(QFileDialog::DontConfirmOverwrite));
        cancel(d);
    });
    QCOMPARE(save_as(), std::nullopt);

    answers_->expect<QFileDialog>([&](QFileDialog& d) {
        QCOMPARE(d.acceptMode(), QFileDialog::AcceptOpen);
        QCOMPARE(d.fileMode(), QFileDialog::ExistingFile);
        QCOMPARE(d.nameFilters(), QStringList({"Technology file (*.tec)",
                                               "KiCad board (*.kicad_pcb)", "All Files (*)"}));
        QCOMPARE(filter_entries(d), d.nameFilters());
        QCOMPARE(d.directory().canonicalPath(), app);
        // A name typed in Open is that of an existing file, as it stands.
        QCOMPARE(d.defaultSuffix(), QString());

        // What the user sees there: technology files under the first filter, and every file,
        // whatever its name, under "All Files".
        QTRY_VERIFY(offered(d).contains("board.tec"));
        QVERIFY(!offered(d).contains("board.txt"));
        QVERIFY(!offered(d).contains("board"));
        pick_filter(d, "All Files (*)");
        QTRY_VERIFY(offered(d).contains("board.txt"));
        QVERIFY(offered(d).contains("board"));
        QVERIFY(offered(d).contains("board.tec"));
        cancel(d);
    });
    QCOMPARE(open(), std::nullopt);

    // Such a file still opens, under the name it has.
    answers_->expect<QFileDialog>([&](QFileDialog& d) {
        pick_filter(d, "All Files (*)");
        QTRY_VERIFY(offered(d).contains("board"));
        type_and_press(d, "board");
    });
    QCOMPARE(open(), std::optional(app_path("board")));
}

void FileCommandsTest::nameWithoutExtensionGetsTheTechnologyOne_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("saved");
    const QString technology = "Technology Files (*.tec)";
    const QString all = "All Files (*)";
    QTest::newRow("bare name") << "board" << technology << "board.tec";
    QTest::newRow("bare name under All Files") << "board" << all << "board.tec";
    QTest::newRow("technology name") << "board.tec" << technology << "board.tec";
    // Under the Technology type a name gets .tec whatever dots it holds, so that Open lists it.
    QTest::newRow("another extension") << "board.txt" << technology << "board.txt.tec";
    QTest::newRow("dotted name") << "rev2.1" << technology << "rev2.1.tec";
    QTest::newRow("dotted thickness") << "4L_1.6mm" << technology << "4L_1.6mm.tec";
    QTest::newRow("technology name in capitals") << "BOARD.TEC" << technology << "BOARD.TEC";
    // Under All Files the name is the user's, extension and all.
    QTest::newRow("another extension under All Files") << "board.txt" << all << "board.txt";
    QTest::newRow("dotted name under All Files") << "rev2.1" << all << "rev2.1";
}

void FileCommandsTest::nameWithoutExtensionGetsTheTechnologyOne() {
    QFETCH(QString, typed);
    QFETCH(QString, filter);
    QFETCH(QString, saved);
    answers_->expect<QFileDialog>([&](QFileDialog& d) {
        pick_filter(d, filter);
        type_and_press(d, typed);
    });
    QCOMPARE(save_as(), std::optional(app_path(saved)));
    QCOMPARE(app_files(), QStringList({saved}));

    // The extension comes before the question whether to replace a file of that name.
    answers_->expect<QFileDialog>([&](QFileDialog& d) {
        pick_filter(d, filter);
        type_and_press(d, typed);
    });
    QString question;
    answers_->expect<QMessageBox>(press(QMessageBox::Yes, &question));
    QCOMPARE(save_as(), std::optional(app_path(saved)));
    QVERIFY2(question.contains(saved), qPrintable(question));
}

void FileCommandsTest::dialogsStartWhereTheUserWorks_data() {
    QTest::addColumn<QString>("app_folder"); // under the scratch folder, made when it ends in "/"
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QString>("in_use");   // under the scratch folder
    QTest::addColumn<bool>("documents");   // whether the user has a documents folder
    QTest::addColumn<QString>("expected"); // "app", "documents", "home" or a scratch folder

    QTest::newRow("no file, program's folder writable") << "bin/" << true << "" << true << "app";
    QTest::newRow("no file, program's folder read-only")
        << "bin/" << false << "" << true << "documents";
    QTest::newRow("no file, program's folder gone") << "gone" << true << "" << true << "documents";
    QTest::newRow("no file, no documents folder") << "gone" << true << "" << false << "home";
    QTest::newRow("file in use") << "bin/" << true << "work/board.tec" << true << "work";
    QTest::newRow("file in use beside a read-only program")
        << "bin/" << false << "work/board.tec" << true << "work";
}

void FileCommandsTest::dialogsStartWhereTheUserWorks() {
    QFETCH(QString, app_folder);
    QFETCH(bool, writable);
    QFETCH(QString, in_use);
    QFETCH(bool, documents);
    QFETCH(QString, expected);

    const QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString app = scratch.filePath(app_folder);
    if (app_folder.endsWith('/')) {
        QVERIFY(QDir().mkpath(app));
    }
    if (!writable) {
        QVERIFY(QFile::setPermissions(app, QFile::ReadOwner | QFile::ExeOwner));
    }
    const auto restore = qScopeGuard([&] {
        QFile::setPermissions(app, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    if (!writable && QFileInfo(app).isWritable()) {
        QSKIP("This user may write into a read-only folder");
    }
    const QString docs = home_->filePath("Documents");
    if (documents) {
        QVERIFY(QDir().mkpath(docs));
    }
    const auto remove_docs = qScopeGuard([&] { QDir(docs).removeRecursively(); });
    if (!in_use.isEmpty()) {
        QVERIFY(QDir(scratch.path()).mkpath("work"));
        in_use_ = scratch.filePath(in_use);
        QVERIFY(write_file(in_use_, start_up_file()));
    }
    QString folder = expected == "app"         ? app
                     : expected == "documents" ? docs
                     : expected == "home"      ? home_->path()
                                               : scratch.filePath(expected);
    folder = QDir(folder).canonicalPath();

    commands_ = std::make_unique<FileCommands>(window_.get(), QDir::toNativeSeparators(app));
    for (auto command : {&FileCommandsTest::save_as, &FileCommandsTest::open}) {
        answers_->expect<QFileDialog>([&](QFileDialog& d) {
            QCOMPARE(d.directory().canonicalPath(), folder);
            cancel(d);
        });
        QCOMPARE((this->*command)(), std::nullopt);
    }
}

void FileCommandsTest::cancelChangesNothing() {
    edit_stack(*form_);
    const QStringList before = state(*form_);

    answers_->expect<QFileDialog>(cancel);
    QCOMPARE(save_as(), std::nullopt);
    answers_->expect<QFileDialog>(cancel);
    QCOMPARE(save(), std::nullopt); // no file in use yet: Save asks for a name as Save As does
    answers_->expect<QFileDialog>(cancel);
    QCOMPARE(open(), std::nullopt);

    QCOMPARE(state(*form_), before);
    QCOMPARE(app_files(), QStringList());
    QCOMPARE(in_use_, QString());
}

void FileCommandsTest::saveWritesToTheFileInUse() {
    answers_->expect<QFileDialog>([](QFileDialog& d) {
        QCOMPARE(d.acceptMode(), QFileDialog::AcceptSave);
        choose_file(d, "first.tec");
    });
    const QString first = app_path("first.tec");
    QCOMPARE(save(), std::optional(first));
    const QByteArray first_bytes = contents(first);

    edit_stack(*form_);
    QCOMPARE(save(), std::optional(first)); // no dialog this time
    QCOMPARE(decode_technology(contents(first)).technology, capture(*form_));

    // After an Open, Save writes to the file opened.
    const QString second = app_path("second.tec");
    QVERIFY(write_file(second, first_bytes));
    answers_->expect<QFileDialog>([second](QFileDialog& d) { choose_file(d, second); });
    QCOMPARE(open(), std::optional(second));
    change_stack(*form_);
    const QByteArray first_now = contents(first);
    QCOMPARE(save(), std::optional(second));
    QCOMPARE(decode_technology(contents(second)).technology, capture(*form_));
    QCOMPARE(contents(first), first_now);

    // A file in use that can no longer be written is reported, and stays the file in use.
    const QString gone = app_path("gone/board.tec");
    QVERIFY(QDir(app_dir_->path()).mkdir("gone"));
    QVERIFY(write_file(gone, first_bytes));
    answers_->expect<QFileDialog>([gone](QFileDialog& d) { choose_file(d, gone); });
    QCOMPARE(open(), std::optional(gone));
    QVERIFY(QDir(app_path("gone")).removeRecursively());
    QString message;
    answers_->expect<QMessageBox>(press(QMessageBox::Ok, &message));
    QCOMPARE(save(), std::nullopt);
    QVERIFY2(message.contains(QDir::toNativeSeparators(gone)), qPrintable(message));
    QCOMPARE(in_use_, gone);
    QVERIFY(!QFile::exists(app_path("gone")));
}

void FileCommandsTest::overwritingAsksFirst() {
    const QString path = app_path("board.txt");
    QVERIFY(write_file(path, "kept\r\n"));
    edit_stack(*form_);

    // Saying No to the question leaves the file alone; the dialog stays for another name.
    QString question;
    // Under All Files, so that the name stays as typed.
    answers_->expect<QFileDialog>([](QFileDialog& d) {
        pick_filter(d, "All Files (*)");
        choose_file(d, "board.txt");
        cancel(d);
    });
    answers_->expect<QMessageBox>(press(QMessageBox::No, &question));
    QCOMPARE(save_as(), std::nullopt);
    QVERIFY2(question.contains("board.txt") && question.contains("already exists"),
             qPrintable(question));
    QCOMPARE(contents(path), QByteArray("kept\r\n"));
    QCOMPARE(in_use_, QString());

    answers_->expect<QFileDialog>([](QFileDialog& d) {
        pick_filter(d, "All Files (*)");
        choose_file(d, "board.txt");
    });
    answers_->expect<QMessageBox>(press(QMessageBox::Yes));
    QCOMPARE(save_as(), std::optional(path));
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
    QTest::newRow("text longer than a field takes")
        << with("target", QString(max_field_chars + 1, '1'))
        << "The target is longer than the 64 characters a field takes.";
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
    QCOMPARE(open(), std::nullopt);

    QVERIFY2(message.contains(QDir::toNativeSeparators(path)), qPrintable(message));
    QVERIFY2(message.contains(problem), qPrintable(message));
    QCOMPARE(state(*form_), before);
    QCOMPARE(in_use_, QString());
}

void FileCommandsTest::writeIntoMissingFolderIsReportedAndCreatesNothing() {
    const QString path = app_path("missing/board.tec");
    QString message;
    answers_->expect<QFileDialog>([path](QFileDialog& d) { choose_file(d, path); });
    answers_->expect<QMessageBox>(press(QMessageBox::Ok, &message));
    QCOMPARE(save_as(), std::nullopt);

    QVERIFY2(message.contains(QDir::toNativeSeparators(path)), qPrintable(message));
    QCOMPARE(app_files(), QStringList());
    QCOMPARE(in_use_, QString());
}

void FileCommandsTest::openRefusesWhatIsNoPlainFileWithoutWaiting_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    const QString special = "It is not a plain file but a pipe, socket or device.";
    // Opening a pipe nobody writes to waits for a writer; reading one that a writer holds
    // open, or a device such as a terminal, waits for data. Either would hang this test.
    QTest::newRow("pipe") << "pipe" << special;
    QTest::newRow("pipe a writer holds open") << "pipe with writer" << special;
    QTest::newRow("device") << "device" << special;
    QTest::newRow("socket") << "socket" << special;
    // The dialog does not take a folder as the file to open, but the name may change
    // between the choice and the reading.
    QTest::newRow("folder put in the file's place") << "folder"
                                                    << "It is a folder, not a file.";
    QTest::newRow("file removed after the choice") << "removed"
                                                   << "There is no such file.";
}

void FileCommandsTest::openRefusesWhatIsNoPlainFileWithoutWaiting() {
#ifndef Q_OS_UNIX
    QSKIP("Pipes, sockets and devices with names in the file system are made here on Unix.");
#else
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    // Away from the folder the dialog shows, which lists plain files and folders only.
    QVERIFY(QDir(app_path(QString())).mkdir("elsewhere"));
    QString path = app_path("elsewhere/board.tec");
    int writer = -1;
    if (kind == "pipe" || kind == "pipe with writer") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        if (kind == "pipe with writer") {
            // Opened for reading too, so that opening it does not wait for a reader.
            writer = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NONBLOCK);
            QVERIFY(writer >= 0);
        }
    } else if (kind == "device") {
        path = "/dev/null";
    } else if (kind == "socket") {
        const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(s >= 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        QVERIFY(name.size() < qsizetype(sizeof address.sun_path));
        std::copy(name.begin(), name.end(), address.sun_path);
        const bool bound = ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(s);
        QVERIFY(bound);
    } else {
        QVERIFY(write_file(path, start_up_file()));
    }
    edit_stack(*form_);
    const QStringList before = state(*form_);

    QString message;
    answers_->expect<QFileDialog>([&](QFileDialog& d) {
        // Typed in full, since the dialog need not list what is no plain file.
        type_and_press(d, path);
        if (kind == "folder") {
            QVERIFY(QFile::remove(path) && QDir().mkdir(path));
        } else if (kind == "removed") {
            QVERIFY(QFile::remove(path));
        }
    });
    answers_->expect<QMessageBox>(press(QMessageBox::Ok, &message));
    QCOMPARE(open(), std::nullopt);
    if (writer >= 0) {
        ::close(writer);
    }

    QVERIFY2(message.contains(QDir::toNativeSeparators(path)), qPrintable(message));
    QVERIFY2(message.contains(reason), qPrintable(message));
    QCOMPARE(state(*form_), before);
    QCOMPARE(in_use_, QString());
#endif
}

QTEST_MAIN(FileCommandsTest)
#include "file_commands_test.moc"
