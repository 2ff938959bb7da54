// SPDX-License-Identifier: MIT
// A label that reports a click.
#pragma once

#include <QLabel>

namespace corvalen {

// A label that reports a click: a left-button press and release, both over the label.
class ClickLabel : public QLabel {
    Q_OBJECT

  public:
    using QLabel::QLabel;

  signals:
    void clicked();  // NOLINT(readability-identifier-naming): the name Qt gives a click

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool pressed_ = false;
};

}  // namespace corvalen
