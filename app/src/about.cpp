#include "varnock/app/about.h"

#include <QFile>
#include <QIcon>
#include <QMessageBox>
#include <QWidget>

namespace varnock {

QString program_version() {
    return QStringLiteral(VARNOCK_VERSION);
}

QString program_summary() {
    return QStringLiteral(
        "Works out the finished thickness of a printed-circuit-board layer stack-up.");
}

QString licence_text() {
    QFile file(QStringLiteral(":/LICENSE"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void show_about(QWidget* parent) {
    QMessageBox box(parent);
    box.setWindowTitle(QStringLiteral("About Varnock"));
    box.setIconPixmap(parent->windowIcon().pixmap(64));
    box.setText(QStringLiteral("Varnock %1").arg(program_version()));
    box.setInformativeText(
        QStringLiteral("%1\n\nCopyright (c) 2026 The Varnock developers.\n"
                       "Free software under the MIT licence: Show Details for its text.")
            .arg(program_summary()));
    box.setDetailedText(licence_text());
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

} // namespace varnock
