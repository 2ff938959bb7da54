// SPDX-License-Identifier: MIT
// The parts a user already has, each in place of the suggested standard part.
#pragma once

#include <optional>

#include "core/converter/design.h"
#include "core/converter/ranges.h"

namespace corvalen {

// The parts a user already has, each in place of the suggested standard part.
struct PartChoices {
    std::optional<double> CT, L, CO, Rsc, R1, R2;  // pF, uH, uF, Ohm, kOhm, kOhm
};

// One of the parts a user may give: the member of PartChoices it fills.
using GivenPart = std::optional<double> PartChoices::*;

// A value a user gives for a part, or for the inductor's resistance, must be positive and finite.
bool IsUsablePart(double value);

// The range a given part must lie in beside that: the CT field's for the timing capacitor, which
// sets the on-time as the field does; no bound for the others.
ParamRange GivenPartRange(Topology topology, GivenPart part);

// The one rule for a part a user gives, which every front end applies: usable, and in its range.
bool IsGivenPartAccepted(Topology topology, GivenPart part, double value);

// The divider is one choice: R1 and R2 are given together or not at all, since a lone resistor
// would not say what the other one is.
bool IsDividerWhole(const PartChoices& choices);

}  // namespace corvalen
