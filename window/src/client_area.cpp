#include "varnock/window/client_area.h"

#include "varnock/window/layout.h"
#include "varnock/window/sketch.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace varnock {

ClientArea::ClientArea(QWidget* parent) : QWidget(parent), table_(new QGridLayout(this)) {
    setObjectName(QStringLiteral("client_area"));
    // Rows close together, as in a table; the rule takes a row of its own.
    table_->setVerticalSpacing(2);
    table_->setRowMinimumHeight(grid::rule_row, 9);
    // Smaller than its contents, the table would cut its texts: the window scrolls it instead.
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
}

QLine ClientArea::rule() const {
    const QRect from = table_->cellRect(grid::rule_row, grid::kind_column);
    const QRect to = table_->cellRect(grid::rule_row, grid::oz_column);
    const int y = from.center().y();
    return {from.left(), y, to.right(), y};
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
    draw_line(painter, rule(), 1);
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
