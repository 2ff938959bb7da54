// SPDX-License-Identifier: MIT
// A read-only table whose selection Ctrl+C copies whole, as tab-separated lines.
#pragma once

#include <QStringList>

class QTableWidget;
class QWidget;

namespace corvalen {

// A read-only table of texts whose selection Ctrl+C copies whole, as tab-separated lines ready
// to paste into a spreadsheet; Qt's own copies the current cell alone. It is as high as its rows,
// which wrap their long texts, so the window around it scrolls rather than the table. A plain
// QTableWidget with a filter on its events: a subclass would add its vtable's many Qt symbols to
// what the program binds as it starts, before any table exists.
QTableWidget* NewCopyableTable(const QStringList& headers, QWidget* parent);

// Puts `text` in a cell, which the table creates where it has none.
void SetCell(QTableWidget& table, int row, int column, const QString& text);
// The selected cells' texts, a line a row, a tab between cells.
QString SelectedText(const QTableWidget& table);
// Fits the columns but the last to their texts, and the rows and the height to the texts.
void FitToContents(QTableWidget& table);

}  // namespace corvalen
