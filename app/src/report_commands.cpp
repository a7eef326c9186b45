#include "varnock/app/report_commands.h"

#include "varnock/report/page_writers.h"
#include "varnock/report/report_forms.h"
#include "varnock/report/report_output.h"
#include "varnock/report/report_page.h"
#include "varnock/report/report_source.h"
#include "varnock/window/routines.h"

#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeData>

#include <utility>

namespace varnock {

namespace {

// Sharp enough to read when pasted at its natural size, small enough for an e-mail.
constexpr int clipboard_dots_per_inch = 110;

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
    return make_report_today(capture(form_), file_in_use_());
}

void ReportCommands::export_report() {
    if (dialog_.isNull()) {
        dialog_ = new QFileDialog(parent_, QStringLiteral("Export Report"));
        dialog_->setAcceptMode(QFileDialog::AcceptSave);
        dialog_->setFileMode(QFileDialog::AnyFile);
        // A name given without an extension is a PDF.
        dialog_->setDefaultSuffix(QStringLiteral("pdf"));
        dialog_->setNameFilters({QStringLiteral("Report (*.pdf *.svg *.png)"),
                                 QStringLiteral("PDF (*.pdf)"), QStringLiteral("SVG (*.svg)"),
                                 QStringLiteral("PNG image (*.png)")});
        dialog_->setDirectory(start_folder_());
    }
    // Named after the technology file, as a PDF, unless the user names it otherwise.
    const QString base = QFileInfo(file_in_use_()).completeBaseName();
    dialog_->selectFile((base.isEmpty() ? QStringLiteral("stack-up") : base) +
                        QStringLiteral(".pdf"));
    if (dialog_->exec() != QDialog::Accepted || dialog_->selectedFiles().isEmpty()) {
        return;
    }
    const QString path = dialog_->selectedFiles().constFirst();
    const std::optional<ReportFormat> format = report_format(path);
    QString problem;
    if (format != ReportFormat::pdf && format != ReportFormat::svg && format != ReportFormat::png) {
        problem = QStringLiteral("Give the report a name that ends in .pdf, .svg or .png.");
    } else {
        problem = write_report(report(), path);
    }
    if (!problem.isEmpty()) {
        QMessageBox::warning(parent_, QStringLiteral("Export Report"), problem);
    }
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
