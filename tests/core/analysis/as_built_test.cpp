// SPDX-License-Identifier: MIT
// Tests of core/analysis/as_built.h.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string_view>

#include "core/analysis/as_built.h"
#include "core/converter/designs.h"
#include "core/numeric/tolerance.h"
#include "core/parts/given_parts.h"
#include "core/review/parts_review.h"
#include "tests/support/bits.h"
#include "tests/support/random_params.h"

namespace corvalen {
namespace {

using test::Bits;

constexpr DesignParams kStepUp{5, 12, 100, 0.7, 0.2, 500, 100, 10};

// Calls `check` with random designs of each circuit that the calculation accepts.
template <typename Check>
void ForRandomDesigns(std::uint64_t seed, int perTopology, Check check) {
    std::mt19937_64 random(seed);
    for (const Topology topology : {Topology::StepDown, Topology::StepUp, Topology::Inverter}) {
        for (int i = 0; i < perTopology; ++i) {
            const auto v = test::RandomValidValues(topology, random);
            const DesignParams params{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]};
            if (topology == Topology::StepDown && !(params.Vout < params.Vin - params.Vsat)) {
                continue;
            }
            check(topology, params, random);
        }
    }
}

bool HasCode(const std::vector<Advice>& advice, std::string_view code) {
    return std::any_of(advice.begin(), advice.end(),
                       [code](const Advice& a) { return a.code == code; });
}

// Built with the computed values themselves, at Vin alone, the converter is the design: the
// same timing, bit for bit, and one on-time reaches exactly the peak the design asks for.
TEST(AsBuilt, WithTheComputedPartsAtVinItIsTheDesign) {
    ForRandomDesigns(13, 2000, [](Topology topology, const DesignParams& params, auto&) {
        const DesignResults design = DesignFor(topology, params);
        const BuildParts parts{params.CT, design.L, design.CO, design.Rsc, params.R1, design.R2};
        const AsBuilt built = Build(topology, params, parts, {params.Vin, params.Vin, params.Io});
        const OperatingPoint& point = built.atVinMin;
        ASSERT_TRUE(point.regulates);
        EXPECT_EQ(Bits(point.Freq), Bits(design.Freq));
        EXPECT_EQ(Bits(point.Toff), Bits(design.Toff));
        EXPECT_EQ(Bits(point.Lmin), Bits(design.L));
        EXPECT_EQ(Bits(point.COmin), Bits(design.CO));
        EXPECT_EQ(Bits(point.Ipk), Bits(design.Ipk));
        EXPECT_TRUE(SameValue(point.onTimePeak, design.Ipk))
            << point.onTimePeak << " " << design.Ipk;
        // The design's Rsc is 300 mV / Ipk: the limit spans 5/6 to 7/6 of the peak.
        EXPECT_NEAR(built.limitLow / design.Ipk, 250.0 / 300, 1e-12);
        EXPECT_NEAR(built.limitHigh / design.Ipk, 350.0 / 300, 1e-12);
    });
}

// The suggested standard parts pass the checks made on the parts themselves: L and CO are
// chosen for the on-time of the suggested CT, not of the CT typed.
TEST(AsBuilt, SuggestedPartsPassTheirOwnChecks) {
    ForRandomDesigns(2026, 3000, [](Topology topology, const DesignParams& params, auto& random) {
        std::uniform_real_distribution<double> above(params.Vin, 40);
        const PartsReview review =
            ReviewParts(topology, params, DesignFor(topology, params), above(random));
        ASSERT_TRUE(review.preferred.L && review.preferred.CO && review.preferred.CT);
        EXPECT_EQ(review.asBuilt.parts.CT, review.preferred.CT->value);
        EXPECT_FALSE(HasCode(review.advice, "inductor-below-minimum"));
        EXPECT_FALSE(HasCode(review.advice, "capacitor-below-minimum"));
        // Rsc rounds down, so the 350 mV limit only rises above the design's.
        EXPECT_GE(review.asBuilt.limitHigh * (1 + 1e-15), review.asBuilt.atVinMin.Ipk * 7 / 6);
    });
}

// CT 520 pF rounds to 560, whose longer on-time needs 129 uH.
TEST(AsBuilt, TheStandardCtsOnTimeSetsTheInductor) {
    DesignParams params = kStepUp;
    params.CT = 520;
    const PartsReview review = ReviewParts(Topology::StepUp, params, DesignStepUp(params));
    EXPECT_EQ(review.asBuilt.parts.CT, 560);
    EXPECT_NEAR(review.asBuilt.atVinMin.Lmin, 129.02, 0.005);
    EXPECT_EQ(review.asBuilt.parts.L, 150);
    EXPECT_NEAR(review.asBuilt.atVinMin.Freq, 44.0, 0.005);

    // An inductor the user has that is too small for that on-time is an error.
    PartChoices choices;
    choices.L = 120;
    const PartsReview given =
        ReviewParts(Topology::StepUp, params, DesignStepUp(params), {}, choices);
    EXPECT_EQ(given.asBuilt.parts.L, 120);
    EXPECT_TRUE(HasCode(given.advice, "inductor-below-minimum"));
}

// At Vin(max) one whole on-time drives the inductor harder, up to the 350 mV limit.
TEST(AsBuilt, AtVinMaxThePeakIsWhatOneOnTimeReachesUpToTheLimit) {
    const DesignParams params{12, 5, 100, 0.4, 1, 500, 300, 10};
    const PartsReview review =
        ReviewParts(Topology::StepDown, params, DesignStepDown(params), 30.0);
    const AsBuilt& built = review.asBuilt;
    const OperatingPoint& high = built.atVinMax;
    EXPECT_EQ(high.Vin, 30);
    // (30 - 1 - 5) V for CT/40 = 11.75 us in the chosen L, in mA.
    EXPECT_NEAR(high.onTimePeak, 24 * 11.75 / built.parts.L * 1000, 1e-9);
    EXPECT_EQ(high.switchPeak, std::min(high.onTimePeak, built.limitHigh));
    EXPECT_GT(high.switchPeak, built.atVinMin.switchPeak);
    // The diode conducts for the off-time, which grows with the input.
    EXPECT_GT(high.diodeAverage, built.atVinMin.diodeAverage);
    EXPECT_NEAR(high.diodeAverage, 300 * (1 - high.duty), 1e-9);
    EXPECT_EQ(&HighestEnd(built, &OperatingPoint::switchPeak), &built.atVinMax);
    EXPECT_EQ(&LowestEnd(built, &OperatingPoint::Freq), &built.atVinMax);
}

TEST(AsBuilt, TheDividerSetsTheOutputWithTheWantedSign) {
    const DesignParams params{5, -12, 100, 0.7, 0.2, 500, 100, 10};
    PartChoices choices;
    choices.R1 = 15;
    choices.R2 = 130;
    const AsBuilt built =
        ReviewParts(Topology::Inverter, params, DesignInverter(params), {}, choices).asBuilt;
    EXPECT_DOUBLE_EQ(built.Vout, -1.25 * (1 + 130.0 / 15));
    EXPECT_NEAR(built.VoutDeviation, 12.0833333 / 12 - 1, 1e-7);
}

TEST(Tolerance, CountsUlpsAcrossZeroAndCallsNoiseTheSameValue) {
    EXPECT_EQ(UlpDistance(1.0, std::nextafter(1.0, 2.0)), 1U);
    EXPECT_EQ(UlpDistance(-0.0, 0.0), 0U);
    EXPECT_EQ(UlpDistance(-0x1p-1074, 0x1p-1074), 2U);
    EXPECT_EQ(UlpDistance(1.0, NAN), UINT64_MAX);
    double noisy = 100;
    for (int i = 0; i < static_cast<int>(kToleranceUlps); ++i) noisy = std::nextafter(noisy, 200.0);
    EXPECT_TRUE(SameValue(noisy, 100));
    EXPECT_FALSE(Exceeds(noisy, 100));
    EXPECT_TRUE(Exceeds(std::nextafter(noisy, 200.0), 100));
    EXPECT_TRUE(FallsBelow(99.99, 100));
    EXPECT_FALSE(FallsBelow(100, 100));
}

}  // namespace
}  // namespace corvalen
