#pragma once

#include <QProcess>
#include <QString>

namespace varnock::testing_support {

// The text of a PDF as pdftotext lays it out, or why it could not be read.
inline QString pdf_text(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        return QStringLiteral("pdftotext failed: ") + p.readAllStandardError();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace varnock::testing_support
