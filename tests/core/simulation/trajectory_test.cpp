// SPDX-License-Identifier: MIT
// The series solution of the interval equations against their closed forms.
#include "core/simulation/trajectory.h"

#include <gtest/gtest.h>

#include <cmath>

namespace corvalen {
namespace {

// An inductor charged through a resistance, an undamped LC loop and a capacitor fed a ramp.
TEST(Trajectory, MatchesClosedFormsWithinItsReach) {
    {
        const double r = 0.5, l = 100, v = 12;  // Ohm, uH, V
        LinearSystem s;
        s.a[0] = {-r / l, 0};
        s.b[0] = v / l;
        const double reach = Reach(s);
        const Trajectory t = Solve(s, {0, 0}, reach);
        for (const double at : {0.0, reach / 3, reach}) {
            EXPECT_NEAR(t.At(at)[0], v / r * (1 - std::exp(-r * at / l)), 1e-14 * v / r) << at;
        }
    }
    {
        // i' = -v / L, v' = i / C from v = 5: i = -5 sqrt(C/L) sin(w t), v = 5 cos(w t).
        const double l = 50, c = 2;  // uH, uF
        LinearSystem s;
        s.a[0] = {0, -1 / l};
        s.a[1] = {1 / c, 0};
        const double reach = Reach(s);
        const Trajectory t = Solve(s, {0, 5}, reach);
        const double w = 1 / std::sqrt(l * c);
        for (const double at : {reach / 2, reach}) {
            EXPECT_NEAR(t.At(at)[0], -5 * std::sqrt(c / l) * std::sin(w * at), 1e-14);
            EXPECT_NEAR(t.At(at)[1], 5 * std::cos(w * at), 1e-14);
        }
    }
    {
        // v' = -v / tau + k t from 0: v = k tau (t - tau (1 - exp(-t / tau))).
        const double tau = 40, k = 0.01;
        LinearSystem s;
        s.a[1] = {0, -1 / tau};
        s.c[1] = k;
        const double reach = Reach(s);
        const Trajectory t = Solve(s, {0, 0}, reach);
        const double exact = k * tau * (reach - tau * (1 - std::exp(-reach / tau)));
        EXPECT_NEAR(t.At(reach)[1], exact, 1e-15 + 1e-13 * exact);
    }
}

TEST(Trajectory, AFormIsTheSameCombinationOfTheStates) {
    LinearSystem s;
    s.a[0] = {-0.01, -0.02};
    s.a[1] = {0.005, -0.001};
    s.b = {0.1, 0};
    const Trajectory t = Solve(s, {0.3, 4}, Reach(s));
    const Polynomial p = t.Form(2, -0.5, 1.25, 0.01);
    for (const double at : {0.0, 5.0, 20.0}) {
        const auto y = t.At(at);
        EXPECT_NEAR(p.At(at), 2 * y[0] - 0.5 * y[1] + 1.25 + 0.01 * at, 1e-13);
    }
}

}  // namespace
}  // namespace corvalen
