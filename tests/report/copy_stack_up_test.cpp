// Edit > Copy Stack-up on the real window: a kind typed as a formula pastes into a spreadsheet
// as text, and a negative Adjust still as a number.
#include "app_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QStandardPaths>

using namespace varnock;
using namespace varnock::testing_support;

class CopyStackUpTest : public QObject, AppFixture {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init() {
        make_folder();
        start();
    }

    void cleanup() { check_and_close(); }

    void a_formula_pastes_as_text_and_a_number_as_a_number() {
        person::type_into(window().field({Field::cmb_die, 0}),
                          QStringLiteral("=HYPERLINK(\"http://x\")"));
        person::type_into(window().field({Field::box_target}), QStringLiteral("0.001"));
        person::type_into(window().field({Field::cmb_type, 0}), QStringLiteral("@SUM(A1)"));
        QCOMPARE(window().line_edit({Field::box_adj})->text(), QStringLiteral("-0.0068"));
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(&window(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);

        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data != nullptr);
        const QStringList rows = data->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(rows.size(), 1 + 5 + 3);
        QCOMPARE(rows[2].split(QLatin1Char('\t'))[1], QStringLiteral("'@SUM(A1)"));
        QCOMPARE(rows[3].split(QLatin1Char('\t'))[1], QStringLiteral("'=HYPERLINK(\"http://x\")"));
        QCOMPARE(rows[8].split(QLatin1Char('\t'))[3], QStringLiteral("-0.0068"));
        QCOMPARE(rows[8].split(QLatin1Char('\t'))[4], QStringLiteral("-0.173"));
        // A spreadsheet that takes the HTML form reads the same cells.
        const QString html = data->html();
        QVERIFY2(html.contains(QStringLiteral("<td>'=HYPERLINK(&quot;http://x&quot;)</td>")),
                 qPrintable(html));
        QVERIFY2(html.contains(QStringLiteral("<td>'@SUM(A1)</td>")), qPrintable(html));
        QVERIFY2(html.contains(QStringLiteral(">-0.0068<")), qPrintable(html));
    }
};

QTEST_MAIN(CopyStackUpTest)
#include "copy_stack_up_test.moc"
