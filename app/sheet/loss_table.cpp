// SPDX-License-Identifier: MIT
// Implements loss_table.h: the table of the losses at both ends of the input range.
#include "app/sheet/loss_table.h"

#include <QLabel>
#include <QTableWidget>
#include <limits>
#include <vector>

#include "app/widgets/copyable_table.h"
#include "core/analysis/losses.h"
#include "core/text/chars_text.h"
#include "core/text/percent_text.h"

namespace corvalen {
namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

QString Watts(const Losses& end, double value) {
    return end.regulates ? Text(FixedTextNearest(value, 3)) : QStringLiteral("none");
}

QString Percent(const Losses& end, double fraction) {
    return end.regulates ? Text(PercentText(fraction, 1)) : QStringLiteral("none");
}

}  // namespace

void ShowLosses(QTableWidget& table, QLabel& note, const LossReport& losses, double designVsat) {
    std::vector<const Losses*> ends{&losses.given.atVinMin, &losses.given.atVinMax};
    QStringList headers{QStringLiteral("W"), QStringLiteral("Vin(min)"),
                        QStringLiteral("Vin(max)")};
    if (losses.atTypicalVsat) {
        ends.push_back(&losses.atTypicalVsat->atVinMin);
        ends.push_back(&losses.atTypicalVsat->atVinMax);
        headers << QStringLiteral("Vin(min), typical Vsat")
                << QStringLiteral("Vin(max), typical Vsat");
    }
    table.setRowCount(0);
    table.setColumnCount(static_cast<int>(headers.size()));
    table.setHorizontalHeaderLabels(headers);
    const auto addRow = [&table, &ends](const QString& caption, const auto& text) {
        const int row = table.rowCount();
        SetCell(table, row, 0, caption);
        for (std::size_t i = 0; i < ends.size(); ++i) {
            SetCell(table, row, static_cast<int>(i) + 1, text(*ends[i]));
        }
    };
    addRow(QStringLiteral("Vin (V)"),
           [](const Losses& end) { return Text(FixedTextNearest(end.Vin, 2)); });
    addRow(QStringLiteral("Vsat (V)"),
           [](const Losses& end) { return Text(FixedTextNearest(end.Vsat, 2)); });
    for (const LossFigure& figure : kLossFigures) {
        addRow(Text(std::string(figure.caption)),
               [&figure](const Losses& end) { return Watts(end, end.*figure.member); });
    }
    // Its resistance is the user's to give; the total includes it once given.
    if (losses.inductorResistance) {
        addRow(QStringLiteral("Inductor"), [](const Losses& end) {
            return Watts(end, end.inductor.value_or(std::numeric_limits<double>::quiet_NaN()));
        });
    }
    addRow(QStringLiteral("Efficiency"),
           [](const Losses& end) { return Percent(end, end.efficiency); });
    addRow(QStringLiteral("Upper bound"),
           [](const Losses& end) { return Percent(end, end.efficiencyBound); });
    FitToContents(table);

    if (losses.typicalVsat) {
        note.setText(QStringLiteral("The Vsat of %1 V is below the data sheet's typical %2 V for "
                                    "this circuit's switch: the last two columns estimate the "
                                    "converter at the typical figure.")
                         .arg(Text(FixedTextNearest(designVsat, 2)),
                              Text(FixedTextNearest(*losses.typicalVsat, 2))));
    } else {
        note.clear();
    }
    note.setVisible(losses.typicalVsat.has_value());
}

}  // namespace corvalen
