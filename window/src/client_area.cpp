#include "varnock/window/client_area.h"

#include "varnock/window/sketch.h"
#include "varnock/window/sketch_lines.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace varnock {

ClientArea::ClientArea(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("client_area"));
}

// The sketch lets the mouse through, and a disabled control takes no input, so a click there
// reaches the window itself; a label keeps its clicks.
bool ClientArea::is_background(QPoint pos) const {
    const QWidget* hit = childAt(pos);
    while (hit != nullptr && hit->parentWidget() != this) {
        hit = hit->parentWidget();
    }
    return hit == nullptr || (!hit->isEnabled() && qobject_cast<const QLabel*>(hit) == nullptr);
}

void ClientArea::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    draw_line(painter, rule_line());
}

void ClientArea::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton && is_background(event->position().toPoint());
}

void ClientArea::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint()) &&
                       is_background(event->position().toPoint());
    pressed_ = false;
    if (click && clicked_) {
        clicked_();
    }
}

} // namespace varnock
