#include "varnock/app/command_line.h"

#include "varnock/app/about.h"
#include "varnock/app/export_command.h"
#include "varnock/files/file_name.h"
#include "varnock/report/safe_text.h"

#include "varnock/calc/length.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <array>

namespace varnock {

namespace {

CommandLine print_text(QString text, int exit_code) {
    return {CommandLine::Action::print, {}, std::move(text), exit_code, {}, {}, {}};
}

// Wrong use of the command line ends with the status a refused file gives --export, so that a
// script tells both from a stack-up that does not work out.
constexpr int usage_error = export_refused;

struct QtOption {
    const char* name;
    bool takes_value;
};

// The options that Qt's application objects take themselves: QGuiApplication's, QApplication's
// and those of the X11 platform. -style and -stylesheet are also taken as -style=Fusion.
constexpr std::array qt_options{
    QtOption{"platform", true},
    QtOption{"platformpluginpath", true},
    QtOption{"platformtheme", true},
    QtOption{"plugin", true},
    QtOption{"qwindowgeometry", true},
    QtOption{"qwindowicon", true},
    QtOption{"qwindowtitle", true},
    QtOption{"session", true},
    QtOption{"style", true},
    QtOption{"stylesheet", true},
    QtOption{"display", true},
    QtOption{"geometry", true},
    QtOption{"title", true},
    QtOption{"icon", true},
    QtOption{"name", true},
    QtOption{"visual", true},
    QtOption{"reverse", false},
    QtOption{"widgetcount", false},
    QtOption{"testability", false},
    QtOption{"sync", false},
    QtOption{"nograb", false},
    QtOption{"dograb", false},
};

// How many arguments an option of Qt's spans, its value included; 0 for any other argument.
int qt_option_span(const QString& argument) {
    if (!argument.startsWith(QLatin1Char('-'))) {
        return 0;
    }
    // Qt takes "--style" for "-style" as well.
    const QStringView name = QStringView(argument).sliced(argument.startsWith(u"--") ? 2 : 1);
    for (const QtOption& option : qt_options) {
        const auto known = QLatin1String(option.name);
        if (name == known) {
            return option.takes_value ? 2 : 1;
        }
        if ((known == QLatin1String("style") || known == QLatin1String("stylesheet")) &&
            name.startsWith(known + QLatin1Char('='))) {
            return 1;
        }
    }
    return 0;
}

struct SplitArguments {
    QStringList own;
    QStringList qt;
    QString without_value; // a Qt option that ends the command line with no value
};

// Qt's options and their values are taken out before the program's own parser sees the rest,
// so that "-style" is not read as the letters s, t, y, l, e and a file named after "-platform"
// is not taken for a platform. After "--" every argument is the program's.
SplitArguments split_arguments(const QStringList& arguments) {
    SplitArguments split;
    split.own << arguments.value(0);
    split.qt << arguments.value(0);
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("--")) {
            split.own += arguments.mid(i);
            break;
        }
        const int span = qt_option_span(argument);
        if (span == 0) {
            split.own << argument;
            continue;
        }
        if (i + span > arguments.size()) {
            split.without_value = argument;
            break;
        }
        split.qt += arguments.mid(i, span);
        i += span - 1;
    }
    return split;
}

// QFileInfo would give a name that is not UTF-8 a U+FFFD where its bytes are.
QString absolute(const QString& name) {
    return QDir::cleanPath(QDir::current().absoluteFilePath(name));
}

} // namespace

CommandLine parse_command_line(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        program_summary() +
        QStringLiteral("\nQt's own options, such as -style, -platform and -reverse, work as in "
                       "any Qt program."));
    // Qt's own help option would offer --help-all with Qt's options, which this parser, run
    // before the window's application object, does not take.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Shows the version."));
    const QCommandLineOption export_report(
        QStringLiteral("export"),
        QStringLiteral("Writes the report of the file to OUTPUT, as PDF, SVG, PNG, CSV, JSON "
                       "or text by its extension (- for text on standard output), or its "
                       "stack-up as a KiCad board for .kicad_pcb, and shows no window."),
        QStringLiteral("OUTPUT"));
    const QCommandLineOption unit(
        QStringLiteral("unit"),
        QStringLiteral("With --export, the unit of the report: in, mil, mm or um (the file's "
                       "own when left out)."),
        QStringLiteral("UNIT"));
    parser.addOptions({help, version, export_report, unit});
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("The technology file or KiCad board to open."),
                                 QStringLiteral("[file]"));

    const QString try_help =
        QStringLiteral("\nTry '%1 --help'.\n")
            .arg(
                terminal_text(QFileInfo(arguments.value(0, QStringLiteral("varnock"))).fileName()));
    const SplitArguments split = split_arguments(arguments);
    if (!split.without_value.isEmpty()) {
        return print_text(
            QStringLiteral("Missing value after '%1'.").arg(terminal_text(split.without_value)) +
                try_help,
            usage_error);
    }
    if (!parser.parse(split.own)) {
        // The parser quotes the option as typed, control characters and all.
        return print_text(terminal_text(parser.errorText()) + try_help, usage_error);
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
                absolute(files.constFirst()),
                {},
                0,
                parser.value(export_report),
                split.qt,
                parser.value(unit)};
    }
    if (files.size() > 1) {
        return print_text(QStringLiteral("Give at most one file to open.") + try_help, usage_error);
    }
    CommandLine line;
    line.qt_arguments = split.qt;
    if (!files.isEmpty()) {
        line.file = absolute(files.constFirst());
    }
    return line;
}

CommandLine read_command_line(int argc, char** argv) {
    // Gone again before the window's QApplication comes, which needs a display. It may take
    // arguments out of the array it is given, so it is given a copy.
    std::vector<char*> copy(argv, argv + argc);
    copy.push_back(nullptr);
    int copy_argc = argc;
    const QCoreApplication core(copy_argc, copy.data());
    QCoreApplication::setApplicationVersion(program_version());
#ifdef Q_OS_UNIX
    // QCoreApplication::arguments() would turn bytes that are not UTF-8 into U+FFFD.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << file_name_text(QByteArray(argv[i]));
    }
#else
    const QStringList arguments = QCoreApplication::arguments();
#endif
    return parse_command_line(arguments);
}

bool write_to(std::FILE* stream, const QByteArray& bytes) {
    const auto size = static_cast<std::size_t>(bytes.size());
    if (std::fwrite(bytes.constData(), 1, size, stream) == size && std::fflush(stream) == 0) {
        return true;
    }
    const QString reason = qt_error_string();
    const QByteArray message =
        QStringLiteral("varnock: could not write to standard %1: %2\n")
            .arg(stream == stderr ? QStringLiteral("error") : QStringLiteral("output"), reason)
            .toLocal8Bit();
    std::fwrite(message.constData(), 1, static_cast<std::size_t>(message.size()), stderr);
    std::fflush(stderr);
    return false;
}

int print(const CommandLine& line) {
    if (write_to(line.exit_code == 0 ? stdout : stderr, line.text.toLocal8Bit())) {
        return line.exit_code;
    }
    return line.exit_code == 0 ? output_failed : line.exit_code;
}

ApplicationArguments::ApplicationArguments(const QStringList& arguments) {
    for (const QString& argument : arguments) {
        bytes_.push_back(native_file_name(argument));
    }
    for (QByteArray& argument : bytes_) {
        pointers_.push_back(argument.data());
    }
    argc_ = static_cast<int>(bytes_.size());
    pointers_.push_back(nullptr);
}

} // namespace varnock
