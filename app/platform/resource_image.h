// SPDX-License-Identifier: MIT
// Reads a picture of the program's resources stored as plain pixels.
#pragma once

#include <QImage>
#include <QString>

namespace corvalen {

// Reads a picture of the program's resources stored as plain pixels: a Netpbm grey map (P5,
// 8-bit) or an arbitrary map with alpha (P7, RGB_ALPHA, 8-bit). Start-up thus decodes no PNG:
// Qt's image reader would first load every image-format plugin to ask whether it reads the
// file. A null image when the file is missing or not of that form.
QImage ReadResourceImage(const QString& path);

}  // namespace corvalen
