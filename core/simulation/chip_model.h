// SPDX-License-Identifier: MIT
// The MC34063's figures that the simulation switches by, at a corner of the data sheet's spread.
#pragma once

#include <string_view>

namespace corvalen {

// Which part of the spread: the data sheet's typical figures, or every figure at its minimum
// (the slowest oscillator, the lowest sense threshold) or at its maximum (the fastest
// oscillator, the highest threshold and saturation).
enum class ChipCorner { Typical, Min, Max };

std::string_view ChipCornerName(ChipCorner corner);

// The simulation's units: V, A, us, uH, uF and Ohm; the timing capacitor in pF, so that its
// currents are in uA (pF x V/us = uA).
struct ChipModel {
    // The oscillator charges CT with one current and discharges it with another between two
    // thresholds `swing` apart; the switch may conduct only while CT charges.
    double chargeCurrent;     // uA
    double dischargeCurrent;  // uA
    double lowThreshold;      // V
    double swing;             // V
    // The comparator sets the latch while CT charges and the feedback pin is below `reference`.
    double reference;    // V
    double biasCurrent;  // A, out of the feedback pin into the divider
    // Above the sense threshold across Rsc an extra current, `limitGain` per volt beyond it,
    // charges CT and so ends the on-time early.
    double senseThreshold;  // V
    double limitGain;       // uA per V
    // The switch's saturation at current i: offset + slope * i, as an emitter follower
    // (step-down, inverter) and with forced drive through Rb (step-up).
    double followerOffset, followerSlope;  // V, Ohm
    double forcedOffset, forcedSlope;      // V, Ohm
    // The forced drive's current is (V(pin 7) - driverDrop) / Rb.
    double driverDrop;               // V
    double supplyCurrent;            // A
    double startSupply, stopSupply;  // V across the supply pins: the chip runs from the first
                                     // until the supply falls below the second
};

ChipModel ChipAt(ChipCorner corner);

// The oscillator's own rate with a CT in pF, kHz: 1 / (CT swing (1/Ichg + 1/Idischg)).
double FreeRunningFrequency(const ChipModel& chip, double ctPicofarads);

}  // namespace corvalen
