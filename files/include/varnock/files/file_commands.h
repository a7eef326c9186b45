#pragma once

#include "varnock/window/form.h"

#include <QPointer>
#include <QString>

#include <optional>

class QFileDialog;
class QWidget;

namespace varnock {

// The File menu's Open, Save and Save As over the window's form. Each command runs to its
// end inside one user event and is given the file in use, empty when there is none. It gives
// back the file it opened or saved, which is the file in use from then on, or nothing when it
// was cancelled or failed; a failure has been reported by then. Cancel changes nothing.
class FileCommands {
public:
    FileCommands(QWidget* parent, Form& form, QString app_folder);
    ~FileCommands();
    FileCommands(const FileCommands&) = delete;
    FileCommands& operator=(const FileCommands&) = delete;

    std::optional<QString> open(const QString& in_use);
    std::optional<QString> save(const QString& in_use);
    std::optional<QString> save_as(const QString& in_use);

    // Reads the file at path into the form, as Open does once a file is chosen.
    std::optional<QString> open_file(const QString& path);

    // Where both dialogs start: the folder of the file in use; without one, the program's
    // folder when the user may write there, else the user's documents folder.
    QString start_folder(const QString& in_use) const;

private:
    QFileDialog& dialog();
    bool write(const QString& path, const QString& command);
    void report(const QString& command, const QString& text) const;

    QWidget* parent_;
    Form& form_;
    QString app_folder_;
    // One dialog serves both commands, so that what the user did in it (the view, the
    // column widths) stays for the next.
    QPointer<QFileDialog> dialog_;
};

} // namespace varnock
