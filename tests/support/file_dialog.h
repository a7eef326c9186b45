#pragma once

// What a user does in Qt's own file dialog: type a name, pick a file type, press a button.

#include "form_state.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStringList>
#include <QTest>

namespace varnock::testing_support {

// Everything a user can see of a form, for QCOMPARE to name the first field that differs.
inline QStringList state(const Form& form) {
    QStringList list;
    for (const std::string& s : form_state(form)) {
        list << QString::fromStdString(s);
    }
    return list;
}

inline QPushButton* button(QFileDialog& d, QDialogButtonBox::StandardButton which) {
    auto* box = d.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    return box == nullptr ? nullptr : box->button(which);
}

// The names the dialog's file list shows in its folder, as far as they can be chosen.
inline QStringList offered(QFileDialog& d) {
    QStringList names;
    auto* list = d.findChild<QListView*>(QStringLiteral("listView"));
    const QModelIndex root = list == nullptr ? QModelIndex() : list->rootIndex();
    for (int i = 0; list != nullptr && i < list->model()->rowCount(root); ++i) {
        const QModelIndex item = list->model()->index(i, 0, root);
        if (item.flags() & Qt::ItemIsEnabled) {
            names << item.data().toString();
        }
    }
    return names;
}

// Types a name into the dialog's file name field and presses its Open or Save button.
inline void type_and_press(QFileDialog& d, const QString& name) {
    auto* edit = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(edit != nullptr);
    // The list of names the dialog suggests while typing would take the window activation
    // for good on the offscreen platform, and with it the focus that typing needs.
    edit->setCompleter(nullptr);
    // Clicked into first: the dialog rewrites a field without the focus as the user types. On a
    // real display the dialog becomes the active window a moment after it shows, and only
    // then does the click give the field the focus.
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QTest::mouseClick(edit, Qt::LeftButton);
    QTRY_VERIFY(edit->hasFocus());
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, name);
    QPushButton* accept =
        button(d, d.acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save
                                                            : QDialogButtonBox::Open);
    QVERIFY(accept != nullptr);
    if (!accept->isEnabled()) {
        d.reject();
        QFAIL(qPrintable("The dialog does not take " + name));
    }
    QTest::mouseClick(accept, Qt::LeftButton);
}

// Chooses the file at path: Save As takes the whole path as typed; Open takes only a file
// that it lists, so the person goes to its folder first and waits until it shows there.
inline void choose_file(QFileDialog& d, const QString& path) {
    if (d.acceptMode() == QFileDialog::AcceptSave) {
        type_and_press(d, path);
        return;
    }
    const QFileInfo file(path);
    const QString folder = file.dir().canonicalPath();
    if (d.directory().canonicalPath() != folder) {
        type_and_press(d, file.absolutePath());
        QTRY_COMPARE(d.directory().canonicalPath(), folder);
    }
    QTRY_VERIFY2(offered(d).contains(file.fileName()), qPrintable(offered(d).join(", ")));
    type_and_press(d, file.fileName());
}

inline void cancel(QFileDialog& d) {
    QPushButton* b = button(d, QDialogButtonBox::Cancel);
    QVERIFY(b != nullptr);
    QTest::mouseClick(b, Qt::LeftButton);
}

// Picks an entry of the file type list with the keyboard, as a user would.
inline void pick_filter(QFileDialog& d, const QString& entry) {
    auto* types = d.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    QVERIFY(types != nullptr);
    types->setFocus();
    QTest::keyClick(types, Qt::Key_Home);
    for (int i = 0; i < types->count() && types->currentText() != entry; ++i) {
        QTest::keyClick(types, Qt::Key_Down);
    }
    QCOMPARE(types->currentText(), entry);
}

inline QStringList filter_entries(QFileDialog& d) {
    QStringList entries;
    auto* combo = d.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    for (int i = 0; combo != nullptr && i < combo->count(); ++i) {
        entries << combo->itemText(i);
    }
    return entries;
}

} // namespace varnock::testing_support
