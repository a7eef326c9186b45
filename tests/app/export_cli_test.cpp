// `varnock --export OUTPUT FILE` run as a script runs it: a process with no display, read by
// its exit status, its standard output and error, and the file it leaves.
#include "pdf_text.h"
#include "program_run.h"
#include "small_disk.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#if defined(Q_OS_UNIX)
#include <sys/stat.h>
#endif

using namespace varnock::testing_support;

namespace {

QString fixture(const char* name) {
    return QStringLiteral(FIXTURES "/") + QString::fromLatin1(name);
}

struct Run {
    int status = -1;
    QByteArray out;
    QString err;
};

// No display, no platform chosen: what a build machine has.
Run run_varnock(const QStringList& arguments) {
    const ProgramRun run = run_without_display(QStringLiteral(VARNOCK), arguments, 60000);
    return {run.status, run.out, QString::fromUtf8(run.err)};
}

QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class ExportCliTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString out(const QString& name) const { return dir_.filePath(name); }

private slots:
    // --unit shows the report in a unit, the other system beside it; without it, in the file's.
    void the_unit_picks_the_reports_columns_data() {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("beside");
        QTest::addColumn<QString>("total");
        QTest::newRow("the file's") << ""
                                    << "Thickness (in)"
                                    << "Thickness (mm)"
                                    << "0.048";
        QTest::newRow("in") << "in"
                            << "Thickness (in)"
                            << "Thickness (mm)"
                            << "0.048";
        QTest::newRow("mil") << "mil"
                             << "Thickness (mil)"
                             << "Thickness (\u00b5m)"
                             << "48";
        QTest::newRow("mm") << "mm"
                            << "Thickness (mm)"
                            << "Thickness (in)"
                            << "1.2192";
        QTest::newRow("um") << "um"
                            << "Thickness (\u00b5m)"
                            << "Thickness (mil)"
                            << "1219.2";
    }
    void the_unit_picks_the_reports_columns() {
        QFETCH(QString, unit);
        QFETCH(QString, first);
        QFETCH(QString, beside);
        QFETCH(QString, total);
        QStringList arguments{"--export", "-", fixture("six_layer.tec")};
        if (!unit.isEmpty()) {
            arguments << "--unit" << unit;
        }
        const Run run = run_varnock(arguments);
        QCOMPARE(run.status, 0);
        const QString text = QString::fromUtf8(run.out);
        QVERIFY2(text.contains(first) && text.indexOf(first) < text.indexOf(beside),
                 qPrintable(text));
        QVERIFY2(text.contains(
                     QRegularExpression("Total\\s+" + QRegularExpression::escape(total) + "\\s")),
                 qPrintable(text));
    }

    void an_unknown_unit_is_refused() {
        for (const QStringList& arguments :
             {QStringList{"--export", "-", fixture("six_layer.tec"), "--unit", "cm"},
              QStringList{"--unit", "mm", fixture("six_layer.tec")}}) {
            const Run run = run_varnock(arguments);
            QCOMPARE(run.status, 2);
            QVERIFY2(run.err.contains("--unit in|mil|mm|um"), qPrintable(run.err));
            QVERIFY(run.out.isEmpty());
        }
    }

