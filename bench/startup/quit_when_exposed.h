// SPDX-License-Identifier: MIT
// Ends the message loop once the window has been exposed and, within that event, painted.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

// Ends the message loop once the window has been exposed and, within that event, painted: the
// process's run then measures the time to the window shown.
class QuitWhenExposed : public QObject {
  public:
    explicit QuitWhenExposed(QWidget& window) : QObject(&window) {
        window.winId();  // creates the native window, so that its first expose is seen
        window.windowHandle()->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        }
        return false;
    }
};
