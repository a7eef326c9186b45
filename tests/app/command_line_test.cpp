// The command line, run as the program itself: --help and --version print and end, also where
// no display is; a wrong command line is refused; a file named on it reaches the window.
#include "dialog_answers.h"
#include "program_run.h"

#include "varnock/app/application.h"
#include "varnock/app/command_line.h"
#include "varnock/files/file_name.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

using namespace varnock;

namespace {

struct Run {
    int exit_code = -1;
    QString out;
    QString err;
};

// The program with no display at all, its output read as text; standard output goes to the
// file standard_output names, when one is named.
Run run_without_display(const QStringList& arguments, const QString& standard_output = {}) {
    const testing_support::ProgramRun run = testing_support::run_without_display(
        QStringLiteral(VARNOCK_PROGRAM), arguments, 30000, standard_output);
    return {run.status, QString::fromLocal8Bit(run.out), QString::fromLocal8Bit(run.err)};
}

} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void printsAndEnds_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exit_code");
        QTest::addColumn<QString>("out"); // a line that standard output holds
        QTest::addColumn<QString>("err"); // a line that standard error holds

        const QString usage = "Usage: " VARNOCK_PROGRAM " [options] [file]";
        const QString version = "varnock " VARNOCK_VERSION;
        QTest::newRow("--help") << QStringList{"--help"} << 0 << usage << "";
        QTest::newRow("-h") << QStringList{"-h"} << 0 << usage << "";
        QTest::newRow("--help after a file")
            << QStringList{"board.tec", "--help"} << 0 << usage << "";
        QTest::newRow("--version") << QStringList{"--version"} << 0 << version << "";
        QTest::newRow("-v") << QStringList{"-v"} << 0 << version << "";
        QTest::newRow("unknown option") << QStringList{"--open", "board.tec"} << 2 << ""
                                        << "Unknown option 'open'.";
        // An option is quoted back spelled out, so that it cannot steer the terminal.
        QTest::newRow("unknown option holding an escape")
            << QStringList{"--\x1b]0;owned\x07x", "--\x1b[2Jy"} << 2 << ""
            << "Unknown options: \\x1b]0;owned\\x07x, \\x1b[2Jy.";
        QTest::newRow("two files") << QStringList{"a.tec", "b.tec"} << 2 << ""
                                   << "Give at most one file to open.";
        // Qt's own options are Qt's, not letters of the program's short options.
        QTest::newRow("-style before --version")
            << QStringList{"-style", "Fusion", "--version"} << 0 << version << "";
        QTest::newRow("Qt's options around --help")
            << QStringList{"-platform", "offscreen", "--help", "-reverse", "-style=Fusion"} << 0
            << usage << "";
        QTest::newRow("Qt's option with two dashes")
            << QStringList{"--style", "Fusion", "-v"} << 0 << version << "";
        QTest::newRow("Qt's option without its value")
            << QStringList{"--version", "-style"} << 2 << ""
            << "Missing value after '-style'.";
        QTest::newRow("a file named after Qt's option")
            << QStringList{"-platform", "board.tec"} << 2 << ""
            << ""; // no such platform
        QTest::newRow("unknown single-dash option") << QStringList{"-styles"} << 2 << ""
                                                    << "Unknown options: s, t, y, l, e, s.";
    }

    void printsAndEnds() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exit_code);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const Run run = run_without_display(arguments);
        QCOMPARE(run.exit_code, exit_code);
        const QStringList out_lines = run.out.split('\n');
        const QStringList err_lines = run.err.split('\n');
        if (out.isEmpty()) {
            QCOMPARE(run.out, QString());
        } else {
            QVERIFY2(out_lines.contains(out), qPrintable(run.out));
            QCOMPARE(run.err, QString());
        }
        if (!err.isEmpty()) {
            QVERIFY2(err_lines.contains(err), qPrintable(run.err));
            QVERIFY2(err_lines.contains("Try 'varnock --help'."), qPrintable(run.err));
        }
    }

    // Qt takes the name after -platform as every Qt program does; a platform that does not
    // exist is a wrong command line, not a crash.
    void anUnknownPlatformEndsWith2() {
        const Run run = run_without_display({"-platform", "board.tec"});
        QCOMPARE(run.exit_code, 2);
        QVERIFY2(run.err.contains("varnock: This application failed to start because no Qt "
                                  "platform plugin could be initialized."),
                 qPrintable(run.err));
        QVERIFY2(run.err.contains("\"board.tec\""), qPrintable(run.err));
    }

    // Help and version written where nothing can be written fail, and say why.
    void aFullStandardOutputFails_data() {
        QTest::addColumn<QString>("option");
        QTest::newRow("--help") << "--help";
        QTest::newRow("--version") << "--version";
    }

    void aFullStandardOutputFails() {
#ifdef Q_OS_LINUX
        QFETCH(QString, option);
        const Run run = run_without_display({option}, "/dev/full");
        QCOMPARE(run.exit_code, 2);
        QCOMPARE(run.err,
                 QString("varnock: could not write to standard output: No space left on device\n"));
#else
        QSKIP("/dev/full is Linux's.");
#endif
    }

    void helpTellsWhatVarnockDoesAndTakes() {
        const Run run = run_without_display({"--help"});
        for (const char* line :
             {"Works out the finished thickness of a printed-circuit-board layer stack-up.",
              "  -h, --help         Shows this help.", "  -v, --version      Shows the version.",
              "  --export <OUTPUT>  Writes the report of the file to OUTPUT, as PDF, SVG, PNG,",
              "  file               The technology file or KiCad board to open.",
              "Qt's own options, such as -style, -platform and -reverse, work as in any Qt "
              "program."}) {
            QVERIFY2(run.out.split('\n').contains(line), qPrintable(run.out));
        }
    }

    // Without a display and without anything to print, the window cannot open: the program
    // says so and fails, rather than passing for a help text.
    void windowNeedsADisplay() {
        const Run run = run_without_display({});
        QCOMPARE(run.exit_code, 2);
        QCOMPARE(run.out, QString());
    }

    // The file named on the command line, as the window is given it: a full path.
    void fileReachesTheWindowAsAFullPath_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("file");
        QTest::newRow("none") << QStringList{} << "";
        QTest::newRow("relative") << QStringList{"stacks/board.tec"}
                                  << QDir::current().absoluteFilePath("stacks/board.tec");
        QTest::newRow("absolute") << QStringList{"/tmp/board.tec"} << "/tmp/board.tec";
        QTest::newRow("after --") << QStringList{"--", "-board.tec"}
                                  << QDir::current().absoluteFilePath("-board.tec");
    }

    void fileReachesTheWindowAsAFullPath() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        const CommandLine line = parse_command_line(QStringList{"varnock"} + arguments);
        QCOMPARE(line.action, CommandLine::Action::open_window);
        QCOMPARE(line.file, file);
    }

    // Qt's own options and their values go to the window's application object, and only
    // they: the file is the program's.
    void qtOptionsGoToTheApplicationObject_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("qt");
        QTest::addColumn<QString>("file");
        const QString board = QDir::current().absoluteFilePath("board.tec");
        QTest::newRow("none") << QStringList{"board.tec"} << QStringList{} << board;
        QTest::newRow("style and platform")
            << QStringList{"-style", "Fusion", "board.tec", "-platform", "offscreen"}
            << QStringList{"-style", "Fusion", "-platform", "offscreen"} << board;
        QTest::newRow("flags and joined values")
            << QStringList{"-reverse", "-style=Windows", "--qwindowtitle", "T", "board.tec"}
            << QStringList{"-reverse", "-style=Windows", "--qwindowtitle", "T"} << board;
        QTest::newRow("the value is taken whatever it looks like")
            << QStringList{"-stylesheet", "board.tec"} << QStringList{"-stylesheet", "board.tec"}
            << "";
        QTest::newRow("after -- all is the program's")
            << QStringList{"-reverse", "--", "-platform"} << QStringList{"-reverse"}
            << QDir::current().absoluteFilePath("-platform");
    }

    void qtOptionsGoToTheApplicationObject() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, qt);
        QFETCH(QString, file);
        const CommandLine line = parse_command_line(QStringList{"varnock"} + arguments);
        QCOMPARE(line.action, CommandLine::Action::open_window);
        QCOMPARE(line.qt_arguments, QStringList{"varnock"} + qt);
        QCOMPARE(line.file, file);
    }

    // A name that is not UTF-8, as a file manager passes it: the window opens that very file.
    void theWindowOpensANameThatIsNotUtf8() {
#ifdef Q_OS_UNIX
        const QTemporaryDir dir;
        QFile board(VARNOCK_BOARD);
        QVERIFY(board.open(QIODevice::ReadOnly));
        const QByteArray bytes = board.readAll();
        const QByteArray name = QFile::encodeName(dir.path()) + "/board\xff\xfe.tec";
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY(fd >= 0);
        const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
        ::close(fd);
        QVERIFY(written);

        // As read_command_line() takes it from argv, which needs the only application object.
        const QString current = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        const CommandLine line =
            parse_command_line({"varnock", file_name_text(QByteArray("board\xff\xfe.tec"))});
        QVERIFY(QDir::setCurrent(current));
        QCOMPARE(native_file_name(line.file), name);

        testing_support::DialogAnswers answers;
        Application app;
        app.start(line.file);
        QCOMPARE(answers.unexpected, QStringList());
        QCOMPARE(app.document().file(), line.file);
        app.window().close();
        // QTemporaryDir would not find the name to remove it.
        QCOMPARE(::unlink(name.constData()), 0);
#else
        QSKIP("Names that are not text are Unix's.");
#endif
    }
};

QTEST_MAIN(CommandLineTest)
#include "command_line_test.moc"
