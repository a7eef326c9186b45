#pragma once

#include <QLine>
#include <QWidget>

#include <functional>

class QGridLayout;

namespace varnock {

// The layer table: the window's controls in one grid, with the rule drawn under the bottom
// plating. It is never smaller than its contents; the window scrolls it instead. A click on
// its own background (not on a label or an enabled control) is the window's Click.
class ClientArea : public QWidget {
public:
    explicit ClientArea(QWidget* parent = nullptr);

    QGridLayout& table() const { return *table_; }
    void on_background_click(std::function<void()> handler) { clicked_ = std::move(handler); }

    // The rule under the layer table, one pixel wide.
    QLine rule() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool is_background(QPoint pos) const;

    QGridLayout* table_;
    std::function<void()> clicked_;
    bool pressed_ = false;
};

} // namespace varnock
