// SPDX-License-Identifier: MIT
// Implements losses.h: the time averages of one ideal cycle's currents, in mA.
#include "core/analysis/losses.h"

#include <cmath>

#include "core/analysis/efficiency_bound.h"
#include "core/converter/chip_figures.h"
#include "core/numeric/checked.h"
#include "core/numeric/fp_environment.h"
#include "core/numeric/tolerance.h"

namespace corvalen {
namespace {

using E = Checked<Extended>;

// The mean and the mean square of a current that runs linearly from a to b, over the time it
// runs: (a + b) / 2 and (a^2 + ab + b^2) / 3, the integrals of a + (b - a) s and its square
// over s from 0 to 1 (derived). With a = 0 the square is the triangle's b^2 / 3.
struct Ramp {
    E mean, square;
};

Ramp RampOf(const CurrentCycle& cycle) {
    const E a(cycle.valley), b(cycle.peak);
    return {(a + b) / E(2.0), (((a * a) + (a * b)) + (b * b)) / E(3.0)};
}

// The RMS of a current's AC part: the root of its mean square less its mean squared (derived
// from the definition of the variance). That difference is never negative; rounding makes it so
// where the current barely varies, whose AC part then lies below what the arithmetic resolves.
E AcRms(const E& square, const E& mean) {
    const E variance = square - (mean * mean);
    return variance.Value() < 0 ? E(0.0) : Sqrt(variance);
}

Losses NotRegulating(double vin, double vsat) {
    Losses losses{};
    losses.regulates = false;
    losses.Vin = vin;
    losses.Vsat = vsat;
    for (double* member :
         {&losses.currents.switchAverage, &losses.currents.switchRms, &losses.currents.diodeAverage,
          &losses.currents.diodeRms, &losses.currents.inductorAverage, &losses.currents.inductorRms,
          &losses.currents.inputAverage, &losses.currents.inputRippleRms,
          &losses.currents.outputRippleRms, &losses.output, &losses.switchConduction, &losses.diode,
          &losses.rsc, &losses.chipSupply, &losses.total, &losses.efficiency,
          &losses.efficiencyBound}) {
        *member = kCanonicalNaN;
    }
    return losses;
}

Losses LossesAt(Topology topology, const DesignParams& params, const AsBuilt& built,
                const OperatingPoint& point, std::optional<double> resistance) {
    if (!point.regulates) return NotRegulating(point.Vin, params.Vsat);
    Losses losses{};
    losses.regulates = true;
    losses.Vin = point.Vin;
    losses.Vsat = params.Vsat;
    const CurrentCycle cycle = CycleAt(topology, point, built.range.io, built.limitHigh);
    const CycleCurrents& c = losses.currents = CurrentsOf(topology, cycle);
    const E milli(1000.0);
    losses.output = ((E(std::fabs(params.Vout)) * E(built.range.io)) / milli).Store();
    losses.switchConduction = ((E(params.Vsat) * E(c.switchAverage)) / milli).Store();
    losses.diode = ((E(params.VF) * E(c.diodeAverage)) / milli).Store();
    const auto heat = [&milli](double rms, double ohms) {
        const E amps = E(rms) / milli;
        return ((amps * amps) * E(ohms)).Store();
    };
    losses.rsc = heat(c.switchRms, built.parts.Rsc);
    losses.chipSupply = (E(point.Vin) * E(kSupplyCurrentMax)).Store();
    E total =
        ((E(losses.switchConduction) + E(losses.diode)) + E(losses.rsc)) + E(losses.chipSupply);
    if (resistance) {
        losses.inductor = heat(c.inductorRms, *resistance);
        total = total + E(*losses.inductor);
    }
    losses.total = total.Store();
    const E output(losses.output);
    losses.efficiency = (output / (output + E(losses.total))).Store();
    DesignParams here = params;
    here.Vin = point.Vin;
    losses.efficiencyBound = EfficiencyBound(topology, here);
    return losses;
}

LossEstimate EstimateAt(Topology topology, const DesignParams& params, const AsBuilt& built,
                        std::optional<double> resistance) {
    return {LossesAt(topology, params, built, built.atVinMin, resistance),
            LossesAt(topology, params, built, built.atVinMax, resistance)};
}

InputCapacitorAt InputCapacitorOf(Topology topology, const AsBuilt& built,
                                  const OperatingPoint& point, double rippleFraction) {
    InputCapacitorAt at{};
    at.Vin = point.Vin;
    at.ripple = (E(rippleFraction) * E(point.Vin)).Store();
    at.regulates = point.regulates;
    if (!point.regulates) {
        at.rippleRms = at.capacitance = kCanonicalNaN;
        return at;
    }
    const CurrentCycle cycle = CycleAt(topology, point, built.range.io, built.limitHigh);
    const CycleCurrents currents = CurrentsOf(topology, cycle);
    at.rippleRms = currents.inputRippleRms;
    // The source gives the average; the capacitor gives and takes back the rest, and its
    // voltage swings by that charge over its capacitance: C = Q / dV, nC / V = nF (derived).
    const E charge(ChargeSwing(InputCurrent(topology, cycle), currents.inputAverage));
    at.capacitance = ((charge / E(at.ripple)) / E(1000.0)).Store();
    return at;
}

}  // namespace

CycleCurrents CurrentsOf(Topology topology, const CurrentCycle& cycle) {
    const Ramp ramp = RampOf(cycle);
    const E period(cycle.period), on = E(cycle.Ton) / period, off = E(cycle.Toff) / period;
    const E conducting = on + off;
    CycleCurrents c{};
    c.switchAverage = (ramp.mean * on).Store();
    c.switchRms = Sqrt(ramp.square * on).Store();
    c.diodeAverage = (ramp.mean * off).Store();
    c.diodeRms = Sqrt(ramp.square * off).Store();
    c.inductorAverage = (ramp.mean * conducting).Store();
    c.inductorRms = Sqrt(ramp.square * conducting).Store();
    const bool fromInductor = topology == Topology::StepUp;
    const E inputMean = ramp.mean * (fromInductor ? conducting : on);
    const E inputSquare = ramp.square * (fromInductor ? conducting : on);
    c.inputAverage = inputMean.Store();
    c.inputRippleRms = AcRms(inputSquare, inputMean).Store();
    const bool stepDown = topology == Topology::StepDown;
    const E outputMean = ramp.mean * (stepDown ? conducting : off);
    const E outputSquare = ramp.square * (stepDown ? conducting : off);
    c.outputRippleRms = AcRms(outputSquare, outputMean).Store();
    return c;
}

LossReport EstimateLosses(Topology topology, const DesignParams& params, const AsBuilt& built,
                          std::optional<double> inductorResistance) {
    EnterCalculationEnvironment();
    LossReport report;
    report.inductorResistance = inductorResistance;
    report.given = EstimateAt(topology, params, built, inductorResistance);
    const double typical = TypicalSaturation(topology);
    if (FallsBelow(params.Vsat, typical)) {
        DesignParams atTypical = params;
        atTypical.Vsat = typical;
        const AsBuilt rebuilt = Build(topology, atTypical, built.parts, built.range);
        report.typicalVsat = typical;
        report.atTypicalVsat = EstimateAt(topology, atTypical, rebuilt, inductorResistance);
    }
    return report;
}

InputCapacitor SizeInputCapacitor(Topology topology, const AsBuilt& built, double rippleFraction) {
    EnterCalculationEnvironment();
    return {rippleFraction, InputCapacitorOf(topology, built, built.atVinMin, rippleFraction),
            InputCapacitorOf(topology, built, built.atVinMax, rippleFraction)};
}

}  // namespace corvalen
