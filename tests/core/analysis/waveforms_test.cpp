// SPDX-License-Identifier: MIT
// Tests of core/analysis/waveforms.h.
#include "core/analysis/waveforms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "core/converter/designs.h"
#include "core/numeric/tolerance.h"
#include "core/review/parts_review.h"
#include "tests/support/random_build.h"

namespace corvalen {
namespace {

constexpr std::array kTopologies{Topology::StepDown, Topology::StepUp, Topology::Inverter};

// The time average of a piecewise-linear curve over its whole span, by its trapezoids.
double Average(const Curve& curve) {
    double area = 0;
    for (std::size_t i = 1; i < curve.size(); ++i) {
        area += (curve[i].t - curve[i - 1].t) * (curve[i].value + curve[i - 1].value) / 2;
    }
    return area / (curve.back().t - curve.front().t);
}

// The value just after time t (the later side of a step).
double ValueAfter(const Curve& curve, double t) {
    for (std::size_t i = 1; i < curve.size(); ++i) {
        const Sample& a = curve[i - 1];
        const Sample& b = curve[i];
        if (b.t > t && a.t <= t) return a.value + (b.value - a.value) * (t - a.t) / (b.t - a.t);
    }
    return curve.back().value;
}

bool HasStep(const Curve& curve) {
    for (std::size_t i = 1; i < curve.size(); ++i) {
        if (curve[i].t == curve[i - 1].t && curve[i].value != curve[i - 1].value) return true;
    }
    return false;
}

bool TimeNeverGoesBack(const Curve& curve) {
    for (std::size_t i = 1; i < curve.size(); ++i) {
        if (curve[i].t < curve[i - 1].t) return false;
    }
    return true;
}

// The voltage across the inductor while the diode conducts, which the current falls by.
double AcrossWhenOff(Topology topology, const DesignParams& p, double vin) {
    switch (topology) {
        case Topology::StepDown:
            return p.Vout + p.VF;
        case Topology::StepUp:
            return p.Vout + p.VF - vin;
        case Topology::Inverter:
            break;
    }
    return p.VF - p.Vout;
}

TEST(Waveforms, FollowTheVoltSecondsAndCarryTheOutputCurrent) {
    std::mt19937_64 random(15);
    for (const Topology topology : kTopologies) {
        for (int i = 0; i < 1500; ++i) {
            const test::RandomBuild b = test::MakeRandomBuild(topology, random);
            const AsBuilt& built = b.partsReview.asBuilt;
            const DesignWaveforms all = IdealWaveforms(topology, b.params, built);
            for (const auto* w : {&all.atVinMin, &all.atVinMax}) {
                if (!w->has_value()) continue;
                const Waveforms& wave = **w;
                const CurrentCycle& c = wave.cycle;
                SCOPED_TRACE(std::to_string(i) + " " + std::string(ConductionName(c.conduction)));
                const double io = b.params.Io;
                // The output node's average: the inductor's in the step-down, the diode's else.
                const Curve& feed = topology == Topology::StepDown ? wave.inductor : wave.diode;
                EXPECT_NEAR(Average(feed), io, io * 1e-9);
                // The current falls in Toff by the volt-seconds across L.
                const double fall =
                    AcrossWhenOff(topology, b.params, wave.Vin) * c.Toff / built.parts.L * 1000;
                EXPECT_NEAR(c.peak - c.valley, fall, fall * 1e-9);
                EXPECT_GE(c.valley, 0);
                EXPECT_EQ(c.valley == 0, c.conduction != Conduction::Continuous);
                EXPECT_GE(c.period * (1 + 1e-15), c.Ton + c.Toff);
                // The current limit ends a triangle from zero; a continuous current that
                // passes it cannot carry Iout, and is drawn as the volt-seconds give it.
                const OperatingPoint& point = w == &all.atVinMin ? built.atVinMin : built.atVinMax;
                if (c.conduction != Conduction::Continuous) {
                    EXPECT_LE(c.peak, std::max(built.limitHigh, point.Ipk) * (1 + 1e-12));
                }
                EXPECT_LE(c.Ton, point.Ton);
                // The inductor and the ripple's charge part are continuous, the switch and the
                // diode share the inductor's current between them.
                for (const Curve* curve : {&wave.inductor, &wave.switchCurrent, &wave.diode,
                                           &wave.switchNode, &wave.outputRipple}) {
                    EXPECT_TRUE(TimeNeverGoesBack(*curve));
                    EXPECT_NEAR(curve->back().t, 2 * c.period, c.period * 1e-12);
                }
                EXPECT_FALSE(HasStep(wave.inductor));
                EXPECT_FALSE(HasStep(wave.outputRipple));
                EXPECT_NEAR(wave.outputRipple.front().value, wave.outputRipple.back().value,
                            1e-9 * (1 + std::fabs(wave.outputRipple.front().value)));
                for (int k = 0; k < 40; ++k) {
                    const double t = 2 * c.period * (k + 0.5) / 40;
                    EXPECT_NEAR(ValueAfter(wave.switchCurrent, t) + ValueAfter(wave.diode, t),
                                ValueAfter(wave.inductor, t), c.peak * 1e-9)
                        << t;
                }
            }
        }
    }
}

// Built with the computed parts at Vin alone, the current rises from zero to the design's Ipk
// in Ton and falls back to zero in Toff, and the step-down's ripple is the usual
// Ipk (Ton + Toff) / (8 CO).
TEST(Waveforms, AtTheDesignPointTheInductorRunsAtTheBoundary) {
    struct Case {
        Topology topology;
        DesignParams params;
    };
    for (const Case& c : {Case{Topology::StepDown, {12, 5, 100, 0.4, 1, 500, 300, 10}},
                          Case{Topology::StepUp, {5, 12, 100, 0.4, 0.45, 500, 100, 10}},
                          Case{Topology::Inverter, {5, -12, 100, 0.4, 1, 500, 100, 10}}}) {
        const DesignResults d = DesignFor(c.topology, c.params);
        const BuildParts parts{c.params.CT, d.L, d.CO, d.Rsc, c.params.R1, d.R2};
        const AsBuilt built =
            Build(c.topology, c.params, parts, {c.params.Vin, c.params.Vin, c.params.Io});
        const Waveforms w = *IdealWaveforms(c.topology, c.params, built).atVinMin;
        EXPECT_EQ(w.cycle.conduction, Conduction::Boundary);
        EXPECT_EQ(w.cycle.valley, 0);
        EXPECT_TRUE(SameValue(w.cycle.peak, d.Ipk));
        EXPECT_EQ(w.cycle.period, d.Ton + d.Toff);
        EXPECT_EQ(w.inductor.front().value, 0);
        EXPECT_EQ(ValueAfter(w.inductor, d.Ton), w.cycle.peak);
        if (c.topology == Topology::StepDown) {
            double low = 0, high = 0;
            for (const Sample& s : w.outputRipple) {
                low = std::min(low, s.value);
                high = std::max(high, s.value);
            }
            EXPECT_NEAR(high - low, d.Ipk * (d.Ton + d.Toff) / (8 * parts.CO), 1e-9);
        }
    }
}

// The switch node's levels: on, while the diode conducts, and idle (where the inductor's other
// end sits).
TEST(Waveforms, TheSwitchNodeSitsAtEachPhasesVoltage) {
    struct Case {
        Topology topology;
        DesignParams params;
        double on, off, idle;
    };
    // Half the computed inductor: one on-time overshoots, so every cycle has an idle stretch.
    for (const Case& c :
         {Case{Topology::StepDown, {12, 5, 100, 0.4, 1, 500, 300, 10}, 11, -0.4, 5},
          Case{Topology::StepUp, {5, 12, 100, 0.4, 0.45, 500, 100, 10}, 0.45, 12.4, 5},
          Case{Topology::Inverter, {5, -12, 100, 0.4, 1, 500, 100, 10}, 4, -12.4, 0}}) {
        const DesignResults d = DesignFor(c.topology, c.params);
        // A quarter of the computed Rsc: the current limit lies far above this peak.
        const BuildParts parts{c.params.CT, d.L / 2, d.CO, d.Rsc / 4, c.params.R1, d.R2};
        const AsBuilt built =
            Build(c.topology, c.params, parts, {c.params.Vin, c.params.Vin, c.params.Io});
        const Waveforms w = *IdealWaveforms(c.topology, c.params, built).atVinMin;
        ASSERT_EQ(w.cycle.conduction, Conduction::Discontinuous);
        EXPECT_NEAR(w.cycle.period, 2 * (d.Ton + d.Toff), 1e-9);
        const double end = w.cycle.Ton + w.cycle.Toff;
        EXPECT_DOUBLE_EQ(ValueAfter(w.switchNode, w.cycle.Ton / 2), c.on);
        EXPECT_DOUBLE_EQ(ValueAfter(w.switchNode, w.cycle.Ton + w.cycle.Toff / 2), c.off);
        EXPECT_DOUBLE_EQ(ValueAfter(w.switchNode, (end + w.cycle.period) / 2), c.idle);
        EXPECT_EQ(ValueAfter(w.inductor, (end + w.cycle.period) / 2), 0);
    }
}

// Half the computed inductor with the computed Rsc: one on-time would reach twice Ipk, but the
// 350 mV limit (7/6 of Ipk) turns the switch off there, and the diode conducts for the same
// share of Toff.
TEST(Waveforms, TheCurrentLimitEndsAnOnTimeThatWouldPassIt) {
    for (const Topology topology : kTopologies) {
        const DesignParams params =
            topology == Topology::StepDown
                ? DesignParams{12, 5, 100, 0.4, 1, 500, 300, 10}
                : DesignParams{
                      5, topology == Topology::StepUp ? 12.0 : -12.0, 100, 0.4, 0.45, 500, 100, 10};
        const DesignResults d = DesignFor(topology, params);
        const BuildParts parts{params.CT, d.L / 2, d.CO, d.Rsc, params.R1, d.R2};
        const AsBuilt built = Build(topology, params, parts, {params.Vin, params.Vin, params.Io});
        const CurrentCycle c = IdealWaveforms(topology, params, built).atVinMin->cycle;
        EXPECT_EQ(c.peak, built.limitHigh);
        EXPECT_NEAR(c.peak / d.Ipk, 7.0 / 6, 1e-12);
        EXPECT_NEAR(c.Ton / d.Ton, 7.0 / 12, 1e-12);
        EXPECT_NEAR(c.Toff / d.Toff, 7.0 / 12, 1e-12);
        EXPECT_EQ(c.conduction, Conduction::Discontinuous);
    }
}

}  // namespace
}  // namespace corvalen
