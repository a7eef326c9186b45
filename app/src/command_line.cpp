#include "varnock/app/command_line.h"

#include "varnock/app/about.h"
#include "varnock/app/export_command.h"

#include "varnock/calc/length.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace varnock {

namespace {

CommandLine print_text(QString text, int exit_code) {
    return {CommandLine::Action::print, {}, std::move(text), exit_code, {}, {}};
}

// Wrong use of the command line ends with the status a refused file gives --export, so that a
// script tells both from a stack-up that does not work out.
constexpr int usage_error = export_refused;

} // namespace

CommandLine parse_command_line(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(program_summary());
    // Qt's own help option would offer --help-all with Qt's options, which this parser, run
    // before the window's application object, does not take.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Shows the version."));
    const QCommandLineOption export_report(
        QStringLiteral("export"),
        QStringLiteral("Writes the report of the file to OUTPUT, as PDF, SVG, PNG, CSV, JSON "
                       "or text by its extension (- for text on standard output), and shows "
                       "no window."),
        QStringLiteral("OUTPUT"));
    const QCommandLineOption unit(
        QStringLiteral("unit"),
        QStringLiteral("With --export, the unit of the report: in, mil, mm or um (the file's "
                       "own when left out)."),
        QStringLiteral("UNIT"));
    parser.addOptions({help, version, export_report, unit});
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("The technology file to open."),
                                 QStringLiteral("[file]"));

    const QString try_help =
        QStringLiteral("\nTry '%1 --help'.\n")
            .arg(QFileInfo(arguments.value(0, QStringLiteral("varnock"))).fileName());
    if (!parser.parse(arguments)) {
        return print_text(parser.errorText() + try_help, usage_error);
    }
    if (parser.isSet(help)) {
        return print_text(parser.helpText(), 0);
    }
    if (parser.isSet(version)) {
        return print_text(
            QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(), program_version()),
            0);
    }
    const QStringList files = parser.positionalArguments();
    if (parser.isSet(unit) &&
        (!parser.isSet(export_report) || !read_unit_key(parser.value(unit).toStdString()))) {
        return print_text(QStringLiteral("Usage: varnock --export OUTPUT FILE --unit "
                                         "in|mil|mm|um") +
                              try_help,
                          usage_error);
    }
    if (parser.isSet(export_report)) {
        if (files.size() != 1 || parser.values(export_report).size() != 1) {
            return print_text(QStringLiteral("Usage: varnock --export OUTPUT FILE") + try_help,
                              usage_error);
        }
        return {CommandLine::Action::export_report,
                QFileInfo(files.constFirst()).absoluteFilePath(),
                {},
                0,
                parser.value(export_report),
                parser.value(unit)};
    }
    if (files.size() > 1) {
        return print_text(QStringLiteral("Give at most one file to open.") + try_help, usage_error);
    }
    CommandLine line;
    if (!files.isEmpty()) {
        line.file = QFileInfo(files.constFirst()).absoluteFilePath();
    }
    return line;
}

CommandLine read_command_line(int& argc, char** argv) {
    // Gone again before the window's QApplication comes, which needs a display.
    const QCoreApplication core(argc, argv);
    QCoreApplication::setApplicationVersion(program_version());
    return parse_command_line(QCoreApplication::arguments());
}

int print(const CommandLine& line) {
    std::fputs(line.text.toLocal8Bit().constData(), line.exit_code == 0 ? stdout : stderr);
    return line.exit_code;
}

} // namespace varnock
