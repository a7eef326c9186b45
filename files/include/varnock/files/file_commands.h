#pragma once

#include "varnock/calc/form.h"

#include <QString>

class QWidget;

namespace varnock {

// The File menu's Open, Save and Save As over the window's form. Each command runs to its
// end inside one user event; Cancel changes nothing.
class FileCommands {
public:
    FileCommands(QWidget* parent, Form& form, QString app_folder);

    void open();
    void save();
    void save_as();

    // The file last opened or saved; empty before the first.
    QString current_file() const { return current_file_; }

private:
    QWidget* parent_;
    Form& form_;
    QString app_folder_;
    QString current_file_;
};

} // namespace varnock
