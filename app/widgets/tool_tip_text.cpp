// SPDX-License-Identifier: MIT
// Implements tool_tip_text.h: A tooltip of rich text, one paragraph a line.
#include "app/widgets/tool_tip_text.h"

#include <algorithm>

namespace corvalen {
namespace {

// Most lines hold none of the characters that rich text reserves, and escaping costs a copy of
// each: the form sets the tooltips of its eight edits as it starts.
QString Escaped(const QString& line) {
    const bool plain = std::none_of(line.begin(), line.end(),
                                    [](QChar c) { return c == u'<' || c == u'>' || c == u'&'; });
    return plain ? line : line.toHtmlEscaped();
}

}  // namespace

QString ToolTipParagraphs(const QStringList& lines) {
    if (lines.isEmpty()) return {};
    QStringList escaped;
    escaped.reserve(lines.size());
    for (const QString& line : lines) escaped << Escaped(line);
    return QStringLiteral("<p>") + escaped.join(QStringLiteral("</p><p>")) + QStringLiteral("</p>");
}

}  // namespace corvalen
