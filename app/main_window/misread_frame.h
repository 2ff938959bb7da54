// SPDX-License-Identifier: MIT
// The quiet mark of an edit whose text is read only in part.
#pragma once

#include <QWidget>

class QLineEdit;

namespace corvalen {

// The quiet mark of an edit whose text is read only in part: an amber frame drawn over the
// edit's own border, dark amber on a light field and light amber on a dark one. It takes no
// input and no focus; clicks and tooltips reach the edit beneath.
class MisreadFrame : public QWidget {
    Q_OBJECT

  public:
    explicit MisreadFrame(QLineEdit& edit);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// Shows or hides the edit's mark; the mark is made the first time it shows.
void ShowMisreadFrame(QLineEdit& edit, bool show);

// Whether the edit shows the mark.
bool HasMisreadMark(const QLineEdit& edit);

}  // namespace corvalen
