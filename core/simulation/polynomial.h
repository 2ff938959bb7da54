// SPDX-License-Identifier: MIT
// A polynomial in the time since an interval began, as the simulation's trajectories are.
#pragma once

#include <array>

namespace corvalen {

inline constexpr int kMostTerms = 40;

struct Polynomial {
    std::array<double, kMostTerms> c{};
    int terms = 0;  // the degree plus one

    [[nodiscard]] double At(double t) const;
    [[nodiscard]] double SlopeAt(double t) const;
    // Both at once, in one pass.
    void ValueAndSlopeAt(double t, double& value, double& slope) const;
    // A bound on |f''| over [0, h].
    [[nodiscard]] double CurvatureBound(double h) const;
};

// f' as a polynomial.
Polynomial Derivative(const Polynomial& f);
// f(a + t) as a polynomial in t (Taylor's shift).
Polynomial Shifted(const Polynomial& f, double a);

// The first time in (0, h] at which `f`, positive at 0, falls to zero or below, found to within
// `tolerance`: the end of the last bracket, where f is at most zero. None where f stays positive
// (a dip narrower than the tolerance that does not reach zero at a point tried counts as none).
// A piece of [0, h] is passed over only where f's curvature cannot bring it down to zero, so no
// crossing is stepped over.
bool FirstCrossing(const Polynomial& f, double h, double tolerance, double& at);

}  // namespace corvalen