    // Each form from its extension; the stack-up works out, so the status is 0 and nothing is
    // said on standard error.
    void every_form_by_its_extension_data() {
        QTest::addColumn<QString>("name");
        for (const char* name : {"r.pdf", "r.svg", "r.png", "r.csv", "r.json", "r.txt", "R.PDF"}) {
            QTest::newRow(name) << QString::fromLatin1(name);
        }
    }
    void every_form_by_its_extension() {
        QFETCH(QString, name);
        const QString path = out(name);
        const Run run = run_varnock({QStringLiteral("--export"), path, fixture("six_layer.tec")});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QCOMPARE(run.err, QString());
        QCOMPARE(run.out, QByteArray());
        const QByteArray bytes = read(path);
        const QString suffix = QFileInfo(path).suffix().toLower();
        if (suffix == QLatin1String("pdf")) {
            QVERIFY(bytes.startsWith("%PDF-"));
            const QString text = pdf_text(path).simplified();
            QVERIFY2(text.contains(QStringLiteral("Total 0.048 1.219")), qPrintable(text));
            QVERIFY(text.contains(QStringLiteral("six_layer.tec")));
        } else if (suffix == QLatin1String("svg")) {
            QVERIFY(bytes.contains("<svg"));
            QVERIFY(bytes.contains(">0.048</text>"));
        } else if (suffix == QLatin1String("png")) {
            QCOMPARE(QImage::fromData(bytes, "PNG").size(), QSize(1240, 1754));
        } else if (suffix == QLatin1String("csv")) {
            const QList<QByteArray> lines = bytes.trimmed().split('\n');
            QCOMPARE(lines.size(), 1 + 13 + 3);
            QCOMPARE(lines[14].trimmed(), QByteArray("Total,,,0.048,1.219,"));
        } else if (suffix == QLatin1String("json")) {
            const QJsonObject o = QJsonDocument::fromJson(bytes).object();
            QCOMPARE(o[QStringLiteral("total")].toString(), QStringLiteral("0.048"));
            QCOMPARE(o[QStringLiteral("adjust")].toString(), QStringLiteral("0.014"));
            QCOMPARE(o[QStringLiteral("copper")].toArray().size(), 6);
            QCOMPARE(o[QStringLiteral("dielectric")].toArray().size(), 5);
        } else {
            QVERIFY(bytes.contains("Total"));
            QVERIFY(bytes.contains("0.048"));
        }
    }

