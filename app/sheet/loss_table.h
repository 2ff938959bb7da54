// SPDX-License-Identifier: MIT
// The table of the losses at both ends of the input range.
#pragma once

class QLabel;
class QTableWidget;

namespace corvalen {

struct LossReport;

// The losses at both ends of the input range, in W, with the efficiency and its upper bound,
// as the report gives them; two more columns at the data sheet's typical Vsat where the design's
// is below it, which `note` then explains (and is empty otherwise).
void ShowLosses(QTableWidget& table, QLabel& note, const LossReport& losses, double designVsat);

}  // namespace corvalen
