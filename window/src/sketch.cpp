#include "varnock/window/sketch.h"

#include "varnock/window/layout.h"
#include "varnock/window/sketch_lines.h"

#include <QPainter>

namespace varnock {

Sketch::Sketch(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("sketch"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    for (Line line : {Line::Line3, Line::Line4, Line::Line6}) {
        flags(line).assign(static_cast<std::size_t>(line_count(line)), true);
    }
}

std::vector<bool>& Sketch::flags(Line line) {
    return visible_.at(static_cast<std::size_t>(line));
}

const std::vector<bool>& Sketch::flags(Line line) const {
    return visible_.at(static_cast<std::size_t>(line));
}

bool Sketch::line_visible(Line line, int index) const {
    return flags(line).at(static_cast<std::size_t>(index));
}

void Sketch::set_line_visible(Line line, int index, bool on) {
    std::vector<bool>& f = flags(line);
    const auto i = static_cast<std::size_t>(index);
    if (f.at(i) != on) {
        f[i] = on;
        update();
    }
}

void Sketch::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    QPen pen(palette().color(QPalette::WindowText));
    pen.setCapStyle(Qt::RoundCap);
    for (const SketchLine& l : sketch_lines()) {
        if (l.flag && !line_visible(*l.flag, l.index)) {
            continue;
        }
        pen.setWidth(l.width_px);
        painter.setPen(pen);
        painter.drawLine(px(l.x1), px(l.y1), px(l.x2), px(l.y2));
    }
}

} // namespace varnock
