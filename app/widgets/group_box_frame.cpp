// SPDX-License-Identifier: MIT
// Implements group_box_frame.h: draws the group box's frame from Fusion's own picture.
#include "app/widgets/group_box_frame.h"

#include <qdrawutil.h>
#include <QGroupBox>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOption>

namespace corvalen {
namespace {

// Fusion's frame: its picture, stretched between corners of 6 pixels, from the height of the
// title (or of a check box, if higher) and Fusion's 3 pixels down.
class FusionGroupBoxFrame : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        const auto* box = qobject_cast<const QGroupBox*>(widget);
        if (element != PE_FrameGroupBox || box == nullptr || box->title().isEmpty() ||
            !baseStyle()->inherits("QFusionStyle")) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        if (picture_.isNull()) {
            // The type named and nothing detected: the built-in PNG reader, and no plugin.
            QImageReader reader(
                QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"),
                "png");
            reader.setAutoDetectImageFormat(false);
            picture_ = QPixmap::fromImage(reader.read());
        }
        constexpr int kTopMargin = 3;
        const int top = qMax(baseStyle()->pixelMetric(PM_ExclusiveIndicatorHeight),
                             option->fontMetrics.height()) +
                        kTopMargin;
        qDrawBorderPixmap(painter, option->rect.adjusted(0, top, 0, 0), QMargins(6, 6, 6, 6),
                          picture_);
    }

  private:
    mutable QPixmap picture_;
};

}  // namespace

void DrawFrameWithoutImagePlugins(QGroupBox& box) {
    auto* style = new FusionGroupBoxFrame;
    style->setParent(&box);
    box.setStyle(style);
}

}  // namespace corvalen
