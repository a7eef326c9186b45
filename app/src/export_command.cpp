#include "varnock/app/export_command.h"

#include "varnock/app/command_line.h"
#include "varnock/app/kicad_report.h"
#include "varnock/calc/stackup.h"
#include "varnock/files/kicad_exchange.h"
#include "varnock/files/technology_file.h"
#include "varnock/files/whole_file.h"
#include "varnock/report/report_forms.h"
#include "varnock/report/report_output.h"
#include "varnock/report/report_source.h"
#include "varnock/report/safe_text.h"

#include <QGuiApplication>

#include <cstdio>

namespace varnock {

namespace {

constexpr int exit_stopped = 1;

QtMessageHandler qt_handler = nullptr;

// Qt's notes about the session it runs in ("XDG_RUNTIME_DIR not set") mean nothing to a
// script reading the error stream; only its failures pass.
void failures_only(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if ((type == QtCriticalMsg || type == QtFatalMsg) && qt_handler != nullptr) {
        qt_handler(type, context, text);
    }
}

// File names and field texts are spelled out: the reader's terminal must not obey them.
void say(const QString& text) {
    const QByteArray bytes =
        (QStringLiteral("varnock: ") + terminal_text(text) + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

// The stack-up of FILE, a technology file or a KiCad board, and what the board tells beside it;
// problem says, on one line, why it was refused.
struct Source {
    Stackup stackup;
    std::optional<KicadFacts> kicad;
    QString problem;
};

Source read_source(const QString& file) {
    if (is_kicad_board_name(file)) {
        const KicadFileRead read = read_kicad_file(file);
        return {read.opened.stackup, read.opened.facts, read.problem};
    }
    const DecodedTechnology technology = read_technology_file(file);
    return {technology.technology, std::nullopt, technology.problem};
}

} // namespace

int run_export(const QString& output, const QString& file, const QString& unit) {
    const bool to_stdout = output == QLatin1String("-");
    const bool to_kicad = !to_stdout && is_kicad_board_name(output);
    if (!to_stdout && !to_kicad && !report_format(output)) {
        say(QStringLiteral("The report cannot be written as \"%1\": name a file ending in .pdf, "
                           ".svg, .png, .csv, .json or .txt, or \"-\" for text on standard "
                           "output; a name ending in .kicad_pcb takes the stack-up as a KiCad "
                           "board.")
                .arg(output));
        return export_refused;
    }
    // A report written over its own technology file or board would leave nothing to export
    // again.
    if (!to_stdout && same_file(output, file)) {
        say(QStringLiteral("\"%1\" is the %2 itself: name another file for the report.")
                .arg(output, is_kicad_board_name(file) ? QStringLiteral("KiCad board")
                                                       : QStringLiteral("technology file")));
        return export_refused;
    }
    // Refused as Open refuses it, said on one line.
    const Source source = read_source(file);
    if (!source.problem.isEmpty()) {
        say(QString(source.problem).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        return export_refused;
    }
    if (to_kicad) {
        const QString problem =
            write_kicad_file(output, source.stackup, source.kicad ? &*source.kicad : nullptr);
        if (!problem.isEmpty()) {
            say(QString(problem).replace(QLatin1Char('\n'), QLatin1Char(' ')));
            return export_refused;
        }
        return 0;
    }
    const std::optional<Unit> shown_in = read_unit_key(unit.toStdString());
    StackupReport report =
        make_report_today(shown_in ? in_unit(source.stackup, *shown_in) : source.stackup, file);
    if (source.kicad) {
        add_kicad_notes(report, *source.kicad);
    }
    if (to_stdout) {
        if (!write_to(stdout, QByteArray::fromStdString(report_text(report)))) {
            return output_failed;
        }
    } else if (const QString failed = write_report(report, output); !failed.isEmpty()) {
        say(failed);
        return export_refused;
    }
    if (report.stopped()) {
        say(QStringLiteral("%1: no Total, the calculation stopped at %2: %3")
                .arg(file, QString::fromStdString(report.stopped_by),
                     QString::fromStdString(report.message)));
        return exit_stopped;
    }
    return 0;
}

int export_report(const QString& program, const QString& output, const QString& file,
                  const QString& unit) {
    // Drawn off screen: a script or a build machine may have no display at all. Qt's own
    // options are not passed on: none of them acts on a report, and a platform would need one.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qt_handler = qInstallMessageHandler(failures_only);
    ApplicationArguments arguments({program});
    const QGuiApplication app(arguments.argc(), arguments.argv());
    return run_export(output, file, unit);
}

} // namespace varnock
