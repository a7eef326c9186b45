#include "varnock/app/report_commands.h"

#include "varnock/app/kicad_report.h"
#include "varnock/files/file_commands.h"
#include "varnock/files/kicad_exchange.h"
#include "varnock/files/whole_file.h"
#include "varnock/report/page_writers.h"
#include "varnock/report/report_forms.h"
#include "varnock/report/report_output.h"
#include "varnock/report/report_page.h"
#include "varnock/report/report_source.h"
#include "varnock/window/routines.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeData>

#include <array>
#include <utility>

namespace varnock {

namespace {

// Sharp enough to read when pasted at its natural size, small enough for an e-mail.
constexpr int clipboard_dots_per_inch = 110;

// The file types of Export Report: every form first, then each form alone, which gives its
// extension to a name that does not end in it.
struct ExportType {
    const char* filter;
    const char* suffix; // none for the filter of every form
};
constexpr const char* kicad_filter = "KiCad board (stack-up) (*.kicad_pcb)";
constexpr std::array<ExportType, 8> export_types = {{
    {"Report (*.pdf *.svg *.png *.csv *.json *.txt)", nullptr},
    {"PDF (*.pdf)", "pdf"},
    {"SVG (*.svg)", "svg"},
    {"PNG image (*.png)", "png"},
    {"CSV (*.csv)", "csv"},
    {"JSON (*.json)", "json"},
    {"Text (*.txt)", "txt"},
    {kicad_filter, "kicad_pcb"},
}};

// The extension that the chosen type gives a name that names no form; with every form to
// choose from, a name without any extension is a PDF.
QString suffix_for(const QString& filter, const QString& path) {
    for (const ExportType& t : export_types) {
        if (filter == QLatin1String(t.filter) && t.suffix != nullptr) {
            return QLatin1String(t.suffix);
        }
    }
    return QFileInfo(path).suffix().isEmpty() ? QStringLiteral("pdf") : QString();
}

} // namespace

ReportCommands::ReportCommands(QWidget* parent, const Form& form,
                               std::function<QString()> file_in_use,
                               std::function<QString()> start_folder)
    : parent_(parent), form_(form), file_in_use_(std::move(file_in_use)),
      start_folder_(std::move(start_folder)) {}

// The parent deletes the dialog if it goes first; otherwise it is ours to delete.
ReportCommands::~ReportCommands() {
    delete dialog_.data();
}

StackupReport ReportCommands::report() const {
    StackupReport r = make_report_today(capture(form_), file_in_use_());
    if (const KicadFacts* facts = kicad_facts_()) {
        add_kicad_notes(r, *facts);
    }
    return r;
}

std::optional<QString> ReportCommands::export_report() {
    if (dialog_.isNull()) {
        dialog_ = new QFileDialog(parent_, QStringLiteral("Export Report"));
        dialog_->setAcceptMode(QFileDialog::AcceptSave);
        dialog_->setFileMode(QFileDialog::AnyFile);
        QStringList filters;
        for (const ExportType& t : export_types) {
            filters << QLatin1String(t.filter);
        }
        dialog_->setNameFilters(filters);
        dialog_->setDirectory(start_folder_());
    }
    // Named after the technology file, as a PDF, unless the user names it otherwise.
    const QString base = QFileInfo(file_in_use_()).completeBaseName();
    dialog_->selectFile((base.isEmpty() ? QStringLiteral("stack-up") : base) +
                        QStringLiteral(".pdf"));
    if (dialog_->exec() != QDialog::Accepted || dialog_->selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    QString path = dialog_->selectedFiles().constFirst();
    const QString title = QStringLiteral("Export Report");
    if (is_kicad_board_name(path) ||
        (!report_format(path) && dialog_->selectedNameFilter() == QLatin1String(kicad_filter))) {
        return export_kicad(path);
    }
    if (!report_format(path)) {
        const QString suffix = suffix_for(dialog_->selectedNameFilter(), path);
        if (suffix.isEmpty()) {
            QMessageBox::warning(parent_, title,
                                 QStringLiteral("Give the report a name that ends in .pdf, .svg, "
                                                ".png, .csv, .json or .txt, or pick its type."));
            return std::nullopt;
        }
        path = complete_name(parent_, title, path, suffix);
        if (path.isEmpty()) {
            return std::nullopt;
        }
    }
    if (const QString problem = write_report(report(), path); !problem.isEmpty()) {
        QMessageBox::warning(parent_, title, problem);
        return std::nullopt;
    }
    return path;
}

std::optional<QString> ReportCommands::export_kicad(QString path) {
    const QString title = QStringLiteral("Export Report");
    path = complete_name(parent_, title, path, QStringLiteral("kicad_pcb"));
    if (path.isEmpty()) {
        return std::nullopt;
    }
    // The board in use holds the whole design; the stack-up alone must not replace it.
    if (same_file(path, file_in_use_())) {
        QMessageBox::warning(parent_, title,
                             QStringLiteral("\"%1\" is the board in use: name another file for "
                                            "its stack-up.")
                                 .arg(QDir::toNativeSeparators(path)));
        return std::nullopt;
    }
    if (const QString problem = write_kicad_file(path, capture(form_), kicad_facts_());
        !problem.isEmpty()) {
        QMessageBox::warning(parent_, title, problem);
        return std::nullopt;
    }
    return path;
}

void ReportCommands::print() {
    const LoadedPageWriters loaded = page_writers();
    if (loaded.writers == nullptr) {
        QMessageBox::warning(parent_, QStringLiteral("Print"), loaded.problem);
        return;
    }
    const StackupReport r = report();
    // The preview shows the page; its Print button opens the print dialog.
    loaded.writers->print(
        {QString::fromStdString(r.title),
         {},
         report_page_size,
         [&r](QPainter& painter, const QRectF& area) { paint_report(painter, area, r); }},
        parent_);
}

void ReportCommands::copy() {
    const StackupReport r = report();
    auto* data = new QMimeData;
    data->setText(QString::fromStdString(report_tsv(r)));
    data->setHtml(QString::fromStdString(report_html(r)));
    data->setImageData(report_image(r, clipboard_dots_per_inch, true));
    QGuiApplication::clipboard()->setMimeData(data);
}

} // namespace varnock
