#pragma once

#include "varnock/report/stackup_report.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

namespace varnock {

enum class ReportFormat { pdf, svg, png, csv, json, txt };

// The format that a file name asks for by its extension, in any case: "stack.PDF" is a PDF.
std::optional<ReportFormat> report_format(const QString& file_name);

// The page drawn on a white image of the given resolution; cropped, it ends below the last
// thing drawn instead of at the foot of the page.
QImage report_image(const StackupReport& report, int dots_per_inch, bool cropped = false);

// The whole file of the report in the given form; empty for PDF and SVG when their plugin cannot
// be loaded (write_report says why).
QByteArray report_bytes(const StackupReport& report, ReportFormat format);

// Writes the file in the form that its name asks for; returns what went wrong, in plain
// words, or nothing: a PDF or SVG also when their plugin cannot be loaded. An existing file is only
// replaced once the new one is complete.
QString write_report(const StackupReport& report, const QString& path);

} // namespace varnock
