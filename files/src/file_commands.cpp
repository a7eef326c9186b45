#include "varnock/files/file_commands.h"

#include "varnock/files/technology_json.h"
#include "varnock/window/routines.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QSaveFile>

#include <utility>

namespace varnock {

namespace {

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

} // namespace

FileCommands::FileCommands(QWidget* parent, Form& form, QString app_folder)
    : parent_(parent), form_(form), app_folder_(std::move(app_folder)) {}

// The parent deletes the dialog if it goes first; otherwise it is ours to delete.
FileCommands::~FileCommands() {
    delete dialog_.data();
}

QFileDialog& FileCommands::dialog() {
    if (dialog_.isNull()) {
        dialog_ = new QFileDialog(parent_);
    }
    return *dialog_;
}

void FileCommands::open() {
    QFileDialog& d = dialog();
    d.setAcceptMode(QFileDialog::AcceptOpen);
    d.setFileMode(QFileDialog::ExistingFile);
    d.setNameFilters(
        {QStringLiteral("Technology file (*.tec*)"), QStringLiteral("All Files (*.**)")});
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) {
        return;
    }
    const QString path = d.selectedFiles().constFirst();

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        report(QStringLiteral("Open"),
               QStringLiteral("Could not open \"%1\".\n%2").arg(shown(path), file.errorString()));
        return;
    }
    // One byte past the limit is enough for the decoder to refuse a larger file, however
    // large it is.
    const QByteArray bytes = file.read(max_technology_file_size + 1);
    if (file.error() != QFileDevice::NoError) {
        report(QStringLiteral("Open"),
               QStringLiteral("Could not read \"%1\".\n%2").arg(shown(path), file.errorString()));
        return;
    }
    const DecodedTechnology decoded = decode_technology(bytes);
    if (!decoded.ok()) {
        report(QStringLiteral("Open"),
               QStringLiteral("Could not open \"%1\".\n%2").arg(shown(path), decoded.problem));
        return;
    }
    apply(decoded.technology, form_);
    current_file_ = path;
}

void FileCommands::save() {
    if (current_file_.isEmpty()) {
        save_as();
        return;
    }
    write(current_file_, QStringLiteral("Save"));
}

void FileCommands::save_as() {
    QFileDialog& d = dialog();
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    d.setDirectory(app_folder_);
    d.setNameFilters(
        {QStringLiteral("Technology Files (*.txt*)"), QStringLiteral("All Files (*.**)")});
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) {
        return;
    }
    const QString path = d.selectedFiles().constFirst();
    if (write(path, QStringLiteral("Save As"))) {
        current_file_ = path;
    }
}

bool FileCommands::write(const QString& path, const QString& command) {
    const QByteArray line = encode_technology(capture(form_), capture_figures(form_));
    // QSaveFile replaces the file only once every byte is written, so a failed save leaves
    // an existing file as it was.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(line) == line.size() && file.commit()) {
        return true;
    }
    report(command,
           QStringLiteral("Could not save \"%1\".\n%2").arg(shown(path), file.errorString()));
    return false;
}

void FileCommands::report(const QString& command, const QString& text) const {
    QMessageBox::warning(parent_, command, text);
}

} // namespace varnock
