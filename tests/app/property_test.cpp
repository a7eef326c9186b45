#include "oracle.h"
#include "person.h"

#include "varnock/app/application.h"
#include "varnock/window/client_area.h"
#include "varnock/window/defaults.h"
#include "varnock/window/layout.h"
#include "varnock/window/sketch.h"

#include <QLayout>
#include <QStyleHints>

#include <map>
#include <memory>
#include <random>

using namespace varnock;

namespace {

// What each event runs, written down once more from the program's event table, over fields
// held in memory: the window must end every gesture exactly where this model does.
struct Model {
    MemoryForm form;
    long passes = 0;
    QString focus;

    void run(void (*routine)(Form&)) {
        routine(form);
        ++passes;
    }

    static bool watched(Field f) {
        return f == Field::box_thick || f == Field::box_target || f == Field::box_diethick ||
               f == Field::box_tol || f == Field::box_fill;
    }

    // The focus moves to another control: a dielectric kind, a weight or the layer count takes
    // its text.
    void focus_to(const QString& name, const std::map<QString, FieldRef>& fields) {
        if (name == focus) {
            return;
        }
        const auto left = fields.find(focus);
        focus = name;
        if (left == fields.end()) {
            return;
        }
        if (left->second.field == Field::cmb_die || left->second.field == Field::cmb_oz) {
            run(calculate);
        } else if (left->second.field == Field::cmb_layers) {
            run(change_layer_count);
        }
    }

    // Key by key: every key that changes a watched text runs a pass.
    void type(FieldRef ref, const QString& text) {
        if (ref == FieldRef{Field::box_thick, bottom_plating} || ref.field == Field::box_total ||
            ref.field == Field::box_adj || ref.field == Field::txt_message ||
            ref.field == Field::box_pressed) {
            return; // read-only
        }
        QStringList steps;
        if (text.isEmpty()) {
            steps << QString();
        }
        for (qsizetype k = 1; k <= text.size(); ++k) {
            steps << text.left(k);
        }
        for (const QString& step : steps) {
            const bool changed = form.set_text(ref, step.toStdString());
            // A weight typed is one the user set, and stays when the count changes.
            if (changed && ref.field == Field::cmb_oz) {
                form.set_weight_set(ref.index);
            }
            if (changed && watched(ref.field)) {
                run(calculate);
            }
        }
    }

    void pick(FieldRef ref, int entry) {
        form.set_text(ref, list_items(ref)[static_cast<std::size_t>(entry)]);
        if (ref.field == Field::cmb_oz) {
            form.set_weight_set(ref.index);
        }
        if (ref.field == Field::cmb_die || ref.field == Field::cmb_oz ||
            ref.field == Field::cmb_type) {
            run(calculate);
        } else if (ref.field == Field::cmb_layers) {
            run(change_layer_count);
        }
    }
};

const QStringList typed_pool{"0.001", ".0005", "2",   "12",   "1.5",  "abc",      "",
                             "-1",    "1e3",   " 3 ", "Core", "core", "Pre-Preg", "4",
                             "0",     ".5",    "+2",  "µ",    "1,5",  "0.002",    "13"};

} // namespace

class PropertyTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Application> app_;
    Model model_;
    std::map<QString, FieldRef> fields_;
    std::mt19937 rng_;
    QStringList log_;

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    template <class T>
    const T& any(const std::vector<T>& v) {
        return v[static_cast<std::size_t>(below(static_cast<int>(v.size())))];
    }

    QString focus_name() const {
        QWidget* c = app_->window().control_of(person::focus());
        return c != nullptr ? c->objectName() : model_.focus;
    }

    // An enabled field, the kind of field drawn first so that the single fields (the layer
    // count, the target) come up as often as a kind with many rows.
    QString any_field(bool combos_only) {
        std::map<Field, std::vector<QString>> by_kind;
        for (const auto& [name, ref] : fields_) {
            // Only a control that shows and takes the focus can be typed into or picked. The
            // material lists come from the library, which the model leaves to its own tests:
            // their texts are typed here, never picked.
            const QWidget* w = app_->window().field(ref);
            if (w->isEnabled() && w->isVisible() && w->focusPolicy() != Qt::NoFocus &&
                (!combos_only || !list_items(ref).empty())) {
                by_kind[ref.field].push_back(name);
            }
        }
        auto kind = by_kind.begin();
        std::advance(kind, below(static_cast<int>(by_kind.size())));
        return any(kind->second);
    }

    void gesture() {
        QWidget* client = &app_->window().client();
        switch (below(8)) {
        case 0:
        case 1: {
            const QString name = any_field(false);
            const QString text = typed_pool[below(static_cast<int>(typed_pool.size()))];
            log_ << QStringLiteral("type \"%1\" into %2").arg(text, name);
            person::type_into(app_->window().field(fields_.at(name)), text);
            model_.focus_to(name, fields_);
            model_.type(fields_.at(name), text);
            break;
        }
        case 2:
        case 3: {
            const QString name = any_field(true);
            const FieldRef ref = fields_.at(name);
            const int entry = below(static_cast<int>(list_items(ref).size()));
            const bool by_mouse = below(4) == 0;
            log_ << QStringLiteral("pick entry %1 of %2%3")
                        .arg(entry)
                        .arg(name, by_mouse ? " by mouse" : "");
            person::pick(app_->window().combo(ref), entry, by_mouse);
            model_.focus_to(name, fields_);
            model_.pick(ref, entry);
            break;
        }
        case 4:
            log_ << QStringLiteral("Tab");
            person::tab();
            model_.focus_to(focus_name(), fields_);
            break;
        case 5: {
            // On the sketch, which lets clicks through, or in the margin above the table.
            const QRect sketch = app_->window().sketch().geometry();
            const int margin = client->layout()->contentsMargins().top();
            const QPoint p = below(2) == 0 ? sketch.topLeft() + QPoint(below(sketch.width()),
                                                                       below(sketch.height()))
                                           : QPoint(below(client->width()), below(margin));
            log_ << QStringLiteral("click the background at %1,%2").arg(p.x()).arg(p.y());
            QTest::mouseClick(client, Qt::LeftButton, {}, p);
            model_.run(calculate);
            break;
        }
        case 6: {
            // A click on any control: an enabled one takes the focus, a disabled one passes
            // the click to the window.
            auto it = fields_.begin();
            std::advance(it, below(static_cast<int>(fields_.size())));
            QWidget* w = app_->window().field(it->second);
            // A hidden control cannot be clicked, and a label is part of the background.
            if (!w->isVisible() || w->focusPolicy() == Qt::NoFocus) {
                break;
            }
            log_ << QStringLiteral("click %1").arg(it->first);
            if (w->isEnabled()) {
                person::click(w);
                model_.focus_to(it->first, fields_);
            } else {
                QTest::mouseClick(client, Qt::LeftButton, {}, w->geometry().center());
                model_.run(calculate);
            }
            break;
        }
        case 7:
            log_ << QStringLiteral("Options > Use Cu oz");
            person::choose(&app_->window(), Qt::Key_O, Qt::Key_U);
            model_.run(toggle_cuoz);
            break;
        }
        // A control the routine disabled hands the focus on; that runs nothing.
        model_.focus = focus_name();
    }

private slots:
    void initTestCase() {
        // Mouse picks wait out the double-click time of an opening list; keep it short.
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(100);
        for (const Control& c : layout_table()) {
            if (c.field) {
                fields_.emplace(QString::fromStdString(c.name), *c.field);
            }
        }
    }

    void random_use_ends_where_the_event_table_says() {
        for (unsigned seed = 1; seed <= 16; ++seed) {
            rng_.seed(seed);
            log_.clear();
            app_ = std::make_unique<Application>();
            model_ = Model{};
            app_->start();
            QVERIFY(QTest::qWaitForWindowActive(&app_->window()));
            start_up(model_.form);
            model_.focus = QStringLiteral("cmb_type_0");
            for (int step = 0; step < 30; ++step) {
                const long before = app_->form().passes();
                const long model_before = model_.passes;
                gesture();
                const QString trail =
                    QStringLiteral("seed %1:\n  ").arg(seed) + log_.join(QStringLiteral("\n  "));
                QVERIFY2(app_->form().passes() - before == model_.passes - model_before,
                         qPrintable(trail + QStringLiteral("\npasses %1, expected %2")
                                                .arg(app_->form().passes() - before)
                                                .arg(model_.passes - model_before)));
                const QString diff = oracle::differences(app_->form(), model_.form);
                QVERIFY2(diff.isEmpty(), qPrintable(trail + QLatin1Char('\n') + diff));
                QVERIFY2(app_->form().invalid_field() == model_.form.invalid_field(),
                         qPrintable(trail));
            }
            // However it got there, one more pass changes nothing.
            QTest::mouseClick(&app_->window().client(), Qt::LeftButton, {}, QPoint(2, 2));
            QCOMPARE(oracle::one_pass_differences(app_->form()), QString());
            app_.reset();
        }
    }
};

QTEST_MAIN(PropertyTest)
#include "property_test.moc"
