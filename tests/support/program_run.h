#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace varnock::testing_support {

// How a run of a program ended and what it wrote.
struct ProgramRun {
    int status = -1; // the exit code; -1 when it crashed, -2 when it did not end in time
    QByteArray out;
    QByteArray err;
};

// Runs a program as a script on a build machine runs it: no X11 or Wayland display and no Qt
// platform chosen. Its standard output goes to the file standard_output names, when one is
// named (/dev/full for a full disk).
inline ProgramRun run_without_display(const QString& program, const QStringList& arguments,
                                      int timeout_ms, const QString& standard_output = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        env.remove(QString::fromLatin1(name));
    }
    QProcess p;
    p.setProcessEnvironment(env);
    if (!standard_output.isEmpty()) {
        p.setStandardOutputFile(standard_output);
    }
    p.start(program, arguments);
    ProgramRun run;
    if (!p.waitForFinished(timeout_ms)) {
        p.kill();
        p.waitForFinished();
        run.status = -2;
        run.err = QStringLiteral("did not end within %1 s").arg(timeout_ms / 1000).toUtf8();
        return run;
    }
    run.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.out = p.readAllStandardOutput();
    run.err = p.readAllStandardError();
    return run;
}

} // namespace varnock::testing_support
