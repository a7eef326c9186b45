// `varnock --export OUTPUT FILE` run as a script runs it: a process with no display, read by
// its exit status, its standard output and error, and the file it leaves.
#include "file_contents.h"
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
#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#if defined(Q_OS_LINUX)
#include <sys/sysmacros.h>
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

bool copy_fixture(const char* name, const QString& to) {
    QFile f(to);
    const QByteArray bytes = read(fixture(name));
    return !bytes.isEmpty() && f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

#if defined(Q_OS_UNIX)
// What a name is in the file system itself, links not followed: "file", "link", "pipe",
// "device", "folder", or "" for nothing.
QString kind_of(const QString& path) {
    struct stat s {};
    if (::lstat(QFile::encodeName(path).constData(), &s) != 0) {
        return {};
    }
    return S_ISREG(s.st_mode)    ? QStringLiteral("file")
           : S_ISLNK(s.st_mode)  ? QStringLiteral("link")
           : S_ISFIFO(s.st_mode) ? QStringLiteral("pipe")
           : S_ISDIR(s.st_mode)  ? QStringLiteral("folder")
                                 : QStringLiteral("device");
}
#endif

// A KiCad board as KiCad writes its start: two copper layers over one core, and masks.
const QByteArray two_layer_board = R"((kicad_pcb (version 20221018) (generator pcbnew)
  (general
    (thickness 1.6)
  )
  (paper "A4")
  (layers
    (0 "F.Cu" signal)
    (31 "B.Cu" signal)
  )
  (setup
    (stackup
      (layer "F.Mask" (type "Top Solder Mask") (thickness 0.01))
      (layer "F.Cu" (type "copper") (thickness 0.035))
      (layer "dielectric 1" (type "core") (thickness 1.51) (material "FR4") (epsilon_r 4.5) (loss_tangent 0.02))
      (layer "B.Cu" (type "copper") (thickness 0.035))
      (layer "B.Mask" (type "Bottom Solder Mask") (thickness 0.01))
    )
  )
  (net 0 "")
)
)";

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
            // The heading, 13 layers, three figures, then tolerance, verdict and symmetry.
            QCOMPARE(lines.size(), 1 + 13 + 3 + 3);
            QCOMPARE(lines[14].trimmed(), QByteArray("Total,,,0.048,1.219,"));
            QVERIFY(lines[17].startsWith("Tolerance,10%"));
            QVERIFY(lines[18].startsWith("Verdict,"));
            QVERIFY(lines[19].startsWith("Symmetry,"));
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

    // A report that standard output does not take is a failure, with its reason.
    void a_full_standard_output_fails() {
#if defined(Q_OS_LINUX)
        const ProgramRun run = run_without_display(
            QStringLiteral(VARNOCK),
            {QStringLiteral("--export"), QStringLiteral("-"), fixture("six_layer.tec")}, 60000,
            QStringLiteral("/dev/full"));
        QCOMPARE(run.status, 2);
        QCOMPARE(run.err,
                 QByteArray("varnock: could not write to standard output: No space left on "
                            "device\n"));
#else
        QSKIP("/dev/full is Linux's.");
#endif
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
        // Qt's -platform takes the name after it, here the technology file, as every Qt
        // program does, and --export is left without its OUTPUT.
        QTest::newRow("-platform after --export")
            << QStringList{QStringLiteral("--export"), QStringLiteral("-platform"), six}
            << QStringLiteral("Missing value after '--export'.");
        QTest::newRow("Qt's option without its value")
            << QStringList{QStringLiteral("--export"), pdf, six, QStringLiteral("-platform")}
            << QStringLiteral("Missing value after '-platform'.");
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

    // Qt's own options are taken with --export too, and change nothing in the report: it is
    // drawn off screen whatever platform is named.
    void qt_options_are_taken() {
        const Run plain = run_varnock({QStringLiteral("--export"), out(QStringLiteral("plain.csv")),
                                       fixture("six_layer.tec")});
        QCOMPARE(plain.status, 0);
        const QString csv = out(QStringLiteral("qt.csv"));
        const Run run = run_varnock({QStringLiteral("-style"), QStringLiteral("Fusion"),
                                     QStringLiteral("--export"), csv, QStringLiteral("-reverse"),
                                     QStringLiteral("-platform"), QStringLiteral("xcb"),
                                     fixture("six_layer.tec"), QStringLiteral("-style=Windows")});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QCOMPARE(run.err, QString());
        QCOMPARE(read(csv), read(out(QStringLiteral("plain.csv"))));
    }

    // A report written over the technology file it comes from would destroy it, whatever name
    // leads to that file.
    void the_technology_file_itself_is_refused_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("output");
        QTest::newRow("same name .txt") << "board.txt"
                                        << "board.txt";
        QTest::newRow("same name .json") << "board.json"
                                         << "board.json";
        QTest::newRow("another spelling") << "board.csv"
                                          << "./sub/../board.csv";
        QTest::newRow("a link to it") << "board.svg"
                                      << "link.svg";
        QTest::newRow("a hard link") << "board.pdf"
                                     << "hard.pdf";
    }
    void the_technology_file_itself_is_refused() {
        QFETCH(QString, file);
        QFETCH(QString, output);
        const QDir dir(dir_.path());
        QVERIFY(dir.mkpath(QStringLiteral("sub")));
        QVERIFY(copy_fixture("six_layer.tec", out(file)));
        if (output.startsWith(QLatin1String("link"))) {
            QVERIFY(QFile::link(out(file), out(output)));
        }
#if defined(Q_OS_UNIX)
        if (output.startsWith(QLatin1String("hard"))) {
            QCOMPARE(::link(QFile::encodeName(out(file)).constData(),
                            QFile::encodeName(out(output)).constData()),
                     0);
        }
#else
        if (output.startsWith(QLatin1String("hard"))) {
            QSKIP("Hard links are made here on Unix.");
        }
#endif
        const Run run = run_varnock({QStringLiteral("--export"), out(output), out(file)});
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains(QStringLiteral("is the technology file itself")),
                 qPrintable(run.err));
        QCOMPARE(read(out(file)), read(fixture("six_layer.tec")));
        QVERIFY(QFile::remove(out(file)));
        QFile::remove(out(output));
    }

    // Only a plain file is replaced by a report. A pipe or a device keeps its place, and so
    // does whatever a link leads to that is no plain file.
    void a_target_that_is_no_plain_file_is_left_alone_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        const QString special = QStringLiteral("not a plain file but a pipe, socket or device");
        QTest::newRow("pipe") << "pipe" << special;
        QTest::newRow("link to a pipe") << "link to a pipe" << special;
        QTest::newRow("device") << "device" << special;
        QTest::newRow("folder") << "folder" << QStringLiteral("It is a folder, not a file.");
        QTest::newRow("link to nothing")
            << "link to nothing" << QStringLiteral("a link to a file that does not exist");
    }
    void a_target_that_is_no_plain_file_is_left_alone() {
#if defined(Q_OS_UNIX)
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QTemporaryDir here;
        const QString target = here.filePath(QStringLiteral("target.txt"));
        const QString thing = here.filePath(QStringLiteral("thing"));
        QString made = kind;
        if (kind == QLatin1String("pipe")) {
            QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
        } else if (kind == QLatin1String("link to a pipe")) {
            QCOMPARE(::mkfifo(QFile::encodeName(thing).constData(), 0600), 0);
            QVERIFY(QFile::link(thing, target));
            made = QStringLiteral("link");
        } else if (kind == QLatin1String("device")) {
#if defined(Q_OS_LINUX)
            // The same device as /dev/full, under a name of this test's own, so that a fault
            // would replace nothing else.
            if (::mknod(QFile::encodeName(target).constData(), S_IFCHR | 0666, makedev(1, 7)) !=
                0) {
                QSKIP("Making a device needs root.");
            }
#else
            QSKIP("Devices are made here on Linux.");
#endif
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir(here.path()).mkdir(QStringLiteral("target.txt")));
        } else {
            QVERIFY(QFile::link(thing, target));
            made = QStringLiteral("link");
        }
        const Run run = run_varnock({QStringLiteral("--export"), target, fixture("six_layer.tec")});
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains(reason), qPrintable(run.err));
        QCOMPARE(kind_of(target), made);
        if (kind.startsWith(QLatin1String("link"))) {
            QCOMPARE(kind_of(thing),
                     kind == QLatin1String("link to a pipe") ? QStringLiteral("pipe") : QString());
        }
        QCOMPARE(
            QDir(here.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
            kind.startsWith(QLatin1String("link to a"))
                ? QStringList({QStringLiteral("target.txt"), QStringLiteral("thing")})
                : QStringList({QStringLiteral("target.txt")}));
#else
        QSKIP("Pipes and devices with names in the file system are made here on Unix.");
#endif
    }

    // A link to a plain file stays a link; the file it leads to takes the report.
    void a_link_to_a_file_stays_a_link() {
        const QString report = out(QStringLiteral("real.txt"));
        const QString link = out(QStringLiteral("link.txt"));
        QVERIFY(copy_fixture("six_layer.tec", report));
        QVERIFY(QFile::link(report, link));
        const Run run = run_varnock({QStringLiteral("--export"), link, fixture("six_layer.tec")});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QVERIFY(QFileInfo(link).isSymLink());
        QVERIFY(read(report).contains("Total"));
    }

    // Names are bytes to the file system: one that is not UTF-8 is read and written as given.
    void names_that_are_not_utf8_keep_their_bytes() {
#if defined(Q_OS_UNIX)
        QVERIFY(copy_fixture("six_layer.tec", out(QStringLiteral("good.tec"))));
        // The shell makes the names from their bytes, which QProcess could not pass.
        const ProgramRun run = run_without_display(
            QStringLiteral("/bin/sh"),
            {QStringLiteral("-c"),
             QStringLiteral("cd \"$1\" && mv good.tec \"$(printf 'bad\\377.tec')\" && exec \"$0\" "
                            "--export \"$(printf 'out\\376.txt')\" \"$(printf 'bad\\377.tec')\""),
             QStringLiteral(VARNOCK), dir_.path()},
            60000);
        QVERIFY2(run.status == 0, run.err.constData());
        const QByteArray written = QFile::encodeName(dir_.path()) + "/out\xfe.txt";
        const int fd = ::open(written.constData(), O_RDONLY);
        QVERIFY(fd >= 0);
        char start[64] = {};
        const ssize_t got = ::read(fd, start, sizeof start);
        ::close(fd);
        QVERIFY(got > 0);
        QVERIFY2(QByteArray(start, got).contains("Layers: 6"), start);
        QCOMPARE(::unlink(written.constData()), 0);
        QCOMPARE(::unlink((QFile::encodeName(dir_.path()) + "/bad\xff.tec").constData()), 0);
#else
        QSKIP("Names that are not text are Unix's.");
#endif
    }

    // Root writing over another user's report leaves it theirs, with its permissions.
    void the_owner_of_a_replaced_report_stays() {
#if defined(Q_OS_UNIX)
        if (::geteuid() != 0) {
            QSKIP("Only root may give a file to another user.");
        }
        const QString report = out(QStringLiteral("theirs.json"));
        QVERIFY(copy_fixture("six_layer.tec", report));
        const QByteArray name = QFile::encodeName(report);
        QCOMPARE(::chown(name.constData(), 65534, 65534), 0);
        QCOMPARE(::chmod(name.constData(), 0640), 0);
        const Run run = run_varnock({QStringLiteral("--export"), report, fixture("six_layer.tec")});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        struct stat s {};
        QCOMPARE(::stat(name.constData(), &s), 0);
        QCOMPARE(s.st_uid, uid_t(65534));
        QCOMPARE(s.st_gid, gid_t(65534));
        QCOMPARE(s.st_mode & 07777, mode_t(0640));
        QVERIFY(read(report).contains("\"total\""));
#else
        QSKIP("Owners and groups are Unix's.");
#endif
    }

    // A file that looks plain but that another program holds with a lease makes an ordinary
    // open wait until the holder lets go (45 s by default): it is refused at once instead.
    void a_file_that_cannot_be_read_at_once_is_refused() {
#if defined(Q_OS_LINUX)
        const QString held = out(QStringLiteral("held.tec"));
        QVERIFY(copy_fixture("six_layer.tec", held));
        const int fd = ::open(QFile::encodeName(held).constData(), O_RDONLY);
        QVERIFY(fd >= 0);
        // The holder is told by SIGIO that someone wants the file; this test only holds on.
        const auto old = std::signal(SIGIO, SIG_IGN);
        if (::fcntl(fd, F_SETLEASE, F_WRLCK) != 0) {
            ::close(fd);
            std::signal(SIGIO, old);
            QSKIP("This file system gives no leases.");
        }
        const ProgramRun run =
            run_without_display(QStringLiteral(VARNOCK),
                                {QStringLiteral("--export"), QStringLiteral("-"), held}, 30000);
        ::close(fd);
        std::signal(SIGIO, old);
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains("Resource temporarily unavailable"), run.err.constData());
        QCOMPARE(run.out, QByteArray());
