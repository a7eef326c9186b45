// The page as each device draws it, read back the way a reader's tools would: the PDF's text
// through pdftotext, the SVG as XML, the PNG's pixels.
#include "pdf_text.h"

#include "varnock/files/technology_json.h"
#include "varnock/report/report_output.h"
#include "varnock/report/report_page.h"
#include "varnock/report/report_source.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <cmath>

using namespace varnock;

namespace {

StackupReport fixture(const QString& name) {
    QFile file(QStringLiteral(FIXTURES "/") + name);
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("no fixture %s", qPrintable(name));
    }
    const DecodedTechnology decoded = decode_technology(file.readAll());
    if (!decoded.ok()) {
        qFatal("fixture %s: %s", qPrintable(name), qPrintable(decoded.problem));
    }
    return make_report(decoded.technology, name.toStdString(), "2026-01-02");
}

// The colour that most pixels inside rect have, rect in points on an image of k pixels each.
QColor most_common(const QImage& image, const QRectF& rect, double k) {
    const QRect px =
        QRectF(rect.topLeft() * k, rect.bottomRight() * k).toAlignedRect().adjusted(3, 3, -3, -3);
    QHash<QRgb, int> counts;
    for (int y = px.top(); y <= px.bottom(); ++y) {
        for (int x = px.left(); x <= px.right(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    QRgb most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > counts.value(most)) {
            most = it.key();
        }
    }
    return QColor(most);
}

// Each layer is filled with its colour, and nothing of it reaches past its sides: the strip
// between the drawing and its labels stays white.
void check_layers(const QImage& image, const StackupReport& r, double k, const QString& what) {
    const std::vector<QRectF> rects = cross_section_rects(r);
    QCOMPARE(rects.size(), r.layers.size());
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const QColor expected = layer_colour(r.layers[i].material);
        const QColor found = most_common(image, rects[i], k);
        QVERIFY2(found == expected, qPrintable(QStringLiteral("%1 layer %2: %3 instead of %4")
                                                   .arg(what)
                                                   .arg(i)
                                                   .arg(found.name(), expected.name())));
        const int x = static_cast<int>((rects[i].right() + 3) * k);
        for (int y = static_cast<int>(rects[i].top() * k); y < rects[i].bottom() * k; ++y) {
            QVERIFY2(
                image.pixelColor(x, y) == Qt::white,
                qPrintable(
                    QStringLiteral("%1 layer %2 reaches out at y %3").arg(what).arg(i).arg(y)));
        }
    }
}

// The words of a text with all runs of blanks made one space, so that columns do not matter.
QString words(QString text) {
    return text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

} // namespace

class ReportRenderTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString pdf_text(const StackupReport& r) {
        const QString path = dir_.filePath(QStringLiteral("report.pdf"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(report_bytes(r, ReportFormat::pdf)) < 0) {
            return {};
        }
        file.close();
        return testing_support::pdf_text(path);
    }

private slots:
    void pdf_holds_every_figure_of_the_page() {
        const StackupReport r = fixture(QStringLiteral("six_layer.tec"));
        const QString text = pdf_text(r);
        const QString flat = words(text);
        QVERIFY2(flat.contains(QStringLiteral("six_layer.tec")), qPrintable(text));
        QVERIFY(flat.contains(QStringLiteral("Date 2026-01-02")));
        QVERIFY(flat.contains(QStringLiteral("Layers 6")));
        QVERIFY(flat.contains(QStringLiteral("Mode: copper weight")));
        // The table's rows, left to right, as a reader finds them.
        for (const char* row :
             {"Top plating Plating 0.0007 0.018 17.8", "1 Signal 1 0.0007 0.018 17.8",
              "Pre-Preg .0045 0.114", "2 Plane 1 0.0014 0.036 35.6", "Core .012 0.305",
              "3 Signal .5 0.0007 0.018 17.8", "Pre-Preg .008 0.203",
              "Bottom plating Plating 0.0007 0.018 17.8", "Total 0.048 1.219", "Target 0.062 1.575",
              "Adjust 0.014 0.356"}) {
            QVERIFY2(flat.contains(QString::fromUtf8(row)), row);
        }
        // Every layer of the cross-section is labelled.
        for (const char* label : {"L1 Signal, 1 oz", "L2 Plane, 1 oz", "L3 Signal, .5 oz",
                                  "L6 Signal, 1 oz", "Top plating 0.0007 in", ".012 in"}) {
            QVERIFY2(flat.contains(QString::fromUtf8(label)), label);
        }
        QVERIFY(!flat.contains(QStringLiteral("Warning")));
        QVERIFY(!flat.contains(QStringLiteral("…")));
    }

