// The report from the window, chosen from its menus and keys as a person does: Export Report
// with Qt's file dialog, Print through Qt's preview and print dialog, Copy Stack-up onto the
// clipboard and read back.
#include "app_fixture.h"
#include "file_dialog.h"
#include "pdf_text.h"

#include "varnock/report/report_page.h"

#include <QAction>
#include <QClipboard>
#include <QDate>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace varnock;
using namespace varnock::testing_support;

namespace {

bool has_colour(const QImage& image, const QColor& colour) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).rgb() == colour.rgb()) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

class ReportTest : public QObject, AppFixture {
    Q_OBJECT

    QString shown(Field f) { return window().line_edit({f})->text(); }

    void open_fixture(const char* name) {
        answers_->expect<QFileDialog>(
            [name](QFileDialog& d) { choose_file(d, QStringLiteral(FIXTURES "/") + name); });
        file_menu(Qt::Key_O);
    }

    void export_as(const QString& file) {
        answers_->expect<QFileDialog>([file](QFileDialog& d) { type_and_press(d, file); });
        file_menu(Qt::Key_E);
    }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init() {
        make_folder();
        start();
    }

    // No command of the report changes the stack-up.
    void cleanup() { check_and_close(); }

    void entries_and_their_keys() {
        auto texts = [](QMenu* menu) {
            QStringList names;
            for (QAction* a : menu->actions()) {
                names << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
            }
            return names;
        };
        QCOMPARE(texts(window().menuBar()->actions()[0]->menu()),
                 (QStringList{"mnu_new", "mnu_template", "mnu_open", "mnu_recent", "mnu_save",
                              "mnu_saveas", "-", "mnu_export", "mnu_print", "-", "mnu_exit"}));
        QCOMPARE(texts(window().menuBar()->actions()[1]->menu()),
                 (QStringList{"mnu_undo", "mnu_redo", "-", "mnu_copy"}));
        QCOMPARE(window().action("mnu_export")->text(), QStringLiteral("&Export Report…"));
        QCOMPARE(window().action("mnu_print")->text(), QStringLiteral("&Print…"));
        QCOMPARE(window().action("mnu_print")->shortcuts(),
                 QKeySequence::keyBindings(QKeySequence::Print));
        QCOMPARE(window().action("mnu_copy")->text(), QStringLiteral("&Copy Stack-up"));
        QCOMPARE(window().action("mnu_copy")->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    }

    void export_writes_what_the_window_shows() {
        open_fixture("six_layer.tec");
        // A change made after opening is in the report too.
        person::type_into(window().field({Field::box_target}), QStringLiteral("0.05"));
        const QString total = shown(Field::box_total);
        const QString adjust = shown(Field::box_adj);
        QCOMPARE(adjust, QStringLiteral("0.002"));

        const QString pdf = path(QStringLiteral("six.pdf"));
        export_as(pdf);
        const QString text = pdf_text(pdf).simplified();
        QVERIFY2(text.contains(QStringLiteral("six_layer.tec")), qPrintable(text));
        QVERIFY(text.contains(QDate::currentDate().toString(Qt::ISODate)));
        QVERIFY(text.contains(QStringLiteral("Total %1").arg(total)));
        QVERIFY(text.contains(QStringLiteral("Target 0.05 1.270")));
        QVERIFY(text.contains(QStringLiteral("Adjust %1").arg(adjust)));

        const QString svg = path(QStringLiteral("six.svg"));
        export_as(svg);
        QFile svg_file(svg);
        QVERIFY(svg_file.open(QIODevice::ReadOnly));
        QVERIFY(svg_file.readAll().contains(">" + total.toUtf8() + "</text>"));

        const QString png = path(QStringLiteral("six.png"));
        export_as(png);
        const QImage image(png);
        QCOMPARE(image.size(), QSize(1240, 1754));
        QVERIFY(has_colour(image, layer_colour(Material::core)));
    }

    void export_names_the_report_after_the_technology_file() {
        open_fixture("low_copper.tec");
        QString offered;
        answers_->expect<QFileDialog>([&](QFileDialog& d) {
            offered = d.selectedFiles().value(0);
            cancel(d);
        });
        file_menu(Qt::Key_E);
        QCOMPARE(QFileInfo(offered).fileName(), QStringLiteral("low_copper.pdf"));
    }

    void export_writes_a_pdf_for_a_name_without_extension() {
        export_as(path(QStringLiteral("bare")));
        QVERIFY(pdf_text(path(QStringLiteral("bare.pdf")))
                    .simplified()
                    .contains(QStringLiteral("Total %1").arg(shown(Field::box_total))));
    }

    void export_refuses_a_name_of_another_kind() {
        const QString doc = path(QStringLiteral("report.doc"));
        QString message;
        answers_->expect<QFileDialog>([&](QFileDialog& d) { type_and_press(d, doc); });
        answers_->expect<QMessageBox>(press(QMessageBox::Ok, &message));
        file_menu(Qt::Key_E);
        QVERIFY2(message.contains(QStringLiteral(".pdf, .svg, .png, .csv, .json or .txt")),
                 qPrintable(message));
        QVERIFY(!QFile::exists(doc));
    }

    // A pipe named as the report keeps its place: the export says why it wrote nothing.
    void export_leaves_a_pipe_alone() {
#ifdef Q_OS_UNIX
        const QString pipe = path(QStringLiteral("pipe.pdf"));
        const QByteArray name = QFile::encodeName(pipe);
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        QString message;
        answers_->expect<QFileDialog>([&](QFileDialog& d) { type_and_press(d, pipe); });
        // Qt's dialog asks whether to replace what has the name.
        answers_->expect<QMessageBox>(press(QMessageBox::Yes));
        answers_->expect<QMessageBox>(press(QMessageBox::Ok, &message));
        file_menu(Qt::Key_E);
        QVERIFY2(message.contains(QStringLiteral("not a plain file but a pipe, socket or device")),
                 qPrintable(message));
        struct stat s {};
        QCOMPARE(::lstat(name.constData(), &s), 0);
        QVERIFY(S_ISFIFO(s.st_mode));
#else
        QSKIP("Pipes with names in the file system are made here on Unix.");
#endif
    }

    void print_previews_the_page_and_prints_it() {
#if !defined(Q_OS_UNIX) || defined(Q_OS_MACOS)
        QSKIP("The print dialog is the platform's own here, with no file printer to pick.");
#endif
        const QString printed = path(QStringLiteral("printed.pdf"));
        int pages = 0;
        answers_->expect<QPrintPreviewDialog>([&](QPrintPreviewDialog& d) {
            auto* preview = d.findChild<QPrintPreviewWidget*>();
            QTRY_VERIFY(preview != nullptr && preview->pageCount() > 0);
            pages = preview->pageCount();
            for (QAction* a : d.findChildren<QAction*>()) {
                if (a->text() == QLatin1String("Print")) {
                    a->trigger();
                    return;
                }
            }
            QFAIL("the preview has no Print button");
        });
        answers_->expect<QPrintDialog>([&](QPrintDialog& d) {
            // The printer a person picks when there is no other: a PDF file of their naming.
            auto* printers = d.findChild<QComboBox*>(QStringLiteral("printers"));
            QVERIFY(printers != nullptr);
            const int to_file = printers->findText(QStringLiteral("Print to File (PDF)"));
            QVERIFY(to_file >= 0);
            printers->setCurrentIndex(to_file);
            auto* name = d.findChild<QLineEdit*>(QStringLiteral("filename"));
            QVERIFY(name != nullptr);
            name->setText(printed);
            d.accept();
        });
        QTest::keyClick(&window(), Qt::Key_P, Qt::ControlModifier);
        back_to_window();
        QCOMPARE(pages, 1);
        const QString text = pdf_text(printed).simplified();
        QVERIFY2(text.contains(QStringLiteral("Untitled stack-up")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Total %1").arg(shown(Field::box_total))),
                 qPrintable(text));
    }

    void copy_puts_the_table_the_html_and_a_picture_on_the_clipboard() {
        person::pick(window().combo({Field::cmb_layers}), 3, false); // "4"
        person::type_into(window().field({Field::box_diethick, 1}), QStringLiteral(".031"));
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(&window(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);

        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data != nullptr);
        const QStringList rows = data->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // A heading, nine layers, then Total, Target and Adjust: a cell per column each.
        QCOMPARE(rows.size(), 1 + 9 + 3);
        for (const QString& row : rows) {
            QCOMPARE(row.count(QLatin1Char('\t')), 5);
        }
        QCOMPARE(rows[5], QStringLiteral("\tCore\t\t.031\t0.787\t"));
        QCOMPARE(rows[10].split(QLatin1Char('\t'))[3], shown(Field::box_total));
        QCOMPARE(rows[12].split(QLatin1Char('\t'))[3], shown(Field::box_adj));
        QVERIFY(data->html().contains(QStringLiteral("<td align=\"right\">.031</td>")));
        QVERIFY(data->hasImage());
        const QImage image = qvariant_cast<QImage>(data->imageData());
        QVERIFY(!image.isNull());
        QVERIFY(has_colour(image, layer_colour(Material::copper)));
        QVERIFY(has_colour(image, layer_colour(Material::core)));
        // Cut below the last thing drawn: shorter than the page.
        QVERIFY(image.height() < image.width() * 842 / 595);
    }
};

QTEST_MAIN(ReportTest)
#include "report_test.moc"
