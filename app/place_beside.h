#pragma once

class QWidget;

namespace corvalen {

// Moves `window` beside `anchor` on the anchor's screen: to its right where the screen has room,
// else to its left, else as far right as the screen allows (covering part of it). The window
// keeps its size, cut to the screen's height.
void PlaceBeside(QWidget& window, const QWidget& anchor);

}  // namespace corvalen
