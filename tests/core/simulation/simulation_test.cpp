// SPDX-License-Identifier: MIT
// Whole simulations of designs: the data sheet's circuits, steps of load and line, fast timing.
#include "core/simulation/simulation.h"

#include <gtest/gtest.h>

#include "core/converter/designs.h"
#include "core/review/parts_review.h"

namespace corvalen {
namespace {

struct Design {
    Topology topology;
    DesignParams params;
};

SimulationReport SimulateSuggested(const Design& d, double vinMax, PartProperties properties = {},
                                   SimulationOptions options = {}) {
    const DesignResults results = DesignFor(d.topology, d.params);
    const PartsReview review = ReviewParts(d.topology, d.params, results, vinMax);
    return Simulate(d.topology, d.params, results.Ipk, review.asBuilt.parts,
                    {d.params.Vin, vinMax, d.params.Io}, properties, options);
}

// The data sheet's step-up, step-down and inverter (onsemi MC34063A/D Figs 9, 11, 13) measured
// 87.7, 83.7 and 62.2 %. Built from the suggested parts with the inductor's resistance at
// 0.3 Ohm, the model leaves out switching, core and the diode's charge losses, so it reads high:
// by about 0, 2 and 3 points (a gap stated, not a goal).
TEST(Simulation, ReadsAboveTheDataSheetCircuitsMeasuredEfficiencyByTheModelsGap) {
    struct Case {
        Design design;
        double measured;
    };
    const Case cases[] = {
        {{Topology::StepUp, {12, 28, 100, 0.4, 0.45, 1500, 175, 2.2}}, 0.877},
        {{Topology::StepDown, {25, 5, 100, 0.4, 1.0, 470, 500, 1.2}}, 0.837},
        {{Topology::Inverter, {5, -12, 100, 0.4, 1.0, 1500, 100, 0.953}}, 0.622},
    };
    PartProperties properties;
    properties.inductorResistance = 0.3;
    for (const Case& c : cases) {
        const SimulationReport report =
            SimulateSuggested(c.design, c.design.params.Vin, properties);
        const double efficiency = report.atVinMin.steady.efficiency;
        EXPECT_GT(efficiency, c.measured - 0.01);
        EXPECT_LT(efficiency, c.measured + 0.04);
        EXPECT_NE(report.atVinMin.steady.settling, Settling::NotSettled);
    }
}

TEST(Simulation, RecoversFromALoadStepAndRegulatesAcrossTheInputRange) {
    const Design buck{Topology::StepDown, {12, 5, 100, 0.4, 1, 470, 300, 10}};
    SimulationOptions options;
    options.loadStep = StepChange{100, 300};
    const SimulationReport report = SimulateSuggested(buck, 16, {}, options);
    ASSERT_TRUE(report.loadStep.has_value());
    const StepResponse& step = *report.loadStep;
    EXPECT_GT(step.undershoot, 0);
    EXPECT_GT(step.recovery, 0);
    EXPECT_NE(step.settling, Settling::NotSettled);
    // The comparator holds the output within a percent at both loads and both ends.
    EXPECT_NEAR(step.voutAfter, step.voutBefore, 0.01 * 5);
    EXPECT_NEAR(report.atVinMax.steady.voutMean, report.atVinMin.steady.voutMean, 0.01 * 5);
    EXPECT_FALSE(report.oneEnd);
    EXPECT_NEAR(report.loadRegulation, (step.voutAfter - step.voutBefore) / 0.2, 1e-12);
}

// A timing capacitor of 100 pF: the design table's frequency at the 100 kHz limit, the
// oscillator itself near 336 kHz.
TEST(Simulation, RunsATimingCapacitorAtTheHundredKilohertzLimit) {
    const Design fast{Topology::StepDown, {12, 5, 50, 0.4, 1, 100, 200, 10}};
    const DesignResults results = DesignFor(fast.topology, fast.params);
    ASSERT_GT(results.Freq, 100);
    const SimulationReport report = SimulateSuggested(fast, 12);
    const SteadyState& s = report.atVinMin.steady;
    EXPECT_NE(s.settling, Settling::NotSettled);
    EXPECT_NEAR(s.voutMean, 5, 0.05 * 5);
    // On-times the current limit ends shorten their cycles a little.
    const double own = FreeRunningFrequency(ChipAt(ChipCorner::Typical), 100);
    EXPECT_GE(s.oscillatorRate, own * (1 - 1e-9));
    EXPECT_LT(s.oscillatorRate, own * 1.1);
}

}  // namespace
}  // namespace corvalen
