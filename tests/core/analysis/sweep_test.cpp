// SPDX-License-Identifier: MIT
// Tests of core/analysis/sweep.h.
#include "core/analysis/sweep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/converter/designs.h"
#include "core/review/parts_review.h"

namespace corvalen {
namespace {

using Over = SweepRange::Over;

TEST(SweepValues, IncludeBothEndsDespiteRoundingAndRefuseWhatCannotBeSwept) {
    // 7 + 10 * 0.1 is a hair above 8 in doubles; the end still counts.
    const SweepRange tenths{Over::Vin, 7, 8, 0.1};
    EXPECT_EQ(SweepCount(tenths), 11U);
    EXPECT_EQ(SweepValue(tenths, 0), 7);
    EXPECT_NEAR(SweepValue(tenths, 10), 8, 1e-14);
    const SweepRange one{Over::Io, 100, 100, 50};
    EXPECT_EQ(SweepCount(one), 1U);
    EXPECT_EQ(SweepValue(one, 0), 100);
    // The most points a sweep may have, and one more (a step that binary fractions hold
    // exactly).
    constexpr double kStep = 0.015625;
    const double most = static_cast<double>(kMostSweepPoints);
    EXPECT_EQ(SweepCount({Over::Io, 50, 50 + kStep * (most - 1), kStep}), kMostSweepPoints);
    EXPECT_FALSE(SweepCount({Over::Io, 50, 50 + kStep * most, kStep}));

    const SweepRange refused[] = {
        {Over::Vin, 9, 7, 1},         // backwards
        {Over::Vin, 7, 9, 0},         // no step
        {Over::Vin, 7, 9, -1},        // a step down
        {Over::Vin, 2, 9, 1},         // below the chip's 3 V
        {Over::Vin, 7, 41, 1},        // above its 40 V
        {Over::Io, 10, 100, 10},      // below the Iout field's 50 mA
        {Over::Io, 50, 3000, 1e-3},   // too many points
        {Over::Vin, 7, HUGE_VAL, 1},  // not finite
    };
    for (const SweepRange& range : refused) {
        EXPECT_FALSE(SweepCount(range)) << range.first << " " << range.last << " " << range.step;
    }
}

// Each point of a sweep over Vin is the same converter the analysis at that highest input
// builds: the parts do not change along a sweep.
TEST(SweepPoints, AreTheConverterAsBuiltAtEachValue) {
    const DesignParams params{12, 5, 100, 0.4, 1, 500, 300, 10};
    const DesignResults design = DesignStepDown(params);
    const AsBuilt built = ReviewParts(Topology::StepDown, params, design).asBuilt;
    const SweepRange range{Over::Vin, 12, 20, 4};
    const std::vector<double> values{12, 16, 20};
    const auto points = SweepPoints(Topology::StepDown, params, built.parts, range, values);
    ASSERT_EQ(points.size(), 3U);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const AsBuilt atMax = ReviewParts(Topology::StepDown, params, design, values[i]).asBuilt;
        EXPECT_EQ(points[i].Vin, values[i]);
        EXPECT_EQ(points[i].switchPeak, atMax.atVinMax.switchPeak) << values[i];
        EXPECT_EQ(points[i].diodeAverage, atMax.atVinMax.diodeAverage) << values[i];
        EXPECT_EQ(points[i].Freq, atMax.atVinMax.Freq) << values[i];
    }
    // Over Iout the peak the design needs grows with the current, the timing does not.
    const SweepRange currents{Over::Io, 100, 300, 100};
    const std::vector<double> amps{100, 200, 300};
    const auto byCurrent = SweepPoints(Topology::StepDown, params, built.parts, currents, amps);
    EXPECT_EQ(byCurrent[0].Ipk, 200);
    EXPECT_EQ(byCurrent[2].Ipk, 600);
    EXPECT_EQ(byCurrent[0].Freq, byCurrent[2].Freq);
}

}  // namespace
}  // namespace corvalen
