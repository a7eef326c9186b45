// `varnock --export -` and its messages read on a terminal: the field texts and file names of a
// hostile technology file reach the reader as characters, never as escape sequences, and no
// text splits a row of the table.
#include "program_run.h"

#include "varnock/calc/evaluate.h"
#include "varnock/files/technology_json.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace varnock;
using namespace varnock::testing_support;

namespace {

// Bytes a terminal obeys rather than shows: C0 controls other than the line feed, DEL, and the
// UTF-8 of the C1 controls (CSI among them).
QString controls_in(const QByteArray& bytes) {
    QStringList found;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const bool c1 = b == 0xC2 && i + 1 < bytes.size() &&
                        static_cast<unsigned char>(bytes[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(bytes[i + 1]) <= 0x9F;
        if ((b < 0x20 && b != '\n') || b == 0x7F || c1) {
            found << QStringLiteral("0x%1 at %2").arg(b, 2, 16, QChar(u'0')).arg(i);
        }
    }
    return found.join(QStringLiteral(", "));
}

ProgramRun run_varnock(const QStringList& arguments) {
    return run_without_display(QStringLiteral(VARNOCK), arguments, 60000);
}

} // namespace

class TerminalOutputTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString write_technology(const QString& name, const Stackup& s) {
        const QString path = dir_.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(encode_technology(s, {})) < 0) {
            return {};
        }
        return path;
    }

private slots:
    void the_text_report_spells_out_control_characters() {
        Stackup s = default_stackup();
        s.copper[0].type = "\x1b]0;owned\x07\x1b[2J";
        s.dielectric[0].kind = "FR-4\nTotal  0.0000\r\x1b[1A";
        s.copper[1].type = "\xc2\x9b"
                           "31mred";
        const QString path = write_technology(QStringLiteral("board.tec"), s);
        QVERIFY(!path.isEmpty());
        const ProgramRun run = run_varnock({QStringLiteral("--export"), QStringLiteral("-"), path});
        QVERIFY2(run.status == 0, run.err.constData());
        QCOMPARE(controls_in(run.out), QString());
        const QString text = QString::fromUtf8(run.out);
        QVERIFY(text.contains(QStringLiteral("\\x1b]0;owned\\x07\\x1b[2J")));
        QVERIFY(text.contains(QStringLiteral("FR-4\\x0aTotal  0.0000\\x0d\\x1b[1A")));
        QVERIFY(text.contains(QStringLiteral("\\u009b31mred")));
        // The heading, a blank line, the table's heading, five layers and three figures, then a
        // blank line, the tolerance, the verdict and the symmetry.
        QCOMPARE(text.count(QLatin1Char('\n')), 4 + 1 + 1 + 5 + 3 + 1 + 3);
    }

    // A file name is said back on standard error as it is spelled, not obeyed.
    void messages_spell_out_a_hostile_file_name() {
        const QString missing =
            dir_.filePath(QStringLiteral("gone\x1b]0;owned\x07\x1b[2J\n\u009b1A.tec"));
        const ProgramRun run =
            run_varnock({QStringLiteral("--export"), QStringLiteral("-"), missing});
        QCOMPARE(run.status, 2);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(controls_in(run.err.chopped(1)), QString());
        QVERIFY(run.err.endsWith('\n'));
        QCOMPARE(run.err.count('\n'), 1);
        QVERIFY2(run.err.contains("gone\\x1b]0;owned\\x07\\x1b[2J"), run.err.constData());
        QVERIFY2(run.err.contains("\\u009b1A.tec"), run.err.constData());
    }

#if defined(Q_OS_UNIX)
    // The name of a stack-up that stops the calculation, on both streams.
    void a_stopped_stack_up_names_its_file_safely() {
        Stackup s = default_stackup();
        s.target = "=1+1";
        const QString path = write_technology(QStringLiteral("r\x1b[31m\x07.tec"), s);
        QVERIFY(!path.isEmpty());
        const ProgramRun run = run_varnock({QStringLiteral("--export"), QStringLiteral("-"), path});
        QCOMPARE(run.status, 1);
        QCOMPARE(controls_in(run.out), QString());
        QVERIFY(run.out.startsWith("r\\x1b[31m\\x07.tec\n"));
        QCOMPARE(controls_in(run.err.chopped(1)), QString());
        QVERIFY2(run.err.contains("r\\x1b[31m\\x07.tec: no Total"), run.err.constData());
    }
#endif
};

QTEST_MAIN(TerminalOutputTest)
#include "terminal_output_test.moc"
