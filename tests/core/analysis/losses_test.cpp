// SPDX-License-Identifier: MIT
// Tests of core/analysis/losses.h.
#include "core/analysis/losses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "core/analysis/efficiency_bound.h"
#include "core/converter/chip_figures.h"
#include "core/converter/designs.h"
#include "tests/support/random_build.h"

namespace corvalen {
namespace {

constexpr std::array kTopologies{Topology::StepDown, Topology::StepUp, Topology::Inverter};

// What the source gives on average: through the switch in the step-down and the inverter,
// through the inductor in the step-up.
double InputPower(Topology topology, const Losses& l) {
    const double current =
        topology == Topology::StepUp ? l.currents.inductorAverage : l.currents.switchAverage;
    return l.Vin * current / 1000;
}

// The estimate never reaches the upper bound, at either end, with or without the inductor's
// resistance, nor at the typical Vsat; and the drops alone account for the input power.
TEST(Losses, NeverExceedTheEfficiencyBoundAndBalanceThePower) {
    std::mt19937_64 random(24);
    for (const Topology topology : kTopologies) {
        for (int i = 0; i < 3000; ++i) {
            const test::RandomBuild b = test::MakeRandomBuild(topology, random);
            std::optional<double> dcr;
            if (i % 2 == 1) dcr = std::uniform_real_distribution<double>(0.001, 2)(random);
            const LossReport report =
                EstimateLosses(topology, b.params, b.partsReview.asBuilt, dcr);
            SCOPED_TRACE(i);
            for (const Losses* l : {&report.given.atVinMin, &report.given.atVinMax}) {
                if (!l->regulates) continue;
                DesignParams here = b.params;
                here.Vin = l->Vin;
                EXPECT_EQ(l->efficiencyBound, EfficiencyBound(topology, here));
                EXPECT_LT(l->efficiency, l->efficiencyBound);
                EXPECT_GT(l->efficiency, 0);
                EXPECT_EQ(l->inductor.has_value(), dcr.has_value());
                const double drops = l->output + l->switchConduction + l->diode;
                EXPECT_NEAR(InputPower(topology, *l), drops, drops * 1e-9);
            }
            ASSERT_EQ(report.atTypicalVsat.has_value(),
                      b.params.Vsat < TypicalSaturation(topology));
            if (!report.atTypicalVsat) continue;
            for (const auto& [typical, given] :
                 {std::pair{&report.atTypicalVsat->atVinMin, &report.given.atVinMin},
                  std::pair{&report.atTypicalVsat->atVinMax, &report.given.atVinMax}}) {
                if (!typical->regulates) continue;
                EXPECT_EQ(typical->Vsat, *report.typicalVsat);
                EXPECT_LT(typical->efficiency, given->efficiencyBound);
            }
        }
    }
}

// The data sheet's three application circuits (as in the advice's test of the bound): the
// estimate lies between the efficiency measured on them (the reference's row 24: 87.7, 83.7 and
// 62.2 %) and the bound, since it still leaves out the switching losses.
TEST(Losses, LieBetweenTheMeasuredEfficiencyAndTheBoundOfTheDataSheetCircuits) {
    struct Case {
        Topology topology;
        DesignParams params;
        double measured;
    };
    for (const Case& c :
         {Case{Topology::StepUp, {12, 28, 100, 0.4, 0.45, 1500, 175, 2.2}, 0.877},
          Case{Topology::StepDown, {25, 5, 100, 0.4, 1.0, 470, 500, 1.2}, 0.837},
          Case{Topology::Inverter, {5, -12, 100, 0.4, 1.0, 1500, 100, 0.953}, 0.622}}) {
        const DesignResults d = DesignFor(c.topology, c.params);
        const PartsReview review = ReviewParts(c.topology, c.params, d);
        const Losses l = EstimateLosses(c.topology, c.params, review.asBuilt).given.atVinMin;
        EXPECT_GT(l.efficiency, c.measured);
        EXPECT_LT(l.efficiency, l.efficiencyBound);
    }
}

// A step-down at the boundary, worked by hand: the switch carries a triangle from 0 to Ipk in
// Ton, the diode the rest of the inductor's triangle.
TEST(Losses, EachPartsShareOfAHandWorkedStepDown) {
    const DesignParams params{12, 5, 100, 0.4, 1, 500, 300, 10};
    const DesignResults d = DesignStepDown(params);
    const BuildParts parts{params.CT, d.L, d.CO, d.Rsc, params.R1, d.R2};
    const AsBuilt built = Build(Topology::StepDown, params, parts, {12, 12, 300});
    const LossReport report = EstimateLosses(Topology::StepDown, params, built, 0.5);
    const Losses& l = report.given.atVinMin;
    const double duty = d.Ton / (d.Ton + d.Toff);  // (5 + 0.4) / (12 - 1 + 0.4)
    EXPECT_NEAR(duty, 5.4 / 11.4, 1e-12);
    const double ipk = 600;  // mA, twice Iout
    EXPECT_NEAR(l.output, 1.5, 1e-12);
    EXPECT_NEAR(l.switchConduction, 1.0 * 0.3 * duty, 1e-12);
    EXPECT_NEAR(l.diode, 0.4 * 0.3 * (1 - duty), 1e-12);
    EXPECT_NEAR(l.rsc, 0.36 * d.Rsc * duty / 3, 1e-12);
    EXPECT_NEAR(*l.inductor, 0.36 / 3 * 0.5, 1e-12);
    EXPECT_NEAR(l.chipSupply, 0.048, 1e-15);
    const double total = l.switchConduction + l.diode + l.rsc + l.chipSupply + *l.inductor;
    EXPECT_NEAR(l.total, total, 1e-12);
    EXPECT_NEAR(l.efficiency, 1.5 / (1.5 + total), 1e-12);
    EXPECT_NEAR(l.currents.switchRms, ipk * std::sqrt(duty / 3), 1e-9);
    // The output capacitor takes the inductor's triangle less its mean Iout.
    EXPECT_NEAR(l.currents.outputRippleRms, std::sqrt(ipk * ipk / 3 - 300.0 * 300), 1e-9);
    EXPECT_FALSE(report.atTypicalVsat.has_value());  // Vsat is the typical 1.0 V
}

// The input capacitor of the same step-down: the switch's pulses less their mean D Ipk / 2.
// Its charge falls to -m^2 Ton / (2 Ipk) where the ramp crosses the mean and rises to
// Ipk Ton (1 - D) / 2 at turn-off, so it swings by Ipk Ton ((1 - D) + D^2 / 4) / 2 (derived).
TEST(InputCapacitor, CarriesThePulsesLessTheirMean) {
    const DesignParams params{12, 5, 100, 0.4, 1, 500, 300, 10};
    const DesignResults d = DesignStepDown(params);
    const BuildParts parts{params.CT, d.L, d.CO, d.Rsc, params.R1, d.R2};
    const AsBuilt built = Build(Topology::StepDown, params, parts, {12, 12, 300});
    for (const double fraction : {0.01, 0.05}) {
        const InputCapacitor c = SizeInputCapacitor(Topology::StepDown, built, fraction);
        const double duty = d.Ton / (d.Ton + d.Toff);
        const double mean = 600 * duty / 2;
        EXPECT_NEAR(c.atVinMin.rippleRms, std::sqrt(600.0 * 600 * duty / 3 - mean * mean), 1e-9);
        EXPECT_DOUBLE_EQ(c.atVinMin.ripple, 12 * fraction);
        const double swing = 600 * d.Ton * ((1 - duty) + duty * duty / 4) / 2;  // nC
        EXPECT_NEAR(c.atVinMin.capacitance, swing / (12 * fraction) / 1000, 1e-9);
    }
}

// A current with almost no ripple (a huge inductor) has an AC part below what the arithmetic
// resolves: its RMS is zero or all but zero, never a fault from the mean square less the squared
// mean rounding below zero.
TEST(Losses, ACurrentWithoutRippleHasAnAcPartOfAboutZero) {
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> level(1, 3000), time(0.5, 50);
    // The step-up's input and the step-down's output are the inductor's steady current.
    for (const Topology topology : {Topology::StepDown, Topology::StepUp}) {
        for (int i = 0; i < 2000; ++i) {
            CurrentCycle cycle{};
            cycle.conduction = Conduction::Continuous;
            cycle.valley = level(random);
            // No ripple at all, or a rise of one part in 10^12.
            cycle.peak = i % 2 == 0 ? cycle.valley : cycle.valley * (1 + 1e-12);
            cycle.Ton = time(random);
            cycle.Toff = time(random);
            cycle.period = cycle.Ton + cycle.Toff;
            CycleCurrents c{};
            ASSERT_NO_THROW(c = CurrentsOf(topology, cycle)) << i;
            const double steady =
                topology == Topology::StepUp ? c.inputRippleRms : c.outputRippleRms;
            EXPECT_GE(steady, 0);
            EXPECT_LT(steady, cycle.valley * 1e-6) << i;
        }
    }
}

// The typical Vsat's estimate is given only where the Vsat typed is below it.
TEST(Losses, TheTypicalVsatEstimateOnlyWhereTheGivenOneIsBelowIt) {
    struct Case {
        Topology topology;
        double vsat;
        std::optional<double> typical;
    };
    for (const Case& c : {Case{Topology::StepDown, 0.3, 1.0}, Case{Topology::StepDown, 1.0, {}},
                          Case{Topology::StepUp, 0.2, 0.45}, Case{Topology::StepUp, 0.45, {}},
                          Case{Topology::Inverter, 0.7, {}}, Case{Topology::Inverter, 0.1, 0.45}}) {
        DesignParams params = c.topology == Topology::StepDown
                                  ? DesignParams{12, 5, 100, 0.4, 1, 500, 300, 10}
                                  : DesignParams{5, 12, 100, 0.4, 1, 500, 100, 10};
        if (c.topology == Topology::Inverter) params.Vout = -12;
        params.Vsat = c.vsat;
        const DesignResults d = DesignFor(c.topology, params);
        const PartsReview review = ReviewParts(c.topology, params, d, params.Vin + 4);
        const LossReport report = EstimateLosses(c.topology, params, review.asBuilt);
        EXPECT_EQ(report.typicalVsat, c.typical);
        if (!c.typical) continue;
        // A higher drop: more loss in the switch, so less efficiency at both ends.
        EXPECT_GT(report.atTypicalVsat->atVinMin.switchConduction,
                  report.given.atVinMin.switchConduction);
        EXPECT_LT(report.atTypicalVsat->atVinMax.efficiency, report.given.atVinMax.efficiency);
    }
}

}  // namespace
}  // namespace corvalen
