#include "varnock/window/sketch.h"

#include "varnock/window/layout.h"
#include "varnock/window/sketch_lines.h"

#include <QPainter>

namespace varnock {

namespace {

// The rectangle that holds every line of the cross-section with its full pen width, in pixels
// of the client area.
QRect drawing_rect() {
    QRect r;
    for (const SketchLine& l : cross_section_lines()) {
        const int pen = l.width_px / 2 + 1;
        r |= QRect(QPoint(px(l.x1), px(l.y1)), QPoint(px(l.x2), px(l.y2)))
                 .normalized()
                 .adjusted(-pen, -pen, pen, pen);
    }
    return r;
}

} // namespace

void draw_line(QPainter& painter, const SketchLine& l) {
    QPen pen = painter.pen();
    pen.setWidth(l.width_px);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.drawLine(px(l.x1), px(l.y1), px(l.x2), px(l.y2));
}

Sketch::Sketch(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("sketch"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(drawing_rect());
}

void Sketch::set_cross_section(const CrossSection& section) {
    if (section_ != section) {
        section_ = section;
        update();
    }
}

void Sketch::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.translate(-pos());
    painter.setPen(palette().color(QPalette::WindowText));
    for (const SketchLine& l : cross_section_lines()) {
        if (!l.flag || line_shown(section_, *l.flag, l.index)) {
            draw_line(painter, l);
        }
    }
}

} // namespace varnock
