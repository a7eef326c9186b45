#include "varnock/report/report_output.h"

#include "varnock/files/whole_file.h"
#include "varnock/report/page_writers.h"
#include "varnock/report/report_forms.h"
#include "varnock/report/report_page.h"
#include "varnock/report/safe_text.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>

#include <array>
#include <cmath>
#include <utility>

namespace varnock {

namespace {

constexpr int png_dots_per_inch = 150;
constexpr double points_per_inch = 72;
constexpr double inches_per_metre = 39.37007874;
constexpr const char* svg_title_stand_in = "Varnock report title";

const std::array<std::pair<const char*, ReportFormat>, 6> extensions = {{
    {"pdf", ReportFormat::pdf},
    {"svg", ReportFormat::svg},
    {"png", ReportFormat::png},
    {"csv", ReportFormat::csv},
    {"json", ReportFormat::json},
    {"txt", ReportFormat::txt},
}};

QByteArray utf8(const std::string& text) {
    return QByteArray::fromStdString(text);
}

QString title_of(const StackupReport& r) {
    return page_text(r.title);
}

// The page as the plugin's writers and printing take it.
PageDrawing page_of(const StackupReport& r, const QString& title) {
    return {title, QStringLiteral("Varnock stack-up report"), report_page_size,
            [&r](QPainter& painter, const QRectF& area) { paint_report(painter, area, r); }};
}

QByteArray page_file(const StackupReport& r, PageFile form) {
    const PageWriters* writers = page_writers().writers;
    if (writers == nullptr) {
        return {};
    }
    if (form == PageFile::pdf) {
        return writers->write(form, page_of(r, title_of(r)));
    }
    // The SVG generator writes its title as it is, markup and all: it is given a stand-in, and
    // the title goes in its place below, escaped.
    QByteArray bytes = writers->write(form, page_of(r, QString::fromLatin1(svg_title_stand_in)));
    const QByteArray stand_in = QByteArray("<title>") + svg_title_stand_in + "</title>";
    if (const qsizetype at = bytes.indexOf(stand_in); at >= 0) {
        bytes.replace(at, stand_in.size(), "<title>" + xml_text(title_of(r)).toUtf8() + "</title>");
    }
    return bytes;
}

QByteArray png(const StackupReport& r) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    report_image(r, png_dots_per_inch).save(&buffer, "PNG");
    return bytes;
}

} // namespace

std::optional<ReportFormat> report_format(const QString& file_name) {
    const QString suffix = QFileInfo(file_name).suffix().toLower();
    for (const auto& [extension, format] : extensions) {
        if (suffix == QLatin1String(extension)) {
            return format;
        }
    }
    return std::nullopt;
}

QImage report_image(const StackupReport& r, int dots_per_inch, bool cropped) {
    const double k = dots_per_inch / points_per_inch;
    const QSize page(static_cast<int>(std::lround(report_page_size.width() * k)),
                     static_cast<int>(std::lround(report_page_size.height() * k)));
    QImage image(page, QImage::Format_RGB32);
    const int dots_per_metre = static_cast<int>(std::lround(dots_per_inch * inches_per_metre));
    image.setDotsPerMeterX(dots_per_metre);
    image.setDotsPerMeterY(dots_per_metre);
    image.fill(Qt::white);
    double bottom = 0;
    {
        QPainter painter(&image);
        bottom = paint_report(painter, QRectF(QPointF(0, 0), QSizeF(page)), r);
    }
    if (!cropped) {
        return image;
    }
    // The page's margin is kept below the last thing drawn as well.
    const int height =
        std::min(page.height(), static_cast<int>(std::ceil((bottom + report_margin) * k)));
    return image.copy(0, 0, page.width(), height);
}

QByteArray report_bytes(const StackupReport& r, ReportFormat format) {
    switch (format) {
    case ReportFormat::pdf:
        return page_file(r, PageFile::pdf);
    case ReportFormat::svg:
        return page_file(r, PageFile::svg);
    case ReportFormat::png:
        return png(r);
    case ReportFormat::csv:
        return utf8(report_csv(r));
    case ReportFormat::json:
        return utf8(report_json(r));
    case ReportFormat::txt:
        return utf8(report_text(r));
    }
    return {};
}

QString write_report(const StackupReport& r, const QString& path) {
    const std::optional<ReportFormat> format = report_format(path);
    if (!format) {
        return QStringLiteral("\"%1\" does not end in .pdf, .svg, .png, .csv, .json or .txt.")
            .arg(QFileInfo(path).fileName());
    }
    if (format == ReportFormat::pdf || format == ReportFormat::svg) {
        if (const QString missing = page_writers().problem; !missing.isEmpty()) {
            return QStringLiteral("Could not write \"%1\": %2").arg(path, missing);
        }
    }
    const QString problem = write_whole_file(path, report_bytes(r, *format));
    return problem.isEmpty() ? problem
                             : QStringLiteral("Could not write \"%1\": %2").arg(path, problem);
}

} // namespace varnock
