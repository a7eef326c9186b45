// PDF, SVG and printing, kept out of the program so that it starts without Qt Svg and Qt Print
// Support; the program loads this plugin the first time one of them is used.
#include "varnock/report/page_writers.h"

#include <QBuffer>
#include <QObject>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSvgGenerator>

#include <cmath>

namespace varnock {

namespace {

constexpr int pdf_dots_per_inch = 1200;
constexpr int points_per_inch = 72;

QByteArray pdf(const PageDrawing& page) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(QPageLayout(QPageSize(page.size, QPageSize::Point),
                                         QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setResolution(pdf_dots_per_inch);
        writer.setTitle(page.title);
        writer.setCreator(QStringLiteral("Varnock"));
        QPainter painter(&writer);
        page.paint(painter, QRectF(0, 0, writer.width(), writer.height()));
    }
    return bytes;
}

QByteArray svg(const PageDrawing& page) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // One unit of the drawing is one point of the page.
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setResolution(points_per_inch);
        generator.setSize(QSize(static_cast<int>(std::ceil(page.size.width())),
                                static_cast<int>(std::ceil(page.size.height()))));
        generator.setViewBox(QRectF(QPointF(0, 0), page.size));
        generator.setTitle(page.title);
        generator.setDescription(page.description);
        QPainter painter(&generator);
        page.paint(painter, QRectF(QPointF(0, 0), page.size));
    }
    return bytes;
}

} // namespace

class PageWritersPlugin : public QObject, public PageWriters {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VARNOCK_PAGE_WRITERS_IID)
    Q_INTERFACES(varnock::PageWriters)

public:
    QByteArray write(PageFile form, const PageDrawing& page) const override {
        return form == PageFile::pdf ? pdf(page) : svg(page);
    }

    void print(const PageDrawing& page, QWidget* parent) const override {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(QPageSize(page.size, QPageSize::Point));
        printer.setDocName(page.title);
        QPrintPreviewDialog preview(&printer, parent);
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                         [&page](QPrinter* device) {
                             QPainter painter(device);
                             page.paint(painter, QRectF(0, 0, device->width(), device->height()));
                         });
        preview.exec();
    }
};

} // namespace varnock

#include "page_writers_plugin.moc"
