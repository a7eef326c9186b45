#include "varnock/window/section_view.h"

#include "varnock/report/report_page.h"

#include <QPainter>

namespace varnock {

SectionView::SectionView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("section"));
    setAccessibleName(QStringLiteral("Cross-section"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
}

void SectionView::show_report(const StackupReport& report) {
    // Only the layers and the mode reach the drawing.
    if (report.layers != report_.layers || report.copper_weight != report_.copper_weight) {
        report_.layers = report.layers;
        report_.copper_weight = report.copper_weight;
        update();
    }
}

// As wide as the drawing's labels need to read at about the window's own size of text.
QSize SectionView::sizeHint() const {
    const double k = fontMetrics().height() / 14.0;
    return {qRound(cross_section_size().width() * k), 0};
}

void SectionView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    draw_cross_section(painter, QRectF(rect()).adjusted(4, 4, -4, -4), report_);
}

} // namespace varnock