    void pdf_shows_the_warning() {
        const QString flat = words(pdf_text(fixture(QStringLiteral("low_copper.tec"))));
        QVERIFY(flat.contains(QStringLiteral("Warning")));
        QVERIFY(flat.contains(QStringLiteral("Must increase Copper oz or reduce plating amount!")));
        QVERIFY(flat.contains(QStringLiteral("Total 0.0429 1.090")));
        QVERIFY(flat.contains(QStringLiteral("Adjust -0.0029 -0.074")));
    }

    void pdf_names_the_field_that_stopped_it_and_has_no_total() {
        const QString text = pdf_text(fixture(QStringLiteral("stopped.tec")));
        const QString flat = words(text);
        QVERIFY2(flat.contains(QStringLiteral(
                     "No Total: the calculation stopped at Dielectric 2 thickness.")),
                 qPrintable(text));
        QVERIFY(flat.contains(QStringLiteral("Dielectric 2 thickness is not a number")));
        QVERIFY(flat.contains(QStringLiteral("Target 0.062 1.575")));
        // "Total" and "Adjust" stand alone on their lines.
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("^\\s*Total\\s*$"),
                                                 QRegularExpression::MultilineOption)));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("^\\s*Adjust\\s*$"),
                                                 QRegularExpression::MultilineOption)));
    }

    void svg_is_xml_with_its_text_kept_as_text() {
        const QByteArray svg =
            report_bytes(fixture(QStringLiteral("six_layer.tec")), ReportFormat::svg);
        QXmlStreamReader xml(svg);
        QString texts;
        QString view_box;
        bool in_text = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("svg")) {
                view_box = xml.attributes().value(QStringLiteral("viewBox")).toString();
            }
            if (xml.isStartElement() && xml.name() == QLatin1String("text")) {
                in_text = true;
                texts += QLatin1Char('\n');
            } else if (xml.isEndElement() && xml.name() == QLatin1String("text")) {
                in_text = false;
            } else if (in_text && xml.isCharacters()) {
                texts += xml.text();
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(view_box, QStringLiteral("0 0 595.276 841.89"));
        const QStringList lines = texts.split(QLatin1Char('\n'));
        for (const char* t : {"six_layer.tec", "Total", "0.048", "1.219", "Adjust", "0.014",
                              "0.356", "Pre-Preg", "L4 Signal, .5 oz", "Cu \xC2\xB5m"}) {
            QVERIFY2(lines.contains(QString::fromUtf8(t)), t);
        }
    }

    void png_draws_each_layer_in_its_colour() {
        for (const char* name : {"six_layer.tec", "low_copper.tec", "thickness_mode.tec"}) {
            const StackupReport r = fixture(QString::fromLatin1(name));
            const QImage image = QImage::fromData(report_bytes(r, ReportFormat::png), "PNG");
            QCOMPARE(image.size(), QSize(1240, 1754));
            check_layers(image, r, 150 / 72.0, QString::fromLatin1(name));
        }
    }

    // The window's program sets its own font as the application's; the page from the window's
    // commands must be the page that --export draws, where the platform's font is in place.
    void the_page_does_not_take_the_applications_font() {
        const StackupReport r = fixture(QStringLiteral("six_layer.tec"));
        const QFont before = QApplication::font();
        QFont condensed(QStringLiteral("DejaVu Sans"));
        condensed.setPixelSize(11);
        condensed.setStretch(QFont::Condensed);
        condensed.setItalic(true);
        QApplication::setFont(condensed);
        const QImage in_condensed = QImage::fromData(report_bytes(r, ReportFormat::png), "PNG");
        QFont plain(QStringLiteral("DejaVu Sans"));
        plain.setPixelSize(16);
        plain.setStretch(QFont::Unstretched);
        QApplication::setFont(plain);
        const QImage in_plain = QImage::fromData(report_bytes(r, ReportFormat::png), "PNG");
        QApplication::setFont(before);
        QVERIFY(!in_plain.isNull());
        QVERIFY(in_condensed == in_plain);
    }

    // The SVG as a viewer draws it: the same layers, the same colours, patterns kept inside.
    void svg_draws_each_layer_in_its_colour() {
        for (const char* name : {"six_layer.tec", "low_copper.tec"}) {
            const StackupReport r = fixture(QString::fromLatin1(name));
            QSvgRenderer svg(report_bytes(r, ReportFormat::svg));
            QVERIFY(svg.isValid());
            constexpr double k = 2;
            QImage image((report_page_size * k).toSize(), QImage::Format_RGB32);
            image.fill(Qt::white);
            {
                QPainter painter(&image);
                svg.render(&painter);
            }
            check_layers(image, r, k, QString::fromLatin1(name));
        }
    }

    void thin_layers_keep_a_least_height_and_the_rest_stay_in_proportion() {
        const StackupReport r = fixture(QStringLiteral("six_layer.tec"));
        const std::vector<QRectF> rects = cross_section_rects(r);
        for (std::size_t i = 1; i < rects.size(); ++i) {
            QCOMPARE(rects[i].top(), rects[i - 1].bottom());
        }
        // 0.0007 in copper is drawn at the least height, not at its scale.
        QVERIFY(rects[1].height() >= 10);
        QCOMPARE(rects[1].height(), rects[0].height());
        // .012 in core against .0045 in pre-preg, both above the least height.
        QVERIFY(std::fabs(rects[4].height() / rects[2].height() - 0.012 / 0.0045) < 1e-9);
        QVERIFY(std::fabs(rects[6].height() / rects[2].height() - 0.008 / 0.0045) < 1e-9);
        // 0.0014 in copper is to scale as well: above the least height here.
        QVERIFY(std::fabs(rects[3].height() / rects[2].height() - 0.0014 / 0.0045) < 1e-9);
    }

    // A thickness typed in another unit than the report's is drawn at its own length.
    void a_layer_typed_in_another_unit_is_drawn_to_the_same_scale() {
        QFile file(QStringLiteral(FIXTURES "/six_layer.tec"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        Stackup stackup = decode_technology(file.readAll()).technology;
        const std::vector<QRectF> inches = cross_section_rects(make_report(stackup, "a", "b"));
        QCOMPARE(stackup.dielectric[0].thickness, std::string(".0045"));
        QCOMPARE(stackup.dielectric[1].thickness, std::string(".012"));
        stackup.dielectric[0].thickness = "0.1143 mm";
        stackup.dielectric[1].thickness = "304.8um";
        const std::vector<QRectF> mixed = cross_section_rects(make_report(stackup, "a", "b"));
        QCOMPARE(mixed.size(), inches.size());
        for (std::size_t i = 0; i < mixed.size(); ++i) {
            QCOMPARE(mixed[i], inches[i]);
        }
    }

    void each_form_is_chosen_by_its_extension() {
        QCOMPARE(report_format(QStringLiteral("a/b.PDF")), ReportFormat::pdf);
        QCOMPARE(report_format(QStringLiteral("x.svg")), ReportFormat::svg);
        QCOMPARE(report_format(QStringLiteral("x.tar.png")), ReportFormat::png);
        QCOMPARE(report_format(QStringLiteral("x.csv")), ReportFormat::csv);
        QCOMPARE(report_format(QStringLiteral("x.Json")), ReportFormat::json);
        QCOMPARE(report_format(QStringLiteral("x.txt")), ReportFormat::txt);
        QCOMPARE(report_format(QStringLiteral("x.pdf.bak")), std::nullopt);
        QCOMPARE(report_format(QStringLiteral("pdf")), std::nullopt);
        QVERIFY(report_bytes(fixture(QStringLiteral("six_layer.tec")), ReportFormat::pdf)
                    .startsWith("%PDF-"));
    }
};

QTEST_MAIN(ReportRenderTest)
#include "report_render_test.moc"
