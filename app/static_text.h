#pragma once

#include <QLabel>
#include <QStringList>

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

  protected:
    void changeEvent(QEvent* event) override;

  private:
    // Whether the whole text shows within the frame.
    [[nodiscard]] bool TextFits() const;
    // A text that is cut shows whole in the tooltip, followed by the notes.
    void UpdateToolTip();

    QStringList notes_;
};

}  // namespace corvalen
