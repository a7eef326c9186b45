#include "varnock/window/client_area.h"
#include "varnock/window/defaults.h"
#include "varnock/window/layout.h"
#include "varnock/window/main_window.h"
#include "varnock/window/section_view.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTextCursor>
#include <QWindow>

#include <algorithm>
#include <tuple>

using namespace varnock;

namespace {

QString qt(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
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

    void window_has_its_caption_and_can_be_resized() {
        // "Untitled" with the place where the modified mark shows.
        QCOMPARE(window_->windowTitle(), QStringLiteral("Untitled[*]"));
        QCOMPARE(window_->windowFilePath(), QString());
        QVERIFY(window_->windowFlags() & Qt::WindowCloseButtonHint);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_));
        QCOMPARE(window_->windowHandle()->title(), QStringLiteral("Untitled"));
        QVERIFY(window_->minimumSize() != window_->maximumSize());
        // Smaller than its contents, the window scrolls the table, which keeps its size.
        const QSize table = window_->client().size();
        window_->resize(300, 250);
        QTRY_COMPARE(window_->size(), QSize(300, 250));
        auto* scroll = find<QScrollArea>("scroll");
        QTRY_VERIFY(scroll->verticalScrollBar()->isVisible());
        QVERIFY(scroll->horizontalScrollBar()->isVisible());
        QCOMPARE(window_->client().size(), table);
    }

    // Each control takes the cells of the grid its entry names, in the client area.
    void every_control_stands_in_its_cell() {
        QGridLayout& table = window_->client().table();
        for (const Control& c : layout_table()) {
            QWidget* w = find(c.name.c_str());
            QCOMPARE(w->parentWidget(), &window_->client());
            int row = -1;
            int column = -1;
            int rows = 0;
            int columns = 0;
            table.getItemPosition(table.indexOf(w), &row, &column, &rows, &columns);
            QCOMPARE(std::tuple(row, column, rows, columns),
                     std::tuple(c.row, c.column, c.row_span, c.column_span));
        }
        QCOMPARE(layout_table().size(), std::size_t{12 + 14 + 12 * 4 + 11 * 4 + 11});
    }

    // As drawn: each copper row with its dielectric below it, the columns one above the other,
    // no control over another, every number level with its row.
    void the_table_reads_row_by_row() {
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_));
        auto g = [this](const std::string& name) { return find(name.c_str())->geometry(); };
        for (int r = 0; r < copper_rows; ++r) {
            const std::string n = std::to_string(r);
            QVERIFY(g("cmb_type_" + n).right() < g("box_thick_" + n).left());
            QVERIFY(g("box_thick_" + n).right() < g("cmb_oz_" + n).left());
            QCOMPARE(g("Label1_" + n).center().y(), g("box_thick_" + n).center().y());
            if (r < dielectric_rows) {
                const std::string below = std::to_string(r);
                QVERIFY(g("cmb_oz_" + n).bottom() < g("cmb_die_" + below).top());
                QCOMPARE(g("cmb_die_" + below).left(), g("cmb_type_" + n).left());
                QCOMPARE(g("box_diethick_" + below).left(), g("box_thick_" + n).left());
                QVERIFY(g("box_diethick_" + below).bottom() <
                        g("box_thick_" + std::to_string(r + 1)).top());
            }
        }
        QVERIFY(g("box_thick_12").bottom() < g("box_thick_0").top());
        QVERIFY(g("box_thick_11").bottom() < g("box_thick_13").top());
        QVERIFY(g("box_thick_13").bottom() < g("box_target").top());
        QVERIFY(g("box_target").bottom() < g("box_total").top());
        QVERIFY(g("box_total").bottom() < g("box_adj").top());
        QVERIFY(g("box_adj").bottom() < g("txt_message").top());
        const QList<QWidget*> controls =
            window_->client().findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget* a : controls) {
            for (QWidget* b : controls) {
                if (a != b && a->isVisible() && b->isVisible()) {
                    QVERIFY2(!a->geometry().intersects(b->geometry()),
                             qPrintable(a->objectName() + " over " + b->objectName()));
                }
            }
        }
        // The rule lies between the bottom plating and the target, under the table's columns.
        const QLine rule = window_->client().rule();
        QVERIFY(rule.y1() > g("box_thick_13").bottom() && rule.y1() < g("box_target").top());
        QCOMPARE(rule.x1(), g("cmb_type_0").left());
        QVERIFY(rule.x2() >= g("cmb_oz_0").right());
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
                QString shown;
                if (auto* combo = qobject_cast<QComboBox*>(w)) {
                    shown = combo->currentText();
                } else if (auto* label = qobject_cast<QLabel*>(w)) {
                    shown = label->text();
                } else {
                    shown = qobject_cast<QLineEdit*>(w)->text();
                }
                QCOMPARE(shown, qt(initial_text(*c.field)));
            }
        }
    }

    void labels_read_as_drawn() {
        QCOMPARE(find<QLabel>("Label1_0")->text(), QStringLiteral("1"));
        QCOMPARE(find<QLabel>("Label1_11")->text(), QStringLiteral("12"));
        QVERIFY(find<QLabel>("Label1_11")->alignment() & Qt::AlignRight);
        QCOMPARE(find<QLabel>("Label2_1")->text(), QStringLiteral("Plating"));
        QCOMPARE(find<QLabel>("Label4")->text(), QStringLiteral("(Same as top)"));
        QCOMPARE(find<QLabel>("Label3")->text(), QStringLiteral("Layers"));
        QCOMPARE(find<QLabel>("lbl_type")->text(), QStringLiteral("Type"));
    }

    // Headings and figures name their unit, and take another when lengths change unit; the
    // copper weight stays in ounces.
    void labels_name_their_units() {
        const std::pair<const char*, const char*> captions[] = {
            {"lbl_thick", "Thickness (%1)"}, {"lbl_oz", "Cu (oz)"},
            {"lbl_target", "Target (%1)"},   {"lbl_total", "Total (%1)"},
            {"lbl_adj", "Adjust (%1)"},
        };
        for (const QString& unit :
             {QStringLiteral("in"), QStringLiteral("mm"), QStringLiteral("in")}) {
            window_->show_length_unit(unit.toStdString());
            for (const auto& [name, text] : captions) {
                QCOMPARE(find<QLabel>(name)->text(),
                         QString::fromLatin1(text).replace(QStringLiteral("%1"), unit));
            }
        }
        QCOMPARE(window_->client().findChildren<QLabel*>(QStringLiteral("lbl_oz")).size(), 1);
    }

    void combos_take_any_typed_text() {
        for (QComboBox* combo : window_->client().findChildren<QComboBox*>()) {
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
        for (QWidget* w :
             window_->client().findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
            // The fills and pressed thicknesses show only while pressing is on.
            const QString name = w->objectName();
            const bool hidden = name == QStringLiteral("btn_calculate") ||
                                name.startsWith(QStringLiteral("box_fill_")) ||
                                name.startsWith(QStringLiteral("box_pressed_")) ||
                                name == QStringLiteral("lbl_fill");
            QCOMPARE(w->isVisibleTo(window_), !hidden);
        }
        // What the program writes is read-only and no Tab stop, yet the mouse selects it and
        // screen readers read it.
        QVERIFY(!find<QLineEdit>("box_thick_12")->isReadOnly());
        for (const char* name : {"box_thick_13", "box_total", "box_adj"}) {
            auto* result = find<QLineEdit>(name);
            QVERIFY2(result->isReadOnly(), name);
            QCOMPARE(result->focusPolicy(), Qt::ClickFocus);
            QVERIFY2(!result->accessibleName().isEmpty(), name);
        }
        auto* message = find<QPlainTextEdit>("txt_message");
        QVERIFY(message->isReadOnly());
        QCOMPARE(message->focusPolicy(), Qt::ClickFocus);
        QVERIFY(message->tabChangesFocus());
        QVERIFY(message->textInteractionFlags() & Qt::TextSelectableByMouse);
        QCOMPARE(message->accessibleName(), QStringLiteral("Message"));
        for (QComboBox* oz : window_->client().findChildren<QComboBox*>()) {
            QVERIFY(oz->toolTip().isEmpty());
        }
    }

    // A figure and the message are copied as a person would: a click into the figure and
    // Ctrl+A, or a drag across the message, then Ctrl+C.
    void results_are_selected_with_the_mouse_and_copied() {
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_));
        auto* total = find<QLineEdit>("box_total");
        total->setText(QStringLiteral("0.0621"));
        QTest::mouseClick(total, Qt::LeftButton, {}, total->rect().center());
        QCOMPARE(QApplication::focusWidget(), total);
        QTest::keyClick(total, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(total->selectedText(), QStringLiteral("0.0621"));
        QTest::keyClick(total, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("0.0621"));
        QCOMPARE(total->text(), QStringLiteral("0.0621"));

        auto* message = find<QPlainTextEdit>("txt_message");
        QWidget* page = message->viewport();
        const int y = message->cursorRect(QTextCursor(message->document())).center().y();
        QTest::mousePress(page, Qt::LeftButton, {}, QPoint(1, y));
        QTest::mouseMove(page, QPoint(page->width() - 2, y));
        QTest::mouseRelease(page, Qt::LeftButton, {}, QPoint(page->width() - 2, y));
        QTest::keyClick(page, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Everything ok!"));
        QCOMPARE(message->toPlainText(), QStringLiteral("Everything ok!"));
    }

    // Reading order, key by key: the layer count, the top plating, each row from the left, row
    // after row, then the target; round again to the layer count. Backwards with Shift+Tab.
    // The window is smaller than the table: every field reached is scrolled into sight.
    void tab_key_walks_the_fields_in_reading_order() {
        QStringList expected{"cmb_layers", "box_thick_12"};
        for (int r = 0; r < copper_rows; ++r) {
            const QString n = QString::number(r);
            expected << "cmb_type_" + n << "box_thick_" + n << "cmb_oz_" + n;
            if (r < dielectric_rows) {
                expected << "cmb_die_" + n << "box_diethick_" + n << "cmb_mat_" + n;
            }
        }
        expected << "box_target"
                 << "box_tol"
                 << "cmb_layers";
        window_->resize(420, 300);
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_));
        QCOMPARE(QApplication::focusWidget(), find("cmb_type_0"));
        find("cmb_layers")->setFocus();
        auto* viewport = find<QScrollArea>("scroll")->viewport();
        auto in_sight = [viewport](QWidget* w) {
            const QRect r(w->mapTo(viewport, QPoint(0, 0)), w->size());
            return viewport->rect().contains(r);
        };
        QStringList walked;
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QWidget* focus = window_->control_of(QApplication::focusWidget());
            walked << focus->objectName();
            QVERIFY2(in_sight(focus), qPrintable(focus->objectName()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(walked, expected);
        find("cmb_layers")->setFocus();
        QStringList back;
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QWidget* focus = window_->control_of(QApplication::focusWidget());
            back.prepend(focus->objectName());
            QVERIFY2(in_sight(focus), qPrintable(focus->objectName()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        }
        QCOMPARE(back, expected);
    }

    void view_menu_shows_and_hides_the_cross_section() {
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_));
        QAction* entry = window_->action("mnu_view_section");
        QVERIFY(entry->isChecked());
        QVERIFY(window_->section().isVisible());
        QVERIFY(window_->section().geometry().left() > window_->client().geometry().right());
        entry->trigger();
        QVERIFY(!entry->isChecked());
        QVERIFY(!window_->section().isVisible());
        entry->trigger();
        QVERIFY(window_->section().isVisible());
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
        QCOMPARE(bar.size(), 5);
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
                const bool ticked =
                    std::ranges::find(ticked_entries, entry.name) != std::end(ticked_entries);
                QCOMPARE(action->isCheckable(), ticked);
                QCOMPARE(action->isChecked(), ticked);
                QCOMPARE(action->menu() != nullptr, entry.submenu);
            }
        }
        QStringList titles;
        for (QMenu* menu : bar) {
            titles << menu->title();
        }
        QCOMPARE(titles, (QStringList{"&File", "&Edit", "&View", "&Options", "&Help"}));
        QCOMPARE(window_->action("mnu_view_section")->text(), QStringLiteral("&Cross-Section"));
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
        QCOMPARE(find("box_total")->accessibleName(), QStringLiteral("Total"));
        QCOMPARE(find("box_adj")->accessibleName(), QStringLiteral("Adjust"));
        QCOMPARE(find("box_thick_13")->accessibleName(), QStringLiteral("Bottom plating"));
        for (const Control& c : layout_table()) {
            if (c.field) {
                QVERIFY2(!find(c.name.c_str())->accessibleName().isEmpty(), c.name.c_str());
            }
        }
    }
};

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
