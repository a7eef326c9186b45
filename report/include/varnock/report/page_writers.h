#pragma once

#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <QtPlugin>

#include <functional>

class QPainter;
class QRectF;
class QWidget;

namespace varnock {

// One page to write or print: its title and description as the file keeps them, its size in
// points, and what draws it into an area of any device.
struct PageDrawing {
    QString title;
    QString description;
    QSizeF size;
    std::function<void(QPainter&, const QRectF&)> paint;
};

enum class PageFile { pdf, svg };

// PDF, SVG and printing need Qt Svg and Qt Print Support, which would cost every start of the
// program; they live in a plugin that is loaded the first time one of them is used.
class PageWriters {
public:
    virtual ~PageWriters() = default;
    // The whole file of the page in the given form.
    virtual QByteArray write(PageFile form, const PageDrawing& page) const = 0;
    // Shows the page in a print preview, whose Print button prints it.
    virtual void print(const PageDrawing& page, QWidget* parent) const = 0;
};

// The writers, loaded the first time they are asked for; or what kept them from loading.
struct LoadedPageWriters {
    const PageWriters* writers = nullptr;
    QString problem;
};
LoadedPageWriters page_writers();

} // namespace varnock

#define VARNOCK_PAGE_WRITERS_IID "org.varnock.Varnock.PageWriters/1"
Q_DECLARE_INTERFACE(varnock::PageWriters, VARNOCK_PAGE_WRITERS_IID)
