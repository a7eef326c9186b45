#include "varnock/files/file_commands.h"

#include "varnock/files/technology_file.h"
#include "varnock/files/technology_json.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>

#include <utility>

namespace varnock {

namespace {

// A technology file is named *.tec. Save As offers that type first and gives it to a name
// typed without an extension, and Open lists the same files first, so that what one saves the
// other shows. "All Files" lists every file whatever its name, files saved under other names
// included.
const QString technology_suffix = QStringLiteral("tec");

QStringList save_filters() {
    return {QStringLiteral("Technology Files (*.tec)"), QStringLiteral("All Files (*)")};
}

QStringList open_filters() {
    return {QStringLiteral("Technology file (*.tec)"), QStringLiteral("KiCad board (*.kicad_pcb)"),
            QStringLiteral("All Files (*)")};
}

} // namespace

QString complete_name(QWidget* parent, const QString& title, const QString& chosen,
                      const QString& suffix) {
    const QString ending = QLatin1Char('.') + suffix;
    if (chosen.endsWith(ending, Qt::CaseInsensitive)) {
        return chosen;
    }
    const QString path = chosen + ending;
    if (QFileInfo::exists(path) &&
        QMessageBox::question(parent, title,
                              QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                  .arg(QFileInfo(path).fileName()),
                              QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No) != QMessageBox::Yes) {
        return {};
    }
    return path;
}

FileCommands::FileCommands(QWidget* parent, QString app_folder)
    : parent_(parent), app_folder_(std::move(app_folder)) {}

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

QString FileCommands::start_folder(const QString& in_use) const {
    if (!in_use.isEmpty()) {
        return QFileInfo(in_use).absolutePath();
    }
    // An installed program's folder is seldom one the user may write to.
    const QFileInfo app(app_folder_);
    if (app.isDir() && app.isWritable()) {
        return app_folder_;
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

std::optional<OpenedFile> FileCommands::open(const QString& in_use) {
    QFileDialog& d = dialog();
    d.setAcceptMode(QFileDialog::AcceptOpen);
    d.setFileMode(QFileDialog::ExistingFile);
    // A name typed without an extension is the name of an existing file.
    d.setDefaultSuffix(QString());
    d.setDirectory(start_folder(in_use));
    d.setNameFilters(open_filters());
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return open_file(d.selectedFiles().constFirst());
}

std::optional<OpenedFile> FileCommands::open_file(const QString& path) {
    if (is_kicad_board_name(path)) {
        const KicadFileRead read = read_kicad_file(path);
        if (!read.ok()) {
            report(QStringLiteral("Open"), read.problem);
            return std::nullopt;
        }
        return OpenedFile{path, read.opened.stackup, read.opened.facts};
    }
    const DecodedTechnology decoded = read_technology_file(path);
    if (!decoded.ok()) {
        report(QStringLiteral("Open"), decoded.problem);
        return std::nullopt;
    }
    return OpenedFile{path, decoded.technology, std::nullopt};
}

std::optional<QString> FileCommands::save(const QString& in_use, const QByteArray& file_text) {
    if (in_use.isEmpty() || is_kicad_board_name(in_use)) {
        return save_as(in_use, file_text);
    }
    if (!write(in_use, file_text, QStringLiteral("Save"))) {
        return std::nullopt;
    }
    return in_use;
}

std::optional<QString> FileCommands::save_as(const QString& in_use, const QByteArray& file_text) {
    QFileDialog& d = dialog();
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    d.setDefaultSuffix(technology_suffix);
    d.setDirectory(start_folder(in_use));
    d.setNameFilters(save_filters());
    if (is_kicad_board_name(in_use)) {
        d.selectFile(QFileInfo(in_use).completeBaseName() + QLatin1Char('.') + technology_suffix);
    }
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    QString path = d.selectedFiles().constFirst();
    // Qt adds the type's extension only to a name without a dot: "4L_1.6mm" would be saved
    // as it is, and Open would not list it among the technology files.
    if (d.selectedNameFilter() == save_filters().constFirst()) {
        path = complete_name(parent_, QStringLiteral("Save As"), path, technology_suffix);
        if (path.isEmpty()) {
            return std::nullopt;
        }
    }
    if (!write(path, file_text, QStringLiteral("Save As"))) {
        return std::nullopt;
    }
    return path;
}

bool FileCommands::write(const QString& path, const QByteArray& file_text, const QString& command) {
    if (is_kicad_board_name(path)) {
        report(command, QStringLiteral("\"%1\" is a KiCad board: Save writes technology files "
                                       "only. Export writes a KiCad board's stack-up.")
                            .arg(QDir::toNativeSeparators(path)));
        return false;
    }
    const QString problem = write_technology_file(path, file_text);
    if (problem.isEmpty()) {
        return true;
    }
    report(command, problem);
    return false;
}

void FileCommands::report(const QString& command, const QString& text) const {
    QMessageBox::warning(parent_, command, text);
}

} // namespace varnock
