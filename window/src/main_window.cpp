#include "varnock/window/main_window.h"

#include "varnock/window/client_area.h"
#include "varnock/window/defaults.h"
#include "varnock/window/layout.h"
#include "varnock/window/qt_text.h"
#include "varnock/window/section_view.h"
#include "varnock/window/sketch.h"
#include "varnock/window/unit_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QUrl>
#include <QValidator>

#include <QtMath>

#include <algorithm>

namespace varnock {

namespace {

// A field keeps at most max_field_chars characters, however many UTF-16 units each takes.
// QLineEdit's own limit counts units, so it is set to what the longest text can take, and the
// characters past the limit that a paste, a typed key or an input method brings are taken off
// again just before the cursor, where the line edit has put them: what fits of an insertion
// stays, what was there stays whole. A character is never cut in half.
class WholeCharacters final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override {
        pos = std::clamp(pos, 0, static_cast<int>(input.size()));
        auto starts_at = [&input](int i) {
            return i == 0 || !input.at(i).isLowSurrogate() || !input.at(i - 1).isHighSurrogate();
        };
        // Half of a character left where the unit limit cut an insertion short.
        if (pos > 0 && input.at(pos - 1).isHighSurrogate() &&
            (pos == input.size() || !input.at(pos).isLowSurrogate())) {
            input.remove(--pos, 1);
        }
        int excess = text_length(input.toStdString()) - max_field_chars;
        for (; excess > 0 && pos > 0; --excess) {
            const int from = starts_at(pos - 1) ? pos - 1 : pos - 2;
            input.remove(from, pos - from);
            pos = from;
        }
        // A text set whole with the cursor at its start.
        for (; excess > 0; --excess) {
            const int last = static_cast<int>(input.size()) - 1;
            input.truncate(starts_at(last) ? last : last - 1);
        }
        return Acceptable;
    }
};

void limit_length(QLineEdit* edit, const QValidator& whole) {
    edit->setMaxLength(2 * max_field_chars);
    edit->setValidator(&whole);
}

// A combo box as wide as its longest entry, with room to spare for the margins its text part
// keeps inside the box, which the box's own measure leaves out.
class ListField final : public QComboBox {
public:
    using QComboBox::QComboBox;
    QSize sizeHint() const override {
        QSize s = QComboBox::sizeHint();
        s.rwidth() += fontMetrics().horizontalAdvance(QLatin1Char('0'));
        return s;
    }
    QSize minimumSizeHint() const override { return sizeHint(); }
};

// A typed text stays what was typed: no completion, and Enter adds nothing to the list. A combo
// box builds a completer for a text part that comes without one, and dropping it again builds
// its popup as well; a text part lent one spare completer for the moment gets neither, which
// takes most of the cost out of building the window's 47 combo boxes.
QWidget* make_combo(FieldRef ref, QCompleter& spare, const QValidator& whole, QWidget* parent) {
    auto* combo = new ListField(parent);
    auto* part = new QLineEdit(combo);
    part->setCompleter(&spare);
    combo->setLineEdit(part);
    part->setCompleter(nullptr);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Leaving the field or pressing Enter would otherwise select a list entry that matches the
    // typed text, ignoring case, and report that as a pick: the text would change and the
    // field would run its pick handler without any pick.
    QObject::disconnect(combo->lineEdit(), &QLineEdit::editingFinished, combo, nullptr);
    limit_length(combo->lineEdit(), whole);
    for (std::string_view item : list_items(ref)) {
        combo->addItem(qt_text(item));
    }
    combo->setMaxVisibleItems(combo->count());
    const QString text = qt_text(initial_text(ref));
    combo->setCurrentIndex(combo->findText(text));
    combo->setEditText(text);
    return combo;
}

// A figure field as wide as the longest figure a pass writes, in the field's own font, so it
// follows the desktop's font and size. A field that only shows a figure has no frame and the
// window's own background, in whatever colours the palette has, so that it reads as a result
// and not as a field to type into.
class FigureEdit final : public QLineEdit {
public:
    FigureEdit(bool figure_only, QWidget* parent) : QLineEdit(parent), figure_only_(figure_only) {
        if (figure_only_) {
            setFrame(false);
            on_window_background();
        }
    }
    QSize sizeHint() const override {
        // QLineEdit makes room for 17 x's; the widest figure takes the room of those instead.
        const QFontMetrics fm = fontMetrics();
        QSize s = QLineEdit::sizeHint();
        s.rwidth() += fm.horizontalAdvance(QStringLiteral("-0.00042")) + 1 -
                      fm.horizontalAdvance(QLatin1Char('x')) * 17;
        return s;
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void changeEvent(QEvent* event) override {
        QLineEdit::changeEvent(event);
        if (figure_only_ && event->type() == QEvent::PaletteChange) {
            on_window_background();
        }
    }

private:
    void on_window_background() {
        QPalette p = palette();
        bool differs = false;
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            differs = differs || p.brush(group, QPalette::Base) != p.brush(group, QPalette::Window);
            p.setBrush(group, QPalette::Base, p.brush(group, QPalette::Window));
        }
        if (differs) {
            setPalette(p);
        }
    }
    bool figure_only_;
};

// What the program writes can be selected and copied, but not typed over: a result that takes
// typing would no longer be the result of the fields it shows. Tab passes it by; the mouse
// still selects it.
void show_read_only(QWidget* field) {
    field->setFocusPolicy(Qt::ClickFocus);
}

// Built empty and given its text last: a line edit built with its text lays that text out
// three times while it sets itself up, where an empty one costs next to nothing to lay out.
QWidget* make_text(FieldRef ref, bool read_only, const QValidator& whole, QWidget* parent) {
    auto* edit = new FigureEdit(read_only, parent);
    limit_length(edit, whole);
    if (read_only) {
        show_read_only(edit);
        edit->setReadOnly(true);
    }
    edit->setText(qt_text(initial_text(ref)));
    edit->setCursorPosition(0);
    return edit;
}

// Three lines of text high: the longest message wraps into two at the table's width.
class MessageView final : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    QSize sizeHint() const override {
        const int margins = 2 * (frameWidth() + qCeil(document()->documentMargin()));
        return {fontMetrics().averageCharWidth() * 24, fontMetrics().lineSpacing() * 3 + margins};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }
};

