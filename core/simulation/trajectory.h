// SPDX-License-Identifier: MIT
// The exact solution of the converter's linear equations between two events, as a series in time.
#pragma once

#include <array>

#include "core/simulation/polynomial.h"

namespace corvalen {

// y' = A y + b + c t for the two states of an interval, the inductor current and the output
// capacitor's voltage; while the inductor is idle its row is zero and its current stays 0.
struct LinearSystem {
    std::array<std::array<double, 2>, 2> a{};
    std::array<double, 2> b{}, c{};
};

// The longest stretch over which the series below is kept: 1 / ||A|| (row sums), so that its
// terms fall at least as 1 / j!.
double Reach(const LinearSystem& system);

// The Taylor series of the exact solution from y0, y(t) = sum m_j t^j, with as many terms as
// bring the remainder over [0, reach] below the last bits of a double. Only the four basic
// operations are used, so the same inputs give the same bits on every platform.
struct Trajectory {
    int terms = 0;
    std::array<std::array<double, 2>, kMostTerms> m{};

    // The state at time t of the interval.
    [[nodiscard]] std::array<double, 2> At(double t) const;
    // A linear form of the states: a0 y0 + a1 y1 + k + slope t, as a polynomial in t.
    [[nodiscard]] Polynomial Form(double a0, double a1, double k, double slope) const;
};

Trajectory Solve(const LinearSystem& system, std::array<double, 2> y0, double reach);

}  // namespace corvalen
