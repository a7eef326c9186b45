#pragma once

#include "varnock/calc/form.h"

#include <QWidget>

#include <array>
#include <vector>

namespace varnock {

// Paints the lines of the cross-section sketch and the rule under the layer table over the
// whole client area, beneath every control; it takes neither the focus nor the mouse.
class Sketch : public QWidget {
public:
    explicit Sketch(QWidget* parent);

    bool line_visible(Line line, int index) const;
    void set_line_visible(Line line, int index, bool on);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<bool>& flags(Line line);
    const std::vector<bool>& flags(Line line) const;

    std::array<std::vector<bool>, 3> visible_;
};

} // namespace varnock
