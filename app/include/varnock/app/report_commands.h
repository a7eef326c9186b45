#pragma once

#include "varnock/files/kicad_exchange.h"
#include "varnock/report/stackup_report.h"
#include "varnock/window/form.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

class QFileDialog;
class QWidget;

namespace varnock {

// File > Export Report…, File > Print… and Edit > Copy Stack-up: the report of the stack-up
// the window shows, written to a file, printed or put on the clipboard.
class ReportCommands {
public:
    // file_in_use names the technology file in use, empty when there is none; start_folder is
    // where the file dialogs start.
    ReportCommands(QWidget* parent, const Form& form, std::function<QString()> file_in_use,
                   std::function<QString()> start_folder);
    ~ReportCommands();
    ReportCommands(const ReportCommands&) = delete;
    ReportCommands& operator=(const ReportCommands&) = delete;

    // Gives back the file written, or nothing when the user cancelled or it failed; a failure
    // has been reported by then.
    std::optional<QString> export_report();
    void print();
    void copy();

    StackupReport report() const;

    // What the KiCad board in use tells beside its stack-up, none for a technology file: its
    // notes go in each report, and its masks into a KiCad board exported.
    void on_kicad_facts(std::function<const KicadFacts*()> facts) {
        kicad_facts_ = std::move(facts);
    }

private:
    // Export to a KiCad board: its stack-up alone, in a minimal board.
    std::optional<QString> export_kicad(QString path);

    QWidget* parent_;
    const Form& form_;
    std::function<QString()> file_in_use_;
    std::function<QString()> start_folder_;
    std::function<const KicadFacts*()> kicad_facts_ = [] { return nullptr; };
    // Kept for the run, so that the next export starts in the folder of the last one.
    QPointer<QFileDialog> dialog_;
};

} // namespace varnock
