// The page laid out for any texts a technology file can hold: what is painted stays on the
// page, texts do not overlap, every figure is drawn whole, the scale bar draws the length it
// names, and the SVG stays XML that carries no markup of its own.
#include "pdf_text.h"

#include "varnock/calc/number_text.h"
#include "varnock/calc/stackup.h"
#include "varnock/report/report_output.h"
#include "varnock/report/report_page.h"
#include "varnock/report/report_source.h"
#include "varnock/report/report_table.h"
#include "varnock/report/safe_text.h"

#include <QFile>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextItem>
#include <QXmlStreamReader>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace varnock;

namespace {

// A page that keeps what is painted on it, in points: each text with the box of its line, and
// the bounds of every other shape.
class RecordingEngine : public QPaintEngine {
public:
    struct Text {
        QString text;
        QRectF box;
    };
    std::vector<Text> texts;
    std::vector<QRectF> shapes;
    std::vector<QLineF> lines;

    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState& state) override {
        if (state.state() & QPaintEngine::DirtyTransform) {
            transform_ = state.transform();
        }
    }
    void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override {
        shapes.push_back(transform_.mapRect(r));
    }
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        const QRectF line(p.x(), p.y() - item.ascent(), item.width(),
                          item.ascent() + item.descent());
        texts.push_back({item.text(), transform_.mapRect(line)});
    }
    void drawPath(const QPainterPath& path) override {
        shapes.push_back(transform_.mapRect(path.boundingRect()));
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override {
        shapes.push_back(
            transform_.map(QPolygonF(QList<QPointF>(points, points + count))).boundingRect());
    }
    void drawLines(const QLineF* l, int count) override {
        for (int i = 0; i < count; ++i) {
            lines.push_back(transform_.map(l[i]));
            shapes.push_back(QRectF(lines.back().p1(), lines.back().p2()).normalized());
        }
    }
    void drawRects(const QRectF* rects, int count) override {
        for (int i = 0; i < count; ++i) {
            shapes.push_back(transform_.mapRect(rects[i]));
        }
    }

private:
    QTransform transform_;
};

class RecordingPage : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &engine; }
    mutable RecordingEngine engine;

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth:
            return 595;
        case PdmHeight:
            return 842;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 72;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }
};

std::unique_ptr<RecordingPage> record(const StackupReport& r) {
    auto page = std::make_unique<RecordingPage>();
    QPainter painter(page.get());
    paint_report(painter, QRectF(QPointF(0, 0), report_page_size), r);
    return page;
}

std::string repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

// A number text of exactly n characters: lead followed by zeros.
std::string long_number(const std::string& lead, int n) {
    return lead + std::string(static_cast<std::size_t>(n) - lead.size(), '0');
}

// Twelve layers with every text of a kind set to what a case gives; the rest as at start-up.
struct Texts {
    std::string kind;
    std::string ounces;
    std::string thickness;
    std::string target = "0.062";
    CopperMode mode = CopperMode::weight;
    std::string layers = "12";
};

Stackup twelve_layers(const Texts& t) {
    Stackup s = default_stackup();
    s.layers = t.layers;
    s.mode = mode_text(t.mode);
    for (CopperRowTexts& row : s.copper) {
        row.type = t.kind;
        row.ounces = t.ounces;
        row.thickness = t.thickness;
    }
    for (DielectricRowTexts& gap : s.dielectric) {
        gap.kind = t.kind;
        gap.thickness = t.thickness;
    }
    s.plating = t.thickness;
    s.target = t.target;
    return s;
}

const std::string cjk = "\xe6\xbc\xa2";       // 漢
const std::string emoji = "\xf0\x9f\x98\x80"; // 😀
const std::string markup = "<img src=x onerror=alert(1)>";
const std::string escapes = "\x1b]0;owned\x07\x1b[2J\nTotal 0\r";

struct PageCase {
    const char* what;
    std::string title;
    Texts texts;
    bool has_font = true; // the machine has a font for every character: pdftotext reads them
};

