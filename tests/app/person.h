#pragma once

// What a person does with the window: clicks, typing, picking from lists, menus. Each
// function drives real input events through QTest.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QUrl>

namespace person {

inline QWidget* focus() {
    return QApplication::focusWidget();
}

// The part of a control that takes the mouse: the text part of a combo box, the viewport of
// the message field.
inline QWidget* surface(QWidget* control) {
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        return combo->lineEdit();
    }
    if (auto* text = qobject_cast<QPlainTextEdit*>(control)) {
        return text->viewport();
    }
    return control;
}

inline void click(QWidget* control) {
    QWidget* s = surface(control);
    QTest::mouseClick(s, Qt::LeftButton, {}, s->rect().center());
}

// Clicks into the field, selects all it holds and types text over it key by key.
inline void type_into(QWidget* control, const QString& text) {
    click(control);
    QTest::keyClick(focus(), Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
        QTest::keyClick(focus(), Qt::Key_Backspace);
    } else {
        for (QChar c : text) {
            if (c.unicode() < 0x80) {
                QTest::keyClick(focus(), c.toLatin1());
            } else { // a key of another keyboard layout
                QTest::sendKeyEvent(QTest::Click, focus(), Qt::Key_unknown, QString(c), {});
            }
        }
    }
}

// Picks entry i of a combo box's list: with the keyboard (the list opened with Alt+Down,
// Home, Down to the entry, Enter) or with the mouse (a click on the arrow, then on the entry).
inline void pick(QComboBox* combo, int i, bool by_mouse) {
    if (by_mouse) {
        QTest::mouseClick(combo, Qt::LeftButton, {},
                          QPoint(combo->width() - 6, combo->height() / 2));
    } else {
        click(combo);
        QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
    }
    QAbstractItemView* view = combo->view();
    if (!QTest::qWaitForWindowExposed(view->window())) {
        qFatal("the list of %s did not open", qPrintable(combo->objectName()));
    }
    if (by_mouse) {
        // An open list ignores a release that comes within a double-click time of opening,
        // and the first list a program opens takes longer to settle: like a person, click
        // again when the list is still open.
        const QRect r = view->visualRect(combo->model()->index(i, 0));
        for (int attempt = 0; attempt < 5 && view->window()->isVisible(); ++attempt) {
            QTest::qWait(QApplication::doubleClickInterval() + 1);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
        }
    } else {
        QTest::keyClick(view, Qt::Key_Home);
        for (int k = 0; k < i; ++k) {
            QTest::keyClick(view, Qt::Key_Down);
        }
        QTest::keyClick(view, Qt::Key_Return);
    }
    QTRY_VERIFY(!view->window()->isVisible());
}

// Chooses a menu entry with the keyboard: Alt and the menu's access key, then the entry's.
inline void choose(QMainWindow* window, Qt::Key menu_key, Qt::Key entry_key) {
    QTest::keyClick(window, menu_key, Qt::AltModifier);
    QMenu* menu = nullptr;
    QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr);
    QTest::keyClick(menu, entry_key);
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
}

// Drops data at pos of the window, handed to the widget there the way Qt hands a drop from
// the platform: to the first widget under it that takes drops, the window itself at the
// latest. True when the drop was taken.
inline bool drop(QWidget* window, QPoint pos, const QMimeData& data) {
    QWidget* target = window->childAt(pos);
    if (target == nullptr) {
        target = window;
    }
    while (!target->isWindow() && !target->acceptDrops()) {
        target = target->parentWidget();
    }
    const QPoint at = target->mapFrom(window, pos);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) {
        return false;
    }
    QDropEvent drop(QPointF(at), actions, &data, Qt::NoButton, {});
    drop.setDropAction(enter.dropAction());
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

// Drops files from a file manager, which offers them as URLs and as text.
inline bool drop_files(QWidget* window, QPoint pos, const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    QStringList texts;
    for (const QUrl& url : urls) {
        texts << url.toString();
    }
    data.setText(texts.join('\n'));
    return drop(window, pos, data);
}

inline void tab() {
    QTest::keyClick(focus(), Qt::Key_Tab);
}

} // namespace person
