#include "copyable_table.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <map>

namespace corvalen {

CopyableTable::CopyableTable(const QStringList& headers, QWidget* parent) : QTableWidget(parent) {
    setColumnCount(static_cast<int>(headers.size()));
    setHorizontalHeaderLabels(headers);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setWordWrap(true);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
}

void CopyableTable::SetCell(int row, int column, const QString& text) {
    if (row >= rowCount()) setRowCount(row + 1);
    QTableWidgetItem* cell = item(row, column);
    if (cell == nullptr) {
        cell = new QTableWidgetItem;
        setItem(row, column, cell);
    }
    cell->setText(text);
}

QString CopyableTable::SelectedText() const {
    // Row by row, then column by column, whatever the order the cells were selected in.
    std::map<int, std::map<int, QString>> cells;
    for (const QTableWidgetItem* cell : selectedItems()) {
        cells[cell->row()][cell->column()] = cell->text();
    }
    QStringList lines;
    for (const auto& [row, columns] : cells) {
        QStringList texts;
        for (const auto& [column, text] : columns) texts << text;
        lines << texts.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n'));
}

bool CopyableTable::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event) == QKeySequence::Copy) {
        event->accept();
        return true;
    }
    return QTableWidget::event(event);
}

void CopyableTable::FitToContents() {
    for (int column = 0; column + 1 < columnCount(); ++column) resizeColumnToContents(column);
    FitHeight();
}

void CopyableTable::FitHeight() {
    resizeRowsToContents();
    int height = horizontalHeader()->height() + 2 * frameWidth();
    if (horizontalScrollBar()->isVisible()) height += horizontalScrollBar()->height();
    for (int row = 0; row < rowCount(); ++row) height += rowHeight(row);
    setFixedHeight(height);
}

void CopyableTable::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    // The last column's width changes with the window, and with it the lines its texts take.
    FitHeight();
}

void CopyableTable::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Copy) {
        QGuiApplication::clipboard()->setText(SelectedText());
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

}  // namespace corvalen
