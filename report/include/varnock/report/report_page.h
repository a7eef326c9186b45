#pragma once

#include "varnock/report/stackup_report.h"

#include <QColor>
#include <QRectF>
#include <QSizeF>

#include <vector>

class QPainter;

namespace varnock {

// The page is laid out in points on A4 portrait; every output scales it to its device.
inline constexpr QSizeF report_page_size{595.276, 841.89};
// The blank border of the page, in points, the same on every side.
inline constexpr double report_margin = 42;

// Paints the report's one page into area, in the painter's coordinates, scaled to fit and kept
// in proportion. Returns how far down the page, in points, anything is drawn.
double paint_report(QPainter& painter, const QRectF& area, const StackupReport& report);

// The colour a layer of this material is filled with, in the drawing and beside its table row.
QColor layer_colour(Material material);

// The cross-section alone, as the page draws it, with its scale and its caption: its size in
// points, and the drawing painted into area, scaled to fit and kept in proportion.
QSizeF cross_section_size();
void draw_cross_section(QPainter& painter, const QRectF& area, const StackupReport& report);

// Where the cross-section draws each of report.layers, in points on the page.
std::vector<QRectF> cross_section_rects(const StackupReport& report);

} // namespace varnock
