#include "static_text.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>

namespace corvalen {
namespace {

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

void StaticText::SetNotes(const QStringList& notes) {
    notes_ = notes;
    setAccessibleDescription(notes.join(QLatin1Char('\n')));
    UpdateToolTip();
}

void StaticText::UpdateToolTip() {
    if (notes_.isEmpty()) {
        setToolTip(TextFits() ? QString() : text());
        return;
    }
    QStringList lines;
    if (!TextFits()) lines << text();
    lines << notes_;
    // Rich text, one paragraph a line, so that the tooltip wraps its long lines instead of
    // growing wider than the screen.
    QStringList escaped;
    escaped.reserve(lines.size());
    for (const QString& line : lines) escaped << line.toHtmlEscaped();
    setToolTip(QStringLiteral("<p>") + escaped.join(QStringLiteral("</p><p>")) +
               QStringLiteral("</p>"));
}

}  // namespace corvalen
