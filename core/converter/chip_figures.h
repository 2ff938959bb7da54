#pragma once

#include "core/converter/design.h"

namespace corvalen {

// Figures of the onsemi MC34063A/D data sheet (Rev. 25, 2021, Electrical Characteristics) that
// more than one check or estimate uses.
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
