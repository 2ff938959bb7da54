// SPDX-License-Identifier: MIT
// The circuit a design's parts build, with the figures the design table leaves out.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/analysis/as_built.h"
#include "core/simulation/circuit.h"

namespace corvalen {

// The parts' properties the simulation needs beyond their values, in the calculator's units;
// each one not given takes a default that the built circuit names.
struct PartProperties {
    std::optional<double> esr;                 // Ohm, of the output capacitor
    std::optional<double> inductorResistance;  // Ohm
    std::optional<double> saturationCurrent;   // mA, of the inductor (none: it never saturates)
    std::optional<double> rb;                  // Ohm, the step-up's drive resistor
    std::optional<double> vinRise;             // ms, the input's rise at power-up (none: a step)
    double sourceResistance = 0;               // Ohm
    bool constantCurrentLoad = false;          // a constant current in place of a resistance
};

// Beyond the saturation current the inductance falls to this share of itself: assumed, as a
// ferrite core's does once it saturates; the real fall depends on the part.
inline constexpr double kSaturatedFraction = 0.2;

// The default ESR: Panasonic's FR series, whose EEU-FR1A102 (1000 uF, 10 V) has at most 28 mOhm
// at 100 kHz and 20 degrees C (industrial.panasonic.com/ww/products/pt/aluminum-cap-lead/
// models/EEUFR1A102); other values assumed at the same ESR x C, 28 mOhm mF.
double DefaultEsr(double capacitanceMicrofarads);
inline constexpr std::string_view kDefaultEsrSeries =
    "Panasonic FR, 28 mOhm at 1000 uF, 100 kHz (other values assumed at the same ESR x C)";

// The step-up's drive resistor by the data sheet's forced gain: (Vin(min) - 1.3 V) /
// (Ipk / 20 + 7 mA), rounded down to E12 (it gives 180 Ohm for the data sheet's step-up).
std::optional<double> SuggestedDriveResistor(double vinMin, double ipkMilliamps);

struct BuiltCircuit {
    Circuit circuit;
    std::vector<std::string> defaulted;  // what took a default, and which
};

// The converter at input `vin` (V) delivering `io` (mA), built from `parts`.
BuiltCircuit CircuitFor(Topology topology, const DesignParams& params, double ipkMilliamps,
                        const BuildParts& parts, double vin, double io,
                        const PartProperties& properties);

}  // namespace corvalen
