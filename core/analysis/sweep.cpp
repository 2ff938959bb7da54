// SPDX-License-Identifier: MIT
// Implements sweep.h: what a sweep varies.
#include "core/analysis/sweep.h"

#include <cmath>

#include "core/numeric/checked.h"
#include "core/numeric/tolerance.h"

namespace corvalen {

ParamRange SweepLimits(SweepRange::Over over) {
    if (over == SweepRange::Over::Io) return RangeOf(Topology::StepDown, ParamField::Io, 0);
    return {RangeOf(Topology::StepDown, ParamField::Vin, 0).lower, VinMaxRange(0).upper};
}

double SweepValue(const SweepRange& range, std::size_t i) {
    using E = Checked<Extended>;
    // first + i * step, each rounded once, so that every platform gives the same points.
    return (E(range.first) + (E(static_cast<double>(i)) * E(range.step))).Store();
}

std::optional<std::size_t> SweepCount(const SweepRange& range) {
    const ParamRange limits = SweepLimits(range.over);
    const bool usable = std::isfinite(range.first) && std::isfinite(range.last) &&
                        std::isfinite(range.step) && range.step > 0 && range.first <= range.last &&
                        range.first >= *limits.lower && range.last <= *limits.upper;
    if (!usable) return std::nullopt;
    for (std::size_t i = 0;; ++i) {
        const double value = SweepValue(range, i);
        if (value > range.last && !SameValue(value, range.last)) return i;
        if (i == kMostSweepPoints) return std::nullopt;
    }
}

std::vector<OperatingPoint> SweepPoints(Topology topology, const DesignParams& params,
                                        const BuildParts& parts, const SweepRange& range,
                                        std::span<const double> values) {
    std::vector<OperatingPoint> points;
    points.reserve(values.size());
    for (const double value : values) {
        const bool overVin = range.over == SweepRange::Over::Vin;
        const double vin = overVin ? value : params.Vin;
        const OperatingRange at{vin, vin, overVin ? params.Io : value};
        points.push_back(Build(topology, params, parts, at).atVinMin);
    }
    return points;
}

}  // namespace corvalen
