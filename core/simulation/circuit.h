// SPDX-License-Identifier: MIT
// The converter the simulation runs: the chip's circuit, its parts as built, source and load.
#pragma once

#include <limits>

#include "core/converter/design.h"

namespace corvalen {

// 1N5819: about 0.3 V at 0.1 A and 0.45 V typical at 1 A (onsemi 1N5817/D, Rectron 1N5817-19);
// as a line through those two points, 0.2833 V + 0.1667 Ohm x i (derived).
inline constexpr double kDiodeSlope = (0.45 - 0.30) / (1.0 - 0.1);  // Ohm
inline constexpr double kDiodeOffset = 0.30 - kDiodeSlope * 0.1;    // V

// What draws the output current: a resistance, or a constant current that becomes a
// resistance below `knee` (as an electronic load does near 0 V; the knee is a choice of the
// caller), so that it never drives the output below zero.
struct Load {
    enum class Kind { Resistance, Current } kind = Kind::Resistance;
    double resistance = 0;  // Ohm, for Resistance
    double current = 0;     // A, for Current
    double knee = 0;        // V, for Current
};

// The simulation's units: V, A, us, uH, uF and Ohm; CT in pF. The inverter's output is held as
// its magnitude: its node sits at minus that.
struct Circuit {
    Topology topology = Topology::StepDown;
    double vin = 0;                 // V, the source once it has risen
    double vinRise = 0;             // us, the linear rise from 0 V (0: a step at power-up)
    double sourceResistance = 0;    // Ohm
    double inductance = 0;          // uH
    double inductorResistance = 0;  // Ohm
    // Beyond the saturation current the inductance falls to `saturatedFraction` of itself.
    double saturationCurrent = std::numeric_limits<double>::infinity();  // A
    double saturatedFraction = 1;
    double capacitance = 0;  // uF
    double esr = 0;          // Ohm
    double rsc = 0;          // Ohm
    double rb = 0;           // Ohm, the step-up's forced drive from pin 8 to pin 7
    double ct = 0;           // pF
    double r1 = 0, r2 = 0;   // Ohm, the feedback divider
    double vout = 0;         // V, the magnitude of the output asked for
    Load load;
};

// Whether the switch runs with forced drive through Rb (the step-up) or as an emitter follower
// with pins 1 and 8 tied (the step-down and the inverter).
inline bool HasForcedDrive(Topology topology) { return topology == Topology::StepUp; }

}  // namespace corvalen
