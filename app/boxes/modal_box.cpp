// SPDX-License-Identifier: MIT
// Implements modal_box.h: shows the box modally and returns when it has closed.
#include "app/boxes/modal_box.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

namespace corvalen {

void RunModalBox(QDialog& box) {
    // The window system activates the window again only a moment after a box has closed. A box
    // that opens within that moment finds no active window, and returns to the window that the
    // box before it returned to.
    static QPointer<QWidget> returnTo;
    if (QWidget* active = QApplication::activeWindow()) returnTo = active;
    const QPointer<QWidget> owner = returnTo;
    box.exec();
    // A line edit whose window was activated while the box was open has queued a call that
    // deselects it unless it has the focus. Run such calls now: the caller may select a text
    // next, before its window is active again, and they would clear that selection later.
    QCoreApplication::sendPostedEvents();
    if (owner != nullptr && owner->isVisible()) owner->activateWindow();
}

}  // namespace corvalen
