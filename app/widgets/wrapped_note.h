// SPDX-License-Identifier: MIT
// A word-wrapped, selectable label that remembers its height for each width.
#pragma once

#include <QHash>
#include <QLabel>
#include <QString>

namespace corvalen {

// A word-wrapped label whose text can be selected, that remembers its height for each width it
// was asked about. Qt's label lays its text out twice for every such question (at the width
// asked, then back at its own), and a layout asks several times for the same widths while the
// sheet opens.
class WrappedNote : public QLabel {
  public:
    explicit WrappedNote(QWidget* parent);

    [[nodiscard]] int heightForWidth(int width) const override;

  protected:
    bool event(QEvent* event) override;

  private:
    mutable QString measured_;
    mutable QHash<int, int> heights_;
};

}  // namespace corvalen
