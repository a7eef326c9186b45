#pragma once

#include <QString>
#include <QStringList>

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
    QString unit;   // with export_report: "in", "mil", "mm" or "um"; empty for the file's own
};

// The arguments with the program's own name first. Needs a QCoreApplication, but no display.
CommandLine parse_command_line(const QStringList& arguments);

// Parses argv before the window's application object exists, so that --help and --version
// work where no display is.
CommandLine read_command_line(int& argc, char** argv);

// Prints the text, to standard output when the exit code is 0 and to standard error
// otherwise, and returns the exit code.
int print(const CommandLine& line);

} // namespace varnock
