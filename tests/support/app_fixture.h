#pragma once

#include "dialog_answers.h"
#include "oracle.h"
#include "person.h"

#include "varnock/app/application.h"

#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace varnock::testing_support {

// The whole program started afresh for a test function, a folder of its own for the files it
// writes, and a person ready to answer the dialogs its commands open.
class AppFixture {
protected:
    MainWindow& window() { return app_->window(); }
    QString path(const QString& name) const { return dir_->filePath(name); }

    void make_folder() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
    }

    void start(const QString& file = QString()) {
        app_ = std::make_unique<Application>();
        app_->start(file);
        // After a message at start-up, a person clicks the window.
        back_to_window();
        answers_ = std::make_unique<DialogAnswers>();
    }

    // The offscreen platform does not hand the activation back to the window when a dialog
    // closes, as a desktop does; a person would click the window.
    void back_to_window() {
        window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window()));
    }

    // A File menu entry chosen with the keyboard.
    void file_menu(Qt::Key entry) {
        person::choose(&window(), Qt::Key_F, entry);
        back_to_window();
    }

    // Every dialog came as expected and was answered, and no command left the window showing
    // other than what one more full pass over its inputs gives.
    void check_and_close() {
        if (answers_) {
            QVERIFY2(answers_->unexpected.isEmpty(), qPrintable(answers_->unexpected.join(", ")));
            QVERIFY(answers_->all_answered());
        }
        if (app_ && window().isVisible()) {
            QCOMPARE(oracle::one_pass_differences(app_->form()), QString());
        }
        answers_.reset();
        app_.reset();
        dir_.reset();
    }

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<Application> app_;
    std::unique_ptr<DialogAnswers> answers_;
};

} // namespace varnock::testing_support
