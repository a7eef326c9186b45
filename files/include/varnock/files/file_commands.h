#pragma once

#include "varnock/window/form.h"

#include <QPointer>
#include <QString>

class QFileDialog;
class QWidget;

namespace varnock {

// The File menu's Open, Save and Save As over the window's form. Each command runs to its
// end inside one user event; Cancel changes nothing.
class FileCommands {
public:
    FileCommands(QWidget* parent, Form& form, QString app_folder);
    ~FileCommands();
    FileCommands(const FileCommands&) = delete;
    FileCommands& operator=(const FileCommands&) = delete;

    void open();
    void save();
    void save_as();

    // The file last opened or saved; empty before the first.
    QString current_file() const { return current_file_; }

private:
    QFileDialog& dialog();
    bool write(const QString& path, const QString& command);
    void report(const QString& command, const QString& text) const;

    QWidget* parent_;
    Form& form_;
    QString app_folder_;
    QString current_file_;
    // One dialog serves both commands, so that the folder Save As shows stays for Open.
    QPointer<QFileDialog> dialog_;
};

} // namespace varnock
