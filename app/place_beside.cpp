#include "place_beside.h"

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
    const int width = window.width() + frame.width();
    constexpr int kGap = 8;
    int left = beside.right() + 1 + kGap;
    if (left + width - 1 > room.right()) {
        const int leftSide = beside.left() - kGap - width;
        left = leftSide >= room.left() ? leftSide : std::max(room.left(), room.right() + 1 - width);
    }
    const int top =
        std::clamp(beside.top(), room.top(), room.bottom() + 1 - height - frame.height());
    window.resize(window.width(), height);
    window.move(left, top);
}

}  // namespace corvalen
