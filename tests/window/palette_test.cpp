// Inputs and results told apart at a glance in the Fusion style, with a light palette and a
// dark one: a figure the program writes shows on the window's own background with no frame,
// a field that takes typing on the palette's base inside a frame.
#include "varnock/window/client_area.h"
#include "varnock/window/main_window.h"
#include "varnock/window/routines.h"
#include "varnock/window/widget_form.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <algorithm>
#include <vector>

using namespace varnock;

namespace {

QPalette dark_palette() {
    QPalette p;
    const QColor window(53, 53, 53);
    const QColor base(35, 35, 35);
    const QColor text(230, 230, 230);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(128, 128, 128));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(128, 128, 128));
    return p;
}

// The most common luminance, 0 to 255, inside a field, away from its frame: its background,
// whatever text it shows.
int background(const QImage& shot, const QWidget* field, const QWidget* root) {
    const QRect r(field->mapTo(root, QPoint(0, 0)), field->size());
    std::vector<int> count(256, 0);
    for (int y = r.top() + 3; y <= r.bottom() - 3; ++y) {
        for (int x = r.left() + 3; x <= r.right() - 3; ++x) {
            ++count[static_cast<std::size_t>(qGray(shot.pixel(x, y)))];
        }
    }
    return static_cast<int>(std::max_element(count.begin(), count.end()) - count.begin());
}

} // namespace

class PaletteTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }

    void inputs_and_results_differ_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    void inputs_and_results_differ() {
        QFETCH(bool, dark);
        const QPalette palette = dark ? dark_palette() : QApplication::style()->standardPalette();
        QApplication::setPalette(palette);
        MainWindow window;
        WidgetForm form(window);
        start_up(form);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage shot = window.grab().toImage();

        const int base = qGray(palette.color(QPalette::Base).rgb());
        const int paper = qGray(palette.color(QPalette::Window).rgb());
        const std::vector<FieldRef> inputs = {
            {Field::box_target}, {Field::box_diethick, 0}, {Field::box_thick, top_plating}};
        const std::vector<FieldRef> results = {{Field::box_total},
                                               {Field::box_adj},
                                               {Field::box_thick, bottom_plating},
                                               {Field::txt_message}};
        for (FieldRef ref : inputs) {
            QCOMPARE(background(shot, window.field(ref), &window), base);
        }
        for (FieldRef ref : results) {
            QCOMPARE(background(shot, window.field(ref), &window), paper);
        }
        QVERIFY(std::abs(base - paper) >= 10);
        // The input's frame stands out from the window around it; a result has none.
        QLineEdit* input = window.line_edit({Field::box_target});
        QLineEdit* result = window.line_edit({Field::box_total});
        QVERIFY(input->hasFrame());
        QVERIFY(!result->hasFrame());
        // Figures read in the palette's text colour on both.
        for (QLineEdit* edit : {input, result}) {
            QCOMPARE(edit->palette().color(QPalette::Text), palette.color(QPalette::Text));
        }
    }

    // A palette changed while the program runs reaches the results too.
    void results_follow_a_palette_change() {
        QApplication::setPalette(QApplication::style()->standardPalette());
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::setPalette(dark_palette());
        QTRY_COMPARE(window.palette().color(QPalette::Window),
                     dark_palette().color(QPalette::Window));
        const QImage shot = window.grab().toImage();
        QCOMPARE(background(shot, window.field({Field::box_total}), &window),
                 qGray(dark_palette().color(QPalette::Window).rgb()));
        QCOMPARE(background(shot, window.field({Field::box_target}), &window),
                 qGray(dark_palette().color(QPalette::Base).rgb()));
    }
};

QTEST_MAIN(PaletteTest)
#include "palette_test.moc"
