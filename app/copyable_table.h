#pragma once

#include <QTableWidget>

namespace corvalen {

// A read-only table of texts whose selection Ctrl+C copies whole, as tab-separated lines ready
// to paste into a spreadsheet; Qt's own copies the current cell alone.
class CopyableTable : public QTableWidget {
    Q_OBJECT

  public:
    CopyableTable(const QStringList& headers, QWidget* parent);

    // Puts `text` in a cell, which the table creates where it has none.
    void SetCell(int row, int column, const QString& text);
    // The selected cells' texts, a line a row, a tab between cells.
    [[nodiscard]] QString SelectedText() const;

  protected:
    // Ctrl+C is the table's while it has the focus, before any window's shortcut.
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace corvalen
