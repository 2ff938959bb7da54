// SPDX-License-Identifier: MIT
// The time averages of one ideal cycle's currents, in mA.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "core/analysis/as_built.h"
#include "core/analysis/waveforms.h"
#include "core/converter/design.h"

namespace corvalen {

// The time averages of one ideal cycle's currents, in mA: what each part carries.
struct CycleCurrents {
    double switchAverage, switchRms;
    double diodeAverage, diodeRms;
    double inductorAverage, inductorRms;
    // What the input capacitor carries: the input current less its average (the switch current
    // in the step-down and the inverter, the inductor's in the step-up).
    double inputAverage, inputRippleRms;
    // What the output capacitor carries: the output node's current less Iout (the inductor's in
    // the step-down, the diode's in the others).
    double outputRippleRms;
};

CycleCurrents CurrentsOf(Topology topology, const CurrentCycle& cycle);

// Where the power goes at one end of the input range, in W.
struct Losses {
    bool regulates;
    double Vin, Vsat;  // V
    CycleCurrents currents;
    double output;
    double switchConduction;         // Vsat times the switch's average current
    double diode;                    // VF times the diode's average current
    double rsc;                      // the switch's RMS current squared times Rsc
    double chipSupply;               // Vin times the chip's 4 mA
    std::optional<double> inductor;  // the inductor's RMS current squared times its resistance
    double total;
    double efficiency;       // output / (output + total)
    double efficiencyBound;  // the upper bound from the switch and diode drops at this Vin
};

// The losses a report lists for each end, in W, with their captions; the inductor's, which
// needs its resistance, is not among them.
struct LossFigure {
    std::string_view caption;
    double Losses::*member;
};
inline constexpr std::array<LossFigure, 6> kLossFigures{{
    {"Output", &Losses::output},
    {"Switch (Vsat)", &Losses::switchConduction},
    {"Diode (VF)", &Losses::diode},
    {"Rsc", &Losses::rsc},
    {"Chip supply", &Losses::chipSupply},
    {"Total loss", &Losses::total},
}};

struct LossEstimate {
    Losses atVinMin, atVinMax;
};

struct LossReport {
    std::optional<double> inductorResistance;  // Ohm, as given
    LossEstimate given;                        // with the Vsat of the design
    // Where that Vsat is below the data sheet's typical one for the circuit's switch: the
    // converter built again with the typical Vsat, and its losses.
    std::optional<double> typicalVsat;
    std::optional<LossEstimate> atTypicalVsat;
};

// The estimate with the parts used at both ends of the input range; no fault for a point that
// does not regulate (its figures are not-a-number and `regulates` is false). `inductorResistance`
// is positive and finite.
LossReport EstimateLosses(Topology topology, const DesignParams& params, const AsBuilt& built,
                          std::optional<double> inductorResistance = std::nullopt);

// The input capacitor at one end of the input range.
struct InputCapacitorAt {
    bool regulates;
    double Vin;          // V
    double rippleRms;    // mA, the AC part of the input current
    double ripple;       // V, peak to peak, allowed
    double capacitance;  // uF, the least that holds the ripple to that (without its ESR)
};

struct InputCapacitor {
    double rippleFraction;  // of Vin
    InputCapacitorAt atVinMin, atVinMax;
};

inline constexpr double kDefaultInputRipple = 0.01;

InputCapacitor SizeInputCapacitor(Topology topology, const AsBuilt& built,
                                  double rippleFraction = kDefaultInputRipple);

}  // namespace corvalen
