#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <vector>

namespace varnock {

// What the command line asks the program to do.
struct CommandLine {
    enum class Action {
        open_window,   // show the window, with `file` opened in it when one is named
        print,         // print `text` (help, version or what is wrong) and end with `exit_code`
        export_report, // write the report of `file` to `output` and end, with no window
    };
    Action action = Action::open_window;
    QString file; // absolute
    QString text;
    int exit_code = 0;
    QString output; // a file name, or "-" for standard output
    // The program's name, then Qt's own options (-style Fusion, -platform xcb, -reverse...)
    // with their values, for the window's application object.
    QStringList qt_arguments;
    QString unit;   // with export_report: "in", "mil", "mm" or "um"; empty for the file's own
};

// The arguments with the program's own name first, names as file_name_text() gives them. Qt's
// own options go to qt_arguments and everything else is the program's. Needs a
// QCoreApplication, but no display.
CommandLine parse_command_line(const QStringList& arguments);

// Parses argv before the window's application object exists, so that --help and --version
// work where no display is. File names keep their bytes, whatever they are.
CommandLine read_command_line(int argc, char** argv);

// Prints the text, to standard output when the exit code is 0 and to standard error
// otherwise, and returns the exit code, or output_failed when standard output took not all.
int print(const CommandLine& line);

// The status when standard output or the report's file cannot take what is written.
inline constexpr int output_failed = 2;

// Writes bytes to stream and flushes them; when that fails, says why on standard error
// ("varnock: could not write to standard output: No space left on device") and returns false.
bool write_to(std::FILE* stream, const QByteArray& bytes);

// argc and argv for an application object, living as long as it does.
class ApplicationArguments {
public:
    explicit ApplicationArguments(const QStringList& arguments);
    ApplicationArguments(const ApplicationArguments&) = delete;
    ApplicationArguments& operator=(const ApplicationArguments&) = delete;
    int& argc() { return argc_; }
    char** argv() { return pointers_.data(); }

private:
    std::vector<QByteArray> bytes_;
    std::vector<char*> pointers_;
    int argc_ = 0;
};

} // namespace varnock
