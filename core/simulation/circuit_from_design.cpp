// SPDX-License-Identifier: MIT
// From the calculator's parts and units to the simulation's circuit.
#include "core/simulation/circuit_from_design.h"

#include <cmath>

#include "core/parts/preferred_values.h"

namespace corvalen {
namespace {

// The forced drive's rule (onsemi MC34063A/D Notes 6 and 8, Fig. 9): a forced gain of 20,
// 7 mA for the 100 Ohm from Q1's base to its emitter, 1.3 V of sense and base-emitter drops.
constexpr double kForcedGain = 20;
constexpr double kBaseShunt = 7;     // mA
constexpr double kDriveDrops = 1.3;  // V

constexpr double kEsrTimesC = 0.028 * 1000;  // Ohm uF

}  // namespace

double DefaultEsr(double capacitanceMicrofarads) { return kEsrTimesC / capacitanceMicrofarads; }

std::optional<double> SuggestedDriveResistor(double vinMin, double ipkMilliamps) {
    const double ohms = (vinMin - kDriveDrops) / ((ipkMilliamps / kForcedGain + kBaseShunt) / 1000);
    return NextDown(ESeries::E12, ohms);
}

BuiltCircuit CircuitFor(Topology topology, const DesignParams& params, double ipkMilliamps,
                        const BuildParts& parts, double vin, double io,
                        const PartProperties& properties) {
    BuiltCircuit built;
    Circuit& c = built.circuit;
    c.topology = topology;
    c.vin = vin;
    c.inductance = parts.L;
    c.capacitance = parts.CO;
    c.rsc = parts.Rsc;
    c.ct = parts.CT;
    c.r1 = parts.R1 * 1000;
    c.r2 = parts.R2 * 1000;
    c.vout = std::fabs(params.Vout);
    c.sourceResistance = properties.sourceResistance;
    if (properties.esr) {
        c.esr = *properties.esr;
    } else {
        c.esr = DefaultEsr(parts.CO);
        built.defaulted.push_back("ESR: " + std::string(kDefaultEsrSeries));
    }
    if (properties.inductorResistance) {
        c.inductorResistance = *properties.inductorResistance;
    } else {
        built.defaulted.push_back("inductor resistance: none");
    }
    if (properties.saturationCurrent) {
        c.saturationCurrent = *properties.saturationCurrent / 1000;
        c.saturatedFraction = kSaturatedFraction;
    } else {
        built.defaulted.push_back("inductor saturation: none");
    }
    if (HasForcedDrive(topology)) {
        if (properties.rb) {
            c.rb = *properties.rb;
        } else if (const auto rb = SuggestedDriveResistor(params.Vin, ipkMilliamps)) {
            c.rb = *rb;
            built.defaulted.push_back("Rb: the forced-gain rule, E12 down");
        }
    }
    if (properties.vinRise) {
        c.vinRise = *properties.vinRise * 1000;
    } else {
        built.defaulted.push_back("input rise: a step");
    }
    const double amps = io / 1000;
    if (properties.constantCurrentLoad) {
        c.load.kind = Load::Kind::Current;
        c.load.current = amps;
        // Below a tenth of the output the load acts as a resistance (an electronic load's range
        // near 0 V; assumed).
        c.load.knee = c.vout / 10;
    } else {
        c.load.resistance = c.vout / amps;
    }
    return built;
}

}  // namespace corvalen
