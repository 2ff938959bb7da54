// SPDX-License-Identifier: MIT
// The simulated converter's mechanics: energy kept, no event stepped over, the oscillator's rate.
#include "core/simulation/converter_simulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "core/converter/design.h"
#include "core/converter/designs.h"
#include "core/simulation/circuit_from_design.h"
#include "core/simulation/end_run.h"

namespace corvalen {
namespace {

struct DesignCase {
    Topology topology;
    DesignParams params;
};

// The data sheet's three application circuits, as the design table sizes them.
const DesignCase kDataSheetCircuits[] = {
    {Topology::StepUp, {12, 28, 100, 0.4, 0.45, 1500, 175, 2.2}},
    {Topology::StepDown, {25, 5, 100, 0.4, 1.0, 470, 500, 1.2}},
    {Topology::Inverter, {5, -12, 100, 0.4, 1.0, 1500, 100, 0.953}},
};

Circuit CircuitOf(const DesignCase& d, double vin, PartProperties properties = {}) {
    const DesignResults r = DesignFor(d.topology, d.params);
    const BuildParts parts{d.params.CT, r.L, r.CO, r.Rsc, d.params.R1, r.R2};
    properties.esr = properties.esr.value_or(0.05);
    properties.inductorResistance = properties.inductorResistance.value_or(0.2);
    return CircuitFor(d.topology, d.params, r.Ipk, parts, vin, d.params.Io, properties).circuit;
}

TEST(ConverterSimulator, KeepsTheEnergyBalanceFromPowerUpToSteadyState) {
    RunBounds bounds;
    bounds.balance = true;
    for (const DesignCase& d : kDataSheetCircuits) {
        for (const double rise : {0.0, 2.0}) {
            PartProperties properties;
            if (rise > 0) properties.vinRise = rise;
            properties.saturationCurrent = 1200;
            properties.sourceResistance = 0.1;
            const EndRun run =
                RunEnd(CircuitOf(d, d.params.Vin, properties), ChipAt(ChipCorner::Typical), bounds);
            EXPECT_LT(std::fabs(run.energyResidual), 1e-6) << static_cast<int>(d.topology);
            EXPECT_NE(run.steady.settling, Settling::NotSettled);
        }
    }
}

// Along every interval of random converters, sampled densely: no event function of the mode
// that ran crossed its threshold before the interval's end.
TEST(ConverterSimulator, NeverStepsAcrossAnEvent) {
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> unit(0, 1);
    const ChipModel chip = ChipAt(ChipCorner::Typical);
    const double high = chip.lowThreshold + chip.swing;
    for (int n = 0; n < 30; ++n) {
        DesignCase d = kDataSheetCircuits[n % 3];
        d.params.CT = 200 + 1500 * unit(random);
        d.params.Io *= 0.2 + unit(random);
        Circuit c = CircuitOf(d, d.params.Vin * (1 + 0.3 * unit(random)));
        c.inductance *= 0.5 + 2 * unit(random);
        ConverterSimulator sim(c, chip);
        while (sim.State().t < 3000) {
            const Interval& in = sim.Step(3000);
            const Mode& m = in.mode;
            const bool idle = m.conduction == Conduction::Idle;
            for (int k = 1; k < 64; ++k) {
                const double t = in.length * k / 64;
                const auto y = in.trajectory.At(t);
                const double iL = idle ? 0 : y[0];
                if (!idle) {
                    ASSERT_GT(y[0], -1e-9) << n;
                }
                const double vct = in.ramp.At(t);
                if (m.chipOn && m.charging) {
                    ASSERT_LE(vct, high + 1e-9) << n;
                    if (!m.latch) {
                        ASSERT_GT(in.forms.feedback.At(iL, y[1], t), chip.reference - 1e-9);
                    }
                    const double sense = c.rsc * in.forms.isense.At(iL, y[1], t);
                    if (m.limiting) {
                        ASSERT_GE(sense, chip.senseThreshold - 1e-9) << n;
                    } else {
                        ASSERT_LE(sense, chip.senseThreshold + 1e-9) << n;
                    }
                }
                if (m.chipOn && !m.charging) {
                    ASSERT_GE(vct, chip.lowThreshold - 1e-9) << n;
                }
            }
        }
    }
}

// A light load leaves the current limit idle: the oscillator then runs at its own rate, set by
// CT alone, whatever the design table's frequency.
TEST(ConverterSimulator, OscillatesAtTheRateCtSetsAtLightLoad) {
    for (const ChipCorner corner : {ChipCorner::Typical, ChipCorner::Min, ChipCorner::Max}) {
        DesignCase d = kDataSheetCircuits[1];
        const ChipModel chip = ChipAt(corner);
        Circuit c = CircuitOf(d, 25);
        // A tenth of the load, and an inductor whose longest on-time stays below the limit.
        c.load.resistance *= 10;
        c.inductance *= 3;
        const EndRun run = RunEnd(c, chip, RunBounds{});
        ASSERT_EQ(run.steady.limitedShare, 0);
        EXPECT_NEAR(run.steady.oscillatorRate, FreeRunningFrequency(chip, d.params.CT),
                    1e-6 * run.steady.oscillatorRate);
        EXPECT_LT(run.steady.pulseRate, run.steady.oscillatorRate);
    }
    // 34.5 kHz at 1 nF and about 73 kHz at 470 pF, typical.
    EXPECT_NEAR(FreeRunningFrequency(ChipAt(ChipCorner::Typical), 1000), 34.5, 0.05);
    EXPECT_NEAR(FreeRunningFrequency(ChipAt(ChipCorner::Typical), 470), 73.4, 0.05);
}

}  // namespace
}  // namespace corvalen
