// SPDX-License-Identifier: MIT
// An SVG drawing as wide as its place and as high as its proportions ask.
#pragma once

#include <QSvgWidget>

namespace corvalen {

// An SVG drawing as wide as its place and as high as its proportions ask.
class DrawingView : public QSvgWidget {
    Q_OBJECT

  public:
    explicit DrawingView(QWidget* parent);

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
};

}  // namespace corvalen
