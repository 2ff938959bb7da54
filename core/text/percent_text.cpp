// SPDX-License-Identifier: MIT
// Implements percent_text.h: A fraction as a signed percentage with `decimals` decimals.
#include "core/text/percent_text.h"

#include "core/numeric/checked.h"
#include "core/text/chars_text.h"

namespace corvalen {

std::string PercentText(double fraction, int decimals) {
    using E = Checked<Extended>;
    return FixedTextNearest((E(fraction) * E(100.0)).Store(), decimals) + " %";
}

std::string SignedPercentText(double fraction, int decimals) {
    return (fraction >= 0 ? "+" : "") + PercentText(fraction, decimals);
}

}  // namespace corvalen
