// SPDX-License-Identifier: MIT
// Implements schematic_label.h: the picture of a schematic at the screen's device-pixel ratio.
#include "app/widgets/schematic_label.h"

#include <QImage>
#include <algorithm>
#include <iterator>
#include <utility>

#include "app/platform/resource_image.h"

namespace corvalen {
namespace {

struct Raster {
    qreal scale;
    const char* suffix;
};

// Finest last; each is the drawing rendered at that scale.
constexpr Raster kRasters[] = {{1.0, ""}, {1.5, "@1.5x"}, {2.0, "@2x"}};

}  // namespace

QPixmap SchematicPixmap(const QString& name, qreal devicePixelRatio) {
    const auto fine = std::find_if(std::begin(kRasters), std::end(kRasters),
                                   [&](const Raster& r) { return r.scale >= devicePixelRatio; });
    const Raster& raster = fine != std::end(kRasters) ? *fine : kRasters[std::size(kRasters) - 1];
    QImage image = ReadResourceImage(
        QStringLiteral(":/schematics/%1%2.pgm").arg(name, QLatin1String(raster.suffix)));
    if (image.isNull()) return {};
    const QSize logical = (QSizeF(image.size()) / raster.scale).toSize();
    const QSize device = (QSizeF(logical) * devicePixelRatio).toSize();
    if (image.size() != device) {
        image = image.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // Exactly the logical size, whatever the rounding of the device size.
    image.setDevicePixelRatio(qreal(device.width()) / logical.width());
    // Kept in its 8-bit grey rather than the screen's 32-bit format: a quarter of the memory,
    // and drawn to the same pixels.
    return QPixmap::fromImage(std::move(image), Qt::NoFormatConversion);
}

void SchematicLabel::SetSchematic(const QString& name) {
    schematic_ = name;
    pictureRatio_ = 0;
    clear();
    if (isVisible()) FitPictureToScreen();
}

void SchematicLabel::showEvent(QShowEvent* event) {
    FitPictureToScreen();
    QLabel::showEvent(event);
}

void SchematicLabel::paintEvent(QPaintEvent* event) {
    // The window may have moved to a screen of another scale since the picture was made.
    FitPictureToScreen();
    QLabel::paintEvent(event);
}

void SchematicLabel::FitPictureToScreen() {
    const qreal ratio = devicePixelRatioF();
    // Tried once for each ratio: a picture that cannot be read is not asked for at every paint.
    if (schematic_.isEmpty() || ratio == pictureRatio_) return;
    pictureRatio_ = ratio;
    setPixmap(SchematicPixmap(schematic_, ratio));
}

}  // namespace corvalen
