#include "varnock/window/widget_form.h"

#include "varnock/window/main_window.h"
#include "varnock/window/qt_text.h"
#include "varnock/window/sketch.h"
#include "varnock/window/unit_menu.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace varnock {

namespace {

void mark(QWidget* w, bool on) {
    if (!on) {
        w->setPalette(QPalette());
        return;
    }
    QPalette p = w->palette();
    p.setColor(QPalette::Base, QColor(0xff, 0xd8, 0xd8));
    p.setColor(QPalette::Text, QColor(0xb0, 0x00, 0x00));
    w->setPalette(p);
}

} // namespace

std::string WidgetForm::text(FieldRef ref) const {
    if (QLineEdit* edit = window_.line_edit(ref)) {
        return edit->text().toStdString();
    }
    if (QComboBox* combo = window_.combo(ref)) {
        return combo->currentText().toStdString();
    }
    if (auto* label = qobject_cast<QLabel*>(window_.field(ref))) {
        return label->text().toStdString();
    }
    return window_.message()->toPlainText().toStdString();
}

bool WidgetForm::set_text(FieldRef ref, std::string_view text) {
    const QString value = qt_text(text);
    if (QLineEdit* edit = window_.line_edit(ref)) {
        if (edit->text() == value) {
            return false;
        }
        edit->setText(value);
        // A written figure is read from its start, like a field that was never typed in.
        edit->setCursorPosition(0);
        return true;
    }
    if (QComboBox* combo = window_.combo(ref)) {
        if (combo->currentText() == value) {
            return false;
        }
        combo->setEditText(value);
        return true;
    }
    if (auto* label = qobject_cast<QLabel*>(window_.field(ref))) {
        if (label->text() == value) {
            return false;
        }
        label->setText(value);
        return true;
    }
    QPlainTextEdit* message = window_.message();
    if (message->toPlainText() == value) {
        return false;
    }
    message->setPlainText(value);
    return true;
}

bool WidgetForm::enabled(FieldRef ref) const {
    return window_.field(ref)->isEnabled();
}

void WidgetForm::set_enabled(FieldRef ref, bool on) {
    window_.field(ref)->setEnabled(on);
}

std::string WidgetForm::tooltip(int oz_row) const {
    return window_.field({Field::cmb_oz, oz_row})->toolTip().toStdString();
}

void WidgetForm::set_tooltip(int oz_row, std::string_view text) {
    window_.field({Field::cmb_oz, oz_row})->setToolTip(qt_text(text));
}

std::optional<CrossSection> WidgetForm::cross_section() const {
    return window_.sketch().cross_section();
}

void WidgetForm::set_cross_section(const CrossSection& section) {
    window_.sketch().set_cross_section(section);
}

bool WidgetForm::cuoz_ticked() const {
    return window_.action("mnu_cuoz")->isChecked();
}

void WidgetForm::set_cuoz_ticked(bool on) {
    window_.action("mnu_cuoz")->setChecked(on);
}

bool WidgetForm::press_ticked() const {
    return window_.action(Command::toggle_press)->isChecked();
}

void WidgetForm::set_press_ticked(bool on) {
    window_.action(Command::toggle_press)->setChecked(on);
    window_.show_press_columns(on);
}

std::string WidgetForm::hint(FieldRef ref) const {
    return window_.line_edit(ref)->placeholderText().toStdString();
}

void WidgetForm::set_hint(FieldRef ref, std::string_view text) {
    QLineEdit* edit = window_.line_edit(ref);
    if (const QString hint = qt_text(text); edit->placeholderText() != hint) {
        edit->setPlaceholderText(hint);
    }
}

// A Total outside the band is drawn in the palette's own highlight pair, which contrasts in
// light and dark palettes alike; within it, the verdict reads like any other text.
void WidgetForm::set_standing(std::optional<Standing> standing) {
    if (standing == standing_) {
        return;
    }
    standing_ = standing;
    QWidget* label = window_.field({Field::lbl_verdict});
    const bool outside = standing && *standing != Standing::within;
    label->setAutoFillBackground(outside);
    label->setBackgroundRole(outside ? QPalette::Highlight : QPalette::Window);
    label->setForegroundRole(outside ? QPalette::HighlightedText : QPalette::WindowText);
}

void WidgetForm::set_unit(Unit unit) {
    unit_ = unit;
    window_.action(unit_entry(unit))->setChecked(true);
}

void WidgetForm::set_invalid_field(std::optional<FieldRef> ref) {
    ++passes_;
    if (ref == invalid_) {
        return;
    }
    if (invalid_) {
        mark(window_.field(*invalid_), false);
    }
    if (ref) {
        mark(window_.field(*ref), true);
    }
    invalid_ = ref;
}

} // namespace varnock
