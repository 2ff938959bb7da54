// SPDX-License-Identifier: MIT
// The fields' ranges, Vin(max)'s, and the one range test.
#pragma once

#include <optional>

#include "core/converter/design.h"
#include "core/converter/fields.h"

namespace corvalen {

// Both bounds inclusive; an absent bound is not checked.
struct ParamRange {
    std::optional<double> lower;
    std::optional<double> upper;
};

// Whether the value lies in the range, both bounds inclusive. A not-a-number lies in no range
// that has a bound.
bool InRange(double value, const ParamRange& range);

// The range that `topology` allows for `field`; Vout's range may rest on the Vin just read.
ParamRange RangeOf(Topology topology, ParamField field, double vin);

// The highest input voltage a design may be checked at: from its Vin to the chip's 40 V supply
// rating (onsemi MC34063A/D, Maximum Ratings).
ParamRange VinMaxRange(double vin);

}  // namespace corvalen