#else
        QSKIP("Leases are Linux's.");
#endif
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

    // SVG and PNG reports are written in one large write, which a nearly full disk takes only
    // in part; the reason is still given, and nothing is left behind.
    void a_nearly_full_disk_names_the_cause_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("svg") << QStringLiteral("report.svg");
        QTest::newRow("png") << QStringLiteral("report.png");
    }
    void a_nearly_full_disk_names_the_cause() {
        QFETCH(QString, name);
        const SmallDisk disk(out(QStringLiteral("disk")));
        if (!disk.unavailable().isEmpty()) {
            QSKIP(qPrintable(disk.unavailable()));
        }
        QVERIFY(disk.fill(QStringLiteral("filler")));
        // Room for 16 KiB, which the report goes beyond.
        QFile filler(out(QStringLiteral("disk/filler")));
        QVERIFY(filler.resize(filler.size() - 16384));
        const QString report = out(QStringLiteral("disk/") + name);
        const Run run = run_varnock({QStringLiteral("--export"), report, fixture("six_layer.tec")});
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains(QStringLiteral("No space left on device")), qPrintable(run.err));
        QCOMPARE(QDir(out(QStringLiteral("disk"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList({QStringLiteral("filler")}));
    }

    // The program copied to a folder of its own, with no plugin beside it or with a file in the
    // plugin's place that is none: PDF and SVG are refused with the reason, the other forms are
    // written as before.
    void page_forms_without_their_plugin_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("in_plugin_place"); // null: nothing there
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reason");
        const QByteArray none;
        const QByteArray junk("not a library\n");
        const QString missing = QStringLiteral("PDF, SVG and print plugin (varnock_page_writers) "
                                               "is not installed");
        const QString broken = QStringLiteral("PDF, SVG and print plugin");
        QTest::newRow("none, pdf") << "r.pdf" << none << 2 << missing;
        QTest::newRow("none, svg") << "r.svg" << none << 2 << missing;
        QTest::newRow("none, png") << "r.png" << none << 0 << QString();
        QTest::newRow("none, csv") << "r.csv" << none << 0 << QString();
        QTest::newRow("not a library, pdf") << "r.pdf" << junk << 2 << broken;
        QTest::newRow("not a library, svg") << "r.svg" << junk << 2 << broken;
    }
    void page_forms_without_their_plugin() {
        QFETCH(QString, name);
        QFETCH(QByteArray, in_plugin_place);
        QFETCH(int, status);
        QFETCH(QString, reason);
        const QString folder = out(QStringLiteral("alone"));
        QVERIFY(QDir().mkpath(folder));
        const QString program = folder + QStringLiteral("/varnock");
        QVERIFY(QFile::exists(program) || QFile::copy(QStringLiteral(VARNOCK), program));
        QFile plugin(folder + QStringLiteral("/" PAGE_WRITERS_FILE_NAME));
        plugin.remove();
        if (!in_plugin_place.isNull()) {
            QVERIFY(plugin.open(QIODevice::WriteOnly));
            QCOMPARE(plugin.write(in_plugin_place), in_plugin_place.size());
            plugin.close();
        }
        const QString report = out(name);
        QFile::remove(report);
        const ProgramRun run = run_without_display(
            program, {QStringLiteral("--export"), report, fixture("six_layer.tec")}, 60000);
        const QString err = QString::fromUtf8(run.err);
        QCOMPARE(run.status, status);
        if (status == 0) {
            QCOMPARE(err, QString());
            QVERIFY(!read(report).isEmpty());
        } else {
            QVERIFY2(err.startsWith(QStringLiteral("varnock: Could not write")), qPrintable(err));
            QVERIFY2(err.contains(reason), qPrintable(err));
            QVERIFY(!QFile::exists(report));
        }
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

    // A KiCad board's report, made without a window: its stack-up in millimetres, and notes
    // on what KiCad records beside it.
    void a_kicad_boards_report() {
        const QString board = out(QStringLiteral("two layers.kicad_pcb"));
        QVERIFY(write_file(board, two_layer_board));
        const Run run = run_varnock({QStringLiteral("--export"), QStringLiteral("-"), board});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QString());
        const QString text = QString::fromUtf8(run.out);
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("\nTotal +1\\.58 "))),
                 qPrintable(text));
        for (const char* note :
             {"Note: KiCad records a board thickness of 1.6 mm, solder masks included, 0.02 mm "
              "more than Varnock's Total of 1.58 mm.",
              "Note: Dielectric 1 (KiCad's \"dielectric 1\"): FR4, epsilon_r 4.5, loss_tangent "
              "0.02.",
              "Note: Top solder mask: 0.01 mm, outside the Total."}) {
            QVERIFY2(text.contains(QString::fromUtf8(note)), qPrintable(text));
        }
    }

    // A technology file written as a KiCad board and read back works out to the same Total,
    // the plating counted into the outer copper.
    void a_stack_up_to_kicad_and_back() {
        const QString board = out(QStringLiteral("six.kicad_pcb"));
        const Run written =
            run_varnock({QStringLiteral("--export"), board, fixture("six_layer.tec")});
        QCOMPARE(written.status, 0);
        QCOMPARE(written.err, QString());
        QVERIFY(read(board).startsWith("(kicad_pcb (version 20211014) (generator \"varnock\")"));
        auto total_nm = [this](const QString& file) {
            const QString json = out(QStringLiteral("r.json"));
            const Run run = run_varnock({QStringLiteral("--export"), json, file});
            return run.status == 0
                       ? QJsonDocument::fromJson(read(json)).object().value("total_nm").toInteger()
                       : -1;
        };
        const qint64 before = total_nm(fixture("six_layer.tec"));
        QVERIFY(before > 0);
        QCOMPARE(total_nm(board), before);
    }

    void what_kicad_cannot_take_is_refused_data() {
        QTest::addColumn<QByteArray>("board");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no setup") << QByteArray("(kicad_pcb (version 20211014)\n\n  (general)\n)\n")
                                  << "Line 4: the board has no stack-up";
        QTest::newRow("cut short")
            << two_layer_board.left(two_layer_board.indexOf("(layer \"B.Cu\"")) << "Line ";
    }

    void what_kicad_cannot_take_is_refused() {
        QFETCH(QByteArray, board);
        QFETCH(QString, reason);
        const QString path = out(QStringLiteral("bad.kicad_pcb"));
        QVERIFY(write_file(path, board));
        const Run run = run_varnock({QStringLiteral("--export"), QStringLiteral("-"), path});
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains(reason), qPrintable(run.err));
        QCOMPARE(run.out, QByteArray());
    }

    // KiCad builds even counts of copper layers only; nothing is written for three.
    void an_odd_count_is_not_written_as_a_kicad_board() {
        QByteArray three = read(fixture("six_layer.tec"));
        QVERIFY(three.contains("\"layers\":\"6\""));
        three.replace("\"layers\":\"6\"", "\"layers\":\"3\"");
        const QString tec = out(QStringLiteral("three.tec"));
        QVERIFY(write_file(tec, three));
        const QString board = out(QStringLiteral("three.kicad_pcb"));
        const Run run = run_varnock({QStringLiteral("--export"), board, tec});
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains(QStringLiteral("even number of copper layers, and this "
                                                 "stack-up has 3")),
                 qPrintable(run.err));
        QVERIFY(!QFile::exists(board));
    }

    // The board holds the whole design: its stack-up alone never replaces it.
    void a_board_is_never_written_over_by_its_own_export() {
        const QString board = out(QStringLiteral("design.kicad_pcb"));
        QVERIFY(write_file(board, two_layer_board));
        const Run run = run_varnock({QStringLiteral("--export"), board, board});
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains(QStringLiteral("is the KiCad board itself")),
                 qPrintable(run.err));
        QCOMPARE(read(board), two_layer_board);
    }
};

QTEST_GUILESS_MAIN(ExportCliTest)
#include "export_cli_test.moc"
