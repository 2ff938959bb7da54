// SPDX-License-Identifier: MIT
// A tooltip of rich text, one paragraph a line.
#pragma once

#include <QString>
#include <QStringList>

namespace corvalen {

// A tooltip of rich text, one paragraph a line, so that it wraps its long lines instead of
// growing wider than the screen; no lines give no tooltip.
QString ToolTipParagraphs(const QStringList& lines);

}  // namespace corvalen
