// SPDX-License-Identifier: MIT
// A design's converter simulated at both ends of its input range, with optional steps.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/simulation/circuit_from_design.h"
#include "core/simulation/end_run.h"

namespace corvalen {

// A step of the load (mA) or the source (V) once the converter has settled.
struct StepChange {
    double from, to;
};

struct SimulationOptions {
    ChipCorner corner = ChipCorner::Typical;
    RunBounds bounds;
    std::optional<StepChange> loadStep;  // mA, at Vin(min)
    std::optional<StepChange> lineStep;  // V, at the design's output current
};

// The converter's answer to a step: settled before and after, its excursions beyond the
// settled ripple and how long until it stays within the new one.
struct StepResponse {
    StepChange change;
    double voutBefore = 0, voutAfter = 0;  // V, the settled means
    double undershoot = 0, overshoot = 0;  // V below and above the new ripple's band, at least 0
    double recovery = 0;                   // us from the step to the last cycle start outside it
    Settling settling = Settling::NotSettled;
};

struct SimulationReport {
    ChipCorner corner = ChipCorner::Typical;
    std::vector<std::string> defaulted;
    // At Vin(min) and Vin(max); one run where they are the same.
    EndRun atVinMin, atVinMax;
    bool oneEnd = false;
    double lineRegulation = 0;  // V of output per V of input between the ends
    std::optional<StepResponse> loadStep, lineStep;
    double loadRegulation = 0;  // V of output per A of load, from the load step
};

SimulationReport Simulate(Topology topology, const DesignParams& params, double ipkMilliamps,
                          const BuildParts& parts, const OperatingRange& range,
                          const PartProperties& properties, const SimulationOptions& options);

}  // namespace corvalen
