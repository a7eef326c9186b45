#include "varnock/window/client_area.h"
#include "varnock/window/layout.h"
#include "varnock/window/main_window.h"
#include "varnock/window/routines.h"
#include "varnock/window/sketch.h"
#include "varnock/window/sketch_lines.h"
#include "varnock/window/widget_form.h"
#include "window_fixture.h"

#include <QImage>
#include <QTest>

#include <cmath>
#include <optional>

using namespace varnock;

namespace {

double distance_to(const SketchLine& l, QPointF p) {
    const QPointF a(px(l.x1), px(l.y1));
    const QPointF b(px(l.x2), px(l.y2));
    const QPointF d = b - a;
    const double len2 = QPointF::dotProduct(d, d);
    const double t = len2 == 0 ? 0 : std::clamp(QPointF::dotProduct(p - a, d) / len2, 0.0, 1.0);
    const QPointF q = a + t * d - p;
    return std::hypot(q.x(), q.y());
}

bool near(const SketchLine& line, QPointF p) {
    return distance_to(line, p) < line.width_px / 2.0 + 2;
}

// A pixel on the line that no other line of the sketch comes near, so its colour tells
// whether this line is drawn; the middle of the line when it has none (a side of a Pre-Preg
// box lies along the side of the Core block of the same gap).
QPoint sample_pixel(const SketchLine& line, QWidget* client) {
    for (int step = 0; step < 90; ++step) {
        const double t = 0.5 + (step % 2 == 0 ? 1 : -1) * (step / 2) * 0.01; // from the middle out
        const QPoint p(qRound(px(line.x1) + t * (px(line.x2) - px(line.x1))),
                       qRound(px(line.y1) + t * (px(line.y2) - px(line.y1))));
        bool alone = client->childAt(p) == nullptr ||
                     client->childAt(p)->objectName() == QStringLiteral("sketch");
        for (const SketchLine& other : sketch_lines()) {
            if (&other != &line && near(other, p)) {
                alone = false;
            }
        }
        if (alone) {
            return p;
        }
    }
    return {(px(line.x1) + px(line.x2)) / 2, (px(line.y1) + px(line.y2)) / 2};
}

// Counts the paint events of one widget.
class PaintCount : public QObject {
public:
    PaintCount(QWidget* widget, int& paints) : paints_(paints) { widget->installEventFilter(this); }

protected:
    bool eventFilter(QObject* /*object*/, QEvent* event) override {
        paints_ += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }

private:
    int& paints_;
};

} // namespace

class SketchTest : public QObject, protected testing_support::WindowFixture {
    Q_OBJECT

    // Renders the window and checks every line against the visible flags of the form.
    void check_drawing() {
        const QImage image = window_->centralWidget()->grab().toImage();
        const QColor ink = window_->centralWidget()->palette().color(QPalette::WindowText);
        const QColor paper = window_->centralWidget()->palette().color(QPalette::Window);
        auto drawn = [this](const SketchLine& l) {
            return !l.flag || form_->line_visible(*l.flag, l.index);
        };
        for (const SketchLine& line : sketch_lines()) {
            const QPoint p = sample_pixel(line, window_->centralWidget());
            bool shown = false;
            for (const SketchLine& any : sketch_lines()) {
                shown = shown || (near(any, p) && drawn(any));
            }
            if (line.width_px == 5 && shown) { // the full width of a thick line is inked
                QCOMPARE(image.pixelColor(p + QPoint(0, 2)), ink);
                QCOMPARE(image.pixelColor(p - QPoint(0, 2)), ink);
            }
            const QColor seen = image.pixelColor(p);
            QVERIFY2(seen == (shown ? ink : paper),
                     qPrintable(QStringLiteral("%1(%2) at %3,%4 should be %5")
                                    .arg(line.array.data())
                                    .arg(line.index)
                                    .arg(p.x())
                                    .arg(p.y())
                                    .arg(shown ? "drawn" : "blank")));
        }
    }

    void set_layers(const char* count) {
        form_->set_text({Field::cmb_layers}, count);
        update_row_states(*form_);
    }

    int shown(Line line) {
        int n = 0;
        for (int i = 0; i < line_count(line); ++i) {
            n += form_->line_visible(line, i) ? 1 : 0;
        }
        return n;
    }

private slots:
    void init() { build(); }
    void cleanup() { tear_down(); }

    void every_line_is_drawn_before_start_up() { check_drawing(); }

    void start_up_draws_two_copper_lines_and_a_pre_preg_box() {
        start_up(*form_);
        QCOMPARE(shown(Line::Line3), 2);
        QCOMPARE(shown(Line::Line6), 5);
        QCOMPARE(shown(Line::Line4), 0);
        check_drawing();
    }

    void each_layer_count_draws_its_lines() {
        start_up(*form_);
        for (const char* count : {"1", "12", "4", "0", "2.5", "7"}) {
            set_layers(count);
            check_drawing();
        }
        set_layers("12");
        QCOMPARE(shown(Line::Line3), 12);
        QCOMPARE(shown(Line::Line4), 25); // Core in gaps 1, 3, 5, 7, 9
        QCOMPARE(shown(Line::Line6), 30);
    }

    // The drawing has a rectangle of its own: a control repainting never repaints it.
    void no_control_overlaps_the_drawing() {
        const Sketch& sketch = window_->sketch();
        for (QWidget* w : window_->client().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (w != &sketch && w->isVisible()) {
                QVERIFY2(!w->geometry().intersects(sketch.geometry()), qPrintable(w->objectName()));
            }
        }
        QVERIFY(sketch.testAttribute(Qt::WA_OpaquePaintEvent));
    }

    void the_drawing_repaints_only_when_it_changes() {
        start_up(*form_);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        int paints = 0;
        PaintCount counter(&window_->sketch(), paints);
        calculate(*form_);
        QTest::qWait(50);
        QCOMPARE(paints, 0);
        set_layers("3");
        QVERIFY(QTest::qWaitFor([&] { return paints == 1; }));
    }

    void a_core_gap_and_an_unknown_kind() {
        start_up(*form_);
        set_layers("4");
        form_->set_text({Field::cmb_die, 0}, "Core");
        form_->set_text({Field::cmb_die, 2}, "core");
        calculate(*form_);
        QVERIFY(form_->line_visible(Line::Line4, 0));
        QVERIFY(!form_->line_visible(Line::Line4, 10) && !form_->line_visible(Line::Line6, 10));
        check_drawing();
    }
};

QTEST_MAIN(SketchTest)
#include "sketch_test.moc"
