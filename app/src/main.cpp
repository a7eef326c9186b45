#include "varnock/app/command_line.h"
#include "varnock/app/export_command.h"
#include "varnock/app/run.h"

int main(int argc, char* argv[]) {
    const varnock::CommandLine line = varnock::read_command_line(argc, argv);
    switch (line.action) {
    case varnock::CommandLine::Action::print:
        return varnock::print(line);
    case varnock::CommandLine::Action::export_report:
        return varnock::export_report(line.qt_arguments.value(0), line.output, line.file,
                                      line.unit);
    case varnock::CommandLine::Action::open_window:
        break;
    }
    // Only Qt's own options reach the application object: the file named is the program's.
    return varnock::run_window(line.qt_arguments, line.file);
}
