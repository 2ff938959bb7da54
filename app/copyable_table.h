#pragma once

#include <QTableWidget>

namespace corvalen {

// A read-only table of texts whose selection Ctrl+C copies whole, as tab-separated lines ready
// to paste into a spreadsheet; Qt's own copies the current cell alone. It is as high as its rows,
// which wrap their long texts, so the window around it scrolls rather than the table.
class CopyableTable : public QTableWidget {
    Q_OBJECT

  public:
    CopyableTable(const QStringList& headers, QWidget* parent);

    // Puts `text` in a cell, which the table creates where it has none.
    void SetCell(int row, int column, const QString& text);
    // The selected cells' texts, a line a row, a tab between cells.
    [[nodiscard]] QString SelectedText() const;
    // Fits the columns but the last to their texts and the rows and the height to the texts.
    void FitToContents();

  protected:
    // Ctrl+C is the table's while it has the focus, before any window's shortcut.
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void FitHeight();
};

}  // namespace corvalen
