// SPDX-License-Identifier: MIT
// The root finder that places every event: the first crossing, none stepped over.
#include "core/simulation/polynomial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <optional>
#include <random>

namespace corvalen {
namespace {

Polynomial Of(std::initializer_list<double> c) {
    Polynomial p;
    for (const double x : c) p.c[p.terms++] = x;
    return p;
}

std::optional<double> Crossing(const Polynomial& f, double h, double tolerance = 1e-9) {
    double at = 0;
    if (!FirstCrossing(f, h, tolerance, at)) return std::nullopt;
    return at;
}

// The product of (t - r) over the roots, times a sign that makes it positive at 0.
Polynomial WithRoots(std::initializer_list<double> roots) {
    Polynomial p = Of({1});
    for (const double r : roots) {
        Polynomial q;
        q.terms = p.terms + 1;
        for (int j = 0; j < p.terms; ++j) {
            q.c[j + 1] += p.c[j];
            q.c[j] -= r * p.c[j];
        }
        p = q;
    }
    if (p.c[0] < 0) {
        for (int j = 0; j < p.terms; ++j) p.c[j] = -p.c[j];
    }
    return p;
}

TEST(FirstCrossing, FindsTheFirstOfSeveralRootsToTheTolerance) {
    struct Case {
        Polynomial f;
        double h;
        std::optional<double> first;
    };
    const Case cases[] = {
        {Of({1, -2}), 1, 0.5},                         // a line
        {Of({1, -2}), 0.25, std::nullopt},             // its root beyond the interval
        {WithRoots({0.3, 0.31}), 1, 0.3},              // a short dip below zero
        {WithRoots({2.0, 2.0 + 1e-6}), 3, 2.0},        // a dip shorter than a microsecond
        {WithRoots({0.9, 0.1, 0.5}), 1, 0.1},          // roots given out of order
        {WithRoots({0.25, 0.5, 0.75, 0.8}), 1, 0.25},  // four crossings
        {Of({1, 0, -1}), 2, 1.0},                      // falling from rest
        {Of({1e-3, 5, -3}), 10, (5 + std::sqrt(25 + 12e-3)) / 6},  // rising first, then down
    };
    for (const Case& c : cases) {
        const std::optional<double> found = Crossing(c.f, c.h);
        ASSERT_EQ(found.has_value(), c.first.has_value()) << c.h;
        if (!c.first) continue;
        EXPECT_LE(c.f.At(*found), 0) << *c.first;
        // Near a double root the polynomial's own rounding blurs the crossing by about 1e-9.
        EXPECT_GE(*found, *c.first - 1e-9);
        EXPECT_LE(*found, *c.first + 1e-9);
    }
}

TEST(FirstCrossing, PassesOverWhatStaysAboveZero) {
    for (const Polynomial& f :
         {Of({1}), Of({1, 1}), Of({1e-12, 0, 1}), Of({2, -2, 1}), Of({1, -4, 4.0001})}) {
        EXPECT_FALSE(Crossing(f, 10).has_value());
    }
}

// Random polynomials of the kind the trajectories give (terms falling as 1/j!) against a
// dense scan: no crossing the scan sees comes before the one found.
TEST(FirstCrossing, AgreesWithADenseScanOnRandomSeries) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(-1, 1);
    int found = 0;
    for (int n = 0; n < 2000; ++n) {
        Polynomial f;
        f.terms = 12;
        double factorial = 1;
        for (int j = 0; j < f.terms; ++j) {
            if (j > 0) factorial *= j;
            f.c[j] = unit(random) * 4 / factorial;
        }
        f.c[0] = std::fabs(f.c[0]) + 1e-3;
        constexpr double kH = 3;
        constexpr int kSteps = 30000;
        std::optional<double> scanned;
        for (int i = 1; i <= kSteps && !scanned; ++i) {
            if (f.At(kH * i / kSteps) <= 0) scanned = kH * i / kSteps;
        }
        const std::optional<double> crossing = Crossing(f, kH);
        if (scanned) {
            ASSERT_TRUE(crossing.has_value()) << n;
            EXPECT_LE(*crossing, *scanned) << n;
            EXPECT_GT(*crossing, *scanned - 2 * kH / kSteps) << n;
            ++found;
        }
    }
    EXPECT_GT(found, 200);  // the table exercised crossings, not only their absence
}

TEST(Polynomial, ShiftAndDerivativeAreExact) {
    const Polynomial f = Of({1, -3, 2, 0.5});
    const Polynomial g = Shifted(f, 1.5);
    const Polynomial d = Derivative(f);
    for (const double t : {0.0, 0.25, 1.0, 2.0}) {
        EXPECT_NEAR(g.At(t), f.At(1.5 + t), 1e-12);
        EXPECT_NEAR(d.At(t), f.SlopeAt(t), 1e-12);
    }
}

}  // namespace
}  // namespace corvalen
