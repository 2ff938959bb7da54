// SPDX-License-Identifier: MIT
// Implements copyable_table.h.
#include "app/widgets/copyable_table.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTableWidget>
#include <map>

#include "app/widgets/text_cell_delegate.h"

namespace corvalen {
namespace {

// The table whose columns FitToContents fits one by one: their resizes leave its rows alone, which
// it fits once, after the last column, rather than once for every column.
const QTableWidget* fittingColumns = nullptr;

// Set on a table whose rows FitSoon is to fit.
constexpr const char* kFitDue = "corvalenFitDue";

// Set on a table to the widths its rows were last fitted at: its viewport's, then its columns'.
// None while its rows are left to fit until it shows: a hidden table may not have the width it
// will show at (before its window first shows, it has that of any new widget, at which its texts
// would be laid out in many lines for nothing).
constexpr const char* kFittedWidths = "corvalenFittedWidths";

QList<int> Widths(const QTableWidget& table) {
    QList<int> widths{table.viewport()->width()};
    const QHeaderView& header = *table.horizontalHeader();
    for (int column = 0; column < header.count(); ++column) widths << header.sectionSize(column);
    return widths;
}

void FitHeight(QTableWidget& table) {
    if (!table.isVisible()) {
        table.setProperty(kFittedWidths, {});
        return;
    }
    table.setProperty(kFittedWidths, QVariant::fromValue(Widths(table)));
    table.resizeRowsToContents();
    int height = table.horizontalHeader()->height() + 2 * table.frameWidth();
    // The scroll bar under columns wider than the table shows only once the table has laid out
    // their widths, after this fit.
    if (table.horizontalHeader()->length() > table.viewport()->width()) {
        height += table.horizontalScrollBar()->sizeHint().height();
    }
    for (int row = 0; row < table.rowCount(); ++row) height += table.rowHeight(row);
    table.setFixedHeight(height);
}

// The event FitSoon posts to a table, on which its filter fits the rows.
QEvent::Type FitEvent() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

// Fits the rows once the event under way is over, once for all the changes it makes: the header
// reports a stretched column's new width before it holds it, and fitted at once the rows would
// take the lines of the old width.
void FitSoon(QTableWidget& table) {
    if (table.property(kFitDue).toBool()) return;
    table.setProperty(kFitDue, true);
    QCoreApplication::postEvent(&table, new QEvent(FitEvent()));
}

class TableEvents : public QObject {
  public:
    explicit TableEvents(QTableWidget& table) : QObject(&table), table_(table) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &table_) return false;
        const auto isCopy = [event] {
            return static_cast<QKeyEvent*>(event) == QKeySequence::Copy;
        };
        if (event->type() == FitEvent()) {
            table_.setProperty(kFitDue, {});
            // A table shown since the fit was asked for was fitted then, mostly at the widths
            // it holds now, and its texts are the same.
            if (table_.property(kFittedWidths).value<QList<int>>() != Widths(table_)) {
                FitHeight(table_);
            }
            return true;
        }
        switch (event->type()) {
            case QEvent::Show:
                // A fit left while hidden.
                if (!table_.property(kFittedWidths).isValid()) FitHeight(table_);
                return false;
            case QEvent::Resize:
                // A narrower table may leave its last column as it was, at its least width, and
                // scroll the others: the header reports no resize then.
                if (static_cast<QResizeEvent*>(event)->oldSize().width() != table_.width()) {
                    FitSoon(table_);
                }
                return false;
            case QEvent::ShortcutOverride:
                // Ctrl+C is the table's while it has the focus, before any window's shortcut.
                if (isCopy()) event->accept();
                return false;
            case QEvent::KeyPress:
                if (!isCopy()) return false;
                QGuiApplication::clipboard()->setText(SelectedText(table_));
                return true;
            default:
                return false;
        }
    }

  private:
    QTableWidget& table_;
};

}  // namespace

QTableWidget* NewCopyableTable(const QStringList& headers, QWidget* parent) {
    auto* table = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    table->setHorizontalHeaderLabels(headers);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->setWordWrap(true);
    table->setItemDelegate(NewTextCellDelegate(table));
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->installEventFilter(new TableEvents(*table));
    // A column's width changes with the window and with its neighbours' texts, and with it the
    // lines its texts take.
    QObject::connect(table->horizontalHeader(), &QHeaderView::sectionResized, table, [table] {
        if (table != fittingColumns) FitSoon(*table);
    });
    return table;
}

void SetCell(QTableWidget& table, int row, int column, const QString& text) {
    if (row >= table.rowCount()) table.setRowCount(row + 1);
    QTableWidgetItem* cell = table.item(row, column);
    if (cell == nullptr) {
        cell = new QTableWidgetItem;
        table.setItem(row, column, cell);
    }
    cell->setText(text);
}

QString SelectedText(const QTableWidget& table) {
    // Row by row, then column by column, whatever the order the cells were selected in.
    std::map<int, std::map<int, QString>> cells;
    for (const QTableWidgetItem* cell : table.selectedItems()) {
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

void FitToContents(QTableWidget& table) {
    fittingColumns = &table;
    for (int column = 0; column + 1 < table.columnCount(); ++column) {
        table.resizeColumnToContents(column);
    }
    fittingColumns = nullptr;
    FitHeight(table);
}

}  // namespace corvalen
