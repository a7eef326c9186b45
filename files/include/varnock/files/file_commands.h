#pragma once

#include "varnock/calc/stackup.h"
#include "varnock/files/kicad_exchange.h"

#include <QByteArray>

#include <QPointer>
#include <QString>

#include <optional>

class QFileDialog;
class QWidget;

namespace varnock {

// The name chosen in a save dialog, ending in .suffix: a name that does not end in it, whatever
// dots it holds, has it added. The dialog asked about replacing the name as typed; a file of
// the name as completed is replaced only when the user agrees here. Empty when the user does
// not.
QString complete_name(QWidget* parent, const QString& title, const QString& chosen,
                      const QString& suffix);

// What Open read: the file, and the stack-up it holds; for a KiCad board, what the board tells
// beside it.
struct OpenedFile {
    QString path;
    Stackup stackup;
    std::optional<KicadFacts> kicad;
};

// The File menu's Open, Save and Save As: the dialogs, the files and the messages, and nothing
// of the window. Each command runs to its end inside one user event and is given the file in
// use, empty when there is none. It gives back the file it opened or saved, which is the file
// in use from then on, or nothing when it was cancelled or failed; a failure has been reported
// by then. Cancel changes nothing.
class FileCommands {
public:
    FileCommands(QWidget* parent, QString app_folder);
    ~FileCommands();
    FileCommands(const FileCommands&) = delete;
    FileCommands& operator=(const FileCommands&) = delete;

    std::optional<OpenedFile> open(const QString& in_use);
    // A KiCad board in use is never written over: Save acts as Save As and offers a technology
    // file of its name.
    // file_text is the technology file's text as encode_technology writes it.
    std::optional<QString> save(const QString& in_use, const QByteArray& file_text);
    std::optional<QString> save_as(const QString& in_use, const QByteArray& file_text);

    // Reads the file at path, as Open does once a file is chosen.
    std::optional<OpenedFile> open_file(const QString& path);

    // Where both dialogs start: the folder of the file in use; without one, the program's
    // folder when the user may write there, else the user's documents folder.
    QString start_folder(const QString& in_use) const;

private:
    QFileDialog& dialog();
    bool write(const QString& path, const QByteArray& file_text, const QString& command);
    void report(const QString& command, const QString& text) const;

    QWidget* parent_;
    QString app_folder_;
    // One dialog serves both commands, so that what the user did in it (the view, the
    // column widths) stays for the next.
    QPointer<QFileDialog> dialog_;
};

} // namespace varnock