    void dash_writes_the_text_form_to_standard_output() {
        const Run text = run_varnock(
            {QStringLiteral("--export"), out(QStringLiteral("t.txt")), fixture("six_layer.tec")});
        QCOMPARE(text.status, 0);
        const Run run = run_varnock(
            {QStringLiteral("--export"), QStringLiteral("-"), fixture("six_layer.tec")});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.out, read(out(QStringLiteral("t.txt"))));
        QVERIFY(run.out.startsWith("six_layer.tec\nDate: "));
        // The "=" form of the option as well.
        const Run eq = run_varnock({QStringLiteral("--export=-"), fixture("six_layer.tec")});
        QCOMPARE(eq.status, 0);
        QCOMPARE(eq.out, run.out);
    }

    void a_warning_still_works_out() {
        const Run run = run_varnock(
            {QStringLiteral("--export"), QStringLiteral("-"), fixture("low_copper.tec")});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QString());
        QVERIFY(run.out.contains("\nMessage: Must increase Copper oz or reduce plating amount!\n"));
        QVERIFY(run.out.contains("Total"));
        QVERIFY(run.out.contains("0.0429"));
    }

    void a_field_that_stops_the_calculation_gives_1() {
        const QString json = out(QStringLiteral("stopped.json"));
        const Run run = run_varnock({QStringLiteral("--export"), json, fixture("stopped.tec")});
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(QStringLiteral("Dielectric 2 thickness")), qPrintable(run.err));
        const QJsonObject o = QJsonDocument::fromJson(read(json)).object();
        QVERIFY(o[QStringLiteral("total")].isNull());
        QCOMPARE(o[QStringLiteral("stopped_by")].toString(),
                 QStringLiteral("Dielectric 2 thickness"));
        const Run text =
            run_varnock({QStringLiteral("--export"), QStringLiteral("-"), fixture("stopped.tec")});
        QCOMPARE(text.status, 1);
        QVERIFY(text.out.contains("\nStopped at: Dielectric 2 thickness\n"));
    }

    // Wrong usage and files that Open refuses: status 2, the reason on standard error, and no
    // report written.
    void refusals_give_2_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("reason");
        const QString pdf = out(QStringLiteral("refused.pdf"));
        const QString six = fixture("six_layer.tec");
        QTest::newRow("no output") << QStringList{QStringLiteral("--export")}
                                   << QStringLiteral("Missing value after '--export'.");
        QTest::newRow("no file") << QStringList{QStringLiteral("--export"), pdf}
                                 << QStringLiteral("Usage: varnock --export OUTPUT FILE");
        QTest::newRow("two files") << QStringList{QStringLiteral("--export"), pdf, six, six}
                                   << QStringLiteral("Usage: varnock --export OUTPUT FILE");
        QTest::newRow("two outputs")
            << QStringList{QStringLiteral("--export"), pdf, QStringLiteral("--export"), pdf, six}
            << QStringLiteral("Usage: varnock --export OUTPUT FILE");
        QTest::newRow("unknown option")
            << QStringList{QStringLiteral("--export"), pdf, QStringLiteral("--frobnicate"), six}
            << QStringLiteral("Unknown option 'frobnicate'");
        QTest::newRow("unknown form")
            << QStringList{QStringLiteral("--export"), out(QStringLiteral("r.docx")), six}
            << QStringLiteral("name a file ending in .pdf, .svg, .png, .csv, .json or .txt");
        QTest::newRow("no such file")
            << QStringList{QStringLiteral("--export"), pdf, fixture("missing.tec")}
            << QStringLiteral("There is no such file.");
        QTest::newRow("not a technology file")
            << QStringList{QStringLiteral("--export"), pdf, fixture("not_technology.tec")}
            << QStringLiteral("does not hold JSON text");
        QTest::newRow("a folder") << QStringList{QStringLiteral("--export"), pdf, dir_.path()}
                                  << QStringLiteral("It is a folder, not a file.");
        QTest::newRow("an output that cannot be written")
            << QStringList{QStringLiteral("--export"),
                           dir_.filePath(QStringLiteral("no/such/folder/r.pdf")), six}
            << QStringLiteral("Could not write");
    }
    void refusals_give_2() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, reason);
        const Run run = run_varnock(arguments);
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains(reason), qPrintable(run.err));
        QCOMPARE(run.out, QByteArray());
        QVERIFY(!QFile::exists(out(QStringLiteral("refused.pdf"))));
    }

    void a_file_larger_than_a_technology_file_is_refused() {
        const QString big = out(QStringLiteral("big.tec"));
        QByteArray bytes = read(fixture("six_layer.tec"));
        bytes.append(QByteArray(1024 * 1024, ' '));
        QFile f(big);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        f.close();
        const Run run = run_varnock({QStringLiteral("--export"), QStringLiteral("-"), big});
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains(QStringLiteral("larger than 1 MiB")), qPrintable(run.err));
    }

    // The report is written through a temporary file that takes its place only once every byte
    // is on the disk: on a full disk the report there stays as it was, and the run says why.
    void a_full_disk_leaves_the_report_as_it_was() {
        const SmallDisk disk(out(QStringLiteral("disk")));
        if (!disk.unavailable().isEmpty()) {
            QSKIP(qPrintable(disk.unavailable()));
        }
        const QString report = out(QStringLiteral("disk/report.txt"));
        QCOMPARE(run_varnock({QStringLiteral("--export"), report, fixture("six_layer.tec")}).status,
                 0);
        const QByteArray written = read(report);
        QVERIFY(!written.isEmpty());
        QVERIFY(disk.fill(QStringLiteral("filler")));

        const Run run =
            run_varnock({QStringLiteral("--export"), report, fixture("thickness_mode.tec")});
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains(QStringLiteral("No space left on device")), qPrintable(run.err));
        QCOMPARE(read(report), written);
    }

    // A named pipe that nobody writes would keep a reader waiting for ever.
    void a_pipe_is_refused_at_once() {
#if defined(Q_OS_UNIX)
        const QString fifo = out(QStringLiteral("pipe.tec"));
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const Run run = run_varnock({QStringLiteral("--export"), QStringLiteral("-"), fifo});
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains(QStringLiteral("not a plain file but a pipe")),
                 qPrintable(run.err));
#else
        QSKIP("named pipes of this kind are Unix's");
#endif
    }
};

QTEST_GUILESS_MAIN(ExportCliTest)
#include "export_cli_test.moc"
