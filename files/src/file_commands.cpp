#include "varnock/files/file_commands.h"

#include <utility>

namespace varnock {

FileCommands::FileCommands(QWidget* parent, Form& form, QString app_folder)
    : parent_(parent), form_(form), app_folder_(std::move(app_folder)) {}

void FileCommands::open() {}

void FileCommands::save() {}

void FileCommands::save_as() {}

} // namespace varnock
