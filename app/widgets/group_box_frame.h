// SPDX-License-Identifier: MIT
// Draws the group box's frame from Fusion's own picture.
#pragma once

class QGroupBox;

namespace corvalen {

// Has the group box's frame drawn from Fusion's own picture without loading Qt's image-format
// plugins. Fusion reads the picture with QPixmap's file loader, whose reader first loads every
// image-format plugin (SVG and JPEG with their libraries among them) to ask whether it reads
// PNG; that was a tenth of what the window's start-up ran beyond a plain label window's. Under
// any other style the box is drawn as before.
void DrawFrameWithoutImagePlugins(QGroupBox& box);

}  // namespace corvalen
