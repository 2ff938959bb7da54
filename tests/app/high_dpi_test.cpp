// SPDX-License-Identifier: MIT
// The window on a scaled screen (the platform's settings name it, CORVALEN_SCREEN_SCALE says its
// scale): every figure of the form in
// device-independent pixels, the 13-pixel text, and each schematic drawn from the raster made for
// the screen's scale rather than enlarged from a coarser one.
#include <QScreen>
#include <QTest>
#include <array>

#include "app/widgets/schematic_label.h"
#include "tests/app/form_driver.h"

using corvalen::TForm_MC34063;
using namespace corvalen::test;

namespace {

// The raster that a screen of this scale must show, 1:1.
QString RasterSuffix(qreal scale) {
    if (scale == 2.0) return QStringLiteral("@2x");
    if (scale == 1.5) return QStringLiteral("@1.5x");
    return QString();
}

// That raster's pixels, at that ratio.
QImage RasterPixels(const QString& name, qreal scale) {
    QImage raster(QStringLiteral(CORVALEN_RESOURCES_DIR "/schematics/%1%2.png")
                      .arg(name, RasterSuffix(scale)));
    raster.setDevicePixelRatio(scale);
    return raster.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class HighDpiTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase();

    void windowScaled();
    void controlsWhereTheFormPutsThem_data();
    void controlsWhereTheFormPutsThem();
    void schematicFromItsOwnRaster_data();
    void schematicFromItsOwnRaster();
    void picturesBetweenRasters_data();
    void picturesBetweenRasters();

  private:
    std::unique_ptr<TForm_MC34063> form_;
    qreal scale_ = 0;
};

void HighDpiTest::initTestCase() {
    scale_ = qEnvironmentVariable("CORVALEN_SCREEN_SCALE").toDouble();
    QVERIFY2(!RasterSuffix(scale_).isEmpty(), "run on a screen scaled to 150 % or 200 %");
    form_ = ShowNewForm();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void HighDpiTest::cleanupTestCase() { form_.reset(); }

void HighDpiTest::windowScaled() {
    QCOMPARE(form_->devicePixelRatioF(), scale_);
    QCOMPARE(form_->size(), QSize(593, 470));
    QCOMPARE(form_->windowHandle()->size(), QSize(593, 470));
    // Drawn at the screen's own resolution.
    const QPixmap drawn = form_->grab();
    QCOMPARE(drawn.size(), (QSizeF(593, 470) * scale_).toSize());
    QCOMPARE(drawn.devicePixelRatio(), scale_);
    for (const QWidget* widget : form_->findChildren<QWidget*>()) {
        QCOMPARE(QFontInfo(widget->font()).pixelSize(), 13);
    }
    // The title bar's icon from the 64-pixel image, not the 32-pixel one enlarged. Compared
    // premultiplied, as a pixmap holds it: its smoothed edges do not survive the way back.
    QImage large(QStringLiteral(CORVALEN_RESOURCES_DIR "/icon/corvalen-64.png"));
    large.setDevicePixelRatio(2);
    QCOMPARE(form_->windowIcon()
                 .pixmap(QSize(32, 32), 2)
                 .toImage()
                 .convertToFormat(QImage::Format_ARGB32_Premultiplied),
             large.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

void HighDpiTest::controlsWhereTheFormPutsThem_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");

    QTest::newRow("button") << "Btn_sdCalc" << QRect(448, 432, 137, 25);
    QTest::newRow("pages") << "PgCtrl_Mode" << QRect(8, 8, 430, 449);
    QTest::newRow("group") << "GrpBx_StepDown" << QRect(448, 32, 137, 393);
    QTest::newRow("panel") << "Pnl_StepDown" << QRect(8, 8, 404, 404);
    QTest::newRow("picture") << "Img_StepDown" << QRect(2, 2, 400, 400);
    QTest::newRow("edit") << "Edt_Vin" << QRect(72, 20, 49, 24);
    QTest::newRow("result") << "Stxt_Freq" << QRect(80, 222, 41, 20);
    QTest::newRow("caption") << "Label8" << QRect(16, 224, 63, 16);
}

void HighDpiTest::controlsWhereTheFormPutsThem() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    const QWidget* widget = form_->findChild<QWidget*>(name);
    QVERIFY(widget != nullptr);
    QCOMPARE(widget->geometry(), geometry);
}

void HighDpiTest::schematicFromItsOwnRaster_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("raster");
    QTest::newRow("StepDown") << 0 << "step_down";
    QTest::newRow("StepUp") << 1 << "step_up";
    QTest::newRow("Inverter") << 2 << "inverter";
}

void HighDpiTest::schematicFromItsOwnRaster() {
    QFETCH(int, page);
    QFETCH(QString, raster);
    form_->PgCtrl_Mode->setCurrentIndex(page);
    const std::array panels{form_->Pnl_StepDown, form_->Pnl_StepUp, form_->Pnl_Inverter};
    const QImage pixels = panels.at(page)->grab().toImage();
    QCOMPARE(pixels.size(), (QSizeF(404, 404) * scale_).toSize());

    const QImage expected = RasterPixels(raster, scale_);
    const QSize inside = (QSizeF(400, 400) * scale_).toSize();
    QCOMPARE(expected.size(), inside);
    const int bevel = qRound(2 * scale_);
    QCOMPARE(pixels.copy(QRect(QPoint(bevel, bevel), inside)).convertToFormat(QImage::Format_RGB32),
             expected);
}

void HighDpiTest::picturesBetweenRasters_data() {
    QTest::addColumn<qreal>("ratio");
    for (const qreal ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0}) {
        QTest::addRow("%g", ratio) << ratio;
    }
}

void HighDpiTest::picturesBetweenRasters() {
    QFETCH(qreal, ratio);
    const QPixmap picture = corvalen::SchematicPixmap(QStringLiteral("step_up"), ratio);
    // Always the form's 400 x 400, with one picture pixel for each device pixel.
    QCOMPARE(picture.deviceIndependentSize(), QSizeF(400, 400));
    QCOMPARE(picture.size(), (QSizeF(400, 400) * ratio).toSize());
    if (!RasterSuffix(ratio).isEmpty() || ratio == 1.0) {
        QCOMPARE(picture.toImage().convertToFormat(QImage::Format_RGB32),
                 RasterPixels(QStringLiteral("step_up"), ratio));
    }
}

QTEST_MAIN(HighDpiTest)
#include "high_dpi_test.moc"
