#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>

namespace varnock::testing_support {

// Plays the user's part in the modal dialogs that a command opens. Each expected dialog is
// answered in turn as it comes up; a dialog nobody expected is noted and closed, so that a
// failing test reports instead of waiting for ever.
class DialogAnswers {
public:
    DialogAnswers() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start();
    }

    // `answer` runs once a dialog of type W is the active modal widget.
    template <class W>
    void expect(std::function<void(W&)> answer) {
        steps_.push_back([answer](QDialog& dialog) {
            auto* w = qobject_cast<W*>(&dialog);
            if (w == nullptr) {
                return false;
            }
            answer(*w);
            return true;
        });
    }

    // Dialogs that came up with no answer waiting, or that their answer left open.
    QStringList unexpected;
    bool all_answered() const { return steps_.empty(); }

private:
    void look() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || answering_.contains(dialog)) {
            return;
        }
        answering_.insert(dialog);
        QObject::connect(dialog, &QDialog::finished, dialog,
                         [this, dialog] { answering_.remove(dialog); });
        // The answer runs from a timer of its own: this one does not fire again while its
        // handler runs, and an answer may open a further dialog that needs answering.
        QTimer::singleShot(0, dialog, [this, dialog] {
            // Taken off before it runs, so that a dialog it opens meets the next answer.
            std::function<bool(QDialog&)> step;
            if (!steps_.empty()) {
                step = std::move(steps_.front());
                steps_.pop_front();
            }
            if (!step || !step(*dialog)) {
                note(*dialog, QString());
            } else if (dialog->isVisible()) {
                // An answer that failed half way must not leave the test waiting.
                note(*dialog, QStringLiteral(" left open"));
            }
        });
    }

    void note(QDialog& dialog, const QString& how) {
        unexpected << QStringLiteral("%1 \"%2\"%3")
                          .arg(dialog.metaObject()->className(), dialog.windowTitle(), how);
        dialog.reject();
    }

    QTimer timer_;
    std::deque<std::function<bool(QDialog&)>> steps_;
    QSet<QDialog*> answering_;
};

// Answers a message box as a user would, by clicking one of its buttons, and keeps its text.
inline auto press(QMessageBox::StandardButton button, QString* text = nullptr) {
    return [button, text](QMessageBox& box) {
        if (text != nullptr) {
            *text = box.text();
        }
        QTest::mouseClick(box.button(button), Qt::LeftButton);
    };
}

} // namespace varnock::testing_support
