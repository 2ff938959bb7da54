// SPDX-License-Identifier: MIT
// The Taylor series of the linear equations' exact solution, in the four basic operations only.
#include "core/simulation/trajectory.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvalen {
namespace {

// A term below this share of the largest one is past a double's last bit.
constexpr double kNegligible = 1e-18;

// 1 / j, rounded once here, so that each term's division is a multiplication.
constexpr std::array<double, kMostTerms> kReciprocals = [] {
    std::array<double, kMostTerms> r{};
    for (int j = 1; j < kMostTerms; ++j) r[j] = 1.0 / j;
    return r;
}();

std::array<double, 2> Times(const LinearSystem& s, const std::array<double, 2>& y) {
    return {s.a[0][0] * y[0] + s.a[0][1] * y[1], s.a[1][0] * y[0] + s.a[1][1] * y[1]};
}

double Size(const std::array<double, 2>& y) { return std::fabs(y[0]) + std::fabs(y[1]); }

}  // namespace

double Reach(const LinearSystem& system) {
    const double norm = std::max(std::fabs(system.a[0][0]) + std::fabs(system.a[0][1]),
                                 std::fabs(system.a[1][0]) + std::fabs(system.a[1][1]));
    return norm > 0 ? 1 / norm : std::numeric_limits<double>::infinity();
}

Trajectory Solve(const LinearSystem& system, std::array<double, 2> y0, double reach) {
    Trajectory trajectory;
    auto& m = trajectory.m;
    m[0] = y0;
    const std::array<double, 2> a1 = Times(system, m[0]);
    m[1] = {a1[0] + system.b[0], a1[1] + system.b[1]};
    const std::array<double, 2> a2 = Times(system, m[1]);
    m[2] = {(a2[0] + system.c[0]) / 2, (a2[1] + system.c[1]) / 2};
    double largest = std::max({Size(m[0]), Size(m[1]) * reach, Size(m[2]) * reach * reach});
    double power = reach * reach;
    int terms = 3;
    bool lastNegligible = false;
    while (terms < kMostTerms) {
        const std::array<double, 2> next = Times(system, m[terms - 1]);
        const int j = terms;
        m[j] = {next[0] * kReciprocals[j], next[1] * kReciprocals[j]};
        power *= reach;
        ++terms;
        const double size = Size(m[j]) * power;
        largest = std::max(largest, size);
        const bool negligible = !(size > kNegligible * largest);
        if (negligible && lastNegligible) break;
        lastNegligible = negligible;
    }
    trajectory.terms = terms;
    return trajectory;
}

std::array<double, 2> Trajectory::At(double t) const {
    std::array<double, 2> y{0, 0};
    for (int j = terms - 1; j >= 0; --j) {
        y[0] = y[0] * t + m[j][0];
        y[1] = y[1] * t + m[j][1];
    }
    return y;
}

Polynomial Trajectory::Form(double a0, double a1, double k, double slope) const {
    Polynomial p;
    p.terms = terms;
    for (int j = 0; j < terms; ++j) p.c[j] = a0 * m[j][0] + a1 * m[j][1];
    p.c[0] += k;
    p.c[1] += slope;
    return p;
}

}  // namespace corvalen
