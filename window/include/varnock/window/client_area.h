#pragma once

#include <QWidget>

#include <functional>

namespace varnock {

// The window's client area, which draws the rule under the layer table. A click on its own
// background (not on a label or an enabled control) is the window's Click.
class ClientArea : public QWidget {
public:
    explicit ClientArea(QWidget* parent = nullptr);

    void on_background_click(std::function<void()> handler) { clicked_ = std::move(handler); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool is_background(QPoint pos) const;

    std::function<void()> clicked_;
    bool pressed_ = false;
};

} // namespace varnock
