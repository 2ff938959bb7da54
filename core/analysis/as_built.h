// SPDX-License-Identifier: MIT
// The parts a converter is built with, in the units of the results.
#pragma once

#include "core/converter/calculate.h"
#include "core/converter/design.h"

namespace corvalen {

// The parts a converter is built with, in the units of the results: CT in pF, L in uH, CO in
// uF, Rsc in Ohm, R1 and R2 in kOhm. Each positive and finite.
struct BuildParts {
    double CT, L, CO, Rsc, R1, R2;
};

// Where it runs: the design's Vin as the lowest input, the highest input (V) and the output
// current (mA).
struct OperatingRange {
    double vinMin, vinMax, io;
};

// The converter at one input voltage, with the parts it is built with. Each quantity is
// computed in the extended format and stored once, as the design's results are.
struct OperatingPoint {
    double Vin;  // V
    // An off-time exists at this input: the output is reachable.
    bool regulates;
    // The chosen CT's on-time and the off-time the voltages ask for at this input.
    double Freq, Ton, Toff;  // kHz, us, us
    double ratio;            // Ton / Toff
    double duty;             // Ton / (Ton + Toff)
    // The formula table's values for this input and on-time: the peak current that carries
    // Iout, the least inductance and output capacitance.
    double Ipk, Lmin, COmin;  // mA, uH, uF
    // The current one full on-time reaches with the chosen L.
    double onTimePeak;  // mA
    // The switch's peak: what one on-time reaches, at least what Iout needs, and at most what
    // the 350 mV current limit lets through. The inductor and the diode carry it too.
    double switchPeak;     // mA
    double switchVoltage;  // V, blocked when off
    double diodeVoltage;   // V, reverse
    double diodeAverage;   // mA
    double chipSupply;     // V, across the chip's supply pins
    double chipPower;      // W, switch conduction and supply current
    double rscPower;       // W
};

struct AsBuilt {
    BuildParts parts;
    OperatingRange range;
    // The current limit with the chosen Rsc: 250 mV / Rsc to 350 mV / Rsc.
    double limitLow, limitHigh;  // mA
    // The output the divider sets, 1.25 V (1 + R2 / R1) with the wanted output's sign, and its
    // deviation from the wanted one.
    double Vout, VoutDeviation;  // V, fraction
    OperatingPoint atVinMin, atVinMax;
};

// Recomputes a design with the parts it is built with, at both ends of its input range. The
// parameters are those of a calculation that completed. Faults as the designs raise them. A
// known design is taken for an end whose parameters are its own.
AsBuilt Build(Topology topology, const DesignParams& params, const BuildParts& parts,
              OperatingRange range, const CalculatedDesign* known = nullptr);

// The end of the input range where a quantity is highest (lowest): what a part must be rated
// for. Vin(min) on a tie, or where the other end has no value.
const OperatingPoint& HighestEnd(const AsBuilt& built, double OperatingPoint::*quantity);
const OperatingPoint& LowestEnd(const AsBuilt& built, double OperatingPoint::*quantity);

}  // namespace corvalen
