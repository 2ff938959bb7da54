// SPDX-License-Identifier: MIT
// The three designs: the step-down, the step-up and the inverter.
#pragma once

#include "core/converter/design.h"

namespace corvalen {

// Each formula runs in the 80-bit extended format and every named quantity is rounded to a double
// once, when it is stored; a NaN is stored as kCanonicalNaN. Each sets the calculation's
// floating-point environment first. Faults raise EInvalidOp, EZeroDivide or EOverflow. No range is
// checked.
DesignResults DesignStepDown(const DesignParams& params);
DesignResults DesignStepUp(const DesignParams& params);
DesignResults DesignInverter(const DesignParams& params);

// The design of the given circuit.
DesignResults DesignFor(Topology topology, const DesignParams& params);

}  // namespace corvalen
