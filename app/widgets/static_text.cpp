// SPDX-License-Identifier: MIT
// Implements static_text.h: A result field.
#include "app/widgets/static_text.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QPalette>

#include "app/widgets/tool_tip_text.h"

namespace corvalen {
namespace {

const QString& StaleDescription() {
    static const QString text = QStringLiteral(
        "From the previous calculation: the parameters or the circuit have changed since.");
    return text;
}

class StaticTextAccessible : public QAccessibleWidget {
  public:
    explicit StaticTextAccessible(StaticText* field)
        : QAccessibleWidget(field, QAccessible::StaticText) {}

    [[nodiscard]] QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value) return static_cast<const StaticText*>(widget())->text();
        return QAccessibleWidget::text(type);
    }
};

QAccessibleInterface* StaticTextAccessibleFactory(const QString& /*className*/, QObject* object) {
    auto* field = qobject_cast<StaticText*>(object);
    return field != nullptr ? new StaticTextAccessible(field) : nullptr;
}

}  // namespace

StaticText::StaticText(QWidget* parent) : QLabel(parent) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(&StaticTextAccessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    // The frame alone: QLabel would otherwise indent a framed text by half an "x".
    setIndent(0);
    setMargin(0);
}

void StaticText::SetCaption(const QString& text) {
    if (text == this->text()) return;
    setText(text);
    UpdateToolTip();
    QAccessibleValueChangeEvent event(this, text);
    QAccessible::updateAccessibility(&event);
}

bool StaticText::TextFits() const {
    return fontMetrics().horizontalAdvance(text()) <= contentsRect().width();
}

void StaticText::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) UpdateToolTip();
}

void StaticText::mouseDoubleClickEvent(QMouseEvent* event) {
    QLabel::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

void StaticText::SetHint(const QString& hint) {
    hint_ = hint;
    UpdateToolTip();
}

void StaticText::SetNotes(const QStringList& notes) {
    notes_ = notes;
    UpdateDescription();
    UpdateToolTip();
}

void StaticText::SetStale(bool stale) {
    if (stale == stale_) return;
    stale_ = stale;
    UpdateDescription();
    UpdatePalette();
}

void StaticText::SetTint(const std::optional<QColor>& tint) {
    tint_ = tint;
    setAutoFillBackground(tint.has_value());
    UpdatePalette();
}

void StaticText::UpdateDescription() {
    QStringList lines;
    if (stale_) lines << StaleDescription();
    lines << notes_;
    setAccessibleDescription(lines.join(QLatin1Char('\n')));
}

void StaticText::UpdatePalette() {
    // Only the roles set here differ from the parent's palette, so the rest still follows it.
    QPalette palette;
    if (tint_) palette.setColor(QPalette::Window, *tint_);
    if (stale_) {
        palette.setColor(QPalette::WindowText,
                         parentWidget()->palette().color(QPalette::Disabled, QPalette::WindowText));
    }
    setPalette(palette);
}

void StaticText::UpdateToolTip() {
    if (notes_.isEmpty() && TextFits()) {
        // One line needs no paragraphs; the form sets it on every field as it starts.
        setToolTip(hint_);
        return;
    }
    if (notes_.isEmpty() && hint_.isEmpty()) {
        setToolTip(text());
        return;
    }
    QStringList lines;
    if (!TextFits()) lines << text();
    lines << notes_;
    if (!hint_.isEmpty()) lines << hint_;
    setToolTip(ToolTipParagraphs(lines));
}

}  // namespace corvalen
