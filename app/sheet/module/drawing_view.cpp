// SPDX-License-Identifier: MIT
// Implements drawing_view.h.
#include "app/sheet/module/drawing_view.h"

#include <QSvgRenderer>

namespace corvalen {

DrawingView::DrawingView(QWidget* parent) : QSvgWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int DrawingView::heightForWidth(int width) const {
    const QSize size = renderer()->defaultSize();
    if (size.isEmpty()) return 0;
    return width * size.height() / size.width();
}

QSize DrawingView::sizeHint() const { return renderer()->defaultSize(); }

}  // namespace corvalen
