// SPDX-License-Identifier: MIT
// The picture of a schematic at the screen's device-pixel ratio.
#pragma once

#include <QLabel>
#include <QPixmap>
#include <QString>

namespace corvalen {

// The picture of schematic `name` (":/schematics/NAME.pgm" and its finer rasters), 400 x 400
// device-independent pixels at the given device-pixel ratio. It comes from the smallest raster
// at least as fine as the screen, resampled only when the ratio lies between two rasters, so
// that every device pixel is drawn from the drawing's own pixels and never from an enlargement.
QPixmap SchematicPixmap(const QString& name, qreal devicePixelRatio);

// A picture control that shows one schematic. Its picture is decoded when the control is first
// shown, not when the form is built, and again when the window's device-pixel ratio changes.
class SchematicLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString schematic READ Schematic WRITE SetSchematic)

  public:
    using QLabel::QLabel;

    [[nodiscard]] QString Schematic() const { return schematic_; }
    void SetSchematic(const QString& name);

  protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void FitPictureToScreen();

    QString schematic_;
    qreal pictureRatio_ = 0;  // the device-pixel ratio the picture was made for; 0 for none
};

}  // namespace corvalen
