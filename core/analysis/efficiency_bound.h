// SPDX-License-Identifier: MIT
// The upper bound on the efficiency from the switch and diode drops alone.
#pragma once

#include "core/converter/design.h"

namespace corvalen {

// An upper bound on the efficiency at the input params.Vin from the switch and diode drops
// alone (the reference's row 24): every other loss only lowers it. A fraction.
double EfficiencyBound(Topology topology, const DesignParams& params);

}  // namespace corvalen
