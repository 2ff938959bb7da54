// SPDX-License-Identifier: MIT
// Implements wrapped_note.h.
#include "app/widgets/wrapped_note.h"

#include <QEvent>

namespace corvalen {

WrappedNote::WrappedNote(QWidget* parent) : QLabel(parent) {
    setWordWrap(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
}

int WrappedNote::heightForWidth(int width) const {
    if (measured_ != text()) {
        heights_.clear();
        measured_ = text();
    }
    const auto found = heights_.constFind(width);
    if (found != heights_.cend()) return *found;
    const int height = QLabel::heightForWidth(width);
    heights_.insert(width, height);
    return height;
}

bool WrappedNote::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::ContentsRectChange:
            heights_.clear();
            break;
        default:
            break;
    }
    return QLabel::event(event);
}

}  // namespace corvalen
