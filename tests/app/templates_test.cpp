// File > New from Template: every standard build against its nominal thickness, and one
// chosen in the real window as a person chooses it.
#include "app_fixture.h"

#include "varnock/app/material_rows.h"
#include "varnock/app/stack_templates.h"
#include "varnock/calc/length_text.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QInputDialog>
#include <QPushButton>

using namespace varnock;
using namespace varnock::testing_support;

Q_DECLARE_METATYPE(varnock::Unit)

class TemplatesTest : public QObject, AppFixture {
    Q_OBJECT

    QTemporaryDir config_;

    QString text(Field f, int i = 0) { return QString::fromStdString(app_->form().text({f, i})); }

private slots:
    void initTestCase() {
        QVERIFY(config_.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_.path()));
        QVERIFY(stock_materials().problems.empty());
        QVERIFY(!stock_materials().materials.empty());
    }

    void eachBuildLandsWithinTenPerCentOfItsThickness_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<Unit>("unit");
        for (std::size_t i = 0; i < stack_templates().size(); ++i) {
            for (const Unit unit : {Unit::in, Unit::mm}) {
                QTest::addRow("%s in %s", stack_templates()[i].name.data(), unit_key(unit).data())
                    << static_cast<int>(i) << unit;
            }
        }
    }

    void eachBuildLandsWithinTenPerCentOfItsThickness() {
        QFETCH(int, index);
        QFETCH(Unit, unit);
        const StackTemplate& t = stack_templates()[static_cast<std::size_t>(index)];
        const Stackup s = template_stackup(t, stock_materials(), unit);
        for (int k = 0; k < t.layers - 1; ++k) {
            const DielectricRowTexts& gap = s.dielectric.at(static_cast<std::size_t>(k));
            const StockMaterial* m = stock_materials().find(gap.material);
            QVERIFY2(m != nullptr, gap.material.c_str());
            QCOMPARE(gap.kind, m->kind);
            QCOMPARE(parse_length(gap.thickness, unit).value.length, m->thickness);
        }
        const Evaluation e = evaluate(s);
        QVERIFY2(e.total.has_value(), e.message.c_str());
        const double total_um = static_cast<double>(e.total->nm()) / 1000.0;
        qInfo("%s: Total %.1f um against %d um", t.name.data(), total_um, t.nominal_um);
        QVERIFY2(std::abs(total_um - t.nominal_um) <= 0.1 * t.nominal_um,
                 qPrintable(QStringLiteral("Total %1 um").arg(total_um)));
    }

    void init() {
        make_folder();
        start();
    }

    void cleanup() { check_and_close(); }

    void chosenFromTheFileMenu() {
        answers_->expect<QInputDialog>([](QInputDialog& d) {
            auto* list = d.findChild<QComboBox*>();
            QVERIFY(list != nullptr);
            const int i = list->findText(QStringLiteral("6 layers, 1.2 mm"));
            QVERIFY(i >= 0);
            person::pick(list, i, true);
            auto* buttons = d.findChild<QDialogButtonBox*>();
            QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        file_menu(Qt::Key_T);
        QCOMPARE(text(Field::cmb_layers), QStringLiteral("6"));
        QCOMPARE(text(Field::cmb_mat, 0), QStringLiteral("2116"));
        QCOMPARE(text(Field::cmb_die, 1), QStringLiteral("Core"));
        QCOMPARE(text(Field::cmb_mat, 1), QStringLiteral("Core 0.36 mm"));
        QCOMPARE(text(Field::box_diethick, 1), QStringLiteral("0.36 mm"));
        QCOMPARE(text(Field::box_target), QStringLiteral("1.2 mm"));
        QVERIFY(!window().isWindowModified());
        const double total = text(Field::box_total).toDouble() * 25.4;
        QVERIFY2(std::abs(total - 1.2) <= 0.12, qPrintable(text(Field::box_total)));
    }

    void cancelledLeavesTheStackUpAlone() {
        const Stackup before = capture(app_->form());
        answers_->expect<QInputDialog>([](QInputDialog& d) { d.reject(); });
        file_menu(Qt::Key_T);
        QVERIFY(capture(app_->form()) == before);
    }
};

QTEST_MAIN(TemplatesTest)
#include "templates_test.moc"
