// SPDX-License-Identifier: MIT
// One point of a piecewise-linear curve.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "core/analysis/as_built.h"
#include "core/converter/design.h"

namespace corvalen {

// One point of a piecewise-linear curve: time in us, and the value in the curve's unit. Two
// points at the same time are a step.
struct Sample {
    double t, value;
};
using Curve = std::vector<Sample>;

// How the inductor current runs with the chosen L at one end of the input range.
enum class Conduction {
    // The current never reaches zero: the inductor is larger than one on-time needs.
    Continuous,
    // It rises from zero to its peak in Ton and falls back to zero in Toff, as the formula
    // table assumes.
    Boundary,
    // One on-time carries more than the output needs: the oscillator skips periods, drawn here
    // as one idle stretch per cycle with the same average.
    Discontinuous,
};
std::string_view ConductionName(Conduction conduction);  // "continuous", ...

// The ideal inductor current of one cycle: from the valley to the peak while the switch
// conducts (Ton), back while the diode does (Toff), then zero until the period ends.
struct CurrentCycle {
    Conduction conduction;
    double valley, peak;       // mA
    double Ton, Toff, period;  // us
};

// The cycle at a point that regulates, with the chosen L: the rise in Ton is the point's
// on-time peak (the volt-seconds across L), and the valley or the idle stretch is what makes the
// output's average current Iout. A triangle from zero that would pass `limit` (mA, the 350 mV
// current limit) ends there: the switch turns off early and the diode's time shrinks in the
// same ratio.
CurrentCycle CycleAt(Topology topology, const OperatingPoint& point, double io, double limit);

// Two cycles of the ideal waveforms at one end of the input range.
struct Waveforms {
    double Vin;  // V
    CurrentCycle cycle;
    Curve inductor, switchCurrent, diode;  // mA
    Curve switchNode;                      // V: the switch's emitter (step-down, inverter) or
                                           // collector (step-up)
    Curve outputRipple;                    // mV: the charge part, centred on zero
};

// Each curve's name for scripts, its caption for people, and its unit.
struct CurveField {
    std::string_view key, caption, unit;
    Curve Waveforms::*member;
};
inline constexpr std::array<CurveField, 5> kCurveFields{{
    {"inductor", "Inductor current", "mA", &Waveforms::inductor},
    {"switch", "Switch current", "mA", &Waveforms::switchCurrent},
    {"diode", "Diode current", "mA", &Waveforms::diode},
    {"switch_node", "Switch node", "V", &Waveforms::switchNode},
    {"output_ripple", "Output ripple, charge part", "mV", &Waveforms::outputRipple},
}};

struct DesignWaveforms {
    std::optional<Waveforms> atVinMin, atVinMax;  // none where the point does not regulate
};

DesignWaveforms IdealWaveforms(Topology topology, const DesignParams& params, const AsBuilt& built);

// Two cycles of the input current, which the source and the input capacitor share: the
// switch's in the step-down and the inverter, the inductor's in the step-up.
Curve InputCurrent(Topology topology, const CurrentCycle& cycle);

// The swing, largest less smallest, of the charge that the current less `mean` carries from the
// curve's start: what a capacitor supplying that current gives and takes back. mA us = nC.
double ChargeSwing(const Curve& current, double mean);

}  // namespace corvalen
