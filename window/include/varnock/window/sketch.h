#pragma once

#include "varnock/calc/evaluate.h"
#include "varnock/window/sketch_lines.h"

#include <QWidget>

#include <optional>

class QGridLayout;
class QPainter;

namespace varnock {

// Draws one line in the colour of the painter's pen, at width pixels with round ends.
void draw_line(QPainter& painter, const QLineF& line, int width);

// Paints the cross-section of the stack beside the layer numbers, in a column of the layer
// table that no control shares, over an opaque background: a change of the drawing repaints
// the drawing alone. Each copper line and symbol stands level with its row of the table,
// whatever height the rows take. It takes neither the focus nor the mouse.
class Sketch : public QWidget {
public:
    // table is the grid the sketch stands in, which places the rows.
    Sketch(QWidget* parent, const QGridLayout& table);

    // None until the first pass: then every line is drawn.
    const std::optional<CrossSection>& cross_section() const { return section_; }
    // Repaints only when the drawing changes.
    void set_cross_section(const CrossSection& section);

    // Where the rows stand, in pixels down the sketch.
    SketchLevels levels() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QGridLayout& table_;
    std::optional<CrossSection> section_;
};

} // namespace varnock
