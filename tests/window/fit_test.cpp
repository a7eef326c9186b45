// The real window in the desktop's font at the sizes people use, on the screen the test runs
// on: every text stands whole in its control and the window stays on the screen. ctest runs
// it on a large screen and again at 150 % on a small one.
#include "varnock/window/client_area.h"
#include "varnock/window/main_window.h"
#include "varnock/window/routines.h"
#include "varnock/window/widget_form.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

using namespace varnock;

namespace {

// Whether text fits whole in a line edit's text area: the frame, the text margins and the
// line edit's own margin taken off, and a pixel for the cursor.
bool fits(QLineEdit* edit, const QString& text) {
    const int frame =
        edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
    const QMargins m = edit->textMargins();
    constexpr int inner_margin = 2; // QLineEdit's own, on each side
    const int room = edit->width() - 2 * frame - m.left() - m.right() - 2 * inner_margin;
    const QFontMetrics fm(edit->font());
    return fm.horizontalAdvance(text) + 1 <= room && fm.height() <= edit->height() - 2 * frame;
}

} // namespace

class FitTest : public QObject {
    Q_OBJECT

private slots:
    void every_text_fits_and_the_window_fits_the_screen_data() {
        QTest::addColumn<int>("points");
        for (int points : {8, 11, 14, 16}) {
            QTest::addRow("%d pt", points) << points;
        }
    }

    void every_text_fits_and_the_window_fits_the_screen() {
        QFETCH(int, points);
        // The desktop's font, as the platform sets it before the program starts.
        QFont desktop(QStringLiteral("DejaVu Sans"));
        desktop.setPointSize(points);
        QApplication::setFont(desktop);
        MainWindow window;
        WidgetForm form(window);
        start_up(form);
        form.set_text({Field::cmb_layers}, "12");
        update_row_states(form);
        QCOMPARE(form.text({Field::box_adj}), std::string("-0.0035"));
        // With pressing on, every column shows.
        form.set_press_ticked(true);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.font(), desktop);

        const QRect room = window.screen()->availableGeometry();
        QVERIFY2(room.contains(window.frameGeometry()),
                 qPrintable(QStringLiteral("%1x%2 on %3x%4")
                                .arg(window.frameGeometry().width())
                                .arg(window.frameGeometry().height())
                                .arg(room.width())
                                .arg(room.height())));
        // A table taller than the screen scrolls; one that fits shows whole.
        auto* scroll = window.findChild<QScrollArea*>(QStringLiteral("scroll"));
        const bool whole = window.sizeHint().height() <= room.height();
        QCOMPARE(!scroll->verticalScrollBar()->isVisible(), whole);

        ClientArea& client = window.client();
        for (QLabel* label : client.findChildren<QLabel*>()) {
            const QFontMetrics fm(label->font());
            const QRect inside = label->contentsRect();
            QVERIFY2(fm.horizontalAdvance(label->text()) <= inside.width() &&
                         fm.height() <= inside.height(),
                     qPrintable(label->objectName() + ": " + label->text()));
        }
        const QStringList figures{"0.0007", "-0.0035", "0.00042", "0.0542", "0.062", "0.000"};
        for (QLineEdit* edit :
             client.findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly)) {
            for (const QString& text : figures + QStringList{edit->text()}) {
                QVERIFY2(fits(edit, text), qPrintable(edit->objectName() + ": " + text));
            }
        }
        for (QComboBox* combo : client.findChildren<QComboBox*>()) {
            QStringList texts{combo->currentText()};
            for (int i = 0; i < combo->count(); ++i) {
                texts << combo->itemText(i);
            }
            for (const QString& text : texts) {
                QVERIFY2(fits(combo->lineEdit(), text),
                         qPrintable(combo->objectName() + ": " + text));
            }
        }
        QVERIFY(fits(window.line_edit({Field::box_adj}), QStringLiteral("-0.0035")));
        // The low-copper warning whole in the message, with no scroll bar.
        QPlainTextEdit* message = window.message();
        message->setPlainText(QStringLiteral("Must increase Copper oz or reduce plating amount!"));
        QCoreApplication::processEvents();
        QVERIFY(!message->verticalScrollBar()->isVisible());
    }
};

QTEST_MAIN(FitTest)
#include "fit_test.moc"
