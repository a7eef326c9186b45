#include "varnock/window/sketch.h"

#include "varnock/window/layout.h"

#include <QGridLayout>
#include <QPainter>

namespace varnock {

void draw_line(QPainter& painter, const QLineF& line, int width) {
    QPen pen = painter.pen();
    pen.setWidth(width);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.drawLine(line.toLine());
}

Sketch::Sketch(QWidget* parent, const QGridLayout& table) : QWidget(parent), table_(table) {
    setObjectName(QStringLiteral("sketch"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
}

QSize Sketch::sizeHint() const {
    return {sketch_width(), 0};
}

SketchLevels Sketch::levels() const {
    SketchLevels levels{};
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const int row = i == 0             ? grid::top_plating_row
                        : i <= copper_rows ? grid::copper_row(static_cast<int>(i) - 1)
                                           : grid::bottom_plating_row;
        levels[i] = QRectF(table_.cellRect(row, grid::sketch_column)).center().y() - y();
    }
    return levels;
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
    painter.setPen(palette().color(QPalette::WindowText));
    const SketchLevels at = levels();
    for (const SketchLine& l : sketch_lines()) {
        if (!l.flag || line_shown(section_, *l.flag, l.index)) {
            draw_line(painter, placed(l, at), l.width_px);
        }
    }
}

} // namespace varnock
