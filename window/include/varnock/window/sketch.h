#pragma once

#include "varnock/calc/evaluate.h"

#include <QWidget>

#include <optional>

class QPainter;

namespace varnock {

struct SketchLine;

// Draws one line of the sketch in the colour of the painter's pen, at the line's width with round
// ends, in pixels of the client area.
void draw_line(QPainter& painter, const SketchLine& line);

// Paints the cross-section of the stack beside the layer numbers, in a rectangle of its own
// that no control overlaps, over an opaque background: a change of the drawing repaints the
// drawing alone. It takes neither the focus nor the mouse.
class Sketch : public QWidget {
public:
    explicit Sketch(QWidget* parent);

    // None until the first pass: then every line is drawn.
    const std::optional<CrossSection>& cross_section() const { return section_; }
    // Repaints only when the drawing changes.
    void set_cross_section(const CrossSection& section);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<CrossSection> section_;
};

} // namespace varnock
