// SPDX-License-Identifier: MIT
// Implements given_parts.h.
#include "core/parts/given_parts.h"

#include <cmath>

namespace corvalen {

bool IsUsablePart(double value) { return std::isfinite(value) && value > 0; }

ParamRange GivenPartRange(Topology topology, GivenPart part) {
    return part == &PartChoices::CT ? RangeOf(topology, ParamField::CT, 0) : ParamRange{};
}

bool IsGivenPartAccepted(Topology topology, GivenPart part, double value) {
    return IsUsablePart(value) && InRange(value, GivenPartRange(topology, part));
}

bool IsDividerWhole(const PartChoices& choices) {
    return choices.R1.has_value() == choices.R2.has_value();
}

}  // namespace corvalen
