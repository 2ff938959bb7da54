// SPDX-License-Identifier: MIT
// Implements place_beside.h: moves `window` beside `anchor` on the anchor's screen.
#include "app/widgets/place_beside.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace corvalen {

void PlaceBeside(QWidget& window, const QWidget& anchor) {
    const QScreen* screen = anchor.screen();
    if (screen == nullptr) return;
    const QRect room = screen->availableGeometry();
    const QRect beside = anchor.frameGeometry();
    // The frame is added by the window system; before the first show it is not known, so the
    // anchor's frame margins stand in for it.
    const QSize frame = anchor.frameGeometry().size() - anchor.geometry().size();
    const int height = std::min(window.height(), room.height() - frame.height());
    constexpr int kGap = 8;
    // Narrower, down to this width, rather than over the anchor.
    constexpr int kNarrowest = 480;
    const int rightRoom = room.right() - beside.right() - kGap - frame.width();
    const int leftRoom = beside.left() - kGap - room.left() - frame.width();
    int width = window.width();
    int left = 0;
    if (rightRoom >= width ||
        (leftRoom < width && rightRoom >= leftRoom && rightRoom >= kNarrowest)) {
        width = std::min(width, rightRoom);
        left = beside.right() + 1 + kGap;
    } else if (leftRoom >= kNarrowest) {
        width = std::min(width, leftRoom);
        left = beside.left() - kGap - frame.width() - width;
    } else {
        left = std::max(room.left(), room.right() + 1 - width - frame.width());
    }
    const int top =
        std::clamp(beside.top(), room.top(), room.bottom() + 1 - height - frame.height());
    window.resize(width, height);
    window.move(left, top);
}

}  // namespace corvalen
