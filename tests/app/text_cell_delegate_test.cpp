// SPDX-License-Identifier: MIT
// The tables' own delegate draws every cell pixel for pixel as Qt's delegate does: wrapped and
// single-line texts, selected and current cells, a disabled or inactive table, a cell with an
// icon, a text too long for its cell, and texts aligned other than to the left.
#include <QApplication>
#include <QHeaderView>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "app/widgets/text_cell_delegate.h"

namespace {

// A table of three columns whose last one stretches and wraps, as the design sheet's are.
std::unique_ptr<QTableWidget> NewTable() {
    auto table = std::make_unique<QTableWidget>(5, 3);
    table->setWordWrap(true);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    const QList<QStringList> rows{
        {"Vin (V)", "12.00",
         "Peak 1042 mA at Vin 5.00 V; saturation above the current limit, 1296 mA"},
        {"Rsc (Ω)", "0.27", "0.060 W at Vin 5.00 V"},
        {"μ−µ", "Supercalifragilistic", ""},
        {"Note", "1 000",
         "With an Rsc of 0.27 Ohm the current limit trips between 926 and 1296 mA (250/Rsc to "
         "350/Rsc)."},
        {"Centred", "right", "A single word: Anticonstitutionnellement"},
    };
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < 3; ++column) {
            table->setItem(row, column, new QTableWidgetItem(rows.at(row).at(column)));
        }
    }
    table->item(3, 0)->setIcon(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning));
    table->item(4, 0)->setTextAlignment(Qt::AlignCenter);
    table->item(4, 1)->setTextAlignment(Qt::AlignRight | Qt::AlignBottom);
    table->resize(420, 400);
    table->setColumnWidth(0, 90);
    // Narrower than its word: the text is elided.
    table->setColumnWidth(1, 60);
    table->resizeRowsToContents();
    table->setRowHeight(4, 40);
    table->item(1, 1)->setSelected(true);
    table->item(3, 2)->setSelected(true);
    table->setCurrentCell(0, 2);
    return table;
}

}  // namespace

class TextCellDelegateTest : public QObject {
    Q_OBJECT

  private slots:
    void drawsCellsAsQtDoes_data() {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("focused");
        QTest::newRow("focused") << true << true;
        QTest::newRow("inactive") << true << false;
        QTest::newRow("disabled") << false << false;
    }

    void drawsCellsAsQtDoes() {
        QFETCH(bool, enabled);
        QFETCH(bool, focused);
        const auto picture = [&](bool ours) {
            const std::unique_ptr<QTableWidget> table = NewTable();
            if (ours) table->setItemDelegate(corvalen::NewTextCellDelegate(table.get()));
            table->setEnabled(enabled);
            table->show();
            if (focused) {
                table->activateWindow();
                table->setFocus();
                [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(table.get());
            }
            return table->grab().toImage();
        };
        const QImage qts = picture(false);
        const QImage ours = picture(true);
        QCOMPARE(ours.size(), qts.size());
        QVERIFY(ours == qts);
    }
};

QTEST_MAIN(TextCellDelegateTest)
#include "text_cell_delegate_test.moc"
