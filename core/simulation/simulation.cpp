// SPDX-License-Identifier: MIT
// Both ends of the input range, and the steps of load and source, each from power-up.
#include "core/simulation/simulation.h"

#include <algorithm>

namespace corvalen {
namespace {

// Settles the converter, applies the change and follows it to its new steady state.
template <typename Change>
StepResponse RespondTo(const Circuit& circuit, const ChipModel& chip, const RunBounds& bounds,
                       StepChange step, Change change) {
    ConverterSimulator sim(circuit, chip);
    Waveform unused;
    SteadyRun before(sim, bounds);
    before.Approach(unused);
    StepResponse response;
    response.change = step;
    response.voutBefore = before.Window(unused).voutMean;
    const double at = sim.State().t;
    change(sim);
    SteadyRun after(sim, bounds);
    after.Approach(unused);
    const SteadyState settled = after.Window(unused);
    response.voutAfter = settled.voutMean;
    response.settling = settled.settling;
    response.undershoot = std::max(0.0, settled.voutLow - after.VoutLow());
    response.overshoot = std::max(0.0, after.VoutHigh() - settled.voutHigh);
    response.recovery = std::max(0.0, after.LastOutside(settled.voutLow, settled.voutHigh) - at);
    return response;
}

}  // namespace

SimulationReport Simulate(Topology topology, const DesignParams& params, double ipkMilliamps,
                          const BuildParts& parts, const OperatingRange& range,
                          const PartProperties& properties, const SimulationOptions& options) {
    SimulationReport report;
    report.corner = options.corner;
    const ChipModel chip = ChipAt(options.corner);
    const auto built = [&](double vin, double io) {
        return CircuitFor(topology, params, ipkMilliamps, parts, vin, io, properties);
    };
    const BuiltCircuit low = built(range.vinMin, range.io);
    report.defaulted = low.defaulted;
    report.atVinMin = RunEnd(low.circuit, chip, options.bounds);
    report.oneEnd = range.vinMax == range.vinMin;
    if (report.oneEnd) {
        report.atVinMax = report.atVinMin;
    } else {
        report.atVinMax = RunEnd(built(range.vinMax, range.io).circuit, chip, options.bounds);
        report.lineRegulation =
            (report.atVinMax.steady.voutMean - report.atVinMin.steady.voutMean) /
            (range.vinMax - range.vinMin);
    }
    if (options.loadStep) {
        const StepChange step = *options.loadStep;
        const Load to = built(range.vinMin, step.to).circuit.load;
        report.loadStep = RespondTo(built(range.vinMin, step.from).circuit, chip, options.bounds,
                                    step, [&to](ConverterSimulator& sim) { sim.ChangeLoad(to); });
        report.loadRegulation = (report.loadStep->voutAfter - report.loadStep->voutBefore) /
                                ((step.to - step.from) / 1000);
    }
    if (options.lineStep) {
        const StepChange step = *options.lineStep;
        report.lineStep =
            RespondTo(built(step.from, range.io).circuit, chip, options.bounds, step,
                      [&step](ConverterSimulator& sim) { sim.ChangeSource(step.to); });
    }
    return report;
}

}  // namespace corvalen
