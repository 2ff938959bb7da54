// SPDX-License-Identifier: MIT
// Figures of the onsemi MC34063A/D data sheet (Rev.
#pragma once

#include "core/converter/design.h"

namespace corvalen {

// Figures of the onsemi MC34063A/D data sheet (Rev. 25, 2021: Maximum Ratings, Electrical
// Characteristics), each defined here once for every check, estimate and message that uses it.
inline constexpr double kReferenceVoltage = 1.25;   // V, the comparator's threshold, typical
inline constexpr double kSupplyMin = 3;             // V, VCC
inline constexpr double kSupplyMax = 40;            // V, VCC, Maximum Ratings
inline constexpr double kSwitchVoltageMax = 40;     // V, switch collector and emitter
inline constexpr double kSwitchCurrentMax = 1500;   // mA, switch peak current
inline constexpr double kSenseMin = 250;            // mV, current-limit sense threshold, minimum
inline constexpr double kSenseMax = 350;            // mV, maximum
inline constexpr double kSupplyCurrentMax = 0.004;  // A, ICC at most
// VCE(sat) at 1 A, typical: the Darlington as an emitter follower, and with forced beta (82 Ohm
// drive).
inline constexpr double kSaturationDarlington = 1.0;  // V
inline constexpr double kSaturationForced = 0.45;     // V

// The typical saturation voltage of the circuit's switch: the step-down drives it as an
// emitter follower, the step-up and the inverter saturate it with forced beta.
inline double TypicalSaturation(Topology topology) {
    return topology == Topology::StepDown ? kSaturationDarlington : kSaturationForced;
}

}  // namespace corvalen
