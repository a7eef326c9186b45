#include "varnock/report/report_page.h"

#include "varnock/calc/number_text.h"
#include "varnock/report/report_table.h"
#include "varnock/report/safe_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <QStringList>
#include <QTextOption>

#include <algorithm>
#include <array>
#include <cmath>

namespace varnock {

namespace {

// The page in points: margins, the heading, and the two columns of the body, the drawing on
// the left and the table on the right.
constexpr double margin = report_margin;
constexpr double page_right = 595.276 - margin;
constexpr double page_bottom = 841.89 - margin;
constexpr double body_top = 104;
constexpr double drawing_top = body_top + 18;
constexpr double drawing_height = 460;
constexpr double stack_left = margin;
constexpr double stack_width = 84;
constexpr double label_left = stack_left + stack_width + 6;
constexpr double label_right = 262;
constexpr double table_left = 280;
constexpr double row_height = 13;
// A layer is never drawn thinner than its label, so thin copper stays visible and named.
constexpr double least_layer_height = 11;

const QColor ink(0x20, 0x20, 0x20);
const QColor grey(0x70, 0x70, 0x70);
const QColor rule(0xb0, 0xb0, 0xb0);

enum class Pattern { none, hatch, weave, comb };

struct Look {
    Material material;
    QColor fill;
    QColor lines;
    Pattern pattern;
};

// Copper is solid; the plating is copper of a lighter shade combed across; core is hatched
// laminate green and pre-preg a paler green woven with dashes.
const std::array<Look, 5> looks = {{
    {Material::plating, QColor(0xe8, 0xb0, 0x6e), QColor(0xa0, 0x5a, 0x1c), Pattern::comb},
    {Material::copper, QColor(0xc0, 0x6a, 0x28), QColor(0xc0, 0x6a, 0x28), Pattern::none},
    {Material::core, QColor(0x6b, 0x8e, 0x23), QColor(0x3d, 0x55, 0x10), Pattern::hatch},
    {Material::prepreg, QColor(0xcf, 0xdc, 0x8e), QColor(0x7d, 0x91, 0x3a), Pattern::weave},
    {Material::other_dielectric, QColor(0xd8, 0xd8, 0xd8), QColor(0xd8, 0xd8, 0xd8), Pattern::none},
}};

const Look& look(Material m) {
    return *std::find_if(looks.begin(), looks.end(),
                         [m](const Look& l) { return l.material == m; });
}

QString q(const std::string& text) {
    return page_text(text);
}

// Sizes are in points of the page: a pixel size in the painter's scaled coordinates, so that
// every device draws the same page whatever its resolution. The style and stretch are set too:
// the application's font is the desktop's, whatever it is, and must not reach the page.
QFont font(int points, bool bold = false) {
    QFont f;
    f.setFamilies(QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                              QStringLiteral("Helvetica"), QStringLiteral("Arimo"),
                              QStringLiteral("Nimbus Sans")});
    f.setPixelSize(points);
    f.setBold(bold);
    f.setStyle(QFont::StyleNormal);
    f.setStretch(QFont::Unstretched);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

void text(QPainter& p, const QRectF& box, int flags, const QString& s) {
    const QFontMetricsF m(p.font());
    p.drawText(box, flags, m.elidedText(s, Qt::ElideRight, box.width()));
}

// The pattern's lines are cut to the layer here rather than by a clip, which SVG output drops.
void fill_layer(QPainter& p, const QRectF& r, Material material) {
    const Look& l = look(material);
    p.fillRect(r, l.fill);
    p.setPen(QPen(l.lines, 0.6));
    switch (l.pattern) {
    case Pattern::hatch:
        // Lines rising at 45 degrees from the bottom edge, from x0 there to x0 + height at the
        // top, each cut at the sides.
        for (double x0 = r.left() - r.height() + 2.5; x0 < r.right(); x0 += 5) {
            const double in_left = std::max(0.0, r.left() - x0);
            const double in_right = std::max(0.0, x0 + r.height() - r.right());
            if (in_left + in_right < r.height()) {
                p.drawLine(QPointF(x0 + in_left, r.bottom() - in_left),
                           QPointF(x0 + r.height() - in_right, r.top() + in_right));
            }
        }
        break;
    case Pattern::weave: {
        int n = 0;
        for (double y = r.top() + 2; y < r.bottom(); y += 4, ++n) {
            for (double x = r.left() + (n % 2 ? 3.5 : 0); x < r.right(); x += 7) {
                p.drawLine(QPointF(x, y), QPointF(std::min(x + 4, r.right()), y));
            }
        }
        break;
    }
    case Pattern::comb:
        for (double x = r.left() + 1.5; x < r.right(); x += 3) {
            p.drawLine(QPointF(x, r.top() + 1), QPointF(x, r.bottom() - 1));
        }
        break;
    case Pattern::none:
        break;
    }
    p.setPen(QPen(ink, 0.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
}

// Inches to points of the drawing: every layer in proportion, except that none is drawn
// thinner than the least height, whose room comes out of the others.
struct Scale {
    std::vector<double> heights;
    double points_per_inch = 0;
};

Scale scale_stack(const StackupReport& r) {
    std::vector<double> inches;
    for (const ReportLayer& layer : r.layers) {
        // The exact length, in the report's unit: a field may have been typed in another one
        // ("35um" among inches). A text too long to hold as a length is read as it stands.
        const Parsed<double> v = layer.length
                                     ? Parsed<double>{static_cast<double>(layer.length->nm()) /
                                                      static_cast<double>(nm_per_unit(r.unit))}
                                     : parse_general(layer.thickness);
        inches.push_back(v.ok() && std::isfinite(v.value) && v.value > 0 ? v.value : 0);
    }
    Scale s;
    const std::size_t n = inches.size();
    if (n == 0) {
        return s;
    }
    const double least = std::min(least_layer_height, drawing_height / static_cast<double>(n));
    std::vector<bool> at_least(n, false);
    for (bool changed = true; changed;) {
        changed = false;
        double room = drawing_height;
        double sum = 0;
        for (std::size_t i = 0; i < n; ++i) {
            room -= at_least[i] ? least : 0;
            sum += at_least[i] ? 0 : inches[i];
        }
        s.points_per_inch = sum > 0 ? room / sum : 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (!at_least[i] && inches[i] * s.points_per_inch < least) {
                at_least[i] = true;
                changed = true;
            }
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        s.heights.push_back(at_least[i] ? least : inches[i] * s.points_per_inch);
    }
    return s;
}

// Each layer's place in the drawing, top to bottom.
std::vector<QRectF> layer_rects(const Scale& s) {
    std::vector<QRectF> rects;
    double y = drawing_top;
    for (double h : s.heights) {
        rects.emplace_back(stack_left, y, stack_width, h);
        y += h;
    }
    return rects;
}

std::string layer_label(const ReportLayer& layer, bool copper_weight) {
    std::string label;
    if (layer.material == Material::copper) {
        label = "L" + layer.name + " " + layer.kind;
        if (copper_weight) {
            label += ", " + layer.ounces + " oz";
        }
    } else {
        label = layer.material == Material::plating ? layer.name : layer.kind;
    }
    return label;
}

// The longest round length, 1, 2 or 5 times a power of ten, that the drawing shows within
// the given height, and so never shorter than 2/5 of it; none when no layer is drawn to scale.
double scale_bar_inches(double points_per_inch, double most_points) {
    if (!(points_per_inch > 0) || !std::isfinite(points_per_inch)) {
        return 0;
    }
    const double most = most_points / points_per_inch;
    const double decade = std::pow(10.0, std::floor(std::log10(most)));
    for (double step : {5.0, 2.0}) {
        if (step * decade <= most) {
            return step * decade;
        }
    }
    return decade;
}

// A round length as its decimal text, with no exponent for any that a board could have.
QString round_length(double value) {
    if (value < 1e-4 || value >= 1e15) {
        return QString::number(value, 'g', 3);
    }
    // Three significant digits hold every such length in inches and in millimetres.
    const int decimals = std::max(0, 2 - static_cast<int>(std::floor(std::log10(value))));
    QString text = QString::number(value, 'f', decimals);
    if (decimals > 0) {
        while (text.endsWith(QLatin1Char('0'))) {
            text.chop(1);
        }
        if (text.endsWith(QLatin1Char('.'))) {
            text.chop(1);
        }
    }
    return text;
}

// A layer's thickness as its label shows it: as typed, or, when that is too long for the
// width, as the number it reads as ("0.005" for "0.00500000000000000000"); the table keeps
// the text as typed.
QString thickness_label(const QPainter& p, const std::string& thickness, std::string_view unit,
                        double width) {
    const std::string suffix = " " + std::string(unit);
    const QString typed = q(thickness + suffix);
    const Parsed<double> value = parse_general(thickness);
    if (QFontMetricsF(p.font()).horizontalAdvance(typed) <= width || !value.ok()) {
        return typed;
    }
    return q(format_general(value.value) + suffix);
}

// Draws name at the left of box and figure at its right, apart. When both do not fit, the
// figure keeps at least half the width and the name ends in an ellipsis.
void name_and_figure(QPainter& p, const QRectF& box, const QString& name, const QString& figure) {
    constexpr double gap = 6;
    const QFontMetricsF m(p.font());
    const double name_width = m.horizontalAdvance(name);
    double figure_width = m.horizontalAdvance(figure) + 0.5;
    if (name_width + gap + figure_width > box.width()) {
        figure_width =
            std::min(figure_width, std::max(box.width() - gap - name_width, box.width() / 2));
    }
    text(p, QRectF(box.right() - figure_width, box.top(), figure_width, box.height()),
         Qt::AlignRight | Qt::AlignVCenter, figure);
    text(p, QRectF(box.left(), box.top(), box.width() - gap - figure_width, box.height()),
         Qt::AlignLeft | Qt::AlignVCenter, name);
}

void paint_heading(QPainter& p, const StackupReport& r) {
    p.setPen(grey);
    p.setFont(font(8));
    text(p, QRectF(margin, margin, page_right - margin, 12), Qt::AlignRight | Qt::AlignTop,
         QStringLiteral("Varnock stack-up report"));
    p.setPen(ink);
    p.setFont(font(16, true));
    text(p, QRectF(margin, margin + 10, page_right - margin - 10, 22), Qt::AlignLeft | Qt::AlignTop,
         q(r.title));
    // The layer count is a text the user may have made long: it gives way, the mode stays.
    p.setFont(font(9));
    const QFontMetricsF m(p.font());
    const QString date = QStringLiteral("Date %1").arg(q(r.date));
    const QString layers = QStringLiteral("Layers %1").arg(q(r.layer_count));
    const QString mode = QStringLiteral("Mode: %1").arg(q(mode_name(r.copper_weight)));
    const double gap = m.horizontalAdvance(QStringLiteral("      "));
    double x = margin;
    for (const QString& fact : {date, layers, mode}) {
        const double rest = fact == mode ? 0 : gap + m.horizontalAdvance(mode) + 1;
        const double w = std::min(m.horizontalAdvance(fact) + 0.5, page_right - x - rest);
        text(p, QRectF(x, margin + 34, w, 14), Qt::AlignLeft | Qt::AlignTop, fact);
        x += w + gap;
    }
    p.setPen(QPen(rule, 0.8));
    p.drawLine(QPointF(margin, margin + 54), QPointF(page_right, margin + 54));
}

double paint_cross_section(QPainter& p, const StackupReport& r) {
    p.setPen(ink);
    p.setFont(font(9, true));
    text(p, QRectF(margin, body_top, label_right - margin, 14), Qt::AlignLeft | Qt::AlignTop,
         QStringLiteral("Cross-section"));
    const Scale s = scale_stack(r);
    const std::vector<QRectF> rects = layer_rects(s);
    if (rects.empty()) {
        p.setFont(font(8));
        p.setPen(grey);
        text(p, QRectF(margin, drawing_top, label_right - margin, 12), Qt::AlignLeft | Qt::AlignTop,
             QStringLiteral("No layers to draw."));
        return drawing_top + 12;
    }
    p.setFont(font(8));
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const ReportLayer& layer = r.layers[i];
        fill_layer(p, rects[i], layer.material);
        p.setPen(ink);
        const QRectF label(label_left, rects[i].center().y() - 6, label_right - label_left, 12);
        name_and_figure(
            p, label, q(layer_label(layer, r.copper_weight)),
            thickness_label(p, layer.thickness, unit_symbol(r.unit), label.width() / 2));
    }
    const double bottom = rects.back().bottom();
    double y = bottom + 8;
    p.setFont(font(7));
    p.setPen(grey);
    const double bar = scale_bar_inches(s.points_per_inch, 60);
    const QString caption = bar > 0
                                ? QStringLiteral("Drawn to scale; no layer less than %1 pt tall.")
                                      .arg(least_layer_height)
                                : QStringLiteral("Not to scale: no layer has a thickness to draw.");
    if (bar > 0) {
        const double h = bar * s.points_per_inch;
        p.setPen(QPen(ink, 1.2));
        p.drawLine(QPointF(stack_left + 2, y), QPointF(stack_left + 2, y + h));
        p.drawLine(QPointF(stack_left, y), QPointF(stack_left + 4, y));
        p.drawLine(QPointF(stack_left, y + h), QPointF(stack_left + 4, y + h));
        p.setPen(grey);
        text(p, QRectF(stack_left + 8, y + h / 2 - 5, label_right - stack_left - 8, 10),
             Qt::AlignLeft | Qt::AlignVCenter,
             r.unit == Unit::in
                 ? QStringLiteral("%1 in = %2 mm").arg(round_length(bar), round_length(bar * 25.4))
                 : QStringLiteral("%1 %2").arg(round_length(bar),
                                               q(std::string(unit_symbol(r.unit)))));
        y += std::max(h, 10.0) + 4;
    }
    text(p, QRectF(stack_left, y, label_right - stack_left, 10), Qt::AlignLeft | Qt::AlignTop,
         caption);
    return y + 10;
}

double paint_table(QPainter& p, const StackupReport& r) {
    const ReportTable t = report_table(r);
    p.setPen(ink);
    p.setFont(font(9, true));
    text(p, QRectF(table_left, body_top, page_right - table_left, 14), Qt::AlignLeft | Qt::AlignTop,
         QStringLiteral("Layers, top to bottom"));

    // Each column as wide as its widest text, with a little to spare so that no text that fits
    // is cut for a rounding.
    constexpr double pad = 5;
    constexpr double swatch = 7;
    const QFontMetricsF cell(font(8));
    const QFontMetricsF strong(font(8, true));
    std::vector<double> widths;
    for (std::size_t c = 0; c < t.columns.size(); ++c) {
        double w = strong.horizontalAdvance(q(t.columns[c].short_heading));
        for (const ReportRow& row : t.rows) {
            w = std::max(w, (row.material ? cell : strong).horizontalAdvance(q(row.cells[c])));
        }
        widths.push_back(w + pad * 2 + (c == 0 ? swatch + 3 : 0) + 0.5);
    }
    double used = 0;
    for (double w : widths) {
        used += w;
    }
    // The kind, a name the user may have made long, gives way first and ends in an ellipsis;
    // every figure stays whole. When even so the table is wider than its room, all of it is
    // drawn smaller.
    const double room = page_right - table_left;
    if (used > room) {
        const double least_kind =
            std::min(widths[1], cell.horizontalAdvance(QStringLiteral("Pre-Preg")) + pad * 2);
        const double take = std::min(widths[1] - least_kind, used - room);
        widths[1] -= take;
        used -= take;
    }
    const double k = used > room ? room / used : 1.0;
    const double right = room / k;
    for (double& w : widths) {
        w += (right - used) / static_cast<double>(widths.size());
    }
    std::vector<double> lefts;
    double x = 0;
    for (double w : widths) {
        lefts.push_back(x);
        x += w;
    }
    auto cell_box = [&](std::size_t c, double y) {
        return QRectF(lefts[c] + pad, y, widths[c] - pad * 2, row_height);
    };
    auto align = [&](std::size_t c) {
        return (t.columns[c].numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    };

    p.save();
    p.translate(table_left, drawing_top);
    p.scale(k, k);
    double y = 0;
    // "Thickness" over the inch and millimetre columns, which the headings below name by unit.
    const auto inch_column = static_cast<std::size_t>(r.copper_weight ? 3 : 2);
    p.setFont(font(8, true));
    text(p,
         QRectF(lefts[inch_column], y, widths[inch_column] + widths[inch_column + 1] - pad,
                row_height),
         Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Thickness"));
    y += row_height;
    for (std::size_t c = 0; c < t.columns.size(); ++c) {
        text(p, cell_box(c, y), align(c), q(t.columns[c].short_heading));
    }
    y += row_height;
    p.setPen(QPen(ink, 0.8));
    p.drawLine(QPointF(0, y), QPointF(right, y));

    bool first_figure = true;
    for (const ReportRow& row : t.rows) {
        if (!row.material && first_figure) {
            first_figure = false;
            p.setPen(QPen(ink, 0.8));
            p.drawLine(QPointF(0, y), QPointF(right, y));
        } else if (row.material) {
            p.setPen(QPen(rule, 0.4));
            p.drawLine(QPointF(0, y), QPointF(right, y));
        }
        p.setFont(font(8, !row.material));
        p.setPen(ink);
        for (std::size_t c = 0; c < row.cells.size(); ++c) {
            QRectF box = cell_box(c, y);
            if (c == 0 && row.material) {
                const QRectF sw(box.left(), y + (row_height - swatch) / 2, swatch, swatch);
                fill_layer(p, sw, *row.material);
                p.setPen(ink);
                box.setLeft(box.left() + swatch + 3);
            }
            text(p, box, align(c), q(row.cells[c]));
        }
        y += row_height;
    }
    p.setPen(QPen(ink, 0.8));
    p.drawLine(QPointF(0, y), QPointF(right, y));
    p.restore();
    return drawing_top + y * k;
}

double paint_notice(QPainter& p, const StackupReport& r, double top) {
    if (!r.has_notice()) {
        return top;
    }
    const QColor fill = r.stopped() ? QColor(0xfd, 0xe4, 0xe4) : QColor(0xff, 0xf3, 0xd6);
    const QColor edge = r.stopped() ? QColor(0xb0, 0x00, 0x20) : QColor(0xc9, 0x8a, 0x00);
    const QString headline =
        r.stopped()
            ? QStringLiteral("No Total: the calculation stopped at %1.").arg(q(r.stopped_by))
            : QStringLiteral("Warning");
    const QRectF inner(margin + 8, top + 6, page_right - margin - 16, 200);
    // The message may quote a field's text, which can be one long word: it wraps anywhere.
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    p.setFont(font(9));
    const QRectF body = p.boundingRect(inner.adjusted(0, 14, 0, 0), q(r.message), wrap);
    const QRectF box(margin, top, page_right - margin, body.bottom() - top + 6);
    p.setPen(QPen(edge, 1));
    p.setBrush(fill);
    p.drawRect(box);
    p.setBrush(Qt::NoBrush);
    p.setPen(ink);
    p.setFont(font(9, true));
    text(p, QRectF(inner.left(), inner.top(), inner.width(), 12), Qt::AlignLeft | Qt::AlignTop,
         headline);
    p.setFont(font(9));
    p.drawText(inner.adjusted(0, 14, 0, 0), q(r.message), wrap);
    return box.bottom();
}

// The notes of the stack-up's source, one paragraph each, under the table and the notice.
double paint_notes(QPainter& p, const StackupReport& r, double top) {
    if (r.notes.empty()) {
        return top;
    }
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    p.setPen(ink);
    p.setFont(font(8));
    double y = top + 8;
    for (const std::string& note : r.notes) {
        const QRectF area(margin, y, page_right - margin, page_bottom - 14 - y);
        const QRectF used = p.boundingRect(area, q(note), wrap);
        p.drawText(area, q(note), wrap);
        y = used.bottom() + 2;
    }
    return y;
}

void paint_footer(QPainter& p, Unit unit) {
    p.setPen(grey);
    p.setFont(font(7));
    const QString note =
        unit == Unit::in
            ? QStringLiteral("Thicknesses in inches as entered, and in millimetres to three "
                             "decimals; copper and plating also in micrometres.")
            : QStringLiteral("Thicknesses in %1 as entered, and in %2 beside them; copper and "
                             "plating also in micrometres.")
                  .arg(q(std::string(unit_symbol(unit))),
                       q(std::string(unit_symbol(beside_unit(unit)))));
    text(p, QRectF(margin, page_bottom - 10, page_right - margin, 10),
         Qt::AlignLeft | Qt::AlignBottom, note);
}

} // namespace

QColor layer_colour(Material material) {
    return look(material).fill;
}

std::vector<QRectF> cross_section_rects(const StackupReport& r) {
    return layer_rects(scale_stack(r));
}

// From the heading above the drawing to the caption under its tallest scale bar.
QRectF cross_section_area() {
    return {margin, body_top, label_right - margin, drawing_top + drawing_height + 82 - body_top};
}

QSizeF cross_section_size() {
    return cross_section_area().size();
}

void draw_cross_section(QPainter& p, const QRectF& area, const StackupReport& r) {
    const QRectF drawn = cross_section_area();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double k = std::min(area.width() / drawn.width(), area.height() / drawn.height());
    p.translate(area.topLeft());
    p.scale(k, k);
    p.translate(-drawn.topLeft());
    paint_cross_section(p, r);
    p.restore();
}

double paint_report(QPainter& p, const QRectF& area, const StackupReport& r) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double k = std::min(area.width() / report_page_size.width(),
                              area.height() / report_page_size.height());
    p.translate(area.topLeft());
    p.scale(k, k);
    paint_heading(p, r);
    const double body_bottom = std::max(paint_cross_section(p, r), paint_table(p, r));
    const double bottom = paint_notes(p, r, paint_notice(p, r, body_bottom + 16));
    paint_footer(p, r.unit);
    p.restore();
    return bottom;
}

} // namespace varnock
