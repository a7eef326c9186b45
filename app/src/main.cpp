#include "varnock/app/command_line.h"
#include "varnock/app/export_command.h"
#include "varnock/app/run.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    const varnock::CommandLine line = varnock::read_command_line(argc, argv);
    switch (line.action) {
    case varnock::CommandLine::Action::print:
        return varnock::print(line);
    case varnock::CommandLine::Action::export_report:
        return varnock::export_report(argc, argv, line.output, line.file, line.unit);
    case varnock::CommandLine::Action::open_window:
        break;
    }

    QApplication qapp(argc, argv);
    return varnock::run(qapp, line.file);
}
