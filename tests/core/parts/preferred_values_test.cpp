// SPDX-License-Identifier: MIT
// Tests of core/parts/preferred_values.h.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <span>
#include <vector>

#include "core/converter/designs.h"
#include "core/parts/preferred_values.h"

namespace corvalen {
namespace {

constexpr std::array kAllSeries{ESeries::E6, ESeries::E12, ESeries::E24, ESeries::E48,
                                ESeries::E96};

bool Contains(std::span<const int> series, int mantissa) {
    return std::find(series.begin(), series.end(), mantissa) != series.end();
}

TEST(PreferredSeries, TablesHaveTheirSizeRiseStrictlyAndNestAsTheStandardSays) {
    const std::array sizes{6, 12, 24, 48, 96};
    for (std::size_t i = 0; i < kAllSeries.size(); ++i) {
        const auto values = SeriesMantissas(kAllSeries[i]);
        EXPECT_EQ(static_cast<int>(values.size()), sizes[i]) << SeriesName(kAllSeries[i]);
        EXPECT_TRUE(std::adjacent_find(values.begin(), values.end(), std::greater_equal<>()) ==
                    values.end())
            << SeriesName(kAllSeries[i]);
    }
    // E6 within E12 within E24, and E48 is every other value of E96.
    for (const int m : SeriesMantissas(ESeries::E6)) {
        EXPECT_TRUE(Contains(SeriesMantissas(ESeries::E12), m)) << m;
    }
    for (const int m : SeriesMantissas(ESeries::E12)) {
        EXPECT_TRUE(Contains(SeriesMantissas(ESeries::E24), m)) << m;
    }
    const auto e96 = SeriesMantissas(ESeries::E96);
    const auto e48 = SeriesMantissas(ESeries::E48);
    for (std::size_t i = 0; i < e48.size(); ++i) EXPECT_EQ(e48[i], e96[2 * i]) << i;
    // The irregular values, which a formula would get wrong.
    for (const int m : {27, 30, 33, 36, 39, 43, 47, 82}) {
        EXPECT_TRUE(Contains(SeriesMantissas(ESeries::E24), m)) << m;
    }
    EXPECT_EQ(e96.back(), 976);
}

struct SnapCase {
    Rounding rounding;
    ESeries series;
    double value;
    std::optional<double> expected;
};

std::optional<double> ChosenValue(Rounding rounding, ESeries series, double value) {
    const std::optional<PreferredChoice> choice = ChoosePreferred(series, rounding, value);
    if (!choice) return std::nullopt;
    return choice->value;
}

TEST(PreferredSeries, SnapsInEveryDecadeAndKeepsValuesAlreadyInTheSeries) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const std::vector<SnapCase> cases{
        {Rounding::Up, ESeries::E12, 23.04, 27.0},
        {Rounding::Up, ESeries::E6, 562.4999999999999, 680.0},
        {Rounding::Down, ESeries::E24, 0.11520000000000001, 0.11},
        {Rounding::Nearest, ESeries::E96, 86.0, 86.6},
        {Rounding::Nearest, ESeries::E12, 500.0, 470.0},
        // A value in the series is its own choice, in both directions.
        {Rounding::Down, ESeries::E24, 0.3, 0.3},
        {Rounding::Up, ESeries::E24, 0.3, 0.3},
        {Rounding::Up, ESeries::E12, 4.7, 4.7},
        {Rounding::Nearest, ESeries::E96, 9.76e-3, 9.76e-3},
        // A value within rounding noise of a series value takes it, in either direction;
        // a real difference does not.
        {Rounding::Up, ESeries::E12, 100.00000000000001, 100.0},
        {Rounding::Down, ESeries::E24, 0.29999999999999993, 0.3},
        {Rounding::Nearest, ESeries::E96, 86.60000000000001, 86.6},
        {Rounding::Up, ESeries::E12, 100.0000000001, 120.0},
        {Rounding::Down, ESeries::E24, 0.2999999999, 0.27},
        // Across a decade's end.
        {Rounding::Up, ESeries::E24, 9.2, 10.0},
        {Rounding::Down, ESeries::E24, 0.99, 0.91},
        {Rounding::Up, ESeries::E96, 977.0, 1000.0},
        {Rounding::Down, ESeries::E6, 1.0e-5, 1.0e-5},
        {Rounding::Down, ESeries::E6, 9.999e-6, 6.8e-6},
        // Far decades, beyond the exactly held powers of ten.
        {Rounding::Up, ESeries::E6, 1.2e-30, 1.5e-30},
        {Rounding::Up, ESeries::E12, 5e25, 5.6e25},
        {Rounding::Down, ESeries::E48, 1e300, 1e300},
        // Ties go down.
        {Rounding::Nearest, ESeries::E6, 1.25, 1.0},
        {Rounding::Nearest, ESeries::E6, 1.2500000000000002, 1.5},
        // Nothing beyond the double range, and nothing for values that are no part value.
        {Rounding::Up, ESeries::E6, 1.7e308, std::nullopt},
        {Rounding::Nearest, ESeries::E6, 1.7e308, 1.5e308},
        {Rounding::Up, ESeries::E6, 0.0, std::nullopt},
        {Rounding::Down, ESeries::E24, -2.0, std::nullopt},
        {Rounding::Nearest, ESeries::E12, kInf, std::nullopt},
        {Rounding::Up, ESeries::E12, std::numeric_limits<double>::quiet_NaN(), std::nullopt},
    };
    for (const SnapCase& c : cases) {
        EXPECT_EQ(ChosenValue(c.rounding, c.series, c.value), c.expected)
            << SeriesName(c.series) << " " << RoundingName(c.rounding) << " " << c.value;
    }
}

// The widest step between neighbours of each series, as a ratio.
double WidestStep(ESeries series) {
    const auto m = SeriesMantissas(series);
    double widest = (m.front() * 10.0) / m.back();
    for (std::size_t i = 1; i < m.size(); ++i) {
        widest = std::max(widest, static_cast<double>(m[i]) / m[i - 1]);
    }
    return widest;
}

TEST(PreferredSeries, RandomValuesLieBetweenNeighboursThatAreSeriesValues) {
    std::mt19937_64 random(20261215);
    std::uniform_real_distribution<double> exponent(-40.0, 40.0);
    for (int i = 0; i < 20000; ++i) {
        const double value = std::pow(10.0, exponent(random));
        for (const ESeries series : kAllSeries) {
            const std::optional<double> down = NextDown(series, value);
            const std::optional<double> up = NextUp(series, value);
            ASSERT_TRUE(down && up) << value;
            ASSERT_LE(*down, value);
            ASSERT_GE(*up, value);
            ASSERT_LE(*up / *down, WidestStep(series) * (1 + 1e-12)) << value;
            // Both are series values: each finds itself.
            ASSERT_EQ(NextUp(series, *down), down) << value;
            ASSERT_EQ(NextDown(series, *up), up) << value;
            const double nearest = *Nearest(series, value);
            ASSERT_EQ(nearest, (*up - value < value - *down) ? *up : *down);
        }
    }
}

TEST(PreferredParts, StepUpFiveToTwelveTakesTheConventionalDirections) {
    const DesignParams params{5, 12, 100, 0.7, 0.2, 500, 500, 10};
    const DesignResults results{49.28000000000001,
                                12.499999999999998,
                                7.792207792207791,
                                23.04,
                                562.4999999999999,
                                0.11520000000000001,
                                86.0,
                                2604.1666666666665};
    const PreferredParts parts = ChoosePreferredParts(Topology::StepUp, params, results);
    ASSERT_TRUE(parts.L && parts.CO && parts.Rsc && parts.R2 && parts.CT && parts.feedback);
    // L and CO are chosen for the standard CT's shorter on-time: 11.75 us instead of 12.5.
    DesignParams standardCt = params;
    standardCt.CT = 470;
    const DesignResults timed = DesignStepUp(standardCt);
    EXPECT_EQ(parts.L->series, ESeries::E12);
    EXPECT_EQ(parts.L->rounding, Rounding::Up);
    EXPECT_EQ(parts.L->computed, timed.L);
    EXPECT_NEAR(parts.L->computed, 21.657, 1e-3);
    EXPECT_EQ(parts.L->value, 22.0);
    EXPECT_DOUBLE_EQ(parts.L->deviation, 22.0 / timed.L - 1);
    EXPECT_EQ(parts.CO->series, ESeries::E6);
    EXPECT_EQ(parts.CO->computed, timed.CO);
    EXPECT_EQ(parts.CO->value, 680.0);
    EXPECT_EQ(parts.Rsc->series, ESeries::E24);
    EXPECT_EQ(parts.Rsc->rounding, Rounding::Down);
    EXPECT_EQ(parts.Rsc->value, 0.11);
    EXPECT_LT(parts.Rsc->deviation, 0);
    EXPECT_EQ(parts.R2->series, ESeries::E96);
    EXPECT_EQ(parts.R2->value, 86.6);
    EXPECT_EQ(parts.CT->rounding, Rounding::Nearest);
    EXPECT_EQ(parts.CT->value, 470.0);
    EXPECT_EQ(parts.feedback->R1, 15.0);
    EXPECT_EQ(parts.feedback->R2, 130.0);
    EXPECT_DOUBLE_EQ(parts.feedback->Vout, 1.25 * (1 + 130.0 / 15.0));
}

// Every E24 pair with R1 in the decade of the given R1 and R2 within four decades.
double BestOutputByExhaustion(double vout, double r1Decade) {
    double best = 0;
    for (const int m1 : SeriesMantissas(ESeries::E24)) {
        const double r1 = m1 * r1Decade / 10;
        double decade = 1e-3;
        for (int step = 0; step < 7; ++step, decade *= 10) {
            for (const int m2 : SeriesMantissas(ESeries::E24)) {
                const double output = 1.25 * (1 + (m2 * decade) / r1);
                if (std::fabs(output - vout) < std::fabs(best - vout)) best = output;
            }
        }
    }
    return best;
}

TEST(PreferredParts, FeedbackPairIsAsGoodAsTryingEveryPair) {
    for (const double vout : {3.3, 5.0, 9.0, 12.0, 15.0, 24.0, 35.0, 3.0}) {
        for (const double r1 : {1.0, 4.7, 10.0, 33.0}) {
            const DesignParams params{36, vout, 100, 0.7, 0.2, 500, 500, r1};
            const auto pair =
                ChoosePreferredParts(Topology::StepUp, params, DesignResults{}).feedback;
            ASSERT_TRUE(pair);
            // The decade by exact steps: std::log10 of 10 is a hair below 1 in some C libraries.
            double decade = 1;
            while (decade * 10 <= r1) decade *= 10;
            EXPECT_GE(pair->R1, decade);
            EXPECT_LT(pair->R1, decade * 10);
            EXPECT_NEAR(std::fabs(pair->Vout - vout),
                        std::fabs(BestOutputByExhaustion(vout, decade) - vout), 1e-12)
                << vout << " " << r1;
        }
    }
}

TEST(PreferredParts, InverterPairKeepsTheNegativeSignAndUnusableValuesGiveNothing) {
    const DesignParams inverter{5, -12, 100, 0.7, 0.2, 500, 500, 10};
    const auto pair = ChoosePreferredParts(Topology::Inverter, inverter, DesignResults{}).feedback;
    ASSERT_TRUE(pair);
    EXPECT_LT(pair->Vout, 0);
    EXPECT_NEAR(pair->Vout, -12.083, 1e-3);
    EXPECT_GT(pair->deviation, 0);

    DesignResults negative{};
    negative.L = -2.5;
    const PreferredParts parts = ChoosePreferredParts(
        Topology::StepDown, {10, 1.0, 100, 0.7, 0.2, 500, 500, 10}, negative, 500.0);
    EXPECT_FALSE(parts.L);
    EXPECT_FALSE(parts.Rsc);
    EXPECT_FALSE(parts.feedback);  // no divider gives less than the 1.25 V reference
    EXPECT_TRUE(parts.CT);
}

}  // namespace
}  // namespace corvalen
