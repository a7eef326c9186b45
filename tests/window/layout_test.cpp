#include "varnock/window/defaults.h"
#include "varnock/window/layout.h"
#include "varnock/window/main_window.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QWindow>

using namespace varnock;

namespace {

QString qt(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Whether text fits whole in a line edit's text area (frame and inner margins taken off).
bool fits(QLineEdit* edit, const QString& text) {
    const int frame =
        edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
    const QMargins m = edit->textMargins();
    constexpr int qt_inner_margin = 2; // QLineEdit's own horizontal margin on each side
    const int room = edit->width() - 2 * frame - m.left() - m.right() - 2 * qt_inner_margin;
    const QFontMetrics fm(edit->font());
    return fm.horizontalAdvance(text) + 1 <= room && fm.height() <= edit->height() - 2 * frame;
}

} // namespace

class LayoutTest : public QObject {
    Q_OBJECT

    MainWindow* window_ = nullptr;

    template <class T = QWidget>
    T* find(const char* name) {
        auto* w = window_->findChild<T*>(QString::fromLatin1(name));
        if (w == nullptr) {
            qFatal("no %s named %s", T::staticMetaObject.className(), name);
        }
        return w;
    }

private slots:
    void init() { window_ = new MainWindow; }
    void cleanup() { delete window_; }

    void window_is_fixed_with_close_box_only() {
        // "Untitled" with the place where the modified mark shows.
        QCOMPARE(window_->windowTitle(), QStringLiteral("Untitled[*]"));
        QCOMPARE(window_->windowFilePath(), QString());
        const Qt::WindowFlags f = window_->windowFlags();
        QVERIFY(f & Qt::WindowCloseButtonHint);
        QVERIFY(!(f & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(f & Qt::WindowMaximizeButtonHint));
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_));
        QCOMPARE(window_->windowHandle()->title(), QStringLiteral("Untitled"));
        QCOMPARE(window_->centralWidget()->size(), QSize(456, 554));
        QCOMPARE(window_->minimumSize(), window_->maximumSize());
        QCOMPARE(window_->size(), window_->minimumSize());
    }

    void every_control_stands_where_the_table_puts_it() {
        for (const Control& c : layout_table()) {
            QWidget* w = find(c.name.c_str());
            QCOMPARE(w->parentWidget(), window_->centralWidget());
            QCOMPARE(w->geometry(), QRect(px(c.left), px(c.top), px(c.width), px(c.height)));
        }
        QCOMPARE(layout_table().size(), std::size_t{12 + 10 + 12 * 3 + 11 * 2 + 8});
    }

    // Pixel positions worked out by hand from the window's drawing, so a wrong table shows.
    void table_matches_the_drawing() {
        struct Case {
            const char* name;
            QRect rect;
        };
        const Case cases[] = {
            {"Label1_0", {8, 32, 17, 17}},         {"Label1_11", {8, 384, 17, 17}},
            {"cmb_type_0", {120, 32, 65, 21}},     {"cmb_type_11", {120, 384, 65, 21}},
            {"box_thick_0", {192, 32, 41, 19}},    {"box_thick_11", {192, 384, 41, 19}},
            {"box_thick_12", {192, 16, 41, 19}},   {"box_thick_13", {192, 400, 41, 19}},
            {"cmb_oz_0", {240, 32, 65, 21}},       {"cmb_oz_11", {240, 384, 65, 21}},
            {"cmb_die_0", {120, 48, 65, 21}},      {"cmb_die_10", {120, 368, 65, 21}},
            {"box_diethick_0", {192, 48, 41, 19}}, {"box_diethick_10", {192, 368, 41, 19}},
            {"cmb_layers", {304, 0, 57, 21}},      {"Label3", {256, 0, 41, 17}},
            {"lbl_layer", {8, 0, 33, 17}},         {"lbl_type", {128, 0, 49, 17}},
            {"lbl_thick", {192, 0, 57, 17}},       {"Label2_0", {152, 16, 41, 17}},
            {"Label2_1", {120, 408, 57, 17}},      {"Label4", {240, 408, 73, 17}},
            {"lbl_target", {144, 432, 65, 17}},    {"box_target", {192, 432, 41, 19}},
            {"btn_calculate", {248, 440, 57, 17}}, {"lbl_total", {144, 448, 57, 17}},
            {"box_total", {192, 448, 41, 19}},     {"lbl_adj", {144, 464, 65, 17}},
            {"box_adj", {192, 464, 41, 19}},       {"txt_message", {248, 464, 129, 33}},
        };
        for (const Case& c : cases) {
            QCOMPARE(find(c.name)->geometry(), c.rect);
        }
    }

