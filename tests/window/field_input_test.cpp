// What a field takes from a person: as many characters as the limit allows, whatever their
// size, and from a drag only a file, which the window opens.
#include "person.h"
#include "varnock/window/main_window.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace varnock;

namespace {

QString times(const QString& unit, int n) {
    QString text;
    for (int i = 0; i < n; ++i) {
        text += unit;
    }
    return text;
}

// One character as a keyboard or an input method hands it over, whole.
void type_character(const QString& character) {
    QTest::sendKeyEvent(QTest::Click, person::focus(), Qt::Key_unknown, character, {});
}

void paste(const QString& text) {
    QApplication::clipboard()->setText(text);
    QTest::keyClick(person::focus(), Qt::Key_V, Qt::ControlModifier);
}

} // namespace

class FieldInputTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> window_;
    QStringList dropped_;

    QWidget* control(const QString& name) {
        return window_->findChild<QWidget*>(name, Qt::FindChildrenRecursively);
    }
    QLineEdit* text_part(const QString& name) {
        return qobject_cast<QLineEdit*>(person::surface(control(name)));
    }
    QString shown(const QString& name) {
        if (auto* message = qobject_cast<QPlainTextEdit*>(control(name))) {
            return message->toPlainText();
        }
        return text_part(name)->text();
    }

    // Clicks into the field and empties it.
    void clear(const QString& name) {
        person::click(control(name));
        QTest::keyClick(person::focus(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(person::focus(), Qt::Key_Delete);
        QCOMPARE(text_part(name)->text(), QString());
    }

private slots:
    void init() {
        window_ = std::make_unique<MainWindow>();
        dropped_.clear();
        window_->on_file_drop([this](const QString& path) { dropped_ << path; });
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    void cleanup() { window_.reset(); }

    void sixty_four_characters_of_any_size_fit_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("character");
        const QString emoji = QString::fromUcs4(U"\U0001F600");
        for (const char* name : {"box_target", "box_thick_3", "cmb_type_0", "cmb_die_2"}) {
            QTest::addRow("%s, digits", name) << name << "5";
            QTest::addRow("%s, emoji", name) << name << emoji;
            QTest::addRow("%s, CJK", name) << name << QStringLiteral("\u94dc");
            QTest::addRow("%s, mathematical letter", name)
                << name << QString::fromUcs4(U"\U0001D400");
        }
    }
    // Typed one at a time: the 64th goes in, the 65th does not, at the end or in the middle,
    // and what was there stays whole.
    void sixty_four_characters_of_any_size_fit() {
        QFETCH(QString, name);
        QFETCH(QString, character);
        clear(name);
        QLineEdit* edit = text_part(name);
        for (int i = 0; i < max_field_chars; ++i) {
            type_character(character);
        }
        const QString full = times(character, max_field_chars);
        QCOMPARE(edit->text(), full);
        type_character(QStringLiteral("7"));
        QCOMPARE(edit->text(), full);
        type_character(QString::fromUcs4(U"\U0001F680"));
        QCOMPARE(edit->text(), full);
        QTest::keyClick(person::focus(), Qt::Key_Home);
        QTest::keyClick(person::focus(), Qt::Key_Right);
        type_character(QString::fromUcs4(U"\U0001F680"));
        QCOMPARE(edit->text(), full);
        QCOMPARE(edit->cursorPosition(), character.size());

        // One character less leaves room for one of any size, wherever the cursor is.
        QTest::keyClick(person::focus(), Qt::Key_Backspace);
        type_character(QString::fromUcs4(U"\U0001F680"));
        QCOMPARE(edit->text(), QString::fromUcs4(U"\U0001F680") + times(character, 63));
    }

    void a_paste_keeps_the_characters_that_fit_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("after");
        const QString emoji = QString::fromUcs4(U"\U0001F600");
        QTest::newRow("emoji into an empty field") << "box_target"
                                                   << "" << times(emoji, 70) << times(emoji, 64);
        QTest::newRow("emoji into a combo box") << "cmb_oz_4"
                                                << "" << times(emoji, 200) << times(emoji, 64);
        QTest::newRow("after 60 digits") << "box_diethick_0" << times("1", 60) << times(emoji, 10)
                                         << times("1", 60) + times(emoji, 4);
        QTest::newRow("after a digit, no half of one")
            << "box_target"
            << "1" << times(emoji, 200) << "1" + times(emoji, 63);
        QTest::newRow("after 63 digits, no half of one")
            << "box_target" << times("1", 63) << emoji + emoji << times("1", 63) + emoji;
        QTest::newRow("combining marks count one by one")
            << "box_target" << times("1", 62) << QStringLiteral("e\u0301\u0327")
            << times("1", 62) + QStringLiteral("e\u0301");
    }
    void a_paste_keeps_the_characters_that_fit() {
        QFETCH(QString, name);
        QFETCH(QString, before);
        QFETCH(QString, pasted);
        QFETCH(QString, after);
        clear(name);
        if (!before.isEmpty()) {
            paste(before);
        }
        paste(pasted);
        QCOMPARE(text_part(name)->text(), after);
    }

    void a_field_takes_only_a_file_from_a_drop_data() {
        QTest::addColumn<QString>("name");
        for (const char* name : {"box_target", "box_thick_0", "cmb_layers", "cmb_type_5",
                                 "cmb_die_0", "box_total", "txt_message"}) {
            QTest::newRow(name) << name;
        }
    }
    // A web link, a text or two files dropped on a field change nothing, on the way a
    // platform hands a drop over and straight at the field alike; one local file opens.
    void a_field_takes_only_a_file_from_a_drop() {
        QFETCH(QString, name);
        QWidget* target = person::surface(control(name));
        const QString before = shown(name);
        const QPoint at = target->mapTo(window_.get(), target->rect().center());
        const QString file = QDir::temp().filePath(QStringLiteral("dropped board.tec"));

        QMimeData link;
        link.setUrls({QUrl(QStringLiteral("https://example.com/a.tec"))});
        link.setText(QStringLiteral("https://example.com/a.tec"));
        QMimeData text;
        text.setText(QStringLiteral("1.5e-3"));
        QMimeData html;
        html.setHtml(QStringLiteral("<a href=\"https://example.com\">0.062</a>"));
        QMimeData two_files;
        two_files.setUrls({QUrl::fromLocalFile(file), QUrl::fromLocalFile(file)});
        for (const QMimeData* data : {&link, &text, &html, &two_files}) {
            QVERIFY(!person::drop(window_.get(), at, *data));
            QDropEvent drop(QPointF(target->rect().center()), Qt::CopyAction | Qt::MoveAction, data,
                            Qt::NoButton, {});
            QApplication::sendEvent(target, &drop);
            QVERIFY(!drop.isAccepted());
            QCoreApplication::sendPostedEvents(window_.get(), QEvent::MetaCall);
            QCOMPARE(shown(name), before);
            QCOMPARE(dropped_, QStringList());
        }

        QVERIFY(person::drop_files(window_.get(), at, {QUrl::fromLocalFile(file)}));
        QCoreApplication::sendPostedEvents(window_.get(), QEvent::MetaCall);
        QCOMPARE(dropped_, QStringList{file});
        QCOMPARE(shown(name), before);
    }
};

QTEST_MAIN(FieldInputTest)
#include "field_input_test.moc"
