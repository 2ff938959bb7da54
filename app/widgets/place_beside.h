// SPDX-License-Identifier: MIT
// Moves `window` beside `anchor` on the anchor's screen.
#pragma once

class QWidget;

namespace corvalen {

// Moves `window` beside `anchor` on the anchor's screen: to its right where the screen has room,
// else to its left; where neither side has room for its width, it narrows to the wider side, and
// only where that would leave it too narrow it stands at the screen's right edge, over part of
// the anchor. Its height is cut to the screen's.
void PlaceBeside(QWidget& window, const QWidget& anchor);

}  // namespace corvalen