    void fields_start_with_their_texts_and_lists() {
        struct Case {
            const char* name;
            const char* text;
            QStringList items;
        };
        const QStringList kinds{"Pre-Preg", "Core"};
        const QStringList weights{".5", "1", "2", "3", "4"};
        const Case combos[] = {
            {"cmb_layers", "2", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}},
            {"cmb_type_0", "Signal", {"Signal", "Plane"}},
            {"cmb_oz_0", "1", weights},
            {"cmb_oz_1", "1", weights},
            {"cmb_oz_2", ".5", weights},
            {"cmb_oz_10", ".5", weights},
            {"cmb_oz_11", "1", weights},
            {"cmb_die_0", "Pre-Preg", kinds},
            {"cmb_die_1", "Core", kinds},
            {"cmb_die_3", "Core", {"Core", "Pre-Preg"}},
            {"cmb_die_10", "Pre-Preg", kinds},
        };
        for (const Case& c : combos) {
            auto* combo = find<QComboBox>(c.name);
            QCOMPARE(combo->currentText(), QString::fromLatin1(c.text));
            QStringList items;
            for (int i = 0; i < combo->count(); ++i) {
                items << combo->itemText(i);
            }
            QCOMPARE(items, c.items);
        }
        const std::pair<const char*, const char*> texts[] = {
            {"box_thick_0", ".0007"},   {"box_thick_11", ".0007"},  {"box_thick_12", "0.0007"},
            {"box_thick_13", "0.0007"}, {"box_diethick_4", ".005"}, {"box_target", "0.062"},
            {"box_total", "0.000"},     {"box_adj", "0.000"},
        };
        for (const auto& [name, text] : texts) {
            QCOMPARE(find<QLineEdit>(name)->text(), QString::fromLatin1(text));
        }
        QCOMPARE(find<QPlainTextEdit>("txt_message")->toPlainText(),
                 QStringLiteral("Everything ok!"));
        // And every field agrees with the defaults the routines start from.
        for (const Control& c : layout_table()) {
            if (c.field && c.kind != ControlKind::message) {
                QWidget* w = window_->field(*c.field);
                const QString shown = qobject_cast<QComboBox*>(w)
                                          ? qobject_cast<QComboBox*>(w)->currentText()
                                          : qobject_cast<QLineEdit*>(w)->text();
                QCOMPARE(shown, qt(initial_text(*c.field)));
            }
        }
    }

    void labels_read_as_drawn() {
        QCOMPARE(find<QLabel>("Label1_0")->text(), QStringLiteral("1"));
        QCOMPARE(find<QLabel>("Label1_11")->text(), QStringLiteral("12"));
        QVERIFY(find<QLabel>("Label1_11")->alignment() & Qt::AlignRight);
        QVERIFY(find<QLabel>("lbl_total")->alignment() & Qt::AlignLeft);
        QCOMPARE(find<QLabel>("Label2_1")->text(), QStringLiteral("Plating"));
        QCOMPARE(find<QLabel>("Label4")->text(), QStringLiteral("(Same as top)"));
    }

    void combos_take_any_typed_text() {
        for (QComboBox* combo : window_->centralWidget()->findChildren<QComboBox*>()) {
            QVERIFY(combo->isEditable());
            QCOMPARE(combo->completer(), nullptr);
            QCOMPARE(combo->insertPolicy(), QComboBox::NoInsert);
        }
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_));
        auto* oz = find<QComboBox>("cmb_oz_4");
        oz->setFocus();
        QTest::keyClick(oz, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(oz, QStringLiteral("1.5"));
        QTest::keyClick(oz, Qt::Key_Return);
        QCOMPARE(oz->currentText(), QStringLiteral("1.5"));
        QCOMPARE(oz->count(), 5);
        auto* die = find<QComboBox>("cmb_die_2");
        die->setFocus();
        QTest::keyClick(die, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(die, QStringLiteral("core"));
        QTest::keyClick(die, Qt::Key_Return);
        QTest::keyClick(die, Qt::Key_Tab);
        QCOMPARE(die->currentText(), QStringLiteral("core")); // not "Core" from the list
    }

    void states_before_start_up() {
        for (QWidget* w : window_->centralWidget()->findChildren<QWidget*>(
                 QString(), Qt::FindDirectChildrenOnly)) {
            QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
            QCOMPARE(w->isVisibleTo(window_), w->objectName() != QStringLiteral("btn_calculate"));
        }
        // What the program writes is read-only, yet reachable by Tab and by screen readers, and
        // looks unlike a field that takes typing.
        const QColor input = find<QLineEdit>("box_thick_12")->palette().color(QPalette::Base);
        QVERIFY(!find<QLineEdit>("box_thick_12")->isReadOnly());
        for (const char* name : {"box_thick_13", "box_total", "box_adj"}) {
            auto* result = find<QLineEdit>(name);
            QVERIFY2(result->isReadOnly(), name);
            QVERIFY2(result->focusPolicy() & Qt::TabFocus, name);
            QVERIFY2(result->palette().color(QPalette::Base) != input, name);
        }
        auto* message = find<QPlainTextEdit>("txt_message");
        QVERIFY(message->isReadOnly());
        QVERIFY(message->tabChangesFocus());
        QVERIFY(message->textInteractionFlags() & Qt::TextSelectableByKeyboard);
        QVERIFY(message->palette().color(QPalette::Base) != input);
        for (QComboBox* oz : window_->centralWidget()->findChildren<QComboBox*>()) {
            QVERIFY(oz->toolTip().isEmpty());
        }
    }

    void tab_key_walks_the_fields_in_order() {
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_));
        QCOMPARE(QApplication::focusWidget(), find("cmb_type_0"));
        QStringList walked;
        for (std::size_t i = 0; i < tab_order().size(); ++i) {
            walked << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QStringList expected;
        for (const std::string& name : tab_order()) {
            if (name != "btn_calculate") {
                expected << qt(name);
            }
        }
        expected << qt(tab_order().front()); // round again to the first
        QCOMPARE(walked, expected);
    }

    // The program finds each command's entry by its name.
    void every_command_has_its_entry() {
        for (Command c :
             {Command::open, Command::save, Command::save_as, Command::export_report,
              Command::print, Command::exit, Command::copy, Command::toggle_copper_weight,
              Command::about, Command::new_file, Command::undo, Command::redo}) {
            QAction* entry = window_->action(c);
            QVERIFY2(entry != nullptr, menu_entry(c).data());
            QCOMPARE(entry->objectName(), qt(menu_entry(c)));
        }
    }

    void menus_and_entries() {
        QList<QMenu*> bar;
        for (QAction* a : window_->menuBar()->actions()) {
            bar << a->menu();
        }
        QCOMPARE(bar.size(), 4);
        for (std::size_t m = 0; m < menus().size(); ++m) {
            const Menu& expected = menus()[m];
            QMenu* menu = bar[static_cast<qsizetype>(m)];
            QCOMPARE(menu->objectName(), qt(expected.name));
            QCOMPARE(menu->title(), qt(expected.title));
            // The Options menu ends with the Units submenu, built beside the table.
            const bool options = expected.name == "mnu_options";
            QCOMPARE(menu->actions().size(),
                     static_cast<qsizetype>(expected.entries.size()) + (options ? 1 : 0));
            if (options) {
                QCOMPARE(menu->actions().back()->menu()->objectName(), QStringLiteral("mnu_units"));
            }
            for (std::size_t e = 0; e < expected.entries.size(); ++e) {
                QAction* action = menu->actions()[static_cast<qsizetype>(e)];
                QCOMPARE(action->objectName(), qt(expected.entries[e].name));
                QCOMPARE(action->text(), qt(expected.entries[e].text));
                const MenuEntry& entry = expected.entries[e];
                const QList<QKeySequence> keys =
                    entry.key != QKeySequence::UnknownKey ? QKeySequence::keyBindings(entry.key)
                    : entry.keys.empty()                  ? QList<QKeySequence>()
                                         : QList<QKeySequence>{QKeySequence(qt(entry.keys))};
                QCOMPARE(action->shortcuts(), keys);
                QCOMPARE(action->isSeparator(), entry.name.empty());
                QVERIFY(action->isEnabled());
                QCOMPARE(action->isCheckable(), expected.entries[e].name == "mnu_cuoz");
                QCOMPARE(action->menu() != nullptr, entry.submenu);
            }
        }
        QStringList titles;
        for (QMenu* menu : bar) {
            titles << menu->title();
        }
        QCOMPARE(titles, (QStringList{"&File", "&Edit", "&Options", "&Help"}));
        QVERIFY(window_->action("mnu_cuoz")->isChecked());
        QCOMPARE(window_->action("mnu_saveas")->text(), QStringLiteral("Save &As"));
        QCOMPARE(window_->action("mnu_exit")->text(), QStringLiteral("E&xit"));
        QCOMPARE(window_->action("mnu_about")->text(), QStringLiteral("&About Varnock"));
        // The platform's own keys for the four file entries.
        const struct {
            const char* entry;
            QKeySequence::StandardKey key;
        } keys[] = {{"mnu_open", QKeySequence::Open},     {"mnu_save", QKeySequence::Save},
                    {"mnu_saveas", QKeySequence::SaveAs}, {"mnu_exit", QKeySequence::Quit},
                    {"mnu_new", QKeySequence::New},       {"mnu_undo", QKeySequence::Undo},
                    {"mnu_redo", QKeySequence::Redo}};
        for (const auto& k : keys) {
            QCOMPARE(window_->action(k.entry)->shortcuts(), QKeySequence::keyBindings(k.key));
        }
        QVERIFY(window_->action("mnu_cuoz")->shortcuts().isEmpty());
        QVERIFY(window_->action("mnu_about")->shortcuts().isEmpty());
    }

    void inputs_have_plain_accessible_names() {
        QCOMPARE(find("box_thick_2")->accessibleName(), QStringLiteral("Layer 3 thickness"));
        QCOMPARE(find("cmb_oz_0")->accessibleName(), QStringLiteral("Layer 1 Cu oz"));
        QCOMPARE(find("box_target")->accessibleName(), QStringLiteral("Target"));
        for (const Control& c : layout_table()) {
            if (c.field) {
                QVERIFY2(!find(c.name.c_str())->accessibleName().isEmpty(), c.name.c_str());
            }
        }
    }

    // The widest texts a field shows in use must stand whole inside it.
    void texts_fit_their_fields() {
        const QStringList figures{"0.0007", "-0.0035", "0.00042", "0.0542", "0.062", "0.000"};
        for (const char* name : {"box_thick_0", "box_thick_12", "box_diethick_0", "box_total",
                                 "box_adj", "box_target"}) {
            for (const QString& text : figures) {
                QVERIFY2(fits(find<QLineEdit>(name), text), qPrintable(text));
            }
        }
        for (QComboBox* combo : window_->centralWidget()->findChildren<QComboBox*>()) {
            for (int i = 0; i < combo->count(); ++i) {
                QVERIFY2(fits(combo->lineEdit(), combo->itemText(i)),
                         qPrintable(combo->objectName() + ": " + combo->itemText(i)));
            }
        }
        for (QLabel* label : window_->centralWidget()->findChildren<QLabel*>()) {
            const QFontMetrics fm(label->font());
            QVERIFY2(fm.horizontalAdvance(label->text()) <= label->width(),
                     qPrintable(label->text()));
            QVERIFY(fm.height() <= label->height());
        }
        // The low-copper warning in two lines of the message field, with no scroll bar.
        auto* message = find<QPlainTextEdit>("txt_message");
        message->setPlainText(QStringLiteral("Must increase Copper oz or reduce plating amount!"));
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_));
        QVERIFY(!message->verticalScrollBar()->isVisible());
    }
};

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
