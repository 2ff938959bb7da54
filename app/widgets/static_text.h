// SPDX-License-Identifier: MIT
// A result field.
#pragma once

#include <QColor>
#include <QLabel>
#include <QStringList>
#include <optional>

namespace corvalen {

// A result field: a sunken, fixed-size text that shows from its left edge and cuts what does not
// fit. Screen readers read its quantity as the accessible name and the text on show as the
// accessible value; the accessible description is left for advice on the value.
class StaticText : public QLabel {
    Q_OBJECT

  public:
    explicit StaticText(QWidget* parent = nullptr);

    // Shows `text`, and tells screen readers when it differs from the text before.
    void SetCaption(const QString& text);

    // Lines about the value (its standard part, advice) that the tooltip shows below the whole
    // text of a cut value and screen readers read as its description; none clears them.
    void SetNotes(const QStringList& notes);

    // A value that no longer belongs to what is on the screen keeps its text but shows in the
    // palette's disabled text colour, and screen readers hear that it is from the previous
    // calculation, ahead of its notes.
    void SetStale(bool stale);
    [[nodiscard]] bool IsStale() const { return stale_; }

    // A colour over the field's own background (an error's), or none. The text keeps its colour.
    void SetTint(const std::optional<QColor>& tint);

    // A line that always ends the tooltip, after the notes: what else the field offers.
    void SetHint(const QString& hint);

  signals:
    void doubleClicked();  // NOLINT(readability-identifier-naming): as Qt names it

  protected:
    void changeEvent(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    // Whether the whole text shows within the frame.
    [[nodiscard]] bool TextFits() const;
    // A text that is cut shows whole in the tooltip, followed by the notes.
    void UpdateToolTip();
    void UpdateDescription();
    // The palette of the tint and of the stale text, over the parent's.
    void UpdatePalette();

    QStringList notes_;
    QString hint_;
    bool stale_ = false;
    std::optional<QColor> tint_;
};

}  // namespace corvalen