std::vector<PageCase> page_cases() {
    const std::string digits64 = long_number("0.005", 64);
    return {
        {"64-character figures, weight mode",
         "R&D <x>.tec",
         {repeat("W", 64), long_number("1.", 64), digits64, long_number("0.062", 64)}},
        {"64-character figures, thickness mode",
         repeat("W", 60) + ".tec",
         {repeat("W", 64), "1", digits64, long_number("0.062", 64), CopperMode::thickness}},
        {"a 28-character thickness",
         "board.tec",
         {"Pre-Preg", "1", long_number("0.0050", 28), "0.062", CopperMode::thickness}},
        {"64 ideographs everywhere",
         repeat(cjk, 60) + ".tec",
         {repeat(cjk, 64), repeat(cjk, 64), repeat(cjk, 64), repeat(cjk, 64), CopperMode::weight,
          repeat(cjk, 64)}},
        {"64 emoji as kinds",
         repeat(emoji, 64) + ".tec",
         {repeat(emoji, 64), "1", "0.005", "0.062", CopperMode::thickness}},
        {"64 emoji as figures",
         "e.tec",
         {"Core", repeat(emoji, 64), repeat(emoji, 64), repeat(emoji, 64)},
         false},
        {"markup and escape sequences",
         markup + ".tec",
         {markup + escapes + markup, escapes, escapes + "1", markup, CopperMode::thickness}},
        {"the largest thicknesses",
         "big.tec",
         {"Core", "1", "999999.9999", "-922337203685477.5807", CopperMode::thickness}},
    };
}

StackupReport page_report(const PageCase& c) {
    return make_report(twelve_layers(c.texts), c.title, "2026-01-02");
}

// Each text of the table that is a figure, as the page shows it.
QStringList figures(const StackupReport& r) {
    const ReportTable t = report_table(r);
    QStringList out;
    for (const ReportRow& row : t.rows) {
        for (std::size_t c = 0; c < row.cells.size(); ++c) {
            if (t.columns[c].numeric && !row.cells[c].empty()) {
                out << page_text(row.cells[c]);
            }
        }
    }
    return out;
}

QString words(QString text) {
    return text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

} // namespace

class PageLayoutTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    void everything_painted_stays_inside_the_margins() {
        const QRectF inside =
            QRectF(QPointF(0, 0), report_page_size)
                .adjusted(report_margin, report_margin, -report_margin, -report_margin)
                .adjusted(-0.5, -0.5, 0.5, 0.5);
        for (const PageCase& c : page_cases()) {
            const auto page = record(page_report(c));
            QVERIFY2(page->engine.texts.size() > 20, c.what);
            for (const auto& t : page->engine.texts) {
                QVERIFY2(inside.contains(t.box),
                         qPrintable(QStringLiteral("%1: \"%2\" at %3,%4 %5x%6")
                                        .arg(QString::fromUtf8(c.what), t.text)
                                        .arg(t.box.x())
                                        .arg(t.box.y())
                                        .arg(t.box.width())
                                        .arg(t.box.height())));
            }
            for (const QRectF& s : page->engine.shapes) {
                QVERIFY2(inside.contains(s.topLeft()) && inside.contains(s.bottomRight()),
                         qPrintable(QStringLiteral("%1: a shape at %2,%3 %4x%5")
                                        .arg(QString::fromUtf8(c.what))
                                        .arg(s.x())
                                        .arg(s.y())
                                        .arg(s.width())
                                        .arg(s.height())));
            }
        }
    }

    // No two texts share any of the page: labels of the cross-section, cells of the table,
    // the heading and the notice each keep to their own place.
    void no_text_overlaps_another() {
        for (const PageCase& c : page_cases()) {
            const auto page = record(page_report(c));
            const auto& texts = page->engine.texts;
            for (std::size_t i = 0; i < texts.size(); ++i) {
                for (std::size_t j = i + 1; j < texts.size(); ++j) {
                    const QRectF both = texts[i].box.intersected(texts[j].box);
                    QVERIFY2(both.width() < 0.5 || both.height() < 0.5,
                             qPrintable(QStringLiteral("%1: \"%2\" overlaps \"%3\"")
                                            .arg(QString::fromUtf8(c.what), texts[i].text,
                                                 texts[j].text)));
                }
            }
        }
    }

    // A figure is drawn whole; only names end in an ellipsis.
    void every_figure_is_drawn_whole() {
        for (const PageCase& c : page_cases()) {
            const StackupReport r = page_report(c);
            const auto page = record(r);
            QString painted;
            for (const auto& t : page->engine.texts) {
                painted += t.text;
            }
            // The cross-section's labels show a thickness that reads as a number whole too.
            if (parse_general(c.texts.thickness).ok()) {
                const QRegularExpression cut_figure(QStringLiteral("^[-+.0-9].*\u2026"));
                for (const auto& t : page->engine.texts) {
                    QVERIFY2(!cut_figure.match(t.text).hasMatch(),
                             qPrintable(QString::fromUtf8(c.what) + QStringLiteral(": ") + t.text));
                }
            }
            const QStringList expected = figures(r);
            QVERIFY(!expected.isEmpty());
            for (const QString& figure : expected) {
                QVERIFY2(painted.contains(figure), qPrintable(QStringLiteral("%1: %2").arg(
                                                       QString::fromUtf8(c.what), figure)));
            }
        }
    }

    void pdftotext_finds_the_total_and_the_target() {
        for (const PageCase& c : page_cases()) {
            if (!c.has_font) {
                continue;
            }
            const StackupReport r = page_report(c);
            const QString path = dir_.filePath(QStringLiteral("long.pdf"));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.write(report_bytes(r, ReportFormat::pdf)) > 0);
            file.close();
            const QString text = testing_support::pdf_text(path);
            const QString flat = words(text);
            auto row = [](const char* name, const std::string& value) {
                const std::string mm = millimetres(value);
                return QString::fromUtf8(name) + QLatin1Char(' ') + page_text(value) +
                       (mm.empty() ? QString() : QLatin1Char(' ') + QString::fromStdString(mm));
            };
            QVERIFY2(flat.contains(row("Target", r.target)),
                     qPrintable(QString::fromUtf8(c.what) + QStringLiteral(":\n") + text));
            if (!r.stopped()) {
                QVERIFY2(flat.contains(row("Total", r.total)),
                         qPrintable(QString::fromUtf8(c.what) + QStringLiteral(":\n") + text));
                QVERIFY2(flat.contains(row("Adjust", r.adjust)), c.what);
            }
        }
    }

    // A kind too long for its column ends in an ellipsis on the page; the CSV keeps it whole.
    void a_long_kind_ends_in_an_ellipsis() {
        const StackupReport r = page_report(page_cases()[0]);
        const auto page = record(r);
        bool elided = false;
        for (const auto& t : page->engine.texts) {
            elided = elided || (t.text.startsWith(QStringLiteral("WWW")) &&
                                t.text.endsWith(QStringLiteral("\u2026")));
        }
        QVERIFY(elided);
        QVERIFY(report_bytes(r, ReportFormat::csv).contains(QByteArray(64, 'W')));
    }

    // The bar's length is the length it names, at the scale of the layers drawn in proportion;
    // with nothing to scale there is no bar.
    void the_scale_bar_draws_the_length_it_names() {
        struct Bar {
            const char* what;
            std::function<void(Stackup&)> change;
            std::size_t to_scale; // a layer drawn in proportion, or none
        };
        const std::vector<Bar> bars = {
            {"start-up", [](Stackup&) {}, 2},
            {"a 9e14-inch layer",
             [](Stackup& s) {
                 s.mode = mode_text(CopperMode::thickness);
                 s.dielectric[0].thickness = "900000000000000";
             },
             2},
            {"thin layers",
             [](Stackup& s) {
                 s.mode = mode_text(CopperMode::thickness);
                 s.dielectric[0].thickness = "0.1 um";
                 s.plating = "0";
                 s.copper[0].thickness = s.copper[1].thickness = "0";
             },
             2},
            {"all zero",
             [](Stackup& s) {
                 s.mode = mode_text(CopperMode::thickness);
                 s.dielectric[0].thickness = s.plating = "0";
                 s.copper[0].thickness = s.copper[1].thickness = "0";
             },
             0},
        };
        for (const Bar& b : bars) {
            Stackup s = default_stackup();
            b.change(s);
            const StackupReport r = make_report(s, "bar.tec", "2026-01-02");
            const std::vector<QRectF> rects = cross_section_rects(r);
            const auto page = record(r);
            const QRegularExpression named(QStringLiteral("^(\\S+) in = (\\S+) mm$"));
            QStringList claims;
            bool unscaled = false;
            for (const auto& t : page->engine.texts) {
                if (named.match(t.text).hasMatch()) {
                    claims << t.text;
                }
                unscaled = unscaled || t.text.startsWith(QStringLiteral("Not to scale"));
            }
            // The bar: the upright line below the drawing, at its left.
            std::vector<double> uprights;
            for (const QLineF& l : page->engine.lines) {
                if (l.dx() == 0 && l.p1().y() >= rects.back().bottom() &&
                    l.p1().x() < rects.back().left() + 10) {
                    uprights.push_back(std::fabs(l.dy()));
                }
            }
            if (b.to_scale == 0) {
                QVERIFY2(claims.isEmpty(), qPrintable(claims.join(QLatin1Char(','))));
                QVERIFY(uprights.empty());
                QVERIFY(unscaled);
                continue;
            }
            QVERIFY(!unscaled);
            QCOMPARE(claims.size(), 1);
            QCOMPARE(uprights.size(), std::size_t{1});
            const QRegularExpressionMatch m = named.match(claims[0]);
            const double inches = m.captured(1).toDouble();
            const double points_per_inch =
                rects[b.to_scale].height() /
                (r.layers[b.to_scale].length
                     ? static_cast<double>(r.layers[b.to_scale].length->nm()) / 25'400'000
                     : std::stod(r.layers[b.to_scale].thickness));
            QVERIFY2(std::fabs(uprights[0] - inches * points_per_inch) < 1e-6 * uprights[0],
                     qPrintable(QStringLiteral("%1: %2 drawn %3 pt long")
                                    .arg(QString::fromUtf8(b.what), claims[0])
                                    .arg(uprights[0])));
            QVERIFY2(uprights[0] >= 20 && uprights[0] <= 60, b.what);
            QVERIFY2(std::fabs(m.captured(2).toDouble() / inches - 25.4) < 1e-9, b.what);
        }
    }

    // Hostile file names and field texts: the SVG parses as XML, holds only the elements a
    // drawing has, and carries each text as text.
    void svg_is_xml_whatever_the_names_and_texts() {
        const std::vector<std::string> titles = {"R&D <x>.tec",
                                                 markup + ".tec",
                                                 "]]><!--<script>alert(1)</script>.tec",
                                                 "a\x1b[2Jb\x01\x08\xef\xbf\xbe\xef\xbf\xbf\"'.tec",
                                                 "line\nbreak.tec",
                                                 repeat(emoji, 64) + ".tec"};
        const QSet<QString> drawing = {
            QStringLiteral("svg"),    QStringLiteral("title"),   QStringLiteral("desc"),
            QStringLiteral("defs"),   QStringLiteral("g"),       QStringLiteral("path"),
            QStringLiteral("text"),   QStringLiteral("rect"),    QStringLiteral("polyline"),
            QStringLiteral("line"),   QStringLiteral("polygon"), QStringLiteral("image"),
            QStringLiteral("ellipse")};
        for (const std::string& title : titles) {
            Texts t{"<b>&\x1b[31m\x02", "1", "0.005", "0.062", CopperMode::thickness, "2"};
            const StackupReport r = make_report(twelve_layers(t), title, "2026-01-02");
            const QByteArray svg = report_bytes(r, ReportFormat::svg);
            QXmlStreamReader xml(svg);
            QString title_text;
            QString texts;
            QStringList names;
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement()) {
                    names << xml.name().toString();
                    if (xml.name() == QLatin1String("title")) {
                        title_text = xml.readElementText();
                    }
                } else if (xml.isCharacters()) {
                    texts += xml.text();
                }
            }
            QVERIFY2(!xml.hasError(), qPrintable(QString::fromStdString(title) +
                                                 QStringLiteral(": ") + xml.errorString()));
            for (const QString& name : names) {
                QVERIFY2(drawing.contains(name), qPrintable(name));
            }
            QCOMPARE(names.count(QStringLiteral("title")), 1);
            QCOMPARE(title_text, page_text(title));
            // A character from another font is a text element of its own: blanks between
            // elements do not count.
            const QRegularExpression blanks(QStringLiteral("\\s"));
            const QString drawn = texts.remove(blanks);
            QVERIFY2(drawn.contains(QStringLiteral("<b>&\uFFFD[31m\uFFFD")), qPrintable(drawn));
            if (title.size() < 40) {
                QVERIFY2(drawn.contains(page_text(title).remove(blanks)), title.c_str());
            }
        }
    }
};

QTEST_MAIN(PageLayoutTest)
#include "page_layout_test.moc"