QWidget* make_message(FieldRef ref, QWidget* parent) {
    auto* edit = new MessageView(qt_text(initial_text(ref)), parent);
    show_read_only(edit);
    // Like a figure: no frame, on the window's background.
    edit->setFrameShape(QFrame::NoFrame);
    edit->viewport()->setBackgroundRole(QPalette::Window);
    edit->setReadOnly(true);
    edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    edit->setTabChangesFocus(true);
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->document()->setDocumentMargin(1);
    return edit;
}

// The table at the size its contents take: the window opens at that size when the screen
// has room for it, and scrolls it when not.
class TableScroll final : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override {
        const int frame = 2 * frameWidth();
        return widget()->sizeHint() + QSize(frame, frame);
    }
};

// The one local file that a drag carries, or nothing: a drag of text, of several files or of
// something that is not a file is left to whatever would take it otherwise.
QString dragged_file(const QMimeData* data) {
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.constFirst().isLocalFile()) {
        return {};
    }
    return urls.constFirst().toLocalFile();
}

QWidget* make_label(const Control& c, QWidget* parent) {
    auto* label = new QLabel(qt_text(caption(c, inch_symbol)), parent);
    label->setAlignment((c.align_right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return label;
}

} // namespace

MainWindow::MainWindow()
    : client_(new ClientArea), sketch_(new Sketch(client_, client_->table())),
      section_(new SectionView(nullptr)) {
    show_file_in_use(QString());
    auto* content = new QWidget;
    auto* beside = new QHBoxLayout(content);
    beside->addWidget(client_, 0, Qt::AlignTop);
    beside->addWidget(section_);
    auto* scroll = new TableScroll;
    scroll->setObjectName(QStringLiteral("scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    setCentralWidget(scroll);
    build_controls();
    build_menus();
    statusBar()->setSizeGripEnabled(false);
    set_tab_order();
    setAcceptDrops(true);
    // A text field would take a dropped file as text, its path or URL; here a file is opened
    // wherever it is dropped, and nothing else is taken. Nor do the text fields keep Undo and
    // Redo to themselves.
    for (QWidget* w : client_->findChildren<QWidget*>()) {
        if (w->acceptDrops() || qobject_cast<QLineEdit*>(w) != nullptr ||
            qobject_cast<QComboBox*>(w) != nullptr) {
            w->installEventFilter(this);
        }
    }
    field({Field::cmb_type, 0})->setFocus();
}

void MainWindow::build_controls() {
    for (Field f : {Field::cmb_layers, Field::cmb_type, Field::box_thick, Field::cmb_oz,
                    Field::cmb_die, Field::box_diethick, Field::box_target, Field::box_total,
                    Field::box_adj, Field::txt_message, Field::box_tol, Field::box_fill,
                    Field::box_pressed, Field::lbl_verdict, Field::lbl_symmetry, Field::cmb_mat}) {
        fields_.at(static_cast<std::size_t>(f)).resize(static_cast<std::size_t>(field_count(f)));
    }
    QGridLayout& table = client_->table();
    table.addWidget(sketch_, grid::top_plating_row, grid::sketch_column,
                    grid::bottom_plating_row - grid::top_plating_row + 1, 1);
    // Room to spare goes below and beside the table, which keeps its rows together.
    table.setRowStretch(grid::last_row + 1, 1);
    table.setColumnStretch(grid::columns, 1);
    QCompleter spare;
    const auto* whole = new WholeCharacters(client_);
    for (const Control& c : layout_table()) {
        QWidget* w = nullptr;
        switch (c.kind) {
        case ControlKind::label:
            w = make_label(c, client_);
            break;
        case ControlKind::combo:
            w = make_combo(*c.field, spare, *whole, client_);
            break;
        case ControlKind::text:
        case ControlKind::read_only_text:
            w = make_text(*c.field, c.kind == ControlKind::read_only_text, *whole, client_);
            break;
        case ControlKind::message:
            w = make_message(*c.field, client_);
            break;
        case ControlKind::button:
            w = new QPushButton(qt_text(c.caption), client_);
            w->setVisible(false);
            break;
        }
        w->setObjectName(qt_text(c.name));
        client_->table().addWidget(w, c.row, c.column, c.row_span, c.column_span);
        if (c.field) {
            w->setAccessibleName(qt_text(field_label(*c.field)));
            fields_.at(static_cast<std::size_t>(c.field->field))
                .at(static_cast<std::size_t>(c.field->index)) = w;
        }
    }
    // Pressing starts off.
    show_press_columns(false);
}

void MainWindow::build_menus() {
    for (const Menu& m : menus()) {
        QMenu* menu = menuBar()->addMenu(qt_text(m.title));
        menu->setObjectName(qt_text(m.name));
        for (const MenuEntry& e : m.entries) {
            if (e.name.empty()) {
                menu->addSeparator();
                continue;
            }
            if (e.submenu) {
                QMenu* sub = menu->addMenu(qt_text(e.text));
                sub->setObjectName(qt_text(e.name));
                sub->menuAction()->setObjectName(qt_text(e.name));
                continue;
            }
            QAction* action = menu->addAction(qt_text(e.text));
            action->setObjectName(qt_text(e.name));
            if (e.key != QKeySequence::UnknownKey) {
                action->setShortcuts(e.key);
            } else if (!e.keys.empty()) {
                action->setShortcut(QKeySequence(qt_text(e.keys), QKeySequence::PortableText));
            }
        }
    }
    for (std::string_view name : ticked_entries) {
        QAction* entry = action(name);
        entry->setCheckable(true);
        entry->setChecked(true);
    }
    connect(action("mnu_view_section"), &QAction::toggled, section_, &QWidget::setVisible);
    build_units_menu();
}

void MainWindow::show_press_columns(bool on) {
    for (const Control& c : layout_table()) {
        if (c.column == grid::press_column && c.row != grid::target_row) {
            client_->findChild<QWidget*>(qt_text(c.name))->setVisible(on);
        }
    }
}

void MainWindow::show_length_unit(std::string_view symbol) {
    for (const Control& c : layout_table()) {
        if (c.unit == CaptionUnit::length) {
            client_->findChild<QLabel*>(qt_text(c.name))->setText(qt_text(caption(c, symbol)));
        }
    }
}

void MainWindow::build_units_menu() {
    auto* options = menuBar()->findChild<QMenu*>(QStringLiteral("mnu_options"));
    QMenu* units = options->addMenu(qt_text(units_menu_title));
    units->setObjectName(qt_text(units_menu_name));
    auto* group = new QActionGroup(units);
    for (const UnitEntry& e : unit_entries()) {
        QAction* a = units->addAction(qt_text(e.text));
        a->setObjectName(qt_text(e.name));
        a->setCheckable(true);
        group->addAction(a);
    }
    action(unit_entry(Unit::in))->setChecked(true);
}

void MainWindow::set_tab_order() {
    QWidget* previous = nullptr;
    for (const std::string& name : tab_order()) {
        auto* w = client_->findChild<QWidget*>(qt_text(name), Qt::FindDirectChildrenOnly);
        if (previous != nullptr) {
            setTabOrder(previous, w);
        }
        previous = w;
    }
}

QWidget* MainWindow::field(FieldRef ref) const {
    return fields_.at(static_cast<std::size_t>(ref.field)).at(static_cast<std::size_t>(ref.index));
}

QLineEdit* MainWindow::line_edit(FieldRef ref) const {
    return qobject_cast<QLineEdit*>(field(ref));
}

QComboBox* MainWindow::combo(FieldRef ref) const {
    return qobject_cast<QComboBox*>(field(ref));
}

QPlainTextEdit* MainWindow::message() const {
    return qobject_cast<QPlainTextEdit*>(field({Field::txt_message}));
}

QPushButton* MainWindow::calculate_button() const {
    return client_->findChild<QPushButton*>(QStringLiteral("btn_calculate"));
}

QMenu* MainWindow::submenu(std::string_view name) const {
    return menuBar()->findChild<QMenu*>(qt_text(name));
}

void MainWindow::show_status(const QString& text) {
    // Long enough to read, short enough not to be taken for news about a later change.
    constexpr int shown_ms = 10000;
    statusBar()->showMessage(text, shown_ms);
}

QAction* MainWindow::action(std::string_view name) const {
    return menuBar()->findChild<QAction*>(qt_text(name));
}

QWidget* MainWindow::control_of(QWidget* widget) const {
    while (widget != nullptr && widget->parentWidget() != client_) {
        if (widget->isWindow()) {
            return nullptr;
        }
        widget = widget->parentWidget();
    }
    return widget;
}

void MainWindow::show_file_in_use(const QString& path) {
    // With no title of its own, the window takes the file's name and the modified mark.
    setWindowTitle(path.isEmpty() ? QStringLiteral("Untitled[*]") : QString());
    setWindowFilePath(path);
}

// The window opens at the size its contents take, within the screen's free area: at a large
// font or scale on a small screen the table scrolls.
void MainWindow::showEvent(QShowEvent* event) {
    if (!fitted_ && !event->spontaneous()) {
        fitted_ = true;
        // The table's size reaches the window through the scroll area only when asked for.
        centralWidget()->updateGeometry();
        const QRect room = screen()->availableGeometry();
        QSize size = sizeHint();
        if (size.height() > room.height()) {
            size.rwidth() += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        }
        resize(size.boundedTo(room.size() - (frameGeometry().size() - geometry().size())));
        if (!room.contains(frameGeometry())) {
            move(room.topLeft());
        }
    }
    QMainWindow::showEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (closing_ && !closing_()) {
        event->ignore();
        return;
    }
    event->accept();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!dragged_file(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QString path = dragged_file(event->mimeData());
    if (path.isEmpty()) {
        return;
    }
    event->acceptProposedAction();
    // The drop ends first: the file manager waits for its end, and opening the file may ask
    // the user a question.
    QMetaObject::invokeMethod(
        this,
        [this, path] {
            if (file_dropped_) {
                file_dropped_(path);
            }
        },
        Qt::QueuedConnection);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // A text field would undo its own typing only; Undo and Redo are the window's, over
        // the whole stack-up.
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
            event->ignore();
            return true;
        }
        break;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        // A field takes nothing from a drag: a link or a text dropped on it would run into the
        // number it holds.
        if (dragged_file(drop->mimeData()).isEmpty()) {
            drop->ignore();
            return true;
        }
        if (event->type() == QEvent::Drop) {
            dropEvent(drop);
        } else {
            drop->acceptProposedAction();
        }
        return true;
    }
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace varnock
