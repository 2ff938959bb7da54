// SPDX-License-Identifier: MIT
// The seven result fields in display order.
#pragma once

#include <QString>
#include <array>

#include "core/converter/calculate.h"

#include "app/widgets/static_text.h"

namespace corvalen {

// The seven result fields in display order: Freq, Ton, Toff, L, CO, Rsc, R2.
using ResultLabels = std::array<StaticText*, 7>;

// After a successful calculation: each field's tooltip (rich text, one paragraph a line) and
// accessible description (plain text, one line each) carry the standard part chosen for it with
// its deviation, then each piece of advice that concerns it (or, for errors and warnings, the
// whole design), errors first; a field whose advice holds an error is tinted red.
void ShowResultAdvice(const ResultLabels& labels, Topology topology,
                      const CalculatedDesign& design);

// Takes every tooltip, description and tint of the advice off the fields, as each calculation
// starts.
void ClearResultAdvice(const ResultLabels& labels);

// Whether the field carries the tint of an error.
bool HasErrorMark(const QLabel& label);

}  // namespace corvalen
