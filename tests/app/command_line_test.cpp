// The command line, run as the program itself: --help and --version print and end, also where
// no display is; a wrong command line is refused; a file named on it reaches the window.
#include "program_run.h"

#include "varnock/app/command_line.h"

#include <QDir>
#include <QTest>

using namespace varnock;

namespace {

struct Run {
    int exit_code = -1;
    QString out;
    QString err;
};

// The program with no display at all, its output read as text.
Run run_without_display(const QStringList& arguments) {
    const testing_support::ProgramRun run =
        testing_support::run_without_display(QStringLiteral(VARNOCK_PROGRAM), arguments, 30000);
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
        QTest::newRow("two files") << QStringList{"a.tec", "b.tec"} << 2 << ""
                                   << "Give at most one file to open.";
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

    void helpTellsWhatVarnockDoesAndTakes() {
        const Run run = run_without_display({"--help"});
        for (const char* line :
             {"Works out the finished thickness of a printed-circuit-board layer stack-up.",
              "  -h, --help         Shows this help.", "  -v, --version      Shows the version.",
              "  --export <OUTPUT>  Writes the report of the file to OUTPUT, as PDF, SVG, PNG,",
              "  file               The technology file to open."}) {
            QVERIFY2(run.out.split('\n').contains(line), qPrintable(run.out));
        }
    }

    // Without a display and without anything to print, the window cannot open: the program
    // says so and fails, rather than passing for a help text.
    void windowNeedsADisplay() {
        const Run run = run_without_display({});
        QVERIFY(run.exit_code != 0);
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
};

QTEST_MAIN(CommandLineTest)
#include "command_line_test.moc"
