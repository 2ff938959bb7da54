// SPDX-License-Identifier: MIT
// A table's cell delegate that lays out a text cell's text once.
#pragma once

class QAbstractItemDelegate;
class QObject;

namespace corvalen {

// Draws a table's cells as Qt's own delegate does, but lays out a text cell's text once where
// the style lays it out five times (to place the check box, the icon and the text, to elide it,
// and to draw it): in the design sheet's tables that was a fifth of the first opening's work.
// Cells with an icon or a check box, the cell with the focus and texts their cells cannot hold
// are left to Qt's delegate.
QAbstractItemDelegate* NewTextCellDelegate(QObject* parent);

}  // namespace corvalen
