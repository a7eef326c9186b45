#include "varnock/window/client_area.h"
#include "varnock/window/layout.h"
#include "varnock/window/main_window.h"
#include "varnock/window/routines.h"
#include "varnock/window/sketch.h"
#include "varnock/window/sketch_lines.h"
#include "varnock/window/widget_form.h"
#include "window_fixture.h"

#include <QGridLayout>
#include <QImage>
#include <QTest>

#include <cmath>
#include <optional>

using namespace varnock;

namespace {

// Where a line of the sketch lies in the client area.
QLineF on_client(const Sketch& sketch, const SketchLine& l) {
    return placed(l, sketch.levels()).translated(sketch.pos());
}

double distance_to(const QLineF& l, QPointF p) {
    const QPointF d = l.p2() - l.p1();
    const double len2 = QPointF::dotProduct(d, d);
    const double t =
        len2 == 0 ? 0 : std::clamp(QPointF::dotProduct(p - l.p1(), d) / len2, 0.0, 1.0);
    const QPointF q = l.p1() + t * d - p;
    return std::hypot(q.x(), q.y());
}

bool near(const Sketch& sketch, const SketchLine& line, QPointF p) {
    return distance_to(on_client(sketch, line), p) < line.width_px / 2.0 + 2;
}

// A pixel on the line that no other line of the sketch comes near, so its colour tells
// whether this line is drawn; the middle of the line when it has none (a side of a Pre-Preg
// box lies along the side of the Core block of the same gap).
QPoint sample_pixel(const Sketch& sketch, const SketchLine& line, QWidget* client) {
    const QLineF l = on_client(sketch, line).toLine();
    for (int step = 0; step < 90; ++step) {
        const double t = 0.5 + (step % 2 == 0 ? 1 : -1) * (step / 2) * 0.01; // from the middle out
        const QPoint p = l.pointAt(t).toPoint();
        bool alone = client->childAt(p) == nullptr ||
                     client->childAt(p)->objectName() == QStringLiteral("sketch");
        for (const SketchLine& other : sketch_lines()) {
            if (&other != &line && near(sketch, other, p)) {
                alone = false;
            }
        }
        if (alone) {
            return p;
        }
    }
    return l.center().toPoint();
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

    // Renders the window and checks every line against the visible flags of the form, and
    // the rule under the table.
    void check_drawing() {
        QWidget* client = &window_->client();
        const Sketch& sketch = window_->sketch();
        const QImage image = client->grab().toImage();
        const QColor ink = client->palette().color(QPalette::WindowText);
        const QColor paper = client->palette().color(QPalette::Window);
        auto drawn = [this](const SketchLine& l) {
            return !l.flag || form_->line_visible(*l.flag, l.index);
        };
        for (const SketchLine& line : sketch_lines()) {
            const QPoint p = sample_pixel(sketch, line, client);
            bool shown = false;
            for (const SketchLine& any : sketch_lines()) {
                shown = shown || (near(sketch, any, p) && drawn(any));
            }
            if (line.width_px == 5 && shown) { // the full width of a thick line is inked
                QCOMPARE(image.pixelColor(p + QPoint(0, 2)), ink);
                QCOMPARE(image.pixelColor(p - QPoint(0, 2)), ink);
            }
            // A thin slanting line may step a pixel aside from the point worked out here.
            bool inked = false;
            bool blank = true;
            const int reach = line.width_px == 1 ? 1 : 0;
            for (int dx = -reach; dx <= reach; ++dx) {
                for (int dy = -reach; dy <= reach; ++dy) {
                    const QColor seen = image.pixelColor(p + QPoint(dx, dy));
                    inked = inked || seen == ink;
                    blank = blank && seen == paper;
                }
            }
            QVERIFY2(shown ? inked : blank,
                     qPrintable(QStringLiteral("%1(%2) at %3,%4 should be %5")
                                    .arg(line.array.data())
                                    .arg(line.index)
                                    .arg(p.x())
                                    .arg(p.y())
                                    .arg(shown ? "drawn" : "blank")));
        }
        const QLine rule = window_->client().rule();
        QCOMPARE(image.pixelColor(rule.center()), ink);
        QCOMPARE(image.pixelColor(rule.center() + QPoint(0, 2)), paper);
    }

    // Each copper line on the middle of its row's fields, the plating lines on theirs, and
    // each symbol filling no more than the gap between its copper lines.
    void check_levels() {
        const Sketch& sketch = window_->sketch();
        auto middle = [this](FieldRef ref) {
            return QRectF(window_->field(ref)->geometry()).center().y();
        };
        for (const SketchLine& l : sketch_lines()) {
            const QLineF at = on_client(sketch, l);
            if (l.array == "Line3") {
                QVERIFY(std::abs(at.y1() - middle({Field::box_thick, l.index})) <= 1);
                QCOMPARE(at.y1(), at.y2());
            } else if (l.array == "Line5") {
                const int row = l.index == 0 ? top_plating : bottom_plating;
                QVERIFY(std::abs(at.y1() - middle({Field::box_thick, row})) <= 1);
            } else {
                const int gap = l.index / lines_per_symbol;
                const double above = middle({Field::box_thick, gap});
                const double below = middle({Field::box_thick, gap + 1});
                for (double y : {at.y1(), at.y2()}) {
                    QVERIFY(y >= above - 1 && y <= below + 1);
                }
                // The symbol spans the dielectric row between its copper rows.
                QVERIFY(above < middle({Field::box_diethick, gap}));
                QVERIFY(middle({Field::box_diethick, gap}) < below);
            }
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
    void init() {
        build();
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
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

    // Lines stand level with their rows at the rows' own heights, and stay level when rows
    // grow: a larger font, or one row taller than the others.
    void lines_stand_level_with_their_rows() {
        start_up(*form_);
        set_layers("12");
        check_levels();
        QFont large = window_->font();
        large.setPointSizeF(large.pointSizeF() * 1.6);
        window_->setFont(large);
        window_->client().table().setRowMinimumHeight(grid::dielectric_row(4), 90);
        QTRY_VERIFY(window_->field({Field::box_diethick, 4})->height() <
                    window_->client().table().cellRect(grid::dielectric_row(4), 0).height());
        check_levels();
        check_drawing();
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
        QTest::qWait(50); // the drawing of the start-up pass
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
