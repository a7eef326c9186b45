#pragma once

// Ends the program as soon as its first window has been painted, so that a start-up is timed
// up to a window the user can see, text and all.

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

class QuitWhenPainted : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            // Queued, so that the rest of the window is painted first.
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                      Qt::QueuedConnection);
        }
        return false;
    }
};
