// SPDX-License-Identifier: MIT
// Implements misread_frame.h: the quiet mark of an edit whose text is read only in part.
#include "app/main_window/misread_frame.h"

#include <QLineEdit>
#include <QPainter>
#include <QPen>

namespace corvalen {
namespace {

MisreadFrame* FrameOf(const QLineEdit& edit) {
    return edit.findChild<MisreadFrame*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace

MisreadFrame::MisreadFrame(QLineEdit& edit) : QWidget(&edit) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // The form's edits keep their size, so the frame keeps the one it is given.
    setGeometry(edit.rect());
}

void MisreadFrame::paintEvent(QPaintEvent* /*event*/) {
    const bool darkField = parentWidget()->palette().color(QPalette::Base).lightnessF() < 0.5F;
    const QColor amber = darkField ? QColor(255, 183, 77) : QColor(176, 96, 0);
    QPainter painter(this);
    // Two pixels wide, on the border and just inside it, where the text never reaches.
    painter.setPen(QPen(amber, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

void ShowMisreadFrame(QLineEdit& edit, bool show) {
    MisreadFrame* frame = FrameOf(edit);
    if (frame == nullptr) {
        if (!show) return;
        frame = new MisreadFrame(edit);
    }
    frame->setVisible(show);
}

bool HasMisreadMark(const QLineEdit& edit) {
    const MisreadFrame* frame = FrameOf(edit);
    return frame != nullptr && frame->isVisible();
}

}  // namespace corvalen
