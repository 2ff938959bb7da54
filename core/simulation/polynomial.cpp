// SPDX-License-Identifier: MIT
// Evaluating the trajectories' polynomials and finding where they first cross zero.
#include "core/simulation/polynomial.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvalen {
namespace {

// Whether f cannot reach zero on [a, b], from its values at the ends and a bound on |f''|: f
// lies above the line between the ends less m2 (b - a)^2 / 8.
bool StaysPositive(double fa, double fb, double m2, double a, double b) {
    return std::min(fa, fb) > m2 * (b - a) * (b - a) / 8;
}

bool Search(const Polynomial& f, double m2, double a, double fa, double b, double fb,
            double tolerance, double& at);

// How far past a the function surely stays positive: f(a + s) >= fa + f'(a) s - m2 s^2 / 2,
// which is positive up to its root. Near a simple crossing this is Newton's step.
double Clear(double fa, double slope, double m2) {
    if (m2 > 0) return (slope + std::sqrt(slope * slope + 2 * m2 * fa)) / m2;
    return slope < 0 ? fa / -slope : std::numeric_limits<double>::infinity();
}

// The same backwards: how far before x, where f is positive, it surely stays so.
double ClearBefore(double fx, double slope, double m2) { return Clear(fx, -slope, m2); }

bool Search(const Polynomial& f, double m2, double a, double fa, double b, double fb,
            double tolerance, double& at);

// The first crossing inside a bracket: f(a) > 0, f(b) <= 0, and none before a. Newton's steps
// from the end that moved last, and a probe just past the estimate once the steps are below the
// tolerance. The left end moves only over a stretch shown clear of crossings: by f falling all
// the way (then the crossing is the only one), by the curvature bound from both ends, or by a
// search of it.
bool Refine(const Polynomial& f, double m2, double a, double fa, double b, double tolerance,
            double& at) {
    double fb = 0, slopeA = 0, slopeB = 0;
    f.ValueAndSlopeAt(b, fb, slopeB);
    slopeA = f.SlopeAt(a);
    bool fromB = false;
    bool falling = false;  // f falls over the whole bracket: its one crossing is the first
    // Moves the bracket's end to x where f is fx; false where a crossing before x was found.
    const auto moveTo = [&](double x, double fx, double slopeX) {
        if (fx <= 0) {
            b = x;
            fb = fx;
            slopeB = slopeX;
            fromB = true;
            return true;
        }
        if (!falling && Clear(fa, slopeA, m2) + ClearBefore(fx, slopeX, m2) < x - a &&
            Search(f, m2, a, fa, x, fx, tolerance, at)) {
            return false;
        }
        a = x;
        fa = fx;
        slopeA = slopeX;
        fromB = false;
        return true;
    };
    constexpr int kMostSteps = 200;
    for (int step = 0; step < kMostSteps && b - a > tolerance; ++step) {
        falling = falling || (slopeA < 0 && slopeB < 0 && m2 * (b - a) < -(slopeA + slopeB));
        double x = fromB ? (slopeB < 0 ? b - fb / slopeB : a) : (slopeA < 0 ? a - fa / slopeA : b);
        if (!(x > a && x < b)) x = a + (b - a) / 2;
        x = std::clamp(x, a + tolerance / 2, b - tolerance / 2);
        double fx = 0, slopeX = 0;
        f.ValueAndSlopeAt(x, fx, slopeX);
        if (!moveTo(x, fx, slopeX)) return true;
        // Converged: a probe past the estimate on the other side of it closes the bracket.
        if (slopeX < 0 && b - a > tolerance) {
            const double estimate = x - fx / slopeX;
            if (std::fabs(estimate - x) < tolerance / 2) {
                const double probe =
                    std::clamp(estimate + (fx > 0 ? tolerance / 2 : -tolerance / 2),
                               a + tolerance / 4, b - tolerance / 4);
                double fp = 0, slopeP = 0;
                f.ValueAndSlopeAt(probe, fp, slopeP);
                if (!moveTo(probe, fp, slopeP)) return true;
            }
        }
    }
    at = b;
    return true;
}

bool Search(const Polynomial& f, double m2, double a, double fa, double b, double fb,
            double tolerance, double& at) {
    for (;;) {
        if (fb <= 0) return Refine(f, m2, a, fa, b, tolerance, at);
        const double length = b - a;
        if (StaysPositive(fa, fb, m2, a, b) || length <= tolerance) return false;
        // From a, f stays above fa + f'(a) s - m2 s^2 / 2, which is positive up to its root.
        const double clear = Clear(fa, f.SlopeAt(a), m2);
        if (clear >= length) return false;
        if (clear > length / 8) {
            a += clear;
            fa = f.At(a);
            if (fa <= 0) return Refine(f, m2, a - clear, f.At(a - clear), a, tolerance, at);
            continue;
        }
        const double m = a + length / 2;
        const double fm = f.At(m);
        if (Search(f, m2, a, fa, m, fm, tolerance, at)) return true;
        a = m;
        fa = fm;
    }
}

}  // namespace

double Polynomial::At(double t) const {
    double value = 0;
    for (int j = terms - 1; j >= 0; --j) value = value * t + c[j];
    return value;
}

double Polynomial::SlopeAt(double t) const {
    double value = 0;
    for (int j = terms - 1; j >= 1; --j) value = value * t + j * c[j];
    return value;
}

void Polynomial::ValueAndSlopeAt(double t, double& value, double& slope) const {
    value = 0;
    slope = 0;
    for (int j = terms - 1; j >= 0; --j) {
        slope = slope * t + value;
        value = value * t + c[j];
    }
}

double Polynomial::CurvatureBound(double h) const {
    double bound = 0;
    double power = 1;  // h^(j - 2)
    for (int j = 2; j < terms; ++j) {
        bound += j * (j - 1) * std::fabs(c[j]) * power;
        power *= h;
    }
    return bound;
}

Polynomial Derivative(const Polynomial& f) {
    Polynomial d;
    d.terms = std::max(f.terms - 1, 1);
    for (int j = 1; j < f.terms; ++j) d.c[j - 1] = j * f.c[j];
    return d;
}

Polynomial Shifted(const Polynomial& f, double a) {
    Polynomial g = f;
    // Repeated synthetic division by (t - a) leaves the coefficients of f(a + t).
    for (int k = 0; k < g.terms; ++k) {
        for (int j = g.terms - 2; j >= k; --j) g.c[j] += a * g.c[j + 1];
    }
    return g;
}

bool FirstCrossing(const Polynomial& f, double h, double tolerance, double& at) {
    if (f.terms <= 1) return false;
    // On [0, h] each term c_j t^j is at least min(0, c_j) h^j: where their sum stays above
    // zero, nothing crosses.
    double lowest = f.c[0];
    double power = 1;
    for (int j = 1; j < f.terms; ++j) {
        power *= h;
        if (f.c[j] < 0) lowest += f.c[j] * power;
    }
    if (lowest > 0) return false;
    const double m2 = f.CurvatureBound(h);
    if (m2 == 0) {
        if (!(f.c[1] < 0)) return false;
        // A line at zero already steps on by the tolerance, so that time moves on.
        double t = std::max(-f.c[0] / f.c[1], tolerance);
        if (!(t <= h)) return false;
        // The ramp's own rounding may leave f a hair above zero: step on to where it is not.
        for (int i = 0; i < 4 && f.At(t) > 0; ++i) {
            t = std::nextafter(t, std::numeric_limits<double>::infinity());
        }
        at = t;
        return true;
    }
    return Search(f, m2, 0, f.c[0], h, f.At(h), tolerance, at);
}

}  // namespace corvalen
