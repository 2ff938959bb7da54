#include "tool_tip_text.h"

namespace corvalen {

QString ToolTipParagraphs(const QStringList& lines) {
    if (lines.isEmpty()) return {};
    QStringList escaped;
    escaped.reserve(lines.size());
    for (const QString& line : lines) escaped << line.toHtmlEscaped();
    return QStringLiteral("<p>") + escaped.join(QStringLiteral("</p><p>")) + QStringLiteral("</p>");
}

}  // namespace corvalen
